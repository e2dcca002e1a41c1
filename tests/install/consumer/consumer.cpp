// consumer.cpp -- reads a name and a count, and writes them in justified blocks.
#include <Console_IO_Utility.h>

int main() {
    char name[INPUT_LINE_LENGTH + 1];
    promptForString("Name: ", name);
    const int count = promptForInteger("Count: ");
    printStringJustified(name, 10, "RIGHT");
    printCharacter('|');
    printIntegerJustified(count, 5, "LEFT");
    printCharacter('|');
    printEndline();
    return closeStandardOutput("consumer");
}
