// The input of a fuzz target that reads files, as a file of this process
// (one per process, rewritten for each input, removed when the process
// ends).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

namespace fuzzfile {

class ScratchFile {
public:
    ScratchFile() {
        char pattern[] = "/tmp/fuzz_input_XXXXXX";
        const int fd = mkstemp(pattern);
        if (fd < 0) std::abort();
        close(fd);
        m_path = pattern;
    }
    ~ScratchFile() { std::remove(m_path.c_str()); }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

// Writes the input into the file and returns its path.
inline std::string InputFile(const std::uint8_t* data, std::size_t size) {
    static const ScratchFile scratch;
    std::FILE* file = std::fopen(scratch.Path().c_str(), "wb");
    if (file == nullptr || (size != 0 && std::fwrite(data, 1, size, file) != size)) std::abort();
    std::fclose(file);
    return scratch.Path();
}

}  // namespace fuzzfile
