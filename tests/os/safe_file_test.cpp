// The safe opening of the files the program writes, and the reports of
// failed writes.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/os/safe_file.h"

namespace {

using nlos::FileMode;
using nlos::SafeFile;

// Each test gets its own temporary folder. The write failures are cleared both before and after,
// because they are kept outside any SafeFile and would otherwise carry over between tests.
class SafeFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/safe_file_XXXXXX";
        dir_ = mkdtemp(pattern);
        nlos::ClearWriteFailures();
    }
    void TearDown() override {
        std::filesystem::remove_all(dir_);
        nlos::ClearWriteFailures();
    }
    std::string PathOf(const std::string& name) const { return dir_ + "/" + name; }
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(PathOf(name), std::ios::binary) << text;
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(PathOf(name), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::string dir_;
};

// On an existing file holding "old", kAppend adds to it, kReplace truncates it, and kCreateNew
// refuses it and leaves it alone. Once the file has been removed, all three modes create it.
TEST_F(SafeFileTest, ModesCreateAppendReplaceOrRefuseAnExistingFile) {
    struct Case {
        FileMode mode;
        bool opens;
        const char* after;  // the file after writing "new"
    };
    const Case cases[] = {
        {FileMode::kAppend, true, "oldnew"},
        {FileMode::kReplace, true, "new"},
        {FileMode::kCreateNew, false, "old"},
    };
    for (const Case& c : cases) {
        // Tags any failure with the mode's number, since one loop covers all three modes.
        SCOPED_TRACE(static_cast<int>(c.mode));
        Write("log.txt", "old");
        SafeFile file;
        std::string why;
        EXPECT_EQ(file.Open(PathOf("log.txt"), c.mode, "test log", &why), c.opens) << why;
        if (c.opens) {
            EXPECT_TRUE(file.Write("new"));
        }
        file.Close();
        EXPECT_EQ(Read("log.txt"), c.after);

        // A new name is created in every mode.
        std::filesystem::remove(PathOf("log.txt"));
        ASSERT_TRUE(file.Open(PathOf("log.txt"), c.mode, "test log"));
        EXPECT_TRUE(file.Write("new"));
        file.Close();
        EXPECT_EQ(Read("log.txt"), "new");
    }
}

