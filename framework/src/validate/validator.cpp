// The base validator, the filter and range validators, and the lookup
// validators.
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tv/validate.h"
#include "validate_internal.h"

namespace {

// Parses a whole number: an optional sign and at least one digit, nothing
// else. False for anything else and for values that do not fit a long.
bool parseLong(const char* s, long& value) {
    if (!s) return false;
    const char* p = s;
    // strtol skips leading blanks itself, so the first character after the sign is checked here: "
    // 12", "-" and "" are all refused.
    if (*p == '+' || *p == '-') ++p;
    if (*p < '0' || *p > '9') return false;
    for (const char* q = p; *q; ++q)
        if (*q < '0' || *q > '9') return false;
    // strtol sets errno on overflow but never resets it, so an old ERANGE would make a good number
    // fail.
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(s, &end, 10);
    // On overflow strtol returns the nearest limit, which looks like a real value; errno tells
    // them apart. The caller's value is untouched on every failure.
    if (errno == ERANGE || *end != '\0') return false;
    value = v;
    return true;
}

} // namespace

// ---------------------------------------------------------------- TValidator

const char* const TValidator::name = "TValidator";
TValidator::ErrorReporter TValidator::errorReporter = nullptr;

// Without a reporter installed the text is dropped silently, and validation still gives its
// result.
void showValidatorError(const char* text) {
    if (TValidator::errorReporter) TValidator::errorReporter(text);
}

TValidator::TValidator() = default;

TValidator::TValidator(StreamableInit) {}

TStreamable* TValidator::build() {
    return new TValidator(streamableInit);
}

void TValidator::error() {}

Boolean TValidator::isValidInput(char*, Boolean) {
    return True;
}

Boolean TValidator::isValid(const char*) {
    return True;
}

// The result is the number of bytes the validator handles in the data record; 0 means it moves no
// data itself.
ushort TValidator::transfer(char*, void*, TVTransfer) {
    return 0;
}

// The check that reports: error() runs only after isValid refuses the text, so isValid alone can
// be used for a silent test.
Boolean TValidator::valid(const char* s) {
    if (isValid(s)) return True;
    error();
    return False;
}

void TValidator::write(opstream& os) {
    os << options;
}

void* TValidator::read(ipstream& is) {
    is >> options;
    // The status is not in the stream, so it is set afresh after loading.
    status = vsOk;
    return this;
}

// ---------------------------------------------------------------- TFilterValidator

const char* const TFilterValidator::name = "TFilterValidator";

// A null set counts as an empty one, with which only empty text passes.
TFilterValidator::TFilterValidator(const char* aValidChars)
    : validChars(newStr(aValidChars ? aValidChars : "")) {}

TFilterValidator::TFilterValidator(StreamableInit) : TValidator(streamableInit) {}

TFilterValidator::~TFilterValidator() {
    delete[] validChars;
}

TStreamable* TFilterValidator::build() {
    return new TFilterValidator(streamableInit);
}

void TFilterValidator::error() {
    showValidatorError("Invalid character in input");
}

// Character by character: each of the text's characters must be one of
// validChars' characters (the bytes of a UTF-8 character count together).
Boolean TFilterValidator::isValidInput(char* s, Boolean) {
    // Null is treated like empty text, which has no character to refuse.
    if (!s) return True;
    const size_t validLen = validChars ? std::strlen(validChars) : 0;
    for (size_t i = 0, len = std::strlen(s); i < len;) {
        // At least one byte is taken, so the loop advances even if textChar reports no bytes.
        const int n = std::max(textChar(s + i, len - i).bytes, 1);
        bool found = false;
        for (size_t k = 0; k < validLen && !found;) {
            const int m = std::max(textChar(validChars + k, validLen - k).bytes, 1);
            // Lengths are compared first, so a character cannot match just the leading bytes of a
            // longer one, and memcmp stays inside both characters.
            found = m == n && std::memcmp(validChars + k, s + i, size_t(n)) == 0;
            k += size_t(m);
        }
        if (!found) return False;
        i += size_t(n);
    }
    return True;
}

Boolean TFilterValidator::isValid(const char* s) {
    // The cast only satisfies the parameter type; the filter's isValidInput reads the text and
    // does not change it.
    return isValidInput(const_cast<char*>(s), True);
}

void TFilterValidator::write(opstream& os) {
    TValidator::write(os);
    os.writeString(validChars);
}

void* TFilterValidator::read(ipstream& is) {
    TValidator::read(is);
    // The object owns its set, so the old one is freed before the pointer is replaced.
    delete[] validChars;
    validChars = is.readString();
    if (!validChars) validChars = newStr("");
    return this;
}

// ---------------------------------------------------------------- TRangeValidator

const char* const TRangeValidator::name = "TRangeValidator";

// A minus sign is allowed only when the minimum is negative: with 0 to 10, "-0" already fails the
// filter, while "+5" passes.
TRangeValidator::TRangeValidator(long aMin, long aMax)
    : TFilterValidator(aMin < 0 ? "+-0123456789" : "+0123456789"), min(aMin), max(aMax) {}

