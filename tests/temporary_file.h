// temporary_file.h -- a uniquely named file in the system's temporary directory, removed
// when the object goes. The file must be closed by then: Windows removes no open file.
#ifndef TEMPORARY_FILE_H
#define TEMPORARY_FILE_H

#include <filesystem>
#include <string>

class TemporaryFile {
public:
    // Creates the file with these bytes in it.
    explicit TemporaryFile(const std::string& bytes = "");
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    const std::filesystem::path& path() const {
        return path_;
    }
    // Every byte in the file now, as stored.
    std::string contents() const;

private:
    std::filesystem::path path_;
};

#endif  // TEMPORARY_FILE_H
