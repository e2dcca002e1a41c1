// host_main.cpp -- the rest of the host program of host_names.cpp, which calls the module
// by the global names, as the header gives them by default.
#include "Console_IO_Utility.h"

#include "host_names.h"

int main() {
    printString("the module's printString");
    printEndline();
    writeWithTheHostsNames();
    return closeStandardOutput("host");
}
