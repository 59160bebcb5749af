// Message boxes and input boxes: one call builds a dialog sized to its
// formatted texts, runs it centred on the screen and returns the command
// that closed it; two more run a dialog stored in a resource file.
#pragma once

#include <cstdarg>
#include <functional>
#include <string>
#include <vector>

#include <tv/core.h>

class TMsgDialog;
class TResourceFile;
class TValidator;

// ---------------------------------------------------------------- option word

// Each bit changes the dialog or announces arguments of the variable list
// (their order is the grammar's, see msgBox, not the bits').
const ushort moTimeOut = 0x0001;   // a time-out in seconds
const ushort moBeep = 0x0002;      // a beep: duration in quarter seconds, frequency in Hz
const ushort moInput = 0x0004;     // an input line: its length (terminating NUL included)
const ushort moHistory = 0x0008;   // as moInput, and a history id
const ushort moValidator = 0x0010; // as moInput, and a TValidator* the line takes over
const ushort moExplode = 0x0020;   // opens and closes with the exploding animation
const ushort moColorMask = 0x0700; // colour number of the texts, (options & moColorMask) >> 8
const ushort moPassword = 0x1000;  // the input line shows '*'; no history list
const ushort moHelpCtx = 0x2000;   // a help context, the last argument of all
// Any one of these makes the dialog an input box.
const ushort moInputMask = moInput | moHistory | moValidator;

// ---------------------------------------------------------------- button codes

// 1..20: that many caller-defined buttons (label, command, flags) follow the
// texts in the argument list.
const short btNone = 0; // "O~K~", or no button at all with a time-out and no input line
const short btOK = -1;
const short btCancel = -2;
const short btOKCancel = -3;
const short btYesNo = -4;
const short btYesNoCancel = -5;

// ---------------------------------------------------------------- the builder's limits

const int msgMaxTexts = 16;       // texts of one dialog
const int msgMaxButtons = 20;     // caller-defined buttons of one dialog
const int msgMaxTextLength = 254; // bytes of one formatted text
// Columns and rows of the screen that a message dialog leaves free (the
// menu bar and the status line of an application): a dialog is at most
// screen - msgScreenMargin. A program whose boxes may take its whole screen
// lays them out against a screen that much larger.
const int msgScreenMargin = 2;

// ---------------------------------------------------------------- status codes

// Returned in place of a command when no dialog could be shown.
const short meInputOption = -1;    // msgBox given an input bit
const short meNoInputOption = -2;  // inputMsgBox given no input bit
const short meTextTooLong = -3;    // a formatted text of more than 254 characters
const short meTooManyTexts = -4;   // more than 16 texts
const short meTooManyButtons = -5; // more than 20 buttons
const short meTooWide = -6;        // wider than the screen
const short meButtonsTooWide = -7; // not even one button fits in a row
const short meTooTall = -8;        // taller than the screen
// meLowMemory and meNoResource are the same number, -9: a caller of the
// resource calls cannot tell them apart by the code (lowMemory() can).
const short meLowMemory = -9;      // memory is low, or the dialog could not be made
const short meNoResource = -9;     // resource calls: no such dialog under the key
const short meNotValid = -10;      // the application refused the dialog (or there is none)

// Broadcast that restarts a message dialog's time-out; a TMsgInputLine sends
// it to its owner every time it draws.
const ushort cmTimeOutReset = 40000;

// A caller-defined button: a label with '~' hot-key marks, the command it
// ends the dialog with, and the framework's button flags (bfNormal,
// bfDefault). In an argument list it is three arguments in this order.
struct MsgButton {
    const char* label;
    ushort command;
    ushort flags;
};

// Nonzero: no message dialog beeps (the time-outs still run). 0 at start;
// the library never changes it.
extern int msgSoundOff;
// 1 only while msgBox or inputMsgBox is inside its call of the builder, whose
// variable part is then one va_list.
extern int msgArgsAsList;

