// console_window.h -- keeps a Windows console window open at the end of a run, when the
// program was started alone in it (by a double-click in Explorer), so that the report can
// be read before the window closes with the program.
#ifndef MONTHLY_PAYMENT_CONSOLE_WINDOW_H
#define MONTHLY_PAYMENT_CONSOLE_WINDOW_H

#include <cstdio>

// The line written before the wait.
constexpr const char* WAIT_FOR_ENTER_LINE = "Press Enter to close this window.";

// Whether to wait: only when the program is the only process on its console (the console
// was made for it, and goes with it), standard input and output are both that console,
// and the console has a window on screen that would close. A console with a shell on it,
// a pipe, a file, no console at all, or a console with no window to show (as when Wine
// runs the program from a Unix terminal) never waits.
bool needsToWaitForEnter(int processesOnConsole, bool inputOnConsole, bool outputOnConsole,
                         bool windowOnScreen);

// The wait, on any streams: reads what is left of the line of the last reply (a number is
// read up to its line end, which stays unread), calls discardTypedAhead to drop whatever
// was typed before the wait (such as the blank line after pasted replies, whose Enter
// would otherwise close the window at once), writes WAIT_FOR_ENTER_LINE and a line end,
// and returns once a line end or the end of input has been read.
void waitForEnter(std::FILE* input, std::FILE* output, void (*discardTypedAhead)());

// On Windows, when needsToWaitForEnter says so, waits on the standard streams, dropping
// what the console holds typed ahead. Elsewhere it does nothing.
void waitForEnterWhenAlone();

#endif  // MONTHLY_PAYMENT_CONSOLE_WINDOW_H
