#include "input_boxes.h"
BoxOutcome runFileBox(const BoxRequest&, const ExitStatuses&) {
    BoxOutcome o;
    o.status = statusBadArguments;
    o.message = "not yet\n";
    return o;
}