// ---------------------------------------------------------------- the calls

// Shows a message box and returns the command that closed it: the pressed
// button's command, cmCancel for Esc, the close icon or the time-out; or a
// negative status code (me...), with nothing shown.
//
// After the fixed arguments the list holds, in this order:
//   1. with moTimeOut: the time-out in seconds;
//   2. with moBeep: the beep's duration (quarter seconds), then its frequency;
//   3. (inputMsgBox) the input length; with moHistory the history id; with
//      moValidator the validator;
//   4. `lines` times: a printf format and exactly the arguments it consumes;
//   5. with a positive button code: that many label, command, flags;
//   6. with moHelpCtx: the help context.
// Formats are the C library's (length modifiers hh h l ll q j z t L, '*'
// widths and precisions); positional arguments ("%1$d") are not supported.
// Numbers in the list may be passed as int; a null text or label counts as "".
//
//   msgBox("About", 1, btNone, moTimeOut | moExplode | 0x0100, 4, "\003Hello");
//   if (msgBox("Quit", 1, btYesNo, 0, "Save %s first?", name) == cmYes) ...
//   msgBox("Menu", 0, 2, 0, "~O~ne", 501, bfNormal, "~T~wo", 502, bfNormal);
int msgBox(const char* title, short lines, short buttons, unsigned options, ...);

// As msgBox with an input line: `data` (input-length bytes, a NUL-terminated
// string) is copied in before the box runs and receives the edited text
// afterwards, unless the box ended with cmCancel or cmNo. `options` must
// hold an input bit.
//
//   char name[46] = "Initial Data";
//   if (inputMsgBox(name, "Name", 1, btOKCancel, moHistory, 46, 12,
//                   "Enter a name:") == cmOK) use(name);
int inputMsgBox(void* data, const char* title, short lines, short buttons, unsigned options, ...);

// Loads the view stored under `key`, runs it modally in the application
// and destroys it. meNoResource when the file lacks the key or holds
// something other than a view there. meNoResource is the same number as
// meLowMemory (-9), so a check for one is a check for both; ask
// lowMemory() (tv/app.h) to tell them apart.
//
//   short c = execResourceBox(resourceFile, "StrmMsgBox");
//   if (c == meNoResource) ...   // no such dialog, or memory was low
int execResourceBox(TResourceFile* resFile, const char* key);

// As execResourceBox, with the dialog's data copied from `data` before and
// back into it afterwards unless it ended with cmCancel or cmNo. The record
// is taken to be as large as the dialog says; prefer the sized form for a
// file the user chooses.
int execResourceInputBox(void* data, TResourceFile* resFile, const char* key);

// As execResourceInputBox for a record of `dataSize` bytes: a stored dialog
// whose data size differs is refused (meNoResource, which is also
// meLowMemory: both are -9) without being run.
//
//   char text[46];
//   execResourceInputBox(text, sizeof text, resourceFile, "StrmInpBox");
int execResourceInputBox(void* data, ushort dataSize, TResourceFile* resFile, const char* key);

// ---------------------------------------------------------------- the builder

// Builds (does not run) the message dialog that msgBox would show, with the
// variable part inline; the caller runs and destroys it. Null on failure,
// with `status` the negative code; after a success `status` is the number of
// arguments the list gave (texts, their arguments, announced values, three
// per button; not the help context).
//
// A validator announced by moValidator belongs to the dialog once built;
// after meNotValid it has been destroyed with the dialog; after any other
// failure it is still the caller's.
//
//   short status;
//   TMsgDialog* d = buildMsgDialog("Sum", 1, btOK, status, 0, "%d + %d", 2, 3);
//   if (d) { TProgram::deskTop->execView(d); TObject::destroy(d); }
TMsgDialog* buildMsgDialog(const char* title, short lines, short buttons, short& status,
                           unsigned options, ...);

