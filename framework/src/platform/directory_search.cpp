// findfirst/findnext/findclose: directory search as a DOS program knows it.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <map>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "tv/platform.h"

using namespace tv::dos;

namespace {

struct Entry {
    std::string name;
    char attrib;
    unsigned time, date;
    long size;
};

struct Search {
    std::vector<Entry> entries;
    size_t next = 0;
    unsigned long started = 0; // order of findfirst calls, to drop the oldest
};

// Searches by the address of their ffblk. A caller that abandons a search
// without findclose (a listing stopped half way) leaves at most a bounded
// number behind, and a new findfirst on the same ffblk replaces its search;
// a never-initialised ff_handle is never followed.
std::map<const ffblk*, Search> searches;
unsigned long searchCount = 0;
const size_t maxSearches = 64;

char lower(char c) {
    return char(std::tolower((unsigned char)c));
}

// '*' any run of characters, '?' exactly one; letters match either case.
bool wildMatch(const char* p, const char* s) {
    const char* star = nullptr;
    const char* resume = nullptr;
    while (*s) {
        if (*p == '?' || (*p && *p != '*' && lower(*p) == lower(*s))) {
            ++p;
            ++s;
        } else if (*p == '*') {
            star = p++;
            resume = s;
        } else if (star) {
            p = star + 1;
            s = ++resume;
        } else {
            return false;
        }
    }
    while (*p == '*')
        ++p;
    return *p == '\0';
}

// DOS rules on top: "*.*" is every name, "name.*" also takes "name" without
// an extension, and "*." only names without one.
bool dosMatch(const std::string& pattern, const std::string& name) {
    if (pattern == "*.*" || pattern == "*") return true;
    bool hasDot = name.find('.') != std::string::npos && name != "." && name != "..";
    if (pattern.size() >= 2 && pattern.back() == '.' && pattern[pattern.size() - 2] != '.')
        return !hasDot && wildMatch(pattern.substr(0, pattern.size() - 1).c_str(), name.c_str());
    if (wildMatch(pattern.c_str(), name.c_str())) return true;
    if (!hasDot && pattern.size() > 2 && pattern.compare(pattern.size() - 2, 2, ".*") == 0)
        return wildMatch(pattern.substr(0, pattern.size() - 2).c_str(), name.c_str());
    return false;
}

void packTime(time_t t, unsigned& dosTime, unsigned& dosDate) {
    struct tm local {};
    localtime_r(&t, &local);
    int year = local.tm_year + 1900;
    if (year < 1980) {
        dosTime = 0;
        dosDate = (1 << 5) | 1; // 1980-01-01, the earliest DOS date
        return;
    }
    if (year > 2107) {
        dosTime = (23u << 11) | (59u << 5) | 29u;
        dosDate = (127u << 9) | (12u << 5) | 31u;
        return;
    }
    dosTime =
        unsigned(local.tm_hour) << 11 | unsigned(local.tm_min) << 5 | unsigned(local.tm_sec / 2);
    dosDate =
        unsigned(year - 1980) << 9 | unsigned(local.tm_mon + 1) << 5 | unsigned(local.tm_mday);
}

void fill(ffblk* f, const Entry& e) {
    f->ff_attrib = e.attrib;
    f->ff_ftime = e.time;
    f->ff_fdate = e.date;
    f->ff_fsize = e.size;
    size_t n = std::min(e.name.size(), sizeof f->ff_name - 1);
    memcpy(f->ff_name, e.name.data(), n);
    f->ff_name[n] = '\0';
}

bool dotsFirst(const Entry& a, const Entry& b) {
    auto rank = [](const std::string& n) { return n == "." ? 0 : n == ".." ? 1 : 2; };
    if (rank(a.name) != rank(b.name)) return rank(a.name) < rank(b.name);
    return strcasecmp(a.name.c_str(), b.name.c_str()) < 0;
}

// The attributes DOS gives a directory entry.
char dosAttributes(const std::string& name, const struct stat& st) {
    char a = 0;
    bool dots = name == "." || name == "..";
    if (S_ISDIR(st.st_mode))
        a |= FA_DIREC;
    else if (S_ISREG(st.st_mode))
        a |= FA_ARCH;
    else
        a |= FA_SYSTEM; // devices, pipes, sockets
    if (name[0] == '.' && !dots) a |= FA_HIDDEN;
    if ((st.st_mode & 0222) == 0) a |= FA_RDONLY;
    return a;
}

// The entries of the directory dir that match pattern and the attribute
// mask: plain files always; hidden, system and directory entries when asked
// for.
std::vector<Entry> matchingEntries(DIR* d, const std::string& dir, const std::string& pattern,
                                   int attrib) {
    std::vector<Entry> entries;
    while (dirent* de = readdir(d)) {
        std::string name = de->d_name;
        if (!dosMatch(pattern, name)) continue;
        std::string full = dir == "/" ? "/" + name : dir + "/" + name;
        struct stat st {};
        if (stat(full.c_str(), &st) != 0 && lstat(full.c_str(), &st) != 0) continue;
        const char a = dosAttributes(name, st);
        if ((a & (FA_HIDDEN | FA_SYSTEM | FA_DIREC)) & ~attrib) continue;
        Entry e{name, a, 0, 0, S_ISDIR(st.st_mode) ? 0 : long(st.st_size)};
        packTime(st.st_mtime, e.time, e.date);
        entries.push_back(std::move(e));
    }
    return entries;
}

// Keeps a search for findnext under ffblk, making room by forgetting the
// oldest abandoned one.
void keepSearch(ffblk* ffblk, Search& search) {
    if (searches.size() >= maxSearches) {
        auto oldest = std::min_element(searches.begin(), searches.end(), [](auto& a, auto& b) {
            return a.second.started < b.second.started;
        });
        searches.erase(oldest);
    }
    search.started = ++searchCount;
    search.next = 1;
    fill(ffblk, search.entries[0]);
    Search& kept = searches[ffblk] = std::move(search);
    ffblk->ff_handle = &kept;
}

} // namespace

