// console_window_test.cpp -- when a program keeps its console window open at the end of a
// run (only alone on a console of its own that shows a window, with both standard
// streams on it), and what the wait reads. That every other run goes on without a word
// is shown by the Windows runs of the dialogue tests, whose input and output are files.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "console_window.h"
#include "stdio_fixture.h"
#include "temporary_file.h"

namespace {

struct Start {
    const char* how;
    int processesOnConsole;  // as Windows counts them; 0 where it gives no console
    bool inputOnConsole;
    bool outputOnConsole;
    bool windowOnScreen;
    bool waits;
};

TEST(ConsoleWindow, WaitsOnlyWhenAloneOnItsOwnConsoleWithAWindow) {
    const Start starts[] = {
        {"a double-click in Explorer", 1, true, true, true, true},
        {"Wine, from a Unix terminal", 1, true, true, false, false},
        {"typed at a command prompt", 2, true, true, true, false},
        {"from a shell inside a shell", 3, true, true, true, false},
        {"alone, replies from a file", 1, false, true, true, false},
        {"alone, report to a file", 1, true, false, true, false},
        {"alone, both redirected", 1, false, false, true, false},
        {"in a pipe from a command prompt", 2, false, false, true, false},
        {"with no console at all", 0, false, false, false, false},
    };
    for (const Start& start : starts) {
        SCOPED_TRACE(start.how);
        EXPECT_EQ(needsToWaitForEnter(start.processesOnConsole, start.inputOnConsole,
                                      start.outputOnConsole, start.windowOnScreen),
                  start.waits);
    }
}

// The console that the wait reads, played by a stream: what is left of the last reply's
// line, then what was typed ahead of the wait, then what is typed once it shows. A console
// hands over one line a read, so the typed-ahead input is still the console's when the
// reply's line has been read, and dropping it drops those bytes here.
struct Console {
    std::FILE* input = nullptr;
    std::FILE* output = nullptr;
    long typedAhead = 0;
    int discards = 0;
    long readBeforeDiscard = -1;
    long writtenBeforeDiscard = -1;
};
Console console;

void discardTypedAhead() {
    ++console.discards;
    console.readBeforeDiscard = std::ftell(console.input);
    std::fflush(console.output);
    console.writtenBeforeDiscard = std::ftell(console.output);
    std::fseek(console.input, console.typedAhead, SEEK_CUR);
}

struct Wait {
    const char* what;
    std::string restOfReplyLine;  // from just after the last reply's number
    std::string typedAhead;
    std::string typedAfter;  // once the line shows
    std::string unread;      // what the wait leaves
};

TEST(ConsoleWindow, TheWaitSkipsTheReplysLineDropsWhatWasTypedAheadThenReadsOneLine) {
    const Wait waits[] = {
        {"Enter after the reply", "\n", "", "\n", ""},
        {"text after the number", " x y\n", "", "\nmore", "more"},
        {"a blank line pasted after the replies", "\n", "\n", "\nmore", "more"},
        {"lines typed ahead", "\n", "a\n\nb\n", "close\nmore", "more"},
        {"the end of input after the reply's line", "\n", "", "", ""},
        {"the end of input before its line end", "", "", "", ""},
        {"the end of input after typing ahead", "\n", "\n\n", "", ""},
    };
    for (const Wait& wait : waits) {
        SCOPED_TRACE(wait.what);
        const TemporaryFile in(wait.restOfReplyLine + wait.typedAhead + wait.typedAfter);
        const TemporaryFile out;
        const std::unique_ptr<std::FILE, int (*)(std::FILE*)> input(
            std::fopen(in.path().c_str(), "rb"), std::fclose);
        std::unique_ptr<std::FILE, int (*)(std::FILE*)> output(std::fopen(out.path().c_str(), "wb"),
                                                               std::fclose);
        ASSERT_TRUE(input != nullptr && output != nullptr);
        console = Console{input.get(), output.get(), static_cast<long>(wait.typedAhead.size())};

        waitForEnter(input.get(), output.get(), discardTypedAhead);

        EXPECT_EQ(console.discards, 1);
        EXPECT_EQ(console.readBeforeDiscard, static_cast<long>(wait.restOfReplyLine.size()))
            << "the typed-ahead input is dropped once the reply's line has been read";
        EXPECT_EQ(console.writtenBeforeDiscard, 0) << "and before the line shows";
        EXPECT_EQ(remainingOf(input.get()), wait.unread);
        output.reset();
        EXPECT_EQ(out.contents(), std::string(WAIT_FOR_ENTER_LINE) + "\n");
    }
}

}  // namespace
