// Paths as the standard dialogs take them from the user.
#include "paths.h"

#include <filesystem>
#include <system_error>
#include <vector>

std::string currentDirectory() {
    std::error_code ec;
    std::string dir = std::filesystem::current_path(ec).string();
    if (ec || dir.empty()) return std::string(1, '/');
    if (dir.back() != '/') dir += '/';
    return dir;
}

bool directoryExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

// An absolute path with '/' separators, "." and ".." resolved. A path that
// ends in a separator keeps it.
std::string normalise(std::string path, const std::string& base) {
    for (char& c : path)
        if (c == '\\') c = '/';
    if (path.empty() || path[0] != '/') path = base + path;
    const bool trailing = path.back() == '/';
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string part = path.substr(start, end - start);
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::string out;
    for (const std::string& p : parts)
        out += "/" + p;
    if (out.empty() || trailing) out += '/';
    return out;
}
