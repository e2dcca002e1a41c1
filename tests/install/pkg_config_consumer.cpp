// pkg_config_consumer.cpp -- the example program of Console_IO_Utility(3), built by
// pkg_config_test.sh with the flags pkg-config gives.
#include <Console_IO_Utility.h>

int main() {
    char name[INPUT_LINE_LENGTH + 1];
    promptForString("Name   : ", name);
    const double amount = promptForDouble("Amount : ");
    printStringJustified(name, 12, "LEFT");
    printCharacter('|');
    printDoubleJustified(amount, 2, 10, "RIGHT");
    printEndline();
    return closeStandardOutput("example");
}
