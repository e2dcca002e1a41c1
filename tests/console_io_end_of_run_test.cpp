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

#if defined(__GLIBC__) && GTEST_HAS_DEATH_TEST
#include <stdio_ext.h>

#include <atomic>
#define HAS_COOKIE_STREAMS 1
#endif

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

// Every reader of the module, each making the first read of its call.
struct Reader {
    const char* name;
    void (*read)();
};

// (Unused where neither test that reads them can run.)
[[maybe_unused]] const Reader READERS[] = {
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

TEST(EndOfRun, EveryReaderKeepsTheReasonOfTheReadThatFailedFirst) {
#ifndef HAS_SIGNALS_THAT_INTERRUPT_A_READ
    GTEST_SKIP() << "no pipe that can be made non-blocking here (Windows' C runtime, WASI)";
#else
    // The first read of an empty non-blocking pipe fails with EAGAIN, and standard input's
    // error flag stays set from then on. Then a reply comes, the program's own strtod sets
    // errno to ERANGE, and the input ends with the flag still set: the reason is still
    // EAGAIN's.
    const std::string expected = std::string("^prog: read error: ") + std::strerror(EAGAIN) + "\n$";
    for (const Reader& reader : READERS) {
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
                std::strtod("1e999", nullptr);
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

#ifdef HAS_COOKIE_STREAMS

// Makes standard input a stream whose reads call read with the cookie: another library's
// stream, which may fail without setting errno. glibc's standard streams are variables a
// program may set. The stream is the heap's, and a test ends its process with _Exit
// after closing it, so that nothing closes it again on the way out.
void feedStdinFromCookie(void* cookie, cookie_read_function_t* read) {
    cookie_io_functions_t functions = {};
    functions.read = read;
    std::FILE* stream = fopencookie(cookie, "r", functions);
    if (stream == nullptr) {
        std::_Exit(2);
    }
    stdin = stream;
}

ssize_t failWithoutAReason(void*, char*, std::size_t) {
    return -1;
}

// Two reads of standard input in threads of their own, laid out step by step: the second
// checks the error flag and waits inside its read while the first read fails with EIO and
// keeps its reason; then the second ends, meeting the end of input or failing itself.
struct RaceOfTwoReads {
    int secondReadsErrno;  // 0: the second read meets the end of input
    std::atomic<bool> secondReading{false};
    std::atomic<bool> firstDone{false};
};
thread_local bool readsFirst = false;

ssize_t readInTurn(void* cookie, char*, std::size_t) {
    auto* race = static_cast<RaceOfTwoReads*>(cookie);
    if (readsFirst) {
        errno = EIO;
        return -1;
    }
    race->secondReading = true;
    while (!race->firstDone) {
    }
    if (race->secondReadsErrno != 0) {
        errno = race->secondReadsErrno;
        return -1;
    }
    return 0;
}

#else

constexpr const char* NO_COOKIE_STREAMS_HERE =
    "no stream of the program's own making here: glibc's fopencookie makes one, and this C "
    "library is another (or WASI, which starts no process for a death test)";

#endif

TEST(EndOfRun, AReadThatFailsWithoutAReasonIsReportedWithoutOne) {
#ifndef HAS_COOKIE_STREAMS
    GTEST_SKIP() << NO_COOKIE_STREAMS_HERE;
#else
    // A stream whose read fails and leaves errno alone, read after the program's own strtod
    // has left ERANGE in errno: no reason is named, and errno is still the program's.
    for (const Reader& reader : READERS) {
        SCOPED_TRACE(reader.name);
        EXPECT_EXIT(
            {
                feedStdinFromCookie(nullptr, failWithoutAReason);
                std::strtod("1e999", nullptr);
                reader.read();
                if (std::ferror(stdin) == 0 || errno != ERANGE) {
                    std::_Exit(2);
                }
                std::_Exit(closeStandardStreams("prog"));
            },
            testing::ExitedWithCode(1), "^prog: read error\n$");
    }
#endif
}

TEST(EndOfRun, TheFirstReasonIsKeptWhenTwoThreadsReadAtOnce) {
#ifndef HAS_COOKIE_STREAMS
    GTEST_SKIP() << NO_COOKIE_STREAMS_HERE;
#else
    // Two threads read, errno holding EDOM in each. The second has found the error flag
    // clear when the first read fails with EIO; then the second read meets the end of
    // input, or fails with EDOM. Either way the reason named is EIO, the first. Standard
    // input takes no lock of its own here (__fsetlocking), so that the test can lay out
    // this order, which its lock makes a matter of nanoseconds; the threads take turns.
    const std::string expected = std::string("^prog: read error: ") + std::strerror(EIO) + "\n$";
    for (const int secondReadsErrno : {0, EDOM}) {
        SCOPED_TRACE(secondReadsErrno == 0 ? "the second read meets the end of input"
                                           : "the second read fails with EDOM");
        EXPECT_EXIT(
            {
                RaceOfTwoReads race;
                race.secondReadsErrno = secondReadsErrno;
                feedStdinFromCookie(&race, readInTurn);
                __fsetlocking(stdin, FSETLOCKING_BYCALLER);
                static char buffer[BUFSIZ];
                std::setvbuf(stdin, buffer, _IOFBF, sizeof buffer);
                std::thread second([] {
                    errno = EDOM;
                    getChar();
                });
                std::thread first([&race] {
                    readsFirst = true;
                    while (!race.secondReading) {
                    }
                    errno = EDOM;
                    getChar();
                    race.firstDone = true;
                });
                first.join();
                second.join();
                std::_Exit(closeStandardStreams("prog"));
            },
            testing::ExitedWithCode(1), expected);
    }
#endif
}

}  // namespace
