#include "input_boxes.h"
BoxOutcome runInputMenuBox(const BoxRequest&, const ExitStatuses&) {
    BoxOutcome o;
    o.status = statusBadArguments;
    o.message = "not yet\n";
    return o;
}
BoxOutcome runBuildListBox(const BoxRequest&, const ExitStatuses&) {
    BoxOutcome o;
    o.status = statusBadArguments;
    o.message = "not yet\n";
    return o;
}
BoxOutcome runTreeBox(const BoxRequest&, const ExitStatuses&) {
    BoxOutcome o;
    o.status = statusBadArguments;
    o.message = "not yet\n";
    return o;
}
