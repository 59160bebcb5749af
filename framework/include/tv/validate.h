// Validators: objects an input line asks whether its text is acceptable,
// keystroke by keystroke (isValidInput) and as a whole (valid).
//
//   TInputLine* line = new TInputLine(r, 11, new TPXPictureValidator("###-####", True));
//   // typing "5551234" shows "555-1234"; leaving the line with "555" shows an error box.
#pragma once

#include "tv/collections.h"
#include "tv/core.h"
#include "tv/streams.h"
#include "tv/types.h"

// Validator status.
const ushort vsOk = 0, vsSyntax = 1;

// Validator options.
const ushort voFill = 0x0001, voTransfer = 0x0002, voOnAppend = 0x0004, voReserved = 0x00F8;

// What transfer() is asked to do.
enum TVTransfer { vtDataSize, vtSetData, vtGetData };

// The base validator accepts everything.
class TValidator : public TObject, public TStreamable {
public:
    TValidator();

    // Shows why the last text was refused (the base shows nothing).
    virtual void error();
    // Called on every keystroke with the whole text so far; may change the
    // text (upper-casing, filled literals) unless suppressFill is True.
    virtual Boolean isValidInput(char* s, Boolean suppressFill);
    // Whether the text is acceptable as a complete value.
    virtual Boolean isValid(const char* s);
    // Lets the validator take over an input line's data transfer. Returns
    // the size of the data it transfers (0: the line transfers its text).
    //   vtDataSize: report the size;  vtGetData: text -> buffer;
    //   vtSetData: buffer -> text.
    virtual ushort transfer(char* s, void* buffer, TVTransfer flag);
    // isValid, and error() when not: what an input line calls when it is left.
    //   if (!v->valid(text)) ...   // the user has seen the error box
    Boolean valid(const char* s);
    // The same as valid (the framework's other name for it).
    Boolean validate(const char* s) { return valid(s); }

    ushort status = vsOk;
    ushort options = 0;

    // Where error() sends its text for the user to see. The standard
    // dialogs put their error box here; while it is null nothing is shown.
    //     TValidator::errorReporter = [](const char* text) { logLine(text); };
    typedef void (*ErrorReporter)(const char* text);
    static ErrorReporter errorReporter;

    static const char* const name;
    static TStreamable* build();
    const char* streamableName() const override { return name; }

protected:
    explicit TValidator(StreamableInit);
    void write(opstream& os) override;
    void* read(ipstream& is) override;
};

// ---------------------------------------------------------------- picture

enum TPicResult {
    prComplete,
    prIncomplete,
    prEmpty,
    prError,
    prSyntax,
    prAmbiguous,
    prIncompNoFill
};

// Checks text against a picture:
//   #  a digit            ?  a letter             &  a letter, made upper case
//   !  any character, made upper case             @  any character
//   *  repeat the next item (any number of times, or *3 exactly three)
//   {} a group   [] an optional part   ,  alternatives   ;  the next character literally
// Every other character stands for itself (letters match either case).
//
//   TPXPictureValidator v("{##}/{##}/{####}", True);
//   char s[256] = "12";  v.isValidInput(s, False);  // s becomes "12/"
//   v.isValid("12/05/1999");                        // True
// picture() tells how a text stands: prComplete (nothing more can follow),
// prAmbiguous (complete, and more could follow: "1" for "#[#]"),
// prIncomplete (a beginning), prIncompNoFill (a beginning that automatic
// fill would have continued), prEmpty, prError. isValid accepts complete,
// ambiguous and empty texts; an empty field is for the caller to refuse.
// A malformed picture sets status to vsSyntax; such a validator refuses
// everything.
class TPXPictureValidator : public TValidator {
public:
    TPXPictureValidator(const char* aPic, Boolean autoFill);
    ~TPXPictureValidator() override;
    TPXPictureValidator(const TPXPictureValidator&) = delete;
    TPXPictureValidator& operator=(const TPXPictureValidator&) = delete;

