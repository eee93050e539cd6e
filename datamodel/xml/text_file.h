// A file stream that reads and writes text the way the system's documents
// were made on their first platform: in text mode every CR LF of the file
// reads as one LF and every LF written becomes CR LF. A mode with "b" opens
// the file without translation.
//
// Positions (Seek, Tell, Size) always count the raw bytes of the file, CR
// included, never the characters after translation. A reader that jumps over
// a run of characters on one line (no line break inside) moves by the same
// count either way.
//
// A Ctrl-Z (0x1A) byte is an ordinary byte here: it does not end reading.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace nldm {

class TextFile {
public:
    TextFile() = default;
    ~TextFile();
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;

    // Opens path with a C stream mode ("r", "w", "a", "r+", "rb", ...);
    // closes a file opened before. False when it cannot be opened; a mode
    // that only reads takes only a regular file up to the firmware file cap
    // (errno says why not).
    bool Open(const char* path, const char* mode);
    // Flushes and closes; false when flushing or closing failed.
    bool Close();
    bool IsOpen() const { return m_file != nullptr; }
    bool IsTextMode() const { return m_text; }

    // Reads up to count characters (after translation) into out; fewer at
    // the end of the file or on an error (see Eof and Error).
    std::size_t Read(char* out, std::size_t count);
    // Reads one line of at most maxChars characters, its LF included, like
    // fgets with a buffer of maxChars + 1; a longer line comes in pieces.
    // False when nothing was read (end of file or an error).
    bool ReadLine(std::string& line, std::size_t maxChars);

    // Writes count bytes; false when not all of them could be written.
    bool Write(const char* data, std::size_t count);
    bool Flush();

    // Moves to a raw byte position (origin SEEK_SET, SEEK_CUR or SEEK_END)
    // and clears the end-of-file state; false on failure.
    bool Seek(long long offset, int origin);
    // Raw byte position, -1 on failure.
    long long Tell() const;
    // Size of the file in bytes, -1 on failure.
    long long Size() const;

    bool Eof() const;
    bool Error() const;

private:
    int NextChar();

    std::FILE* m_file = nullptr;
    bool m_text = true;
};

}  // namespace nldm
