// console_window.h -- keeps a Windows console window open at the end of a run, when the
// program was started alone in it (by a double-click in Explorer), so that the report can
// be read before the window closes with the program.
#ifndef MONTHLY_PAYMENT_CONSOLE_WINDOW_H
#define MONTHLY_PAYMENT_CONSOLE_WINDOW_H

// The line written before the wait.
constexpr const char* WAIT_FOR_ENTER_LINE = "Press Enter to close this window.";

// Whether to wait: only when the program is the only process on its console (the window
// was made for it, and goes with it) and standard input and output are both that console.
// A console with a shell on it, a pipe, a file or no console at all never waits.
bool needsToWaitForEnter(int processesOnConsole, bool inputOnConsole, bool outputOnConsole);

// On Windows, when needsToWaitForEnter says so, writes WAIT_FOR_ENTER_LINE and waits for
// Enter, after what is left of the line of the last reply. Elsewhere it does nothing.
void waitForEnterWhenAlone();

#endif  // MONTHLY_PAYMENT_CONSOLE_WINDOW_H
