// korvane-box's --fselect and --dselect: a path typed into an input line,
// with lists of the directories (and, for --fselect, the files) of the
// directory the path names; the lists follow the path, typing in them goes
// to the path, and Space copies an entry into it (the second Space on a
// directory goes into it), as dialog(1)'s choosers do.
#include "input_boxes.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include <dirent.h>
#include <sys/stat.h>

#include <tv/controls.h>
#include <tv/platform.h>

#include "box_frame.h"
#include "pick_list.h"

namespace {

struct Listing {
    std::string directory; // as the path gives it, with its '/'
    std::vector<std::string> dirs, files;
};

bool isDirectory(const std::string& dir, const dirent* e) {
    if (e->d_type == DT_DIR) return true;
    if (e->d_type != DT_UNKNOWN && e->d_type != DT_LNK) return false;
    struct stat st {};
    return stat((dir + e->d_name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Reads a directory's entries in slices, so that a directory of a hundred
// thousand entries does not hold up the box's first screen: the box reads
// a slice at once and the rest at its idle passes. An unreadable directory
// lists nothing.
class DirectoryReader {
public:
    explicit DirectoryReader(const std::string& directory) {
        listing.directory = directory;
        path = directory.empty() ? "./" : directory;
        dir = opendir(path.c_str());
    }
    ~DirectoryReader() {
        if (dir) closedir(dir);
    }
    DirectoryReader(const DirectoryReader&) = delete;
    DirectoryReader& operator=(const DirectoryReader&) = delete;

    // Reads up to `entries` more; true when the listing is whole (and sorted).
    bool step(int entries) {
        for (; dir && entries > 0; --entries) {
            const dirent* e = readdir(dir);
            if (e == nullptr) {
                closedir(dir);
                dir = nullptr;
                break;
            }
            (isDirectory(path, e) ? listing.dirs : listing.files).emplace_back(e->d_name);
        }
        if (dir) return false;
        std::sort(listing.dirs.begin(), listing.dirs.end());
        std::sort(listing.files.begin(), listing.files.end());
        return true;
    }

    Listing listing;

private:
    std::string path;
    DIR* dir = nullptr;
};

// Entries read before the first screen, and at each idle pass after it.
const int entriesAtOnce = 4096;
const int entriesPerPass = 16384;

std::string directoryOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

std::string nameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

class TFileChooser;

// One of the lists: the current entry follows the name typed.
class TNameList : public TPickList {
public:
    TNameList(const TRect& r, TFileChooser& c, bool aDirs)
        : TPickList(r), chooser(c), dirs(aDirs) {}
    int count() const override;
    std::string rowText(int item) const override;
    void chosen(int item) override;
    void handleEvent(TEvent& event) override;
    const std::string& name(int item) const;

private:
    TFileChooser& chooser;
    bool dirs;
};

// The path's input line: every change is passed on to the lists; Space
// completes the name as far as the entries agree.
class TPathLine : public TInputLine {
public:
    TPathLine(const TRect& r, TFileChooser& c) : TInputLine(r, 4096), chooser(c) {}
    void handleEvent(TEvent& event) override;
    // Typing goes after the path, instead of replacing the text the line
    // selects when it takes the focus.
    void setState(ushort aState, Boolean enable) override {
        TInputLine::setState(aState, enable);
        if ((aState & (sfSelected | sfFocused)) && enable) setText(data);
    }
    void setText(std::string s) {
        s.resize(std::min(s.size(), size_t(maxLen)));
        std::memcpy(data, s.c_str(), s.size() + 1);
        selectAll(False);
        curPos = selStart = selEnd = int(std::strlen(data));
        firstPos = 0;
        drawView();
    }

private:
    TFileChooser& chooser;
};

class TFileChooser {
public:
    explicit TFileChooser(bool withFiles) : files(withFiles) {}

    Listing listing;
    TNameList* dirList = nullptr;
    TNameList* fileList = nullptr; // null for --dselect
    TPathLine* line = nullptr;
    bool files;

    // The path changed: a new directory is read, the lists go to the
    // entries nearest the name.
    void pathChanged() {
        const std::string path = line->data;
        const std::string dir = directoryOf(path);
        const std::string& current = reader ? reader->listing.directory : listing.directory;
        if (!read || dir != current) {
            read = true;
            reader = std::make_unique<DirectoryReader>(dir);
            listing = Listing{dir, {}, {}};
            readMore(entriesAtOnce);
            if (reader) showListing(); // the empty lists while it reads on
        }
        if (!reader) showNearest();
    }

    // An idle pass: the next slice of a directory being read.
    void readMore(int entries = entriesPerPass) {
        if (!reader) return;
        if (!reader->step(entries)) {
            TIdleTicks::within(0);
            return;
        }
        listing = std::move(reader->listing);
        reader.reset();
        showListing();
        showNearest();
    }

    // Space on an entry: its name goes into the path; a directory already
    // there is gone into.
    void choose(bool dir, const std::string& name) {
        const std::string path = line->data;
        const std::string base = directoryOf(path);
        if (dir && path == base + name)
            line->setText(base + name + "/");
        else
            line->setText(base + name);
        pathChanged();
    }

    // Space in the path: the name completed as far as the entries agree
    // (a single directory gets its '/').
    void complete() {
        const std::string path = line->data;
        const std::string name = nameOf(path);
        std::vector<std::pair<const std::string*, bool>> matches;
        for (const std::string& d : listing.dirs)
            if (d != "." && d != ".." && d.compare(0, name.size(), name) == 0)
                matches.push_back({&d, true});
        if (files)
            for (const std::string& f : listing.files)
                if (f.compare(0, name.size(), name) == 0) matches.push_back({&f, false});
        if (matches.empty()) return;
        std::string common = *matches[0].first;
        for (const auto& m : matches) {
            size_t k = 0;
            while (k < common.size() && k < m.first->size() && common[k] == (*m.first)[k])
                ++k;
            common.resize(k);
        }
        std::string completed = directoryOf(path) + common;
        if (matches.size() == 1 && matches[0].second) completed += "/";
        line->setText(completed);
        pathChanged();
    }

private:
    bool read = false;
    std::unique_ptr<DirectoryReader> reader; // the directory being read

    void showListing() {
        dirList->focusItem(0);
        dirList->drawView();
        if (fileList) {
            fileList->focusItem(0);
            fileList->drawView();
        }
    }

    void showNearest() {
        const std::string name = nameOf(line->data);
        if (name.empty()) return;
        nearest(dirList, listing.dirs, name);
        if (fileList) nearest(fileList, listing.files, name);
    }

    static void nearest(TNameList* list, const std::vector<std::string>& names,
                        const std::string& name) {
        const auto it = std::lower_bound(names.begin(), names.end(), name);
        if (it != names.end()) list->focusItem(int(it - names.begin()));
    }
};

int TNameList::count() const {
    return int((dirs ? chooser.listing.dirs : chooser.listing.files).size());
}

const std::string& TNameList::name(int item) const {
    return (dirs ? chooser.listing.dirs : chooser.listing.files)[size_t(item)];
}

std::string TNameList::rowText(int item) const {
    return name(item);
}

void TNameList::chosen(int item) {
    if (item < count()) chooser.choose(dirs, name(item));
}

void TNameList::handleEvent(TEvent& event) {
    TPickList::handleEvent(event);
    if (event.what != evKeyDown) return;
    const uchar c = event.keyDown.charScan.charCode;
    if (c == ' ') {
        chosen(current());
        clearEvent(event);
    } else if (c > ' ' && c != 0x7F && event.keyDown.keyCode != kbTab) {
        // Typing goes to the path.
        chooser.line->select();
        chooser.line->handleEvent(event);
    }
}

void TPathLine::handleEvent(TEvent& event) {
    if (event.what == evKeyDown && event.keyDown.charScan.charCode == ' ') {
        chooser.complete();
        clearEvent(event);
        return;
    }
    const std::string before = data;
    TInputLine::handleEvent(event);
    if (before != data) chooser.pathChanged();
}

} // namespace

BoxOutcome runFileBox(const BoxRequest& r, const ExitStatuses& s) {
    const bool withFiles = r.kind == BoxKind::fselect;
    TFileChooser chooser(withFiles);
    // The path is the box's first argument; the box shows no text.
    BoxRequest box = r;
    box.text.clear();
    const std::vector<FrameButton> buttons = standardButtons(box);
    BoxFrame frame = makeBoxFrame(box, "", {withFiles ? 56 : 40, 14, true}, buttons);
    const TRect body = frame.body;
    TDialog* d = frame.dialog;
    const int listBottom = body.b.y - 2;
    const int half = withFiles ? (body.b.x - body.a.x - 1) / 2 : body.b.x - body.a.x;
    d->insert(new TBoxCaption(TRect(body.a.x, body.a.y, body.a.x + half, body.a.y + 1),
                              "Directories", boxLabelText));
    chooser.dirList =
        new TNameList(TRect(body.a.x, body.a.y + 1, body.a.x + half, listBottom), chooser, true);
    d->insert(chooser.dirList);
    if (withFiles) {
        d->insert(new TBoxCaption(TRect(body.b.x - half, body.a.y, body.b.x, body.a.y + 1), "Files",
                                  boxLabelText));
        chooser.fileList = new TNameList(TRect(body.b.x - half, body.a.y + 1, body.b.x, listBottom),
                                         chooser, false);
        d->insert(chooser.fileList);
    }
    chooser.line = new TPathLine(TRect(body.a.x, body.b.y - 1, body.b.x, body.b.y), chooser);
    d->insert(chooser.line);
    chooser.line->setText(r.text);
    chooser.pathChanged();
    addButtons(frame, buttons);
    chooser.line->select();
    chooser.line->setText(r.text);
    const BoxEnd end = runBoxFrame(r, frame, [&] { chooser.readMore(); });
    BoxOutcome out;
    out.status = statusOfEnd(end, s);
    if (end.command == cmOK || end.command == cmBoxExtra || end.command == cmBoxHelp)
        out.output = chooser.line->data;
    closeBoxFrame(frame);
    return out;
}
