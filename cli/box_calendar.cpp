// korvane-box's --calendar (a month's grid of days, the month and the year
// in boxes of their own) and --timebox (hour, minute and second), moved by
// the arrows as dialog(1)'s are, written with dialog's formats or the
// caller's strftime format.
#include "input_boxes.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include <tv/lists.h>
#include <tv/platform.h>

#include "box_frame.h"

namespace {

// Lets the user pick a date or a time with framed fields above the usual buttons, and returns the
// choice as text. Each run function keeps the values in local variables, and the fields hold
// references to them, so arrow keys and clicks change those variables directly. Dates move by
// conversion to a running day count and back, which carries across months and years without
// special cases. The fields go into the dialog before the buttons, and the frame is closed before
// the local values go away.
const char* const monthNames[] = {"January",   "February", "March",    "April",
                                  "May",       "June",     "July",     "August",
                                  "September", "October",  "November", "December"};
// Indexed by weekDay(), so Sunday has to stay first.
const char* const dayNames[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

bool leapYear(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// The month indexes the table directly and is not checked, so callers keep it within 1 to 12.
int daysInMonth(int month, int year) { // month 1..12
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && leapYear(year) ? 29 : days[month - 1];
}

// A date as a count of days, so that steps of days cross months and years.
long dayNumber(int d, int m, int y) { // days from the civil epoch
    // Years are counted from March, so January and February belong to the year before and the leap
    // day falls at the very end. For 29 February 2024 the year becomes 2023, the day of the year
    // 365, and the result 19782.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted first to round down. Year -1
    // gives era -1 and year 399 within it, which keeps the next value in 0 to 399.
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days. The last constant moves the origin so that 1 January
    // 1970 is day 0.
    return era * 146097 + doe - 719468;
}

// The exact inverse of dayNumber(): era, year of the era, day of the March-based year, then month
// and day. Together the two put an overrunning date in order.
void fromDayNumber(long z, int& d, int& m, int& y) {
    z += 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long doe = z - era * 146097;
    // Takes out the leap days passed so far before dividing by 365; a plain division would reach
    // the next year too early near a year's end.
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    d = int(doy - (153 * mp + 2) / 5 + 1);
    // `mp` counts months from March as 0, so 10 and 11 are January and February, and the next line
    // gives those two back to the following calendar year.
    m = int(mp < 10 ? mp + 3 : mp - 9);
    y = int(yoe + era * 400 + (m <= 2));
}

int weekDay(long dayNum) { // 0 Sunday
    // Day 0 was a Thursday, number 4. Adding 11 instead of 4 keeps the sum positive for days
    // before 1970: -1 gives 10 % 7 = 3, a Wednesday.
    return int(((dayNum % 7) + 11) % 7);
}

// The ISO 8601 week of a day.
int isoWeek(long dayNum) {
    const int wd = (weekDay(dayNum) + 6) % 7; // 0 Monday
    // An ISO week belongs to the year that holds its Thursday. For Friday 1 January 2021 the
    // Thursday is 31 December 2020, day 365 counted from 0, so the week is 365 / 7 + 1 = 53.
    const long thursday = dayNum - wd + 3;
    int d, m, y;
    fromDayNumber(thursday, d, m, y);
    return int((thursday - dayNumber(1, 1, y)) / 7 + 1);
}

std::tm localNow() {
    const time_t now = theClock().seconds();
    std::tm t{};
    localtime_r(&now, &t);
    return t;
}

// A box drawn with single lines around a part of the body.
void drawBox(TView* v, TDrawBuffer& b, short y, ushort color) {
    // Draws one row only, as the callers build their views line by line. Between the side lines it
    // leaves the buffer alone, so callers blank the row before and write the contents after.
    const int w = v->size.x;
    if (y == 0 || y == v->size.y - 1) {
        b.moveStr(0, y == 0 ? "┌" : "└", color);
        for (int x = 1; x < w - 1; ++x)
            b.moveStr(ushort(x), "─", color);
        b.moveStr(ushort(w - 1), y == 0 ? "┐" : "┘", color);
    } else {
        b.moveStr(0, "│", color);
        b.moveStr(ushort(w - 1), "│", color);
    }
}

// The parts of a calendar or time box: each a framed view over a value the
// box holds, its arrows changing it (Left and Right leave a time field for
// the next), a click giving it the focus.
class TBoxPart : public TView {
public:
    // With ofFirstClick the click that gives the view focus is also handled by it, so a day can be
    // chosen with a single click.
    explicit TBoxPart(const TRect& r) : TView(r) { options |= ofSelectable | ofFirstClick; }
    TPalette& getPalette() const override {
        static TPalette palette(cpListViewer, sizeof(cpListViewer) - 1);
        return palette;
    }
    // The value's colour depends on the focus, so gaining or losing it has to repaint the view.
    void setState(ushort aState, Boolean enable) override {
        TView::setState(aState, enable);
        if (aState & sfFocused) drawView();
    }

protected:
    // Colours: the frame and text, the value highlighted.
    ushort frameColor() { return getColor(2); }
    ushort valueColor() { return getColor((state & sfFocused) ? 3 : 4); }
    // The whole box redraws: the other parts show the same value.
    void changed() {
        if (owner) owner->drawView();
    }
};

// number() and set() form a round trip: adding days to the number and setting it back yields a
// valid date.
struct Date {
    int day, month, year;
    long number() const { return dayNumber(day, month, year); }
    void set(long n) { fromDayNumber(n, day, month, year); }
};

enum class DatePart { month, year, days };

// The month, year and day views are three instances sharing one Date, so a change in one can alter
// what the others show. The Date must outlive the views.
class TDatePart : public TBoxPart {
public:
    TDatePart(const TRect& r, Date& d, DatePart p) : TBoxPart(r), date(d), part(p) {}

    void draw() override {
        for (short y = 0; y < size.y; ++y) {
            TDrawBuffer b;
            b.moveChar(0, ' ', frameColor(), ushort(size.x));
            drawBox(this, b, y, frameColor());
            if (part != DatePart::days && y == 1) {
                char s[32];
                if (part == DatePart::month)
                    std::snprintf(s, sizeof s, "%s", monthNames[date.month - 1]);
                else
                    std::snprintf(s, sizeof s, "%d", date.year);
                // Fills the whole inner width first, so the highlight covers the field and not
                // just the letters of a short name such as May.
                b.moveChar(1, ' ', valueColor(), ushort(size.x - 2));
                b.moveStr(1, s, valueColor());
            }
            if (part == DatePart::days) drawDays(b, y);
            writeLine(0, y, size.x, 1, b);
        }
    }

    void handleEvent(TEvent& event) override {
        // The base class runs first because it moves the focus on a click; the event is still a
        // mouse click afterwards, so the day can be read from it.
        TBoxPart::handleEvent(event);
        if (event.what == evMouseDown) {
            if (part == DatePart::days) clickDay(makeLocal(event.mouse.where));
            clearEvent(event);
        } else if (event.what == evKeyDown &&
                   key(event.keyDown.keyCode, event.keyDown.charScan.charCode)) {
            changed();
            clearEvent(event);
        }
    }

private:
    Date& date;
    DatePart part;

    long firstShown() const { // the Sunday on or before the 1st
        const long first = dayNumber(1, date.month, date.year);
        // For June 2024, whose 1st is a Saturday, this goes back 6 days to 26 May.
        return first - weekDay(first);
    }

    void drawDays(TDrawBuffer& b, short y) {
        char s[8];
        if (y == 1) {
            for (int d = 0; d < 7; ++d)
                b.moveStr(ushort(1 + 3 + d * 4 + 1), dayNames[d], frameColor());
            return;
        }
        const int week = y - 2;
        // Rows 2 to 7 hold weeks. Six are needed: June 2024 starts on a Saturday, and its 30th
        // falls in the sixth row.
        if (week < 0 || week >= 6) return;
        const long start = firstShown() + week * 7;
        int d, m, yy, lastMonth;
        fromDayNumber(start, d, m, yy);
        fromDayNumber(start + 6, d, lastMonth, yy);
        // A week with neither end in the month has no day of it, so the row stays empty, week
        // number included.
        if (m != date.month && lastMonth != date.month) return;
        // The rows run from Sunday while ISO weeks start on Monday, so the number is that of the
        // row's Monday.
        std::snprintf(s, sizeof s, "%3d", isoWeek(start + 1));
        b.moveStr(1, s, frameColor());
        for (int k = 0; k < 7; ++k) {
            fromDayNumber(start + k, d, m, yy);
            if (m != date.month) continue;
            std::snprintf(s, sizeof s, "%4d", d);
            b.moveStr(ushort(1 + 3 + k * 4), s, d == date.day ? valueColor() : frameColor());
        }
    }

    void clickDay(TPoint p) {
        const int week = p.y - 2, column = (p.x - 4) / 4;
        // The p.x test is needed beside the column: (3 - 4) / 4 truncates to 0, and a click on the
        // week number would pass for Sunday.
        if (week < 0 || week >= 6 || p.x < 4 || column > 6) return;
        int d, m, y;
        fromDayNumber(firstShown() + week * 7 + column, d, m, y);
        // Blank cells before the 1st and after the last day do nothing when clicked.
        if (m != date.month) return;
        date.day = d;
        changed();
    }

    // Steps as dialog takes them: a month forward is the days of this
    // month, back the days of the month before; a year likewise.
    bool key(ushort code, char c) {
        const bool back = code == kbUp || code == kbLeft;
        const bool forward = code == kbDown || code == kbRight;
        if (part == DatePart::month && (back || forward)) {
            const int prev = date.month == 1 ? 12 : date.month - 1;
            const int prevYear = date.month == 1 ? date.year - 1 : date.year;
            // The day of the month can shift: 31 January 2023 plus 31 days is 3 March.
            step(forward ? daysInMonth(date.month, date.year) : -daysInMonth(prev, prevYear));
            return true;
        }
        if (part == DatePart::year && (back || forward)) {
            // The step is the length of the calendar year being left, so 10 March 2024 plus 366
            // days lands on 11 March 2025.
            step(forward ? (leapYear(date.year) ? 366 : 365)
                         : -(leapYear(date.year - 1) ? 366 : 365));
            return true;
        }
        // Other keys in the month and year views are reported as unused, which leaves the event
        // for the dialog.
        if (part != DatePart::days) return false;
        switch (code) {
        case kbLeft:
            step(-1);
            return true;
        case kbRight:
            step(1);
            return true;
        case kbUp:
        case kbPgUp:
            step(-7);
            return true;
        case kbDown:
        case kbPgDn:
            step(7);
            return true;
        default:
            break;
        }
        const int vi = c == 'h' ? -1 : c == 'l' ? 1 : c == 'k' ? -7 : c == 'j' ? 7 : 0;
        if (vi != 0) step(vi);
        return vi != 0;
    }

    void step(long days) { date.set(date.number() + days); }
};

// One of the time box's fields: Up and Down change it within its range
// (without carrying into the next, as dialog does).
class TTimePart : public TBoxPart {
public:
    // The value must already lie between 0 and limit - 1; runTimeBox() sees to that before
    // building the fields.
    TTimePart(const TRect& r, int& v, int aLimit) : TBoxPart(r), value(v), limit(aLimit) {}

    void draw() override {
        for (short y = 0; y < size.y; ++y) {
            TDrawBuffer b;
            b.moveChar(0, ' ', frameColor(), ushort(size.x));
            drawBox(this, b, y, frameColor());
            if (y == 1) {
                char s[8];
                std::snprintf(s, sizeof s, "%02d", value);
                b.moveStr(1, s, valueColor());
            }
            writeLine(0, y, size.x, 1, b);
        }
    }

    void handleEvent(TEvent& event) override {
        TBoxPart::handleEvent(event);
        if (event.what == evMouseDown) {
            clearEvent(event);
            return;
        }
        if (event.what != evKeyDown) return;
        const ushort k = event.keyDown.keyCode;
        if (k == kbUp || k == kbDown) {
            // Up counts down and Down counts up. Adding limit - 1 steps back by one without going
            // negative: hour 0 with Up gives 23 % 24 = 23, and hour 23 with Down gives 0.
            value = (value + (k == kbUp ? limit - 1 : 1)) % limit;
            drawView();
        } else if (k == kbLeft || k == kbRight) {
            // In Turbo Vision False is the direction Tab takes, so Right goes on to the field
            // inserted next and Left goes back.
            owner->focusNext(k == kbLeft ? True : False);
        } else {
            return;
        }
        clearEvent(event);
    }

private:
    int& value;
    int limit;
};

std::string formatTime(const char* format, std::tm t) {
    char s[256];
    const size_t n = std::strftime(s, sizeof s, format, &t);
    // strftime returns 0 when the result does not fit, and the buffer is then undefined, so the
    // string is built from the count and comes out empty.
    return std::string(s, n);
}

// dialog's HEIGHT of a calendar or time box leaves out the rows of its
// parts, which it adds.
BoxRequest sizedAsDialog(const BoxRequest& r, int partRows) {
    BoxRequest sized = r;
    // Only an explicit height grows; zero and negative values pass through unchanged. A calendar
    // HEIGHT of 3 becomes 16.
    if (sized.height > 0) sized.height += partRows;
    return sized;
}

// The frame's buttons go in after the body, and the box starts on OK, as
// dialog's calendar and time box do: Tab goes on to Cancel, then the parts.
BoxEnd runWithParts(const BoxRequest& r, BoxFrame& frame) {
    const std::vector<FrameButton> buttons = standardButtons(r);
    addButtons(frame, buttons);
    selectButton(frame, 0);
    return runBoxFrame(r, frame);
}

} // namespace

BoxOutcome runCalendarBox(const BoxRequest& r, const ExitStatuses& s) {
    const std::tm now = localNow();
    const int* v = r.details.values;
    // Day, month and year fall back to today separately when not positive. The tm fields count
    // months from 0 and years from 1900, hence the additions.
    Date date{v[0] > 0 ? v[0] : now.tm_mday, v[1] > 0 ? std::min(v[1], 12) : now.tm_mon + 1,
              v[2] > 0 ? v[2] : now.tm_year + 1900};
    // A year of 0 selects today's whole date, even when a day and month were given.
    if (v[2] == 0) date = Date{now.tm_mday, now.tm_mon + 1, now.tm_year + 1900};
    // Runs last because it needs the final month and year: 31 with February 2023 becomes 28, also
    // when the 31 came from today's date.
    date.day = std::min(date.day, daysInMonth(date.month, date.year));

    BoxFrame frame =
        makeBoxFrame(sizedAsDialog(r, 13), r.text, {34, 13, false}, standardButtons(r));
    const TPoint o = frame.body.a;
    TDialog* d = frame.dialog;
    d->insert(new TBoxCaption(TRect(o.x + 1, o.y, o.x + 16, o.y + 1), "Month", boxStaticText));
    d->insert(new TBoxCaption(TRect(o.x + 18, o.y, o.x + 33, o.y + 1), "Year", boxStaticText));
    d->insert(new TDatePart(TRect(o.x, o.y + 1, o.x + 17, o.y + 4), date, DatePart::month));
    d->insert(new TDatePart(TRect(o.x + 17, o.y + 1, o.x + 34, o.y + 4), date, DatePart::year));
    d->insert(new TDatePart(TRect(o.x, o.y + 4, o.x + 34, o.y + 13), date, DatePart::days));
    const BoxEnd end = runWithParts(r, frame);
    BoxOutcome out;
    out.status = statusOfEnd(end, s);
    // Any other way of ending the box leaves the output empty and reports only the status.
    if (end.command == cmOK || end.command == cmBoxExtra || end.command == cmBoxHelp) {
        char text[32];
        std::snprintf(text, sizeof text, "%02d/%02d/%d", date.day, date.month, date.year);
        out.output = text;
        if (!r.details.dateFormat.empty()) {
            std::tm t{};
            t.tm_mday = date.day;
            t.tm_mon = date.month - 1;
            t.tm_year = date.year - 1900;
            // Noon keeps a daylight saving shift of an hour from moving the date to a neighbouring
            // day.
            t.tm_hour = 12;
            t.tm_isdst = -1;
            // Called for its effect on `t`: it fills in the weekday and the day of the year, which
            // formats such as %A and %j read.
            mktime(&t);
            out.output = formatTime(r.details.dateFormat.c_str(), t);
        }
    }
    closeBoxFrame(frame);
    return out;
}

BoxOutcome runTimeBox(const BoxRequest& r, const ExitStatuses& s) {
    const std::tm now = localNow();
    const int* v = r.details.values;
    // Values that are too large wrap around, so hour 25 becomes 1; negative ones take the current
    // time.
    int hour = v[0] >= 0 ? v[0] % 24 : now.tm_hour;
    int minute = v[1] >= 0 ? v[1] % 60 : now.tm_min;
    int second = v[2] >= 0 ? v[2] % 60 : now.tm_sec;

    BoxFrame frame = makeBoxFrame(sizedAsDialog(r, 3), r.text, {14, 3, false}, standardButtons(r));
    const TPoint o = frame.body.a;
    TDialog* d = frame.dialog;
    d->insert(new TTimePart(TRect(o.x, o.y, o.x + 4, o.y + 3), hour, 24));
    d->insert(new TBoxCaption(TRect(o.x + 4, o.y + 1, o.x + 5, o.y + 2), ":", boxStaticText));
    d->insert(new TTimePart(TRect(o.x + 5, o.y, o.x + 9, o.y + 3), minute, 60));
    d->insert(new TBoxCaption(TRect(o.x + 9, o.y + 1, o.x + 10, o.y + 2), ":", boxStaticText));
    d->insert(new TTimePart(TRect(o.x + 10, o.y, o.x + 14, o.y + 3), second, 60));
    const BoxEnd end = runWithParts(r, frame);
    BoxOutcome out;
    out.status = statusOfEnd(end, s);
    if (end.command == cmOK || end.command == cmBoxExtra || end.command == cmBoxHelp) {
        char text[32];
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", hour, minute, second);
        out.output = text;
        if (!r.details.timeFormat.empty()) {
            // Starts from the current time so that a format with date parts shows today's date
            // beside the chosen time.
            std::tm t = now;
            t.tm_hour = hour;
            t.tm_min = minute;
            t.tm_sec = second;
            out.output = formatTime(r.details.timeFormat.c_str(), t);
        }
    }
    closeBoxFrame(frame);
    return out;
}
