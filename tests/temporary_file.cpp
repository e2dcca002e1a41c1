// temporary_file.cpp -- uniquely named temporary files for tests.
#include "temporary_file.h"

#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <system_error>

namespace {

// Names from a random source, so that test programs running at once never share a file.
std::filesystem::path uniquePath() {
    static std::mt19937_64 random{std::random_device{}()};
    static unsigned long long counter = 0;
    return std::filesystem::temp_directory_path() /
           ("monthly-payment-test-" + std::to_string(random()) + "-" + std::to_string(++counter));
}

}  // namespace

TemporaryFile::TemporaryFile(const std::string& bytes) : path_(uniquePath()) {
    std::ofstream file(path_, std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file.flush()) {
        throw std::runtime_error("cannot write " + path_.string());
    }
}

TemporaryFile::~TemporaryFile() {
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
}

std::string TemporaryFile::contents() const {
    std::ifstream file(path_, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}