TRangeValidator::TRangeValidator(StreamableInit) : TFilterValidator(streamableInit) {}

TStreamable* TRangeValidator::build() {
    return new TRangeValidator(streamableInit);
}

void TRangeValidator::error() {
    // The longest text is 23 + 20 + 4 + 20 characters with 64-bit longs, 68 bytes with the
    // terminator, so it fits.
    char text[96];
    std::snprintf(text, sizeof text, "Value not in the range %ld to %ld", min, max);
    showValidatorError(text);
}

Boolean TRangeValidator::isValid(const char* s) {
    long value = 0;
    // The filter looks at single characters and lets "1+2" and empty text through; parseLong
    // refuses both. Empty input is therefore invalid here, unlike in the plain filter.
    if (!TFilterValidator::isValid(s) || !parseLong(s, value)) return False;
    return toBoolean(value >= min && value <= max);
}

ushort TRangeValidator::transfer(char* s, void* buffer, TVTransfer flag) {
    // Without voTransfer the result is 0 for every flag, even vtDataSize, so the size and the data
    // moved always agree.
    if (!(options & voTransfer)) return 0;
    switch (flag) {
    case vtGetData: {
        long value = 0;
        // Text that is not a number is stored as 0, even when 0 lies outside the range; the range
        // is not checked here.
        if (!s || !parseLong(s, value)) value = 0;
        // Copied as bytes, because the record may hold the long at an address not aligned for it.
        std::memcpy(buffer, &value, sizeof value);
        break;
    }
    case vtSetData: {
        long value = 0;
        std::memcpy(&value, buffer, sizeof value);
        // The text buffer must have room for 21 bytes: up to 20 characters for a 64-bit long, and
        // the terminator.
        if (s) std::snprintf(s, 21, "%ld", value);
        break;
    }
    case vtDataSize:
        break;
    }
    return sizeof(long);
}

void TRangeValidator::write(opstream& os) {
    TFilterValidator::write(os);
    os << min << max;
}

void* TRangeValidator::read(ipstream& is) {
    TFilterValidator::read(is);
    is >> min >> max;
    return this;
}

// ---------------------------------------------------------------- TLookupValidator

const char* const TLookupValidator::name = "TLookupValidator";

TLookupValidator::TLookupValidator(StreamableInit) : TValidator(streamableInit) {}

TStreamable* TLookupValidator::build() {
    return new TLookupValidator(streamableInit);
}

// Validity is decided by lookup alone, so a derived validator needs to replace only that method.
Boolean TLookupValidator::isValid(const char* s) {
    return lookup(s);
}

Boolean TLookupValidator::lookup(const char*) {
    return True;
}

// ---------------------------------------------------------------- TStringLookupValidator

const char* const TStringLookupValidator::name = "TStringLookupValidator";

// The validator takes ownership of the list: newStringList or the destructor deletes it.
TStringLookupValidator::TStringLookupValidator(TStringCollection* aStrings) : strings(aStrings) {}

TStringLookupValidator::TStringLookupValidator(StreamableInit) : TLookupValidator(streamableInit) {}

TStringLookupValidator::~TStringLookupValidator() {
    newStringList(nullptr);
}

TStreamable* TStringLookupValidator::build() {
    return new TStringLookupValidator(streamableInit);
}

void TStringLookupValidator::error() {
    showValidatorError("Input is not in the list of valid entries");
}

Boolean TStringLookupValidator::lookup(const char* s) {
    // With no list nothing is valid, the opposite of the base class, which accepts everything.
    if (!strings || !s) return False;
    ccIndex index = 0;
    return strings->search(const_cast<char*>(s), index);
}

void TStringLookupValidator::newStringList(TStringCollection* aStrings) {
    // Passing the current list again must not delete it, since the pointer is stored below.
    // Passing null just frees the old list.
    if (strings && strings != aStrings) {
        strings->shutDown();
        delete strings;
    }
    strings = aStrings;
}

void TStringLookupValidator::write(opstream& os) {
    TLookupValidator::write(os);
    os << strings;
}

void* TStringLookupValidator::read(ipstream& is) {
    TLookupValidator::read(is);
    TStringCollection* list = nullptr;
    is >> owned(list);
    // Goes through newStringList so that a list held before the read is released.
    newStringList(list);
    return this;
}

// ---------------------------------------------------------------- registration

TStreamableClass RValidator(TValidator::name, TValidator::build);
// Pairs the class name with its build function, so a stream can create the object by name before
// read fills it.
TStreamableClass RFilterValidator(TFilterValidator::name, TFilterValidator::build);
TStreamableClass RRangeValidator(TRangeValidator::name, TRangeValidator::build);
TStreamableClass RLookupValidator(TLookupValidator::name, TLookupValidator::build);
TStreamableClass RStringLookupValidator(TStringLookupValidator::name,
                                        TStringLookupValidator::build);
