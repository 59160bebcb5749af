// The sample's windows for the text viewer, the terminal view and the outline.
#include "sample_views.h"

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <ostream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include <tv/outline.h>
#include <tv/stddlg.h>
#include <tv/terminal.h>
#include <tv/textviewer.h>

// Builds three kinds of window, each with two scroll bars on its frame and one view inside that
// uses them, and hands them out as plain TWindow pointers for the caller to insert. The terminal
// window also owns a child process: it starts a shell whose output reaches the view through a
// pipe, and collects the process when the output ends or the window is destroyed.
extern char** environ;

namespace {

// Fills a window's interior and grows with it.
TRect interior(TWindow* w) {
    TRect r = w->getExtent();
    r.grow(-1, -1);
    return r;
}

class ViewerWindow : public TWindow {
public:
    ViewerWindow(const TRect& bounds, const char* path)
        : TWindowInit(&TWindow::initFrame), TWindow(bounds, path, wnNoNumber) {
        options |= ofTileable;
        TScrollBar* h = standardScrollBar(sbHorizontal);
        TScrollBar* v = standardScrollBar(sbVertical);
        viewer = new TTextViewer(interior(this), h, v);
        insert(viewer);
        viewer->openFile(path);
    }

    // The three keys are taken before TWindow::handleEvent passes the event on, so the viewer
    // inside does not see them. Ctrl-W and Ctrl-T flip the viewer's current state, which is not
    // stored here.
    void handleEvent(TEvent& event) override {
        if (event.what == evKeyDown) {
            switch (event.keyDown.keyCode) {
            case kbCtrlF:
                find();
                clearEvent(event);
                return;
            case kbCtrlW:
                viewer->setWrap(toBoolean(!viewer->wrapping()));
                clearEvent(event);
                return;
            case kbCtrlT:
                viewer->setFollow(toBoolean(!viewer->following()));
                clearEvent(event);
                return;
            }
        }
        TWindow::handleEvent(event);
    }

private:
    void find() {
        // The limit leaves one byte of searchText for the terminator. The buffer is a member, so
        // the next Ctrl-F starts from the last text.
        if (inputBox("Find", "~T~ext", searchText, sizeof searchText - 1) != cmOK) return;
        // The second search runs when the first finds nothing, and the message appears when both
        // have failed.
        if (!viewer->search(searchText, True) && !viewer->search(searchText, False))
            messageBox(mfInformation | mfOKButton, "\"%s\" is not there.", searchText);
    }

    TTextViewer* viewer = nullptr;
    char searchText[80] = "";
};

// Counts to 40, a line every 50 ms: output that arrives over time.
const char* const terminalCommand =
    "i=0; while [ $i -lt 40 ]; do i=$((i+1)); echo \"output line $i\"; sleep 0.05; done";

class TerminalWindow : public TWindow {
public:
    explicit TerminalWindow(const TRect& bounds)
        : TWindowInit(&TWindow::initFrame), TWindow(bounds, "Terminal", wnNoNumber) {
        options |= ofTileable;
        TScrollBar* h = standardScrollBar(sbHorizontal);
        TScrollBar* v = standardScrollBar(sbVertical);
        term = new TTerminal(interior(this), h, v, 64 * 1024);
        insert(term);
        start();
    }

    ~TerminalWindow() override {
        // A child that has not been collected yet is ended first. waitpid then blocks until it is
        // gone, so that no zombie process stays behind.
        if (child > 0) {
            ::kill(child, SIGTERM);
            ::waitpid(child, nullptr, 0);
        }
    }

    void handleEvent(TEvent& event) override {
        TWindow::handleEvent(event);
        // Broadcasts reach other windows too; infoPtr tells whether it was this window's terminal
        // that ended.
        if (event.what == evBroadcast && event.message.command == cmTerminalEnded &&
            event.message.infoPtr == term) {
            int status = 0;
            if (child > 0) ::waitpid(child, &status, 0);
            // The process id is free for reuse once waitpid has collected it. -1 keeps the
            // destructor from signalling it.
            child = -1;
            std::ostream out(term);
            out << "[finished]\n" << std::flush;
        }
    }

private:
    // The command's standard output and error into a pipe the view reads.
    void start() {
        int fds[2];
        if (::pipe(fds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The actions run in the child, in this order: output and errors go to the pipe's write
        // end, the read end is closed, and input comes from /dev/null so that the command cannot
        // wait for the keyboard.
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        char sh[] = "/bin/sh", c[] = "-c";
        std::string command = terminalCommand;
        char* argv[] = {sh, c, command.data(), nullptr};
        // After a failure child holds no usable id, so it is set back to -1, meaning that there is
        // nothing to collect.
        if (posix_spawn(&child, "/bin/sh", &actions, nullptr, argv, environ) != 0) child = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        // By now this process has closed its own write end. While that stayed open, the reader
        // would not meet the end of the output even after the command had finished.
        term->readFrom(fds[0]);
    }

    TTerminal* term = nullptr;
    pid_t child = -1;
};

TNode* familyTree() {
    // The second argument of a node is its first child and the third its next sibling: "scroller"
    // holds "textviewer" and "terminal", and "outline" follows "scroller".
    auto* views = new TNode(
        "Views", new TNode("scroller", new TNode("textviewer", nullptr, new TNode("terminal")),
                           new TNode("outline")));
    auto* base = new TNode("base", new TNode("types", nullptr, new TNode("text")), nullptr, False);
    auto* core = new TNode("core", new TNode("TView", nullptr, new TNode("TGroup")));
    // Links the top level under "Framework" as base, core, windows, Views. base was created with
    // False and so starts collapsed, hiding "types" and "text".
    base->next = core;
    core->next = new TNode("windows", nullptr, views);
    return new TNode("Framework", base);
}

class OutlineWindow : public TWindow {
public:
    explicit OutlineWindow(const TRect& bounds)
        : TWindowInit(&TWindow::initFrame), TWindow(bounds, "Outline", wnNoNumber) {
        options |= ofTileable;
        TScrollBar* h = standardScrollBar(sbHorizontal);
        TScrollBar* v = standardScrollBar(sbVertical);
        insert(new TOutline(interior(this), h, v, familyTree()));
    }
};

} // namespace

TWindow* makeViewerWindow(const TRect& bounds, const char* path) {
    return new ViewerWindow(bounds, path);
}

// Each call starts a command of its own, since the constructor launches it before the window is
// inserted anywhere.
TWindow* makeTerminalWindow(const TRect& bounds) {
    return new TerminalWindow(bounds);
}

TWindow* makeOutlineWindow(const TRect& bounds) {
    return new OutlineWindow(bounds);
}
