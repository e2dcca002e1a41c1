// console_window_test.cpp -- when a program keeps its console window open at the end of a
// run: only alone on a console of its own, with both standard streams on it. That every
// other run goes on without a word is shown by the Windows runs of the dialogue tests,
// whose input and output are files.
#include <gtest/gtest.h>

#include "console_window.h"

namespace {

struct Start {
    const char* how;
    int processesOnConsole;  // as Windows counts them; 0 where it gives no console
    bool inputOnConsole;
    bool outputOnConsole;
    bool waits;
};

TEST(ConsoleWindow, WaitsOnlyWhenAloneOnItsOwnConsole) {
    const Start starts[] = {
        {"a double-click in Explorer", 1, true, true, true},
        {"typed at a command prompt", 2, true, true, false},
        {"from a shell inside a shell", 3, true, true, false},
        {"alone, replies from a file", 1, false, true, false},
        {"alone, report to a file", 1, true, false, false},
        {"alone, both redirected", 1, false, false, false},
        {"in a pipe from a command prompt", 2, false, false, false},
        {"with no console at all", 0, false, false, false},
    };
    for (const Start& start : starts) {
        SCOPED_TRACE(start.how);
        EXPECT_EQ(needsToWaitForEnter(start.processesOnConsole, start.inputOnConsole,
                                      start.outputOnConsole),
                  start.waits);
    }
}

}  // namespace
