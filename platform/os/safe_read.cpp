/*
 * Opens and reads whole files under the checks of OpenFileToRead: the name is opened without
 * blocking, the open descriptor is checked with fstat for type, owner and size, and it is then
 * switched to blocking reads. ReadChunks reads through that descriptor, passes each chunk to a
 * callback and counts bytes against the cap again, since a file can grow after fstat.
 * ReadWholeFile collects the chunks into a string, and DigestFile folds them into an FNV-1a hash.
 * Every refusal goes through Refuse, which closes the descriptor, fills why and sets errno last.
 */
#include "platform/os/safe_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace nlos {

namespace {

// Bytes read per call while a file is read whole.
constexpr std::size_t kReadChunk = 64 * 1024;

// Sets errno after the close and the string copy, so neither of them can overwrite it; the result
// is always -1, the failed descriptor that callers pass on.
int Refuse(int fd, int error, const std::string& text, std::string* why) {
    if (fd >= 0) ::close(fd);
    if (why) *why = text;
    errno = error;
    return -1;
}

}  // namespace

int OpenFileToRead(const std::string& path, std::uint64_t maxSize, ReadRule rule, std::string* why) {
    // Non-blocking, so that a pipe planted at the name cannot hold the open.
    int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK;
    // Only kOwnFileNoLink refuses a symbolic link at the name; kRegularFile follows links.
    if (rule == ReadRule::kOwnFileNoLink) flags |= O_NOFOLLOW;
    const int fd = ::open(path.c_str(), flags);
    if (fd < 0) {
        const int error = errno;
        // With O_NOFOLLOW a link at the name fails with ELOOP, which is reported as a link rather
        // than with the system's text.
        return Refuse(-1, error, error == ELOOP ? "it is a symbolic link" : std::strerror(error), why);
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int error = errno;
        return Refuse(fd, error, std::strerror(error), why);
    }
    if (!S_ISREG(st.st_mode)) {
        // A directory keeps EISDIR and its system text, while a pipe, device or socket becomes
        // EINVAL; the check is made on the open descriptor, so the name cannot be swapped between
        // check and use.
        return Refuse(fd, S_ISDIR(st.st_mode) ? EISDIR : EINVAL,
                      S_ISDIR(st.st_mode) ? std::strerror(EISDIR) : "it is not a regular file", why);
    }
    // The owner is compared with the effective user, whose rights the open used.
    if (rule == ReadRule::kOwnFileNoLink && st.st_uid != ::geteuid())
        return Refuse(fd, EPERM, "it belongs to another user", why);
    // This is the size at open time; a file that grows later is caught in ReadChunks.
    if (static_cast<std::uint64_t>(st.st_size) > maxSize)
        return Refuse(fd, EFBIG, "it is larger than " + std::to_string(maxSize) + " bytes", why);
    // Reads of a regular file block as for any file from here on.
    if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        const int error = errno;
        return Refuse(fd, error, std::strerror(error), why);
    }
    return fd;
}

namespace {

// Reads the file at path chunk by chunk into take, under the rules of
// OpenFileToRead; false as ReadWholeFile says.
template <typename Take>
bool ReadChunks(const std::string& path, std::uint64_t maxSize, ReadRule rule, Take take, std::string* why) {
    const int fd = OpenFileToRead(path, maxSize, rule, why);
    if (fd < 0) return false;
    char buffer[kReadChunk];
    std::uint64_t total = 0;
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            // Refuse returns -1, so this is always false, and fd is closed.
            return Refuse(fd, error, std::strerror(error), why) == 0;
        }
        total += static_cast<std::uint64_t>(got);
        // The cap is checked before take sees the chunk, so no byte past maxSize reaches the
        // caller; with a cap of 100, a read that brings the total to 120 is refused, not appended.
        if (total > maxSize)
            return Refuse(fd, EFBIG, "it is larger than " + std::to_string(maxSize) + " bytes", why) == 0;
        take(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return true;
}

// FNV-1a, 64 bits.
constexpr std::uint64_t kDigestOffset = 14695981039346656037ull;
constexpr std::uint64_t kDigestPrime = 1099511628211ull;

}  // namespace

bool ReadWholeFile(const std::string& path, std::uint64_t maxSize, ReadRule rule, std::string& content,
                   std::string* why) {
    content.clear();
    const bool read = ReadChunks(
        path, maxSize, rule, [&](const char* data, std::size_t size) { content.append(data, size); }, why);
    // Chunks taken before a failure are not left behind.
    if (!read) content.clear();
    return read;
}

bool DigestFile(const std::string& path, std::uint64_t maxSize, ReadRule rule, FileDigest& digest, std::string* why) {
    // Starts at size 0 and the FNV offset basis; digest is assigned only after a full read, so a
    // failure leaves it as it was.
    FileDigest read{0, kDigestOffset};
    const auto take = [&read](const char* data, std::size_t size) {
        read.size += size;
        for (std::size_t i = 0; i < size; ++i) {
            // FNV-1a order: xor the byte in first, then multiply, wrapping modulo 2^64.
            read.hash ^= static_cast<unsigned char>(data[i]);
            read.hash *= kDigestPrime;
        }
    };
    if (!ReadChunks(path, maxSize, rule, take, why)) return false;
    digest = read;
    return true;
}

}  // namespace nlos
