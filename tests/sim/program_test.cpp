// vexa_reader_sim as a program: it tells where it listens, answers a
// hand-built frame on each transport and leaves nothing behind on SIGTERM.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <sstream>

#include "tests/sim/fd_support.h"
#include "tests/sim/sim_support.h"

// Passed to posix_spawn so the child inherits the test process's environment.
extern char** environ;

using namespace simtest;

namespace {

// One started simulator process. It holds the pid, the read ends of the child's stdout and stderr
// pipes, and the announced addresses keyed by transport name. A value of -1 marks a field that was
// never set.
struct Running {
    pid_t pid = -1;
    int out = -1;
    int err = -1;
    std::map<std::string, std::string> where;  // "tcp" -> "127.0.0.1:PORT", ...
};

// Starts the program and reads its lines up to "ready" (or its end).
Running Start(const std::vector<std::string>& args) {
    Running r;
    int outPipe[2], errPipe[2];
    // If either pipe fails, r keeps pid -1, and the callers' ASSERT_GT(r.pid, 0) stops the test.
    if (pipe(outPipe) != 0 || pipe(errPipe) != 0) return r;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    // The child's stdout and stderr become the pipes' write ends. The read ends are closed in the
    // child, so only the parent reads them.
    posix_spawn_file_actions_adddup2(&fa, outPipe[1], 1);
    posix_spawn_file_actions_adddup2(&fa, errPipe[1], 2);
    posix_spawn_file_actions_addclose(&fa, outPipe[0]);
    posix_spawn_file_actions_addclose(&fa, errPipe[0]);
    const std::string prog = std::string(NLDM_BIN_DIR) + "/vexa_reader_sim";
    std::vector<char*> argv = {const_cast<char*>(prog.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    if (posix_spawn(&r.pid, prog.c_str(), &fa, nullptr, argv.data(), environ) != 0) r.pid = -1;
    posix_spawn_file_actions_destroy(&fa);
    // The parent closes its write ends, so a read returns 0 once the child exits. That ends the
    // loop below early instead of leaving it to run to the deadline.
    close(outPipe[1]);
    close(errPipe[1]);
    r.out = outPipe[0];
    r.err = errPipe[0];
    std::string text;
    // Real time, not virtual: the loop polls in 100 ms steps for up to 5 s until "ready\n" has
    // arrived.
    const std::uint64_t deadline = NowMs() + 5000;
    while (text.find("ready\n") == std::string::npos && NowMs() < deadline) {
        pollfd p{r.out, POLLIN, 0};
        if (poll(&p, 1, 100) <= 0) continue;
        char buf[512];
        ssize_t n = read(r.out, buf, sizeof buf);
        if (n <= 0) break;
        text.append(buf, std::size_t(n));
    }
    std::istringstream lines(text);
    std::string kind, value;
    while (lines >> kind) {
        if (kind == "ready") break;
        lines >> value;
        r.where[kind] = value;
    }
    return r;
}

// Sends SIGTERM and returns the exit status (-1 when it did not end).
int Stop(Running& r, std::string* errText = nullptr) {
    // Waits up to 300 × 10 ms, about 3 s of real time, for the exit. On exit it drains stderr to
    // EOF and closes both pipes. A child ended by a signal yields -1, as does one that did not
    // end.
    kill(r.pid, SIGTERM);
    int status = 0;
    for (int i = 0; i < 300; ++i) {
        if (waitpid(r.pid, &status, WNOHANG) == r.pid) {
            if (errText) {
                char buf[4096];
                ssize_t n;
                while ((n = read(r.err, buf, sizeof buf)) > 0) errText->append(buf, std::size_t(n));
            }
            close(r.out);
            close(r.err);
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        SleepRealMs(10);
    }
    // A child that did not end in time is killed and reaped, and -1 is returned.
    kill(r.pid, SIGKILL);
    waitpid(r.pid, &status, 0);
    return -1;
}

TEST(SimProgram, ServesTcpPtyAndUsbAndExitsCleanly) {
    const std::string dir = TempDir();
    // With --trace the program writes a line per request to stderr. Stop collects these, and the
    // checks at the end search them.
    Running r = Start({"--tcp", "--pty", "--usb", "--bus-dir", dir, "--type=140", "--device-id=1234ABCD", "--trace"});
    ASSERT_GT(r.pid, 0);
    ASSERT_EQ(r.where.count("tcp"), 1u);
    ASSERT_EQ(r.where.count("pty"), 1u);
    // The USB address is a path in the bus folder, named after the device id.
    ASSERT_EQ(r.where["usb"], dir + "/1234ABCD");

    const std::string tcp = r.where["tcp"];
    ASSERT_EQ(tcp.rfind("127.0.0.1:", 0), 0u);
    int fd = ConnectTcp(std::uint16_t(std::stoi(tcp.substr(10))));
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(WriteAll(fd, Adv(0, 0x65)));
    Bytes reply = ReadFrame(fd, 2000);
    EXPECT_EQ(Status(reply), 0x00);
    // The test requires byte 4 of the 0x65 reply's data to equal the type given with --type=140.
    EXPECT_EQ(Data(reply)[4], 140);
    close(fd);

    fd = OpenPtySlave(r.where["pty"]);
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(WriteAll(fd, Adv(0xFF, 0x52)));
    EXPECT_EQ(Status(ReadFrame(fd, 2000)), 0x00);
    close(fd);

    fd = ConnectUnix(r.where["usb"]);
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(WriteAll(fd, Adv(0, 0x66, {0x80})));
    const Bytes deviceInfo = Data(ReadFrame(fd, 2000));
    // The first four data bytes of the 0x66 {0x80} reply must be the device id 1234ABCD, most
    // significant byte first.
    EXPECT_EQ(Bytes(deviceInfo.begin(), deviceInfo.begin() + 4), (Bytes{0x12, 0x34, 0xAB, 0xCD}));
    close(fd);

    std::string trace;
    EXPECT_EQ(Stop(r, &trace), 0);
    // After SIGTERM the device's bus entry must no longer exist.
    EXPECT_FALSE(PathExists(dir + "/1234ABCD")) << "no stray bus entry";
    EXPECT_NE(trace.find("cmd=65"), std::string::npos) << trace;
    EXPECT_NE(trace.find("usb adv adr=00 cmd=66"), std::string::npos) << trace;
    RemoveTree(dir);
}

TEST(SimProgram, ReadsADescriptionFileAndNeverPrintsTheKey) {
    const std::string dir = TempDir();
    const std::string file = dir + "/reader.txt";
    const std::string key = "00112233445566778899AABBCCDDEEFF";
    FILE* f = fopen(file.c_str(), "w");
    // The description sets type 94, an aes128 key and a 100 ms reboot time. The --tcp=0 option
    // lets the program choose the port it then announces.
    fprintf(f, "# a locked W930\ntype = 94\nkey = aes128:%s\nreboot_ms = 100\n", key.c_str());
    fclose(f);
    Running r = Start({"--describe", file, "--tcp=0"});
    ASSERT_GT(r.pid, 0);
    int fd = ConnectTcp(std::uint16_t(std::stoi(r.where["tcp"].substr(10))));
    ASSERT_TRUE(WriteAll(fd, Adv(0, 0x66, {0xFF})));
    // The reader described with a key must answer this request with status 0x19, since no login
    // came first.
    EXPECT_EQ(Status(ReadFrame(fd, 2000)), 0x19);
    close(fd);
    std::string err;
    EXPECT_EQ(Stop(r, &err), 0);

    // A bad setting is named; the key's value never appears.
    Running bad = Start({"--describe", file, "--key=aes256:" + key});
    int status = 0;
    // A blocking waitpid is enough because the child ends by itself. stderr is then read once, at
    // most 1023 bytes.
    waitpid(bad.pid, &status, 0);
    char buf[1024] = {};
    ssize_t n = read(bad.err, buf, sizeof buf - 1);
    const std::string text(buf, n > 0 ? std::size_t(n) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_NE(text.find("'key'"), std::string::npos) << text;
    // The error text must name the setting 'key' but must not contain the key's hex text.
    EXPECT_EQ(text.find(key), std::string::npos) << text;
    close(bad.out);
    close(bad.err);
    RemoveTree(dir);
}

}  // namespace
