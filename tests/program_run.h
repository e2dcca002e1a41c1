// program_run.h -- runs a program binary the way a user's script does: bytes on standard
// input, standard output and standard error collected apart, and the exit status.
#ifndef PROGRAM_RUN_H
#define PROGRAM_RUN_H

#include <string>
#include <vector>

struct ProgramRun {
    std::string out;  // as stored: see line_ends.h
    std::string err;
    int exitStatus;    // -1 when the program did not end normally
    int endingSignal;  // the signal that ended it, or 0
};

// Runs program with input as its whole standard input, through the system's command
// processor (sh, or cmd on Windows), under the emulator the build names, if any.
// stdoutRedirection, when given, sends standard output elsewhere instead of collecting
// it: a redirection in the command processor's own syntax, such as ">/dev/full".
// arguments go on the command line, each as one word.
ProgramRun runProgram(const std::string& program, const std::string& input,
                      const std::string& stdoutRedirection = "",
                      const std::vector<std::string>& arguments = {});

// Runs program with a standard input opened for writing only, so that every read of it
// fails with EBADF instead of meeting the end of input, where the system can make such
// a run: not on Windows, whose cmd passes over the redirection (tests skip there).
// Standard error goes to standard output's file, so that out holds both in the order they
// were written, and err stays empty.
ProgramRun runProgramWithUnreadableInput(const std::string& program);

#endif  // PROGRAM_RUN_H
