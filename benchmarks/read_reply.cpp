// read_reply.cpp -- the console module alone on one reply: promptForDouble reads it,
// for reply_memory.sh to measure. The rest of the input is read to its end, a character
// at a time in stdio's buffer, so that whatever writes it never meets a closed pipe.
#include <cstdio>

#include "Console_IO_Utility.h"

int main() {
    promptForDouble("");
    while (std::getchar() != EOF) {
    }
    return closeStandardOutput("read_reply");
}
