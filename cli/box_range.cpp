#include "input_boxes.h"
BoxOutcome runPauseBox(const BoxRequest&, const ExitStatuses&) {
    BoxOutcome o;
    o.status = statusBadArguments;
    o.message = "not yet\n";
    return o;
}
BoxOutcome runRangeBox(const BoxRequest&, const ExitStatuses&) {
    BoxOutcome o;
    o.status = statusBadArguments;
    o.message = "not yet\n";
    return o;
}
