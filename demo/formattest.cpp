// The formatted string test: one message box whose six texts take arguments
// of every kind a format can consume, so that a builder stepping over one
// argument too many or too few garbles every later text.
#include <cstring>

#include "boxes.h"
#include "demoapp.h"
#include "dispatch.h"
#include "korvane/msgbox.h"

void showFormatTest() {
    int i1 = 10, i3 = 20, i4 = 30, i5 = 40, i6 = 50, i7 = 60;
    short i2 = 10;
    float f1 = 10.0f, f2 = 20.0f, f3 = 30.0f, f4 = 40.0f, f5 = 50.0f;
    char c = 'C';
    char s1[10], s2[10];
    std::strcpy(s1, "Test #3");
    std::strcpy(s2, "(Test #4)");
    int count = 0;
    char* pointer = s1;
    long l = 75001;
    double d = 101.0;
    long double ld = 201.0L;

    const int result = msgBox("* Information *", 6, btOK, 0x0100,                                //
                              "%02d %3hd %i %o %u %#x %#X", 1, short(1), 2, 3, 4, 5, 6,          //
                              "%d %hd %i %o %u %#x %#X", i1, i2, i3, i4, i5, i6, i7,             //
                              "%f %e %g %E %G\n%7.3f %e %g %E %G", 10.0, 20.0, 30.0, 40.0, 50.0, //
                              double(f1), double(f2), double(f3), double(f4), double(f5),        //
                              "%c %s %*s", 'C', "Test #1", 10, "(Test #2)",                      //
                              "%c %-20s %-*s %n %p %p", c, s1, 10, s2, &count, (void*)&count,    //
                              (void*)pointer,                                                    //
                              "%ld %lf %10.4Lf\n%ld %lf %Lf", 75000L, 100.0, 200.0L, l, d, ld);
    if (result < 0) timedErrorBox(20, 1, "Error #%d opening dialog box!", result);
}

void runFormatTest(TDemoApp& app) {
    app.formatTest();
}
