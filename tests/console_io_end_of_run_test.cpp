// console_io_end_of_run_test.cpp -- the end of a run: a failed write or read is named on
// standard error and turns the exit status to 1, and closing reads nothing. Each case
// closes the real standard streams, so it runs in a death test's child process.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#if !defined(__wasi__)
#include <thread>
#endif

#include "Console_IO_Utility.h"
#include "stdio_fixture.h"
#include "temporary_file.h"

#if !defined(_WIN32) && !defined(__wasi__)
#include <fcntl.h>
#include <sys/time.h>
#include <unistd.h>
#include <csignal>
#define HAS_SIGNALS_THAT_INTERRUPT_A_READ 1
#endif

namespace {

#if !GTEST_HAS_DEATH_TEST
// The cases close the real standard streams, so each runs in a child process, which
// WASI cannot start.
constexpr const char* NO_DEATH_TESTS_HERE = "no death tests here: WASI starts no process";
#endif

TEST(EndOfRun, AWriteErrorWithoutAReasonIsReportedWithoutOne) {
#if !GTEST_HAS_DEATH_TEST
    GTEST_SKIP() << NO_DEATH_TESTS_HERE;
#else
    // A C library may report a failed write without setting errno (Windows' does). Here
    // a write to a stream open only for reading fails, and the close after it succeeds,
    // with errno cleared: nothing names a reason.
    const TemporaryFile readOnly;
    EXPECT_EXIT(
        {
            if (std::freopen(readOnly.path().c_str(), "r", stdout) == nullptr) {
                std::exit(2);
            }
            std::fputs("lost", stdout);
            std::exit(closeStandardOutput("prog"));
        },
        testing::ExitedWithCode(1), "^prog: write error\r?\n$");
#endif
}

TEST(EndOfRun, AReadErrorIsReportedAfterTheOutput) {
#if !GTEST_HAS_DEATH_TEST
    GTEST_SKIP() << NO_DEATH_TESTS_HERE;
#elif defined(_WIN32)
    GTEST_SKIP() << NO_READ_ERROR_HERE;
#else
    // A stream open only for writing fails every read, and glibc names the reason. Standard
    // output goes where standard error does, so the one text shows the order of both; the
    // report has no line end, so it stays in stdout's buffer up to the close however stdout
    // is buffered, and a message written before the close would come first.
    if (!feedUnreadableStdin()) {
        GTEST_SKIP() << NO_READ_ERROR_HERE;
    }
    EXPECT_EXIT(
        {
            feedUnreadableStdin();
            std::fflush(stdout);
            if (dup2(fileno(stderr), fileno(stdout)) < 0) {
                std::_Exit(2);
            }
            promptForDouble("? ");
            printString("the report");
            std::exit(closeStandardStreams("prog"));
        },
        testing::ExitedWithCode(1), "^\\? the reportprog: read error: Bad file descriptor\n$");
    EXPECT_EXIT(
        {
            feedStdin("1 2 3");
            promptForDouble("? ");
            std::exit(closeStandardStreams("prog"));
        },
        testing::ExitedWithCode(0), "^$");
#endif
}

TEST(EndOfRun, AFailedReadOfTheProgramsOwnIsReportedWithoutAReason) {
#if !GTEST_HAS_DEATH_TEST
    GTEST_SKIP() << NO_DEATH_TESTS_HERE;
#else
    if (!feedUnreadableStdin()) {
        GTEST_SKIP() << NO_READ_ERROR_HERE;
    }
    // The program's own getc fails first; a read of the module's after it finds standard
    // input failed already, and keeps no reason of its own either.
    EXPECT_EXIT(
        {
            feedUnreadableStdin();
            std::getc(stdin);
            std::exit(closeStandardStreams("prog"));
        },
        testing::ExitedWithCode(1), "^prog: read error\n$");
    EXPECT_EXIT(
        {
            feedUnreadableStdin();
            std::getc(stdin);
            promptForDouble("? ");
            std::exit(closeStandardStreams("prog"));
        },
        testing::ExitedWithCode(1), "^prog: read error\n$");
#endif
}

TEST(EndOfRun, AReadThatFailedInAnotherThreadIsReportedWithItsReason) {
#if !GTEST_HAS_DEATH_TEST || defined(__wasi__)
    GTEST_SKIP() << "no threads here: WASI starts none";
#else
    if (!feedUnreadableStdin()) {
        GTEST_SKIP() << NO_READ_ERROR_HERE;
    }
    // Standard input, and its error flag, are the whole process's: so is the reason.
    EXPECT_EXIT(
        {
            feedUnreadableStdin();
            std::thread reader([] { promptForDouble("? "); });
            reader.join();
            std::exit(closeStandardStreams("prog"));
        },
        testing::ExitedWithCode(1), "^prog: read error: Bad file descriptor\n$");
#endif
}

#ifdef HAS_SIGNALS_THAT_INTERRUPT_A_READ

void ignoreSignal(int) {}

// Ends the process with status 3: a close that waits for input is a fault.
void endAWait(int) {
    std::_Exit(3);
}

void onAlarm(void (*handler)(int)) {
    struct sigaction action = {};
    action.sa_handler = handler;  // no SA_RESTART: the signal ends a read that waits
    sigemptyset(&action.sa_mask);
    sigaction(SIGALRM, &action, nullptr);
}

void alarmEvery(long microseconds) {
    const itimerval timer = {{0, microseconds}, {0, microseconds}};
    setitimer(ITIMER_REAL, &timer, nullptr);
}

#endif

TEST(EndOfRun, ClosingAfterAnInterruptedReadNeitherWaitsNorTakesInput) {
#ifndef HAS_SIGNALS_THAT_INTERRUPT_A_READ
    GTEST_SKIP() << "no signal interrupts a read here (Windows' C runtime, WASI)";
#else
    // A host whose read of a pipe a timer interrupts, and which then has its next line
    // waiting, with the pipe still open: the close names the interruption and leaves the
    // line where it is.
    const std::string expected = std::string("^host: read error: ") + std::strerror(EINTR) + "\n$";
    EXPECT_EXIT(
        {
            feedStdin("");  // a stream open for reading, whatever an earlier test left
            int pipeEnds[2];
            if (pipe(pipeEnds) != 0 || dup2(pipeEnds[0], fileno(stdin)) < 0) {
                std::_Exit(2);
            }
            onAlarm(ignoreSignal);
            alarmEvery(10000);  // again and again, until one meets the read waiting
            const double value = promptForDouble("Amount : ");
            alarmEvery(0);
            if (!std::isnan(value) || std::ferror(stdin) == 0 ||
                write(pipeEnds[1], "next\n", 5) != 5) {
                std::_Exit(2);
            }
            onAlarm(endAWait);
            alarm(10);
            const int status = closeStandardStreams("host");
            alarm(0);
            // The line is still in the pipe, for whatever reads it next.
            char left[8];
            fcntl(pipeEnds[0], F_SETFL, O_NONBLOCK);
            std::_Exit(read(pipeEnds[0], left, sizeof left) == 5 ? status : 4);
        },
        testing::ExitedWithCode(1), expected);
#endif
}

struct Reader {
    const char* name;
    void (*read)();
};

TEST(EndOfRun, EveryReaderKeepsTheReasonOfTheReadThatFailedFirst) {
#ifndef HAS_SIGNALS_THAT_INTERRUPT_A_READ
    GTEST_SKIP() << "no pipe that can be made non-blocking here (Windows' C runtime, WASI)";
#else
    // The first read of an empty non-blocking pipe fails with EAGAIN, and standard input's
    // error flag stays set from then on. Then a reply comes, whose 1e999 sets errno to
    // ERANGE, and the input ends with the flag still set: the reason is still EAGAIN's.
    const Reader readers[] = {
        {"getInputString",
         [] {
             char line[INPUT_LINE_LENGTH + 1];
             getInputString(line, false);
         }},
        {"promptForString",
         [] {
             char line[INPUT_LINE_LENGTH + 1];
             promptForString("? ", line);
         }},
        {"getChar", [] { getChar(); }},
        {"getCharFiltered", [] { getCharFiltered(true); }},
        {"promptForCharacter", [] { promptForCharacter("? "); }},
        {"clearLeadingCharacters", [] { clearLeadingCharacters(false); }},
        {"promptForInteger", [] { promptForInteger("? "); }},
        {"promptForDouble", [] { promptForDouble("? "); }},
    };
    const std::string expected = std::string("^prog: read error: ") + std::strerror(EAGAIN) + "\n$";
    for (const Reader& reader : readers) {
        SCOPED_TRACE(reader.name);
        EXPECT_EXIT(
            {
                feedStdin("");
                int pipeEnds[2];
                if (pipe(pipeEnds) != 0 || fcntl(pipeEnds[0], F_SETFL, O_NONBLOCK) != 0 ||
                    dup2(pipeEnds[0], fileno(stdin)) < 0) {
                    std::_Exit(2);
                }
                reader.read();
                if (std::ferror(stdin) == 0 || write(pipeEnds[1], "1e999\n", 6) != 6 ||
                    close(pipeEnds[1]) != 0) {
                    std::_Exit(2);
                }
                const double huge = promptForDouble("? ");
                const double ended = promptForDouble("? ");
                if (!std::isinf(huge) || !std::isnan(ended) || errno != ERANGE) {
                    std::_Exit(3);
                }
                std::exit(closeStandardStreams("prog"));
            },
            testing::ExitedWithCode(1), expected);
    }
#endif
}

}  // namespace