    void error() override;
    Boolean isValidInput(char* s, Boolean suppressFill) override;
    Boolean isValid(const char* s) override;
    // Matches input against the picture. Unless the result is prError or
    // prSyntax, input is rewritten in place: letters upper-cased where the
    // picture says so, literals in the picture's case, and with autoFill
    // the literals the picture forces inserted. Filling never makes the
    // text longer than 255 characters (or than it was), so a buffer of 256
    // bytes always holds the result.
    //   char s[256] = "5551";  v.picture(s, True);   // "###-####": s is "555-1"
    virtual TPicResult picture(char* input, Boolean autoFill);

    static const char* const name;
    static TStreamable* build();
    const char* streamableName() const override { return name; }

protected:
    explicit TPXPictureValidator(StreamableInit);
    void write(opstream& os) override;
    void* read(ipstream& is) override;

    char* pic = nullptr;

private:
    struct Program;
    void compile();

    Program* program = nullptr;
};

// ---------------------------------------------------------------- filter

// Accepts only the characters of validChars.
//
//   TFilterValidator v("0123456789ABCDEFabcdef");
class TFilterValidator : public TValidator {
public:
    explicit TFilterValidator(const char* aValidChars);
    ~TFilterValidator() override;
    TFilterValidator(const TFilterValidator&) = delete;
    TFilterValidator& operator=(const TFilterValidator&) = delete;

    void error() override;
    Boolean isValidInput(char* s, Boolean suppressFill) override;
    Boolean isValid(const char* s) override;

    static const char* const name;
    static TStreamable* build();
    const char* streamableName() const override { return name; }

protected:
    explicit TFilterValidator(StreamableInit);
    void write(opstream& os) override;
    void* read(ipstream& is) override;

    char* validChars = nullptr;
};

// ---------------------------------------------------------------- range

// Accepts whole numbers from min to max (an optional sign, then digits).
// With voTransfer an input line holding it transfers a long instead of its
// text: vtSetData writes at most 20 characters and the terminator into s.
//
//   TRangeValidator v(1, 12);   v.isValid("13");   // False
class TRangeValidator : public TFilterValidator {
public:
    TRangeValidator(long aMin, long aMax);

    void error() override;
    Boolean isValid(const char* s) override;
    ushort transfer(char* s, void* buffer, TVTransfer flag) override;

    long min = 0;
    long max = 0;

    static const char* const name;
    static TStreamable* build();
    const char* streamableName() const override { return name; }

protected:
    explicit TRangeValidator(StreamableInit);
    void write(opstream& os) override;
    void* read(ipstream& is) override;
};

// ---------------------------------------------------------------- lookup

// Accepts what lookup() finds; the base finds everything.
class TLookupValidator : public TValidator {
public:
    TLookupValidator() = default;

    Boolean isValid(const char* s) override;
    // Whether s is one of the accepted values; a derived class searches its
    // own list.
    //     Boolean lookup(const char* s) override { return userExists(s); }
    virtual Boolean lookup(const char* s);

    static const char* const name;
    static TStreamable* build();
    const char* streamableName() const override { return name; }

protected:
    explicit TLookupValidator(StreamableInit);
};

// Accepts the strings of a string collection, which it owns.
//
//   TStringCollection* c = new TStringCollection(3, 1);
//   c->insert(red);            // each item a new char[] string
//   TStringLookupValidator v(c);   v.isValid("Red");   // True
class TStringLookupValidator : public TLookupValidator {
public:
    explicit TStringLookupValidator(TStringCollection* aStrings);
    ~TStringLookupValidator() override;
    TStringLookupValidator(const TStringLookupValidator&) = delete;
    TStringLookupValidator& operator=(const TStringLookupValidator&) = delete;

    void error() override;
    Boolean lookup(const char* s) override;
    // Replaces (and destroys) the current list.
    void newStringList(TStringCollection* aStrings);

    static const char* const name;
    static TStreamable* build();
    const char* streamableName() const override { return name; }

protected:
    explicit TStringLookupValidator(StreamableInit);
    void write(opstream& os) override;
    void* read(ipstream& is) override;

    TStringCollection* strings = nullptr;
};
