// read_reply.cpp -- the console module alone on one reply: promptForDouble reads it,
// for reply_memory.sh to measure.
#include "Console_IO_Utility.h"

int main() {
    promptForDouble("");
    return closeStandardOutput("read_reply");
}
