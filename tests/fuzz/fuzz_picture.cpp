// A picture and a text from arbitrary bytes: the picture validator must
// answer for any picture (malformed ones with its syntax status) and any
// text, never crash, hang or write past the 256-byte text buffer.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include <tv/validate.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const bool fill = data[0] & 1;
    std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
    // The picture runs to the first NUL, the text is what follows.
    const size_t cut = rest.find('\0');
    std::string pic = rest.substr(0, cut);
    std::string text = cut == std::string::npos ? "" : rest.substr(cut + 1);
    if (text.size() > 255) text.resize(255);
    text = text.c_str();

    TPXPictureValidator v(pic.c_str(), fill ? True : False);
    char buf[256 + 16];
    std::memset(buf, 0x55, sizeof buf);
    std::memcpy(buf, text.c_str(), text.size() + 1);
    TPicResult r = v.picture(buf, fill ? True : False);
    if (r > prIncompNoFill) __builtin_trap();
    if (std::strlen(buf) > 255 || buf[256 + 15] != 0x55) __builtin_trap();
    if (v.status == vsSyntax && r != prSyntax) __builtin_trap();
    v.isValid(text.c_str());
    return 0;
}
