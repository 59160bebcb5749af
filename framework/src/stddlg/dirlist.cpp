// TDirListBox: the directory tree from the root down to one directory, and
// that directory's subdirectories.
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "tv/platform.h"
#include "tv/stddlg.h"

using namespace tv::dos;

namespace {

// More entries than a list can number are left out.
const size_t maxEntries = 0x7FFF;

// The tree's lines: the last child of its parent, and one with more after it.
const char* const lastBranch = "\xE2\x94\x94\xE2\x94\x80"; // "└─"
const char* const midBranch = "\xE2\x94\x9C\xE2\x94\x80";  // "├─"

// "/a/b/" as "/a/b"; "" and "/" as "/".
std::string withoutSlash(std::string d) {
    while (d.size() > 1 && d.back() == '/')
        d.pop_back();
    return d.empty() ? "/" : d;
}

std::string child(const std::string& parent, const std::string& name) {
    return parent == "/" ? "/" + name : parent + "/" + name;
}

// Whether the directory search finds `d` gone (rather than unreadable).
bool vanished(const std::string& d) {
    ffblk f;
    const int found = findfirst(child(d, ".").c_str(), &f, FA_DIREC | FA_HIDDEN);
    const int err = errno;
    findclose(&f);
    return found != 0 && (err == ENOENT || err == ENOTDIR);
}

// The subdirectories of `d`, by name (hidden ones too, "." and ".." not).
std::vector<std::string> subdirectories(const std::string& d) {
    std::vector<std::string> names;
    ffblk f;
    for (int r = findfirst(child(d, "*").c_str(), &f, FA_DIREC | FA_HIDDEN);
         r == 0 && names.size() < maxEntries; r = findnext(&f)) {
        if ((f.ff_attrib & FA_DIREC) && std::strcmp(f.ff_name, ".") != 0 &&
            std::strcmp(f.ff_name, "..") != 0)
            names.emplace_back(f.ff_name);
    }
    findclose(&f);
    return names;
}

} // namespace

const char* const TDirListBox::name = "TDirListBox";

TDirListBox::TDirListBox(const TRect& bounds, TScrollBar* aScrollBar)
    : TListBox(bounds, 1, aScrollBar) {}

TDirListBox::TDirListBox(StreamableInit) : TListBox(streamableInit) {}

TStreamable* TDirListBox::build() {
    return new TDirListBox(streamableInit);
}

void TDirListBox::newDirectory(const char* aDir) {
    std::string d = withoutSlash(aDir && *aDir == '/' ? aDir : "/");
    // A directory that went away: the nearest one above it that is there.
    while (d != "/" && vanished(d))
        d = withoutSlash(d.substr(0, d.rfind('/') + 1));
    dir = d;

    entries.clear();
    entries.push_back({"/", "/"});
    std::string path = "/";
    std::string indent;
    size_t start = 1;
    while (start < d.size() && entries.size() < maxEntries) {
        const size_t end = std::min(d.find('/', start), d.size());
        path = child(path, d.substr(start, end - start));
        entries.push_back({indent + lastBranch + d.substr(start, end - start), path});
        indent += "  ";
        start = end + 1;
    }
    current = short(entries.size() - 1);
    const std::vector<std::string> names = subdirectories(d);
    for (size_t i = 0; i < names.size() && entries.size() < maxEntries; ++i)
        entries.push_back({indent + (i + 1 == names.size() ? lastBranch : midBranch) + names[i],
                           child(d, names[i])});

    setRange(short(entries.size()));
    focusItem(current);
    drawView();
}

void TDirListBox::getText(char* dest, short item, short maxLen) {
    if (!dest || maxLen < 0) return;
    dest[0] = '\0';
    if (item < 0 || size_t(item) >= entries.size()) return;
    const std::string& t = entries[size_t(item)].text;
    const size_t n = textCut(t.data(), t.size(), size_t(maxLen));
    std::memcpy(dest, t.data(), n);
    dest[n] = '\0';
}

Boolean TDirListBox::isSelected(short item) {
    return toBoolean(item == current);
}

const char* TDirListBox::focusedDirectory() const {
    if (focused < 0 || size_t(focused) >= entries.size()) return dir.c_str();
    return entries[size_t(focused)].directory.c_str();
}

void TDirListBox::focusItem(short item) {
    TListBox::focusItem(item);
    message(owner, evBroadcast, cmDirFocused, const_cast<char*>(focusedDirectory()));
}

// Going into a directory lists it; the owner hears of it afterwards.
void TDirListBox::selectItem(short item) {
    if (item < 0 || size_t(item) >= entries.size()) return;
    const std::string target = entries[size_t(item)].directory;
    newDirectory(target.c_str());
    TListBox::selectItem(current);
}

TStreamableClass RDirListBox(TDirListBox::name, TDirListBox::build);
