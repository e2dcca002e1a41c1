// plugin.cpp -- a shared library of the embedding project's that writes through the
// module, which is a static library: it links only when the module's code is
// position-independent.
#include "plugin.h"

#include <Console_IO_Utility.h>

void writeFromPlugin(const char* text) {
    printStringJustified(text, 8, "RIGHT");
    printEndline();
}