// Each planted entry is refused in every mode, and target.txt must still hold "precious". The
// dangling link must not create "nowhere" when followed.
TEST_F(SafeFileTest, PlantedNamesAreRefusedAndWhatTheyPointAtIsUntouched) {
    Write("target.txt", "precious");
    struct Case {
        const char* name;
        const char* reason;
        void (*plant)(const std::string& dir);
    };
    const Case cases[] = {
        {"link", "it is a symbolic link",
         [](const std::string& d) { ASSERT_EQ(symlink((d + "/target.txt").c_str(), (d + "/link").c_str()), 0); }},
        {"dangling", "it is a symbolic link",
         [](const std::string& d) { ASSERT_EQ(symlink((d + "/nowhere").c_str(), (d + "/dangling").c_str()), 0); }},
        {"hardlink", "it has more than one name (hard link)",
         [](const std::string& d) { ASSERT_EQ(link((d + "/target.txt").c_str(), (d + "/hardlink").c_str()), 0); }},
        {"folder", "Is a directory", [](const std::string& d) { ASSERT_EQ(mkdir((d + "/folder").c_str(), 0700), 0); }},
        {"pipe", "it is not a regular file",
         [](const std::string& d) { ASSERT_EQ(mkfifo((d + "/pipe").c_str(), 0600), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.plant(dir_);
        for (FileMode mode : {FileMode::kAppend, FileMode::kReplace, FileMode::kCreateNew}) {
            SafeFile file;
            std::string why;
            EXPECT_FALSE(file.Open(PathOf(c.name), mode, "test log", &why));
            // kCreateNew refuses any existing name, so its reason is not compared; LastOpenRefusal
            // must still match whatever reason was given.
            if (mode != FileMode::kCreateNew) {
                EXPECT_EQ(why, c.reason);
            }
            EXPECT_EQ(nlos::LastOpenRefusal(), why);
            EXPECT_FALSE(file.IsOpen());
        }
        EXPECT_EQ(Read("target.txt"), "precious");
    }
    EXPECT_FALSE(std::filesystem::exists(PathOf("nowhere")));
}

TEST_F(SafeFileTest, AFileOfAnotherUserIsRefused) {
    // Giving the file to uid and gid 65534 needs root, so the test skips otherwise. The append
    // open must refuse the file with this reason and leave its content alone.
    if (geteuid() != 0) GTEST_SKIP() << "making a file of another user needs root";
    Write("foreign.txt", "theirs");
    ASSERT_EQ(chown(PathOf("foreign.txt").c_str(), 65534, 65534), 0);
    SafeFile file;
    std::string why;
    EXPECT_FALSE(file.Open(PathOf("foreign.txt"), FileMode::kAppend, "test log", &why));
    EXPECT_EQ(why, "it belongs to another user");
    EXPECT_EQ(Read("foreign.txt"), "theirs");
}

// After the rename and the planted file, IsAt is false for run.txt and true for moved.txt. The
// write still goes to the file that was opened, so moved.txt gets the line and the planted file is
// left as it is.
TEST_F(SafeFileTest, TheFileStaysTheOneOpenedWhenItsNameIsTakenOver) {
    SafeFile file;
    ASSERT_TRUE(file.Open(PathOf("run.txt"), FileMode::kCreateNew, "test log"));
    EXPECT_TRUE(file.IsAt(PathOf("run.txt")));
    std::filesystem::rename(PathOf("run.txt"), PathOf("moved.txt"));
    Write("run.txt", "planted");
    EXPECT_FALSE(file.IsAt(PathOf("run.txt")));
    EXPECT_TRUE(file.IsAt(PathOf("moved.txt")));
    EXPECT_TRUE(file.Write("line\r\n"));
    file.Close();
    EXPECT_EQ(Read("moved.txt"), "line\r\n");
    EXPECT_EQ(Read("run.txt"), "planted");
}

// A file size limit makes writes fail as a full disk does.
class FileSizeLimit {
public:
    // SIGXFSZ is ignored so that a write past the soft limit fails with EFBIG instead of killing
    // the process. Only rlim_cur is lowered, so the destructor can raise it back.
    explicit FileSizeLimit(rlim_t bytes) {
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        // The limit is restored before the handler, so no write past the limit can run while
        // SIGXFSZ would kill the process.
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

// The error output into a pipe (a file would meet the size limit too).
class StderrOnPipe {
public:
    StderrOnPipe() {
        // The flush keeps output buffered earlier out of the pipe, and saved_ keeps the original
        // stderr so Take can put it back.
        std::fflush(stderr);
        EXPECT_EQ(pipe(fds_), 0);
        saved_ = dup(STDERR_FILENO);
        dup2(fds_[1], STDERR_FILENO);
    }
    std::string Take() {
        std::fflush(stderr);
        // Both write ends, the stderr copy and fds_[1], must be closed before reading, or read
        // would never see end of file. Nothing reads until now, so all output has to fit in the
        // pipe.
        dup2(saved_, STDERR_FILENO);
        close(saved_);
        close(fds_[1]);
        std::string text;
        char buffer[256];
        for (ssize_t n; (n = read(fds_[0], buffer, sizeof buffer)) > 0;)
            text.append(buffer, static_cast<std::size_t>(n));
        close(fds_[0]);
        return text;
    }

private:
    int fds_[2] = {-1, -1};
    int saved_ = -1;
};

// With a limit of 8 bytes, "1234" fits. "56789" would make 9, so it fails after "5678", as the
// final content shows. "more" fails too, yet the message appears once and one failure is listed.
// Once the limit is gone, "!" is written after the bytes that fitted.
TEST_F(SafeFileTest, AFailedWriteIsSaidOnceAndListedForTheEnd) {
    SafeFile file;
    ASSERT_TRUE(file.Open(PathOf("full.txt"), FileMode::kCreateNew, "update log"));
    StderrOnPipe err;
    {
        FileSizeLimit limit(8);
        EXPECT_TRUE(file.Write("1234"));
        EXPECT_FALSE(file.Write("56789"));  // one byte beyond the limit
        EXPECT_FALSE(file.Write("more"));
    }
    const std::string said = err.Take();
    EXPECT_EQ(said, "Cannot write the update log " + PathOf("full.txt") + ": File too large; the update goes on\n");
    EXPECT_EQ(nlos::WriteFailures(), std::vector<std::string>{"update log " + PathOf("full.txt") + ": File too large"});
    // The file keeps what fitted, and takes more once there is room again.
    EXPECT_TRUE(file.Write("!"));
    file.Close();
    EXPECT_EQ(Read("full.txt"), "12345678!");
}

TEST_F(SafeFileTest, AHeldFileIsRefusedToASecondOpenUntilItIsClosed) {
    SafeFile first;
    // kAppendHeld holds the file while it is open. A second open gets kFileInUse until the first
    // closes, then appends after the first one's text.
    ASSERT_TRUE(first.Open(PathOf("log.txt"), FileMode::kAppendHeld, "protocol log"));
    ASSERT_TRUE(first.Write("first\n"));
    // Another run (here another open of this process) cannot write into it.
    SafeFile second;
    std::string why;
    EXPECT_FALSE(second.Open(PathOf("log.txt"), FileMode::kAppendHeld, "protocol log", &why));
    EXPECT_EQ(why, nlos::kFileInUse);
    EXPECT_EQ(nlos::LastOpenRefusal(), nlos::kFileInUse);
    first.Close();
    ASSERT_TRUE(second.Open(PathOf("log.txt"), FileMode::kAppendHeld, "protocol log", &why)) << why;
    ASSERT_TRUE(second.Write("second\n"));
    second.Close();
    EXPECT_EQ(Read("log.txt"), "first\nsecond\n");
}

TEST_F(SafeFileTest, RenameAndRemoveOnlyTheFileThatWasOpened) {
    Write("log.txt", "own");
    // IdentityAt records which file the name held. RenameIfSame and RemoveIfSame act only while
    // the name still leads to that same file.
    const nlos::FileIdentity own = nlos::IdentityAt(PathOf("log.txt"));
    ASSERT_TRUE(own.valid);
    // Another file put in its place is neither renamed nor deleted.
    std::filesystem::rename(PathOf("log.txt"), PathOf("moved.txt"));
    Write("log.txt", "planted");
    std::string why;
    EXPECT_FALSE(nlos::RenameIfSame(PathOf("log.txt"), own, PathOf("kept.txt"), &why));
    EXPECT_EQ(why, "another file was put in its place");
    EXPECT_FALSE(nlos::RemoveIfSame(PathOf("log.txt"), own, &why));
    EXPECT_EQ(Read("log.txt"), "planted");
    EXPECT_FALSE(std::filesystem::exists(PathOf("kept.txt")));
    // Nor a link to the file.
    std::filesystem::remove(PathOf("log.txt"));
    // A symbolic link to the right file is still refused, and its target stays.
    std::filesystem::create_symlink(PathOf("moved.txt"), PathOf("log.txt"));
    EXPECT_FALSE(nlos::RemoveIfSame(PathOf("log.txt"), own, &why));
    EXPECT_TRUE(std::filesystem::exists(PathOf("moved.txt")));
    // The file itself is renamed, never over an existing name, and deleted.
    std::filesystem::remove(PathOf("log.txt"));
    std::filesystem::rename(PathOf("moved.txt"), PathOf("log.txt"));
    Write("taken.txt", "other");
    // A rename onto a name that already exists is refused, and that file keeps its content.
    EXPECT_FALSE(nlos::RenameIfSame(PathOf("log.txt"), own, PathOf("taken.txt"), &why));
    EXPECT_EQ(why, PathOf("taken.txt") + " exists already");
    EXPECT_EQ(Read("taken.txt"), "other");
    EXPECT_TRUE(nlos::RenameIfSame(PathOf("log.txt"), own, PathOf("kept.txt"), &why)) << why;
    EXPECT_TRUE(nlos::RemoveIfSame(PathOf("kept.txt"), own, &why)) << why;
    EXPECT_FALSE(std::filesystem::exists(PathOf("kept.txt")));
}

}  // namespace
