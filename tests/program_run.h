// program_run.h -- runs a program binary the way a user's script does: bytes on standard
// input, standard output and standard error collected apart, and the exit status.
#ifndef PROGRAM_RUN_H
#define PROGRAM_RUN_H

#include <string>

struct ProgramRun {
    std::string out;
    std::string err;
    int exitStatus;  // -1 when the program was ended by a signal
};

// Runs program with input as its whole standard input. Standard output goes to
// stdoutPath when one is given (its bytes are then not collected), else it is collected.
ProgramRun runProgram(const std::string& program, const std::string& input,
                      const char* stdoutPath = nullptr);

#endif  // PROGRAM_RUN_H
