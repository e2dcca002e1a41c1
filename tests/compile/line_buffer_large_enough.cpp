// line_buffer_large_enough.cpp -- must compile: 128 characters and the terminator.
#include "Console_IO_Utility.h"

void readName() {
    char name[129];
    getInputString(name, false);
    promptForString("Name: ", name);
}