// The same with the status in an int, for callers that keep it in one.
//
//   int status;
//   TMsgDialog* d = buildMsgDialog("Sum", 1, btOK, status, 0, "%d + %d", 2, 3);
TMsgDialog* buildMsgDialog(const char* title, short lines, short buttons, int& status,
                           unsigned options, ...);

// The same with the variable part as one va_list (msgBox's form). `args`
// itself is not advanced.
TMsgDialog* vbuildMsgDialog(const char* title, short lines, short buttons, short& status,
                            unsigned options, va_list args);

// A block of a message dialog that the caller fills with its own views (a
// list, a gauge, a form): `rows` rows, at least `minWidth` columns, under
// the texts and the input line and above the buttons, with a blank row
// under it. In a dialog without texts and input line it starts on the
// first row inside the frame.
struct MsgBody {
    short rows = 0; // 0: no body
    short minWidth = 0;
    // Whether the body takes the rows that minSize adds; otherwise they are
    // blank rows above the buttons.
    bool stretch = false;
};

// A message dialog described value by value: what the argument list gives,
// already read and formatted. For programs that know the number of texts or
// buttons only at run time.
struct MsgDescription {
    const char* title = nullptr;
    // The formatted texts (at most msgMaxTexts, each at most
    // msgMaxTextLength bytes).
    std::vector<std::string> texts;
    // A button code; when positive, the first `buttons` entries of
    // userButtons are the buttons (all of them when it holds fewer).
    short buttons = btNone;
    std::vector<MsgButton> userButtons;
    // The option word: moExplode, the colour, moPassword and moHelpCtx act
    // here; the values below stand for the bits that announce them.
    ushort options = 0;
    short timeOut = 0;
    short beepDuration = 0;
    short beepFrequency = 0;
    // 0: no input line.
    short inputLength = 0;
    // 0: no history list.
    short historyId = 0;
    TValidator* validator = nullptr;
    ushort helpCtx = hcNoContext;
    // Which button (an index into the dialog's buttons, standard ones
    // first) starts with the focus; -1: the first view that can take it.
    short focusButton = -1;
    // The caller's own block; none by default.
    MsgBody body;
    // The least size of the whole dialog; 0 in either: as its parts need.
    // Columns it adds centre the parts; rows it adds go above the buttons
    // (or into a stretching body).
    TPoint minSize{0, 0};
    // What a success reports as its status: the arguments the list gave.
    // -1: as many as an argument list would give that passed each text as
    // the argument of a "%s" (msgArgumentCount).
    short argumentCount = -1;
};

// The arguments an argument list describing `d` would hold, each text
// passed as the argument of a "%s" format: the announced values (by their
// option bit or a nonzero value), two per text, three per caller button.
//
//   MsgDescription d;  d.texts = {"One", "Two"};  d.timeOut = 5;
//   msgArgumentCount(d) == 5
short msgArgumentCount(const MsgDescription& d);

// The first half of the builder: reads an argument list by the grammar into
// `d` (texts formatted). 0, or a negative status code (meTooManyTexts,
// meTooManyButtons, meLowMemory, meTextTooLong).
//
//   MsgDescription d;
//   va_list ap; va_start(ap, options);
//   short s = readMsgDescription(d, title, lines, buttons, options, ap);
short readMsgDescription(MsgDescription& d, const char* title, short lines, short buttons,
                         unsigned options, va_list args);

