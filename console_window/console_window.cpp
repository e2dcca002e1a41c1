// console_window.cpp -- keeps a Windows console window open at the end of a run when the
// program was started alone in it. Only Windows has such windows, and only its own API
// can tell who else is on the console and whether its window is on screen; every other
// platform does nothing here.
#include "console_window.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// Reads up to the next line end, or to the end of input or a read error.
void skipLine(std::FILE* input) {
    int c = 0;
    while ((c = std::getc(input)) != '\n' && c != EOF) {
    }
}

}  // namespace

bool needsToWaitForEnter(int processesOnConsole, bool inputOnConsole, bool outputOnConsole,
                         bool windowOnScreen) {
    return processesOnConsole == 1 && inputOnConsole && outputOnConsole && windowOnScreen;
}

void waitForEnter(std::FILE* input, std::FILE* output, void (*discardTypedAhead)()) {
    skipLine(input);
    discardTypedAhead();
    std::fputs(WAIT_FOR_ENTER_LINE, output);
    std::fputc('\n', output);
    std::fflush(output);
    skipLine(input);
}

#ifdef _WIN32

namespace {

bool isConsole(DWORD standardHandle) {
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(standardHandle), &mode) != 0;
}

// Whether a window shows the console: its own, or the terminal's that owns it. Wine run
// from a Unix terminal gives its consoles a window that is never shown.
bool consoleWindowOnScreen() {
    const HWND window = GetConsoleWindow();
    if (window == nullptr) {
        return false;
    }
    const HWND owner = GetWindow(window, GW_OWNER);
    return IsWindowVisible(window) != 0 || (owner != nullptr && IsWindowVisible(owner) != 0);
}

// The console hands the C runtime one line a read, so once the last reply's line has been
// read to its end, whatever was typed after it is still the console's, and goes here.
void discardConsoleInput() {
    FlushConsoleInputBuffer(GetStdHandle(STD_INPUT_HANDLE));
}

}  // namespace

void waitForEnterWhenAlone() {
    DWORD processes[2];
    const auto processesOnConsole = static_cast<int>(GetConsoleProcessList(processes, 2));
    if (needsToWaitForEnter(processesOnConsole, isConsole(STD_INPUT_HANDLE),
                            isConsole(STD_OUTPUT_HANDLE), consoleWindowOnScreen())) {
        waitForEnter(stdin, stdout, discardConsoleInput);
    }
}

#else

void waitForEnterWhenAlone() {}

#endif
