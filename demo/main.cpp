// The demonstration program.
#include "startup.h"

int main(int argc, char** argv) {
    demoMain(argc, argv);
}
