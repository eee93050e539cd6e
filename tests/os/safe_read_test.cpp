// The reading of whole files: only regular files under their cap, and under
// the strict rule only the user's own, never through a link; the digest of
// a file's bytes.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/os/safe_read.h"

namespace {

using nlos::ReadRule;

class SafeReadTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/safe_read_XXXXXX";
        dir_ = mkdtemp(pattern);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string PathOf(const std::string& name) const { return dir_ + "/" + name; }
    std::string dir_;
};

TEST_F(SafeReadTest, OnlyRegularFilesUnderTheirCap) {
    std::ofstream(PathOf("file.txt"), std::ios::binary) << "12345678";
    ASSERT_EQ(mkfifo(PathOf("pipe").c_str(), 0600), 0);
    std::filesystem::create_directory(PathOf("folder"));
    std::filesystem::create_symlink(PathOf("file.txt"), PathOf("link"));
    struct Case {
        const char* name;
        std::string path;
        std::uint64_t cap;
        ReadRule rule;
        const char* why;  // nullptr: read
    } cases[] = {
        {"regular file at its cap", PathOf("file.txt"), 8, ReadRule::kRegularFile, nullptr},
        {"regular file above its cap", PathOf("file.txt"), 7, ReadRule::kRegularFile, "it is larger than 7 bytes"},
        // A pipe would hold the open and the read for ever.
        {"pipe", PathOf("pipe"), 8, ReadRule::kRegularFile, "it is not a regular file"},
        {"device that never ends", "/dev/zero", 8, ReadRule::kRegularFile, "it is not a regular file"},
        {"folder", PathOf("folder"), 8, ReadRule::kRegularFile, "Is a directory"},
        {"missing", PathOf("missing"), 8, ReadRule::kRegularFile, "No such file or directory"},
        {"link followed", PathOf("link"), 8, ReadRule::kRegularFile, nullptr},
        {"link refused", PathOf("link"), 8, ReadRule::kOwnFileNoLink, "it is a symbolic link"},
        {"own file", PathOf("file.txt"), 8, ReadRule::kOwnFileNoLink, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string content = "left over";
        std::string why = "left over";
        const bool read = nlos::ReadWholeFile(c.path, c.cap, c.rule, content, &why);
        if (c.why) {
            EXPECT_FALSE(read);
            EXPECT_EQ(why, c.why);
            EXPECT_EQ(content, "");
        } else {
            EXPECT_TRUE(read) << why;
            EXPECT_EQ(content, "12345678");
        }
    }
}

// Two files of the same bytes have one digest; one byte other anywhere, at
// the same size, gives another (in the first read chunk and past it too).
TEST_F(SafeReadTest, TheDigestTellsFilesOfOneSizeApartByEachByte) {
    constexpr std::size_t kSize = 200 * 1024;  // several read chunks
    std::string content(kSize, '\0');
    for (std::size_t i = 0; i < kSize; ++i) content[i] = static_cast<char>('A' + i % 23);
    const auto digestOf = [&](const std::string& bytes) {
        std::ofstream(PathOf("file"), std::ios::binary | std::ios::trunc) << bytes;
        nlos::FileDigest digest;
        EXPECT_TRUE(nlos::DigestFile(PathOf("file"), kSize, ReadRule::kRegularFile, digest));
        EXPECT_EQ(digest.size, bytes.size());
        return digest;
    };
    const nlos::FileDigest original = digestOf(content);
    EXPECT_EQ(digestOf(content), original);
    for (const std::size_t at : {std::size_t{0}, std::size_t{1}, std::size_t{70000}, kSize - 1}) {
        SCOPED_TRACE(at);
        std::string other = content;
        other[at] = static_cast<char>(other[at] ^ 0x01);
        EXPECT_NE(digestOf(other), original);
    }
}

TEST_F(SafeReadTest, AFileOfAnotherUserIsRefusedUnderTheStrictRule) {
    // A regular file that root owns.
    const std::string foreign = "/etc/passwd";
    if (geteuid() == 0) GTEST_SKIP() << "root owns the file";
    std::string content, why;
    EXPECT_TRUE(nlos::ReadWholeFile(foreign, nlos::kMaxSettingsFileSize, ReadRule::kRegularFile, content, &why));
    EXPECT_FALSE(nlos::ReadWholeFile(foreign, nlos::kMaxSettingsFileSize, ReadRule::kOwnFileNoLink, content, &why));
    EXPECT_EQ(why, "it belongs to another user");
}

}  // namespace