// Where every part of a message dialog goes: the bounds of each view
// relative to the dialog, as buildMsgDialog inserts them. A value: it is
// computed from the description and the screen's size alone.
struct MsgLayout {
    // 0, or the first limit the description breaks (meTooManyTexts,
    // meTooManyButtons, meTextTooLong, meTooWide, meButtonsTooWide,
    // meTooTall, in the builder's order).
    short status = 0;
    // The dialog's size. After a refusal too, what it would need: a screen
    // of size + msgScreenMargin in each direction takes it (a dialog refused
    // for its buttons alone is measured with one button per row).
    TPoint size{0, 0};
    // The coloured area behind the texts, and each text's block; empty and
    // none without texts.
    TRect panel{0, 0, 0, 0};
    std::vector<TRect> texts;
    // The input line and its history list; empty when there is none.
    TRect input{0, 0, 0, 0}, history{0, 0, 0, 0};
    // The caller's body; empty when the description has none.
    TRect body{0, 0, 0, 0};
    // The buttons in the order of insertion (the standard ones the button
    // code gives, or the caller's), each with its bounds.
    std::vector<MsgButton> buttons;
    std::vector<TRect> buttonBounds;
    // The time-out alone closes the dialog: it can be neither moved nor
    // closed.
    bool timeOutOnly = false;
};

// Lays out the dialog `d` describes on a screen of `screen` columns and
// rows: measures and wraps the texts, places the input line, the body and
// the rows of buttons, and checks the builder's limits. Reads and writes
// no global.
//
//   MsgDescription d;
//   d.texts = {"Pick a colour:"};
//   d.buttons = btOKCancel;
//   d.body = {8, 30};                      // a list of 8 rows, 30 wide
//   MsgLayout l = layoutMsgDialog(d, {80, 25});
//   if (l.status == 0) ... l.size, l.body ...
MsgLayout layoutMsgDialog(const MsgDescription& d, TPoint screen);

// Fills the body of a dialog being made: called once, with the body's
// bounds, when every other view is in and the first button has the focus.
// The body's views come on top, so that a view taking keys before the
// focused one (ofPreProcess) sees them first; one that wants the focus
// selects itself.
using MsgBodyFiller = std::function<void(TMsgDialog& dialog, const TRect& body)>;

// The second half of the builder: makes the dialog that `layout` (from
// layoutMsgDialog with the same description) places, lets `fillBody` add
// the body's views, and hands it to the application's validView. Null on
// failure with `status` the code (the layout's own, meLowMemory, or
// meNotValid); after a success `status` is the argument count. The
// validator's ownership is as for buildMsgDialog.
//
//   MsgLayout l = layoutMsgDialog(d, {TScreen::screenWidth, TScreen::screenHeight});
//   short status;
//   TMsgDialog* dialog = makeMsgDialog(d, l, status, [&](TMsgDialog& g, const TRect& r) {
//       g.insert(new TListBox(r, 1, nullptr));
//   });
TMsgDialog* makeMsgDialog(const MsgDescription& d, const MsgLayout& layout, short& status,
                          const MsgBodyFiller& fillBody = nullptr);

// Both halves against the screen: lays out the dialog `d` describes on the
// screen's size and makes it. Null on failure with `status` the code; the
// validator's ownership is as for buildMsgDialog.
//
//   MsgDescription d;
//   d.title = "Pick";
//   d.texts = {"Line one", "\003Line two, centred"};
//   d.buttons = 2;
//   d.userButtons = {{"~Y~ours", 501, bfDefault}, {"~M~ine", 502, bfNormal}};
//   short status;
//   TMsgDialog* dialog = buildMsgDialog(d, status);
TMsgDialog* buildMsgDialog(const MsgDescription& d, short& status);

// ---------------------------------------------------------------- checked calls

