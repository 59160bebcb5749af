// The demonstration's start-up: the command line, the file names derived
// from the program's own path, the resource file, and the console report
// printed when the process ends.
#pragma once

#include <tv/types.h>

#include "globals.h"

// Exit statuses (a POSIX parent sees their low byte: 233, 234, 235, 236).
const short exitNormal = 0;
const short exitNoResource = 1001; // the resource file was not opened
const short exitSyntax = 1002;     // the syntax was asked for (/?)
const short exitBadSwitch = 1003;  // a switch that is not in the table
const short exitNoTerminal = 1004; // no terminal to run on; said on stderr

// What the switches asked for. `status` is 0, exitSyntax or exitBadSwitch;
// `badArg` is the index of the offending argument for exitBadSwitch.
struct CommandLine {
    short status = 0;
    int badArg = -1;
    bool configGiven = false;
    bool resourceGiven = false;
    char configName[fileNameSize] = "";
    char resourceName[fileNameSize] = "";
    short paletteChoice = -1;
};

// Reads the switches left to right: /? (syntax), /C<file>, /R<file>, /MC,
// /MB, /MM, /MA; a slash or a minus starts a switch, letters in either case.
// Stops at /? or at the first bad switch. A /C or /R name too long for
// fileNameSize (longer than any path of the platform) is a bad switch, which
// the report names: it is never cut. Other arguments are passed over.
//
//   const char* args[] = {"demo", "-mb", "/cdemo.cfg"};
//   CommandLine cl;
//   parseCommandLine(3, args, cl);   // cl.paletteChoice == apBlackWhite, cl.configName "demo.cfg"
void parseCommandLine(int argc, const char* const* argv, CommandLine& cl);

// True when `arg` is a switch (begins with a slash or a minus).
bool isSwitch(const char* arg);

// `path` with everything after the dot of its last component replaced by
// `ext`, or with "." and `ext` appended when it has no extension; into out.
// False (and out empty) when the result does not fit fileNameSize.
//
//   withExtension("/opt/demo/demo", "RSC", out);      // "/opt/demo/demo.RSC"
//   withExtension("C:\\DEMO\\DEMO.EXE", "CFG", out);  // "C:\\DEMO\\DEMO.CFG"
bool withExtension(const char* path, const char* ext, char* out);

// True when the two paths are the same up to their extensions, without
// regard to case: the case in which the resource file is looked for once
// more under the program's own stem.
bool sameStem(const char* a, const char* b);

// Opens resourceName as the resource file, for reading only (it must exist,
// be readable and hold at least one resource). When that fails and the name
// shares the program's stem, retries once with the extension "RSC".
// Sets resourceFile, or leaves it null; resourceName is the name tried last.
bool openResourceFile(const char* programPath);

// The resource file of the program at `programPath` as installed: the
// program's name with the extension "RSC" in the data directory of its
// prefix (bin/korvane-demo -> share/korvane/korvane-demo.RSC); into out.
// False (and out empty) for a path without a directory or a name too long.
//
//   installedResourceName("/usr/local/bin/korvane-demo", out);
//   // out: "/usr/local/share/korvane/korvane-demo.RSC"
bool installedResourceName(const char* programPath, char* out);

// Opens the installed resource file (installedResourceName) as
// openResourceFile does. On failure resourceName is left as it was.
bool openInstalledResourceFile(const char* programPath);

// Prints the report that exitState calls for on standard output.
void exitReport();

// The entry routine: never returns; ends the process with exit status 0,
// 1001, 1002, 1003 or 1004.
[[noreturn]] void demoMain(int argc, char** argv);
