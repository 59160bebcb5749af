#include "input_boxes.h"
BoxOutcome runCalendarBox(const BoxRequest&, const ExitStatuses&) {
    BoxOutcome o;
    o.status = statusBadArguments;
    o.message = "not yet\n";
    return o;
}
BoxOutcome runTimeBox(const BoxRequest&, const ExitStatuses&) {
    BoxOutcome o;
    o.status = statusBadArguments;
    o.message = "not yet\n";
    return o;
}
