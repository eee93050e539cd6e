/*
 * Wraps a stdio stream. In text mode (no 'b' in the mode), reads fold CR LF into LF and writes
 * expand LF into CR LF. NextChar serves ReadLine one character at a time, and Read folds whole
 * blocks in place. A read-only mode opens through nlos::OpenFileToRead, which checks the file kind
 * and size, and then wraps the descriptor with fdopen; other modes use fopen.
 */
#include "datamodel/xml/text_file.h"

#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/os/safe_read.h"

namespace nldm {

// The result of Close is dropped.
TextFile::~TextFile() { Close(); }

bool TextFile::Open(const char* path, const char* mode) {
    // Closing first means a reopen never leaks the earlier stream, and a failed Open leaves the
    // object closed.
    Close();
    if (!path || !mode) return false;
    // "r" and "rb" count as read-only; "r+", "w" and "a" do not.
    const bool readOnly = mode[0] == 'r' && std::strchr(mode, '+') == nullptr;
    if (readOnly) {
        // Only a regular file of a sane size is read: a pipe or a device at
        // the name would hold or swamp the reader.
        const int fd = nlos::OpenFileToRead(path, nlos::kMaxFirmwareFileSize, nlos::ReadRule::kRegularFile);
        if (fd < 0) return false;
        m_file = ::fdopen(fd, mode);
        // When fdopen fails, the descriptor is closed here so it does not leak.
        if (!m_file) ::close(fd);
    } else {
        m_file = std::fopen(path, mode);
    }
    m_text = std::strchr(mode, 'b') == nullptr;
    return m_file != nullptr;
}

bool TextFile::Close() {
    if (!m_file) return true;
    // Both steps run even when flushing fails, and m_file is cleared either way.
    const bool flushed = std::fflush(m_file) == 0;
    const bool closed = std::fclose(m_file) == 0;
    m_file = nullptr;
    return flushed && closed;
}

// A CR followed by LF reads as one LF. A lone CR is returned and the byte after it is pushed back;
// a CR at the end of the file is returned as it is.
int TextFile::NextChar() {
    const int c = getc_unlocked(m_file);
    if (c != '\r' || !m_text) return c;
    const int next = getc_unlocked(m_file);
    if (next == '\n') return '\n';
    if (next != EOF) std::ungetc(next, m_file);
    return c;
}

// Keeps refilling until count characters are held or fread gives nothing. Folding shrinks a piece,
// and the write index w never passes i, so moving data toward the front is safe. Example: "a\r\nb"
// (n = 4) becomes "a\nb", got becomes 3, and one more byte is asked for.
std::size_t TextFile::Read(char* out, std::size_t count) {
    if (!m_file || !out) return 0;
    std::size_t got = 0;
    while (got < count) {
        const std::size_t n = std::fread(out + got, 1, count - got, m_file);
        if (n == 0) break;
        if (!m_text) {
            got += n;
            continue;
        }
        // Fold CR LF in place, moving the stretches between CRs as a whole;
        // a CR that ends the piece looks at the next byte of the file.
        const std::size_t end = got + n;
        std::size_t w = got;
        std::size_t i = got;
        while (i < end) {
            const void* found = std::memchr(out + i, '\r', end - i);
            const std::size_t cr = found ? static_cast<std::size_t>(static_cast<const char*>(found) - out) : end;
            if (w != i) std::memmove(out + w, out + i, cr - i);
            w += cr - i;
            i = cr;
            if (i == end) break;
            ++i;  // past the CR
            if (i < end) {
                // The CR is dropped only when an LF follows; that LF is copied with the next
                // stretch.
                if (out[i] != '\n') out[w++] = '\r';
                continue;
            }
            // The CR's slot is free, so a following LF taken from the file fits at w.
            const int next = getc_unlocked(m_file);
            if (next == '\n') {
                out[w++] = '\n';
                continue;
            }
            if (next != EOF) std::ungetc(next, m_file);
            out[w++] = '\r';
        }
        got = w;
    }
    return got;
}

// A maxChars of 0 returns false with an empty line.
bool TextFile::ReadLine(std::string& line, std::size_t maxChars) {
    line.clear();
    if (!m_file) return false;
    while (line.size() < maxChars) {
        const int c = NextChar();
        if (c == EOF) break;
        line.push_back(static_cast<char>(c));
        if (c == '\n') break;
    }
    return !line.empty();
}

bool TextFile::Write(const char* data, std::size_t count) {
    if (!m_file) return false;
    if (count == 0) return true;
    if (!data) return false;
    // Binary mode writes the bytes as they are. In text mode "a\nb" goes out as "a", "\r\n", "b",
    // which is 4 bytes.
    if (!m_text) return std::fwrite(data, 1, count, m_file) == count;
    std::size_t pos = 0;
    while (pos < count) {
        const void* lf = std::memchr(data + pos, '\n', count - pos);
        const std::size_t stop = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - data) : count;
        // On a failure, the bytes written before it stay in the stream.
        if (stop > pos && std::fwrite(data + pos, 1, stop - pos, m_file) != stop - pos) return false;
        if (!lf) break;
        if (std::fwrite("\r\n", 1, 2, m_file) != 2) return false;
        pos = stop + 1;
    }
    return true;
}

bool TextFile::Flush() { return m_file && std::fflush(m_file) == 0; }

bool TextFile::Seek(long long offset, int origin) {
    if (!m_file) return false;
    if (origin == SEEK_CUR) {
        // ftello accounts for a byte pushed back by the CR LF look-ahead.
        const long long here = Tell();
        if (here < 0) return false;
        offset += here;
        // The position is turned into an absolute one and passed to fseeko as SEEK_SET.
        origin = SEEK_SET;
    }
    return fseeko(m_file, static_cast<off_t>(offset), origin) == 0;
}

long long TextFile::Tell() const { return m_file ? static_cast<long long>(ftello(m_file)) : -1; }

long long TextFile::Size() const {
    if (!m_file) return -1;
    struct stat st {};
    // fstat sees only what has reached the file, so bytes still in the stream's buffer are not
    // counted.
    if (fstat(fileno(m_file), &st) != 0) return -1;
    return static_cast<long long>(st.st_size);
}

// True when no file is open, so a read loop on !Eof() ends.
bool TextFile::Eof() const { return !m_file || std::feof(m_file) != 0; }

bool TextFile::Error() const { return m_file && std::ferror(m_file) != 0; }

}  // namespace nldm
