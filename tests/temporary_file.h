// temporary_file.h -- a uniquely named file in the system's temporary directory, removed
// when the object goes. The file must be closed by then: Windows removes no open file.
#ifndef TEMPORARY_FILE_H
#define TEMPORARY_FILE_H

#include <string>

class TemporaryFile {
public:
    // Creates the file with these bytes in it.
    explicit TemporaryFile(const std::string& bytes = "");
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    const std::string& path() const {
        return path_;
    }
    // Every byte in the file now, as stored.
    std::string contents() const;

private:
    std::string path_;
};

// The system's temporary directory: what std::filesystem says, or under WASI, whose C++
// library has no std::filesystem, what the runtime gives as TMPDIR.
std::string temporaryDirectory();

// Stops the test when its set-up fails: by an exception, or, in a build without them
// (WebAssembly here), by a message on standard error and an abort.
[[noreturn]] void failSetUp(const std::string& what);

#endif  // TEMPORARY_FILE_H
