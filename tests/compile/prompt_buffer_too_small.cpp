// prompt_buffer_too_small.cpp -- must not compile: this array cannot hold a full line.
#include "Console_IO_Utility.h"

void askName() {
    char name[100];
    promptForString("Name: ", name);
}
