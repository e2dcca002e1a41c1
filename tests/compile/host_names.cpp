// host_names.cpp -- part of a host program that has global names of its own which are also
// the module's, and so includes the header with the module's global names turned off.
// It must compile, and the program must link: no name of the module is global here, and
// none of the module's symbols is one of the host's.
#define CONSOLE_IO_UTILITY_NO_GLOBAL_NAMES
#include "Console_IO_Utility.h"

#include <cstdio>

#include "host_names.h"

// The host's own functions of the module's names.
void printString(const char* text) {
    std::printf("host's printString: %s\n", text);
}
int getChar() {
    return 'h';
}
int getLine() {
    return 1;
}

// Every other name of the module, which the host takes for something else: a using-
// declaration of any of them would collide here.
enum HostNames {
    printCharacter,
    printCharacters,
    printEndline,
    printEndlines,
    printStringJustified,
    printInteger,
    printIntegerJustified,
    printLongInteger,
    printLongIntegerJustified,
    printDouble,
    printDoubleJustified,
    promptForDouble,
    promptForInteger,
    clearLeadingCharacters,
    getCharFiltered,
    getInputString,
    promptForCharacter,
    promptForString,
    closeStandardOutput,
    closeStandardStreams,
    INPUT_LINE_LENGTH
};

void writeWithTheHostsNames() {
    printString("the host's");
    console_io::printString("the module's printString, by its full name");
    console_io::printEndline();
    std::printf("%c%d\n", getChar(), getLine());
}
