// The framework's basic types.
#pragma once

typedef unsigned char uchar;
typedef unsigned short ushort;
typedef unsigned long ulong;

enum Boolean { False, True };

// C++ converts Boolean to bool implicitly, but not bool to Boolean.
inline Boolean toBoolean(bool b) {
    return b ? True : False;
}