// The calls above read their variable part through `...`, where a class
// object (a std::string, a std::string_view) or an array of anything but
// characters arrives as garbage. The templates below take every call with
// arguments after the option word and check each argument's type at compile
// time before passing the list on unchanged; a refused one stops the build
// at korvane::printf_argument<N, T>, N its place in the call (1 the title)
// and T its type:
//
//   std::string name = "notes.txt";
//   msgBox("Save", 1, btYesNo, 0, "Save %s?", name);          // refused: 6th, std::string
//   msgBox("Save", 1, btYesNo, 0, "Save %s?", name.c_str());  // compiles
namespace korvane {

// Whether a value of type T passes through `...` as the argument grammar
// reads it: numbers, enumerations, pointers (texts, validators), nullptr.
template <class T>
inline constexpr bool passesThroughEllipsis =
    std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_pointer_v<T> ||
    std::is_null_pointer_v<T>;

// An array decays to a pointer: only an array of characters is a text
// (%s, %ls).
template <class C>
inline constexpr bool isCharacter =
    std::is_same_v<C, char> || std::is_same_v<C, signed char> ||
    std::is_same_v<C, unsigned char> || std::is_same_v<C, wchar_t> || std::is_same_v<C, char8_t>;
template <class T> inline constexpr bool isTextArray = false;
template <class C, std::size_t N>
inline constexpr bool isTextArray<C[N]> = isCharacter<std::remove_cv_t<C>>;

// Instantiated for each argument of a checked call; its assertion names
// the argument's place and type in the compiler's message.
template <int N, class T> struct printf_argument {
    using Bare = std::remove_cvref_t<T>;
    static_assert(!std::is_array_v<Bare> || isTextArray<Bare>,
                  "this argument is an array of something other than characters: through "
                  "the printf-style list it arrives as a bare pointer");
    static_assert(std::is_array_v<Bare> || passesThroughEllipsis<Bare>,
                  "this argument cannot pass through the printf-style list: a class type "
                  "(std::string: pass .c_str()) or a member pointer; korvane/box.h formats "
                  "typed values");
    static constexpr bool ok = true;
};

// True after every argument, from place First on, was checked (the
// places come from the index sequence).
//   checkArguments<5, int>(std::make_integer_sequence<int, 1>{});
template <int First, class... Args, int... I>
constexpr bool checkArguments(std::integer_sequence<int, I...>) {
    return (printf_argument<First + I, Args>::ok && ...);
}
// Checks every argument type of a call from place First on.
//   static_assert(korvane::checkedArguments<5, const char*, int>());
template <int First, class... Args> constexpr bool checkedArguments() {
    return checkArguments<First, Args...>(std::make_integer_sequence<int, sizeof...(Args)>{});
}

} // namespace korvane

// msgBox with its variable part checked (see above).
//   msgBox("Sum", 1, btOK, 0, "%d + %d = %d", 2, 3, 5);
template <class Arg, class... Args>
int msgBox(const char* title, short lines, short buttons, unsigned options, Arg&& arg,
           Args&&... args) {
    static_assert(korvane::checkedArguments<5, Arg, Args...>());
    int (*call)(const char*, short, short, unsigned, ...) = msgBox;
    return call(title, lines, buttons, options, arg, args...);
}

// inputMsgBox with its variable part checked.
//   char name[46] = "";
//   inputMsgBox(name, "Name", 1, btOKCancel, moInput, 46, "Your name:");
template <class Arg, class... Args>
int inputMsgBox(void* data, const char* title, short lines, short buttons, unsigned options,
                Arg&& arg, Args&&... args) {
    static_assert(korvane::checkedArguments<6, Arg, Args...>());
    int (*call)(void*, const char*, short, short, unsigned, ...) = inputMsgBox;
    return call(data, title, lines, buttons, options, arg, args...);
}

// buildMsgDialog with its variable part checked (either kind of status).
//   short status;
//   TMsgDialog* d = buildMsgDialog("Sum", 1, btOK, status, 0, "%d", 5);
template <class Status, class Arg, class... Args>
    requires std::is_same_v<Status, short> || std::is_same_v<Status, int>
TMsgDialog* buildMsgDialog(const char* title, short lines, short buttons, Status& status,
                           unsigned options, Arg&& arg, Args&&... args) {
    static_assert(korvane::checkedArguments<6, Arg, Args...>());
    TMsgDialog* (*call)(const char*, short, short, Status&, unsigned, ...) = buildMsgDialog;
    return call(title, lines, buttons, status, options, arg, args...);
}