int tv::dos::findfirst(const char* path, struct ffblk* ffblk, int attrib) {
    if (!ffblk) return -1;
    searches.erase(ffblk);
    ffblk->ff_handle = nullptr;
    if (!path) {
        errno = ENOENT;
        return -1;
    }
    std::string p = path;
    std::replace(p.begin(), p.end(), '\\', '/');
    size_t slash = p.rfind('/');
    std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : p.substr(0, slash);
    std::string pattern = slash == std::string::npos ? p : p.substr(slash + 1);
    if (pattern.empty()) {
        errno = ENOENT;
        return -1;
    }

    DIR* d = opendir(dir.c_str());
    if (!d) return -1; // errno says why
    Search search;
    search.entries = matchingEntries(d, dir, pattern, attrib);
    closedir(d);
    if (search.entries.empty()) {
        errno = ENOENT;
        return -1;
    }
    std::sort(search.entries.begin(), search.entries.end(), dotsFirst);
    keepSearch(ffblk, search);
    return 0;
}

int tv::dos::findnext(struct ffblk* ffblk) {
    auto it = ffblk ? searches.find(ffblk) : searches.end();
    // The block must still name its own search (not garbage that happens to
    // sit where an abandoned block was).
    if (it == searches.end() || ffblk->ff_handle != &it->second) {
        errno = ENOENT;
        return -1;
    }
    Search& s = it->second;
    if (s.next >= s.entries.size()) {
        searches.erase(it); // the search ended: its state goes
        ffblk->ff_handle = nullptr;
        errno = ENOENT;
        return -1;
    }
    fill(ffblk, s.entries[s.next++]);
    return 0;
}

void tv::dos::findclose(struct ffblk* ffblk) {
    if (!ffblk) return;
    searches.erase(ffblk);
    ffblk->ff_handle = nullptr;
}
