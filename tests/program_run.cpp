// program_run.cpp -- runs a program binary with literal standard input, for tests.
#include "program_run.h"

#include <cstdio>
#include <cstdlib>

#include "temporary_file.h"

#ifndef _WIN32
#include <sys/wait.h>
#endif

// The command that runs a binary built for another machine, such as "qemu-arm -L /usr/arm";
// empty where the binaries run as they are.
#ifndef TEST_PROGRAM_EMULATOR
#define TEST_PROGRAM_EMULATOR ""
#endif

namespace {

// One word for the command processor, whatever it holds.
std::string quoted(const std::string& word) {
#ifdef _WIN32
    return '"' + word + '"';  // Windows paths hold no double quote
#else
    std::string text = "'";
    for (const char c : word) {
        text += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return text + "'";
#endif
}

int exitStatusOf(int systemResult) {
#ifdef _WIN32
    return systemResult;  // cmd's status: the program's exit code
#else
    return systemResult != -1 && WIFEXITED(systemResult) ? WEXITSTATUS(systemResult) : -1;
#endif
}

int endingSignalOf(int systemResult) {
#ifdef _WIN32
    static_cast<void>(systemResult);
    return 0;
#else
    return systemResult != -1 && WIFSIGNALED(systemResult) ? WTERMSIG(systemResult) : 0;
#endif
}

#ifdef _WIN32
// Whether a run's status says that the program never started: cmd itself did not start,
// or cmd found no program to start, which it reports with status 9009 and a line on
// standard error ("Can't recognize ..." from Wine's, "... is not recognized ..." from
// Windows').
bool neverStarted(int status, const TemporaryFile& out, const TemporaryFile& err) {
    constexpr int CMD_FOUND_NO_PROGRAM = 9009;
    const auto says = [](const TemporaryFile& file) {
        return file.contents().find("recognize") != std::string::npos;
    };
    return status == -1 || (status == CMD_FOUND_NO_PROGRAM && (says(out) || says(err)));
}
#endif

// Runs program with the redirection of standard input given (such as "<", or "0>" for
// an input that is open for writing only) from a file that holds input. With
// errorToOutput, standard error goes where standard output goes.
ProgramRun run(const std::string& program, const std::string& input,
               const std::string& stdinRedirection, const std::string& stdoutRedirection,
               const std::vector<std::string>& arguments, bool errorToOutput) {
    const TemporaryFile in(input);
    const TemporaryFile out;
    const TemporaryFile err;
#ifdef _WIN32
    std::string command = std::string(TEST_PROGRAM_EMULATOR) + " " + quoted(program);
#else
    // The shell becomes the program, so that a signal that ends it reaches the status.
    std::string command = "exec " + std::string(TEST_PROGRAM_EMULATOR) + " " + quoted(program);
#endif
    for (const std::string& argument : arguments) {
        command += " " + quoted(argument);
    }
    command += " " + stdinRedirection + quoted(in.path()) + " " +
               (stdoutRedirection.empty() ? ">" + quoted(out.path()) : stdoutRedirection) +
               (errorToOutput ? " 2>&1" : " 2>" + quoted(err.path()));
#ifdef _WIN32
    // cmd /c takes the first and last quote off a command line that starts with one.
    command = '"' + command + '"';
#endif
    std::fflush(nullptr);
    int status = std::system(command.c_str());
#ifdef _WIN32
    // Under Wine a process now and then fails to start, and the program never runs: the
    // C runtime cannot start cmd (-1), or cmd cannot start the program, which it then
    // takes for a command it does not know (9009, "Can't recognize", seen about once in
    // 250 runs of a test that starts four). Only these are tried again, twice at most,
    // and the test's log says so; a program that ran and crashed returns its exception
    // code, and is never run again.
    for (int attempt = 1; attempt < 3 && neverStarted(status, out, err); ++attempt) {
        std::fprintf(stderr, "note: %s did not start (status %d): trying again\n", program.c_str(),
                     status);
        status = std::system(command.c_str());
    }
#endif
    return ProgramRun{out.contents(), err.contents(), exitStatusOf(status), endingSignalOf(status)};
}

}  // namespace

ProgramRun runProgram(const std::string& program, const std::string& input,
                      const std::string& stdoutRedirection,
                      const std::vector<std::string>& arguments) {
    return run(program, input, "<", stdoutRedirection, arguments, false);
}

ProgramRun runProgramWithUnreadableInput(const std::string& program) {
    return run(program, "", "0>", "", {}, true);
}
