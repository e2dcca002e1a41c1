// program_run.cpp -- runs a program binary with literal standard input, for tests.
#include "program_run.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>

namespace {

// An unlinked temporary file, open for reading and writing.
int temporaryFile() {
    char path[] = "/tmp/program-run-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) {
        throw std::runtime_error("cannot create a temporary file");
    }
    unlink(path);
    return fd;
}

std::string readFrom(int fd) {
    std::string bytes;
    lseek(fd, 0, SEEK_SET);
    char chunk[4096];
    ssize_t got = 0;
    while ((got = read(fd, chunk, sizeof chunk)) > 0) {
        bytes.append(chunk, static_cast<std::size_t>(got));
    }
    close(fd);
    return bytes;
}

}  // namespace

ProgramRun runProgram(const std::string& program, const std::string& input,
                      const char* stdoutPath) {
    const int in = temporaryFile();
    if (write(in, input.data(), input.size()) != static_cast<ssize_t>(input.size())) {
        throw std::runtime_error("cannot write the program's input");
    }
    lseek(in, 0, SEEK_SET);
    const int out = stdoutPath != nullptr ? open(stdoutPath, O_WRONLY) : temporaryFile();
    const int err = temporaryFile();
    if (out < 0) {
        throw std::runtime_error("cannot open the program's output");
    }

    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) {
        throw std::runtime_error("cannot start the program");
    }
    if (child == 0) {
        dup2(in, STDIN_FILENO);
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    close(in);

    ProgramRun run;
    if (stdoutPath != nullptr) {
        close(out);
    } else {
        run.out = readFrom(out);
    }
    run.err = readFrom(err);
    run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}
