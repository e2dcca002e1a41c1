// console_window.cpp -- keeps a Windows console window open at the end of a run when the
// program was started alone in it. Only Windows has such windows, and only its own API
// can tell who else is on the console; every other platform does nothing here.
#include "console_window.h"

#include <cstdio>

#ifdef _WIN32
#include <windows.h>
#endif

bool needsToWaitForEnter(int processesOnConsole, bool inputOnConsole, bool outputOnConsole) {
    return processesOnConsole == 1 && inputOnConsole && outputOnConsole;
}

#ifdef _WIN32

namespace {

bool isConsole(DWORD standardHandle) {
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(standardHandle), &mode) != 0;
}

// Reads up to the next line end, or to the end of input or a read error.
void skipLine() {
    int c = 0;
    while ((c = std::getchar()) != '\n' && c != EOF) {
    }
}

}  // namespace

void waitForEnterWhenAlone() {
    DWORD processes[2];
    const auto processesOnConsole = static_cast<int>(GetConsoleProcessList(processes, 2));
    if (!needsToWaitForEnter(processesOnConsole, isConsole(STD_INPUT_HANDLE),
                             isConsole(STD_OUTPUT_HANDLE))) {
        return;
    }
    std::printf("%s\n", WAIT_FOR_ENTER_LINE);
    std::fflush(stdout);
    // The last reply's line end is still unread (a number is read up to it), so the Enter
    // that closes the window is the one after it.
    skipLine();
    skipLine();
}

#else

void waitForEnterWhenAlone() {}

#endif
