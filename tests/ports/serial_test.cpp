// The serial-port library over a real pty pair.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "platform/nlcom.h"
#include "platform/nlcom/serial_line.h"
#include "platform/os/clock.h"
#include "tests/ports/ports_support.h"

namespace {

using ports_test::Bytes;
using ports_test::ToBytes;

constexpr int kPort = 7;
constexpr char kPortText[] = "7";

// Codes of the serial library used below.
constexpr int kUnknownHandle = -1001;
constexpr int kNullArgument = -1002;
constexpr int kUnknownParameter = -1003;
constexpr int kBadValue = -1004;
constexpr int kReadOnly = -1005;
constexpr int kBadPortNumber = -1006;
constexpr int kNoDevice = -1007;
constexpr int kAlreadyOpen = -1008;
constexpr int kNotSerial = -1010;
constexpr int kTimeout = NLCOM_ERR_TIMEOUT;
constexpr int kClosed = -1015;
constexpr int kUnknownCommand = -1017;
constexpr int kLogFileRefused = -1018;
constexpr int kInUse = NLCOM_ERR_PORT_IN_USE;

std::string Para(int handle, const char* name) {
    char value[32] = {};
    EXPECT_EQ(NLCOM_GetPortPara(handle, name, value), 0) << name;
    return value;
}

class SerialPty : public ::testing::Test {
protected:
    void SetUp() override {
        handle = NLCOM_OpenPort(kPortText);
        ASSERT_GT(handle, 0);
    }
    void TearDown() override { NLCOM_ClosePort(handle); }

    ports_test::PtyPair pty;
    ports_test::ScopedEnv mapping{"NLCOM_PORT_7", pty.slaveName()};
    int handle = 0;
};

TEST_F(SerialPty, OpensByPortNumberThroughTheMapping) {
    EXPECT_LT(handle, 0x10000000);
    EXPECT_EQ(NLCOM_GetPortHnd(kPortText), handle);
    EXPECT_EQ(NLCOM_GetPortList(0), handle);
    EXPECT_EQ(NLCOM_GetPortList(handle), 0);
    EXPECT_EQ(Para(handle, "PortNr"), kPortText);
    EXPECT_EQ(NLCOM_DetectPort(kPort), 0);
    EXPECT_EQ(NLCOM_OpenPort(kPortText), kAlreadyOpen);
    // Defaults of a freshly opened port.
    EXPECT_EQ(Para(handle, "Baud"), "38400");
    EXPECT_EQ(Para(handle, "Frame"), "8E1");
    EXPECT_EQ(Para(handle, "UseVEXA"), "1");

    EXPECT_EQ(NLCOM_ClosePort(handle), 0);
    EXPECT_LE(NLCOM_GetPortHnd(kPortText), 0);
    EXPECT_EQ(NLCOM_ClosePort(handle), kUnknownHandle);
    // Open again: a new handle, never the closed one.
    const int again = NLCOM_OpenPort(kPortText);
    EXPECT_GT(again, 0);
    EXPECT_NE(again, handle);
    handle = again;
}

TEST_F(SerialPty, EveryBaudAndFrameIsSetReadBackAndReachesTheLine) {
    const std::pair<const char*, speed_t> bauds[] = {
        {"921600", B921600}, {"460800", B460800}, {"230400", B230400}, {"115200", B115200}, {"57600", B57600},
        {"38400", B38400},   {"19200", B19200},   {"9600", B9600},     {"4800", B4800},
    };
    for (const auto& [baud, speed] : bauds) {
        for (const char* frame : {"8N1", "8E1", "8O1"}) {
            EXPECT_EQ(NLCOM_SetPortPara(handle, "Baud", baud), 0);
            EXPECT_EQ(NLCOM_SetPortPara(handle, "Frame", frame), 0);
            EXPECT_EQ(Para(handle, "Baud"), baud);
            EXPECT_EQ(Para(handle, "Frame"), frame);
            termios t{};
            ASSERT_EQ(::tcgetattr(pty.slaveFd(), &t), 0);
            EXPECT_EQ(::cfgetospeed(&t), speed) << baud;
        }
    }
}

TEST_F(SerialPty, EverySpellingOfBaudFrameAndTimeoutIsAccepted) {
    const struct {
        const char* name;
        const char* value;
    } cases[] = {
        {"BAUD", "115200"}, {"baud", "9600"},    {"Baud", "38400"},      {"FRAME", "8N1"},      {"frame", "8O1"},
        {"Frame", "8E1"},   {"TIMEOUT", "1000"}, {"timeout", "10000"},   {"Timeout", "3000"},   {"UseVEXA", "0"},
        {"UseVEXA", "1"},   {"LogLevel", "2"},   {"TxTimeControl", "1"}, {"TxDelayTime", "12"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NLCOM_SetPortPara(handle, c.name, c.value), 0) << c.name;
        EXPECT_EQ(Para(handle, c.name), c.value) << c.name;
    }
}

TEST(SerialLine, FramesGiveRawEightBitLinesWithTheirParity) {
    const struct {
        const char* frame;
        tcflag_t parity;
    } cases[] = {{"8N1", 0}, {"8E1", PARENB}, {"8O1", PARENB | PARODD}};
    for (const auto& c : cases) {
        termios t{};
        t.c_lflag = ICANON | ECHO;
        t.c_iflag = ICRNL;
        t.c_oflag = OPOST;
        ASSERT_TRUE(nlcom::MakeLineTermios(t, 460800, c.frame));
        EXPECT_EQ(t.c_cflag & (CSIZE | PARENB | PARODD | CSTOPB), CS8 | c.parity) << c.frame;
        EXPECT_EQ(t.c_lflag & (ICANON | ECHO), 0u);
        EXPECT_EQ(t.c_iflag & ICRNL, 0u);
        EXPECT_EQ(t.c_oflag & OPOST, 0u);
        EXPECT_EQ(::cfgetispeed(&t), B460800);
    }
    termios t{};
    EXPECT_FALSE(nlcom::MakeLineTermios(t, 1200, "8N1"));
    EXPECT_FALSE(nlcom::MakeLineTermios(t, 9600, "7E2"));
}

TEST_F(SerialPty, ExchangesRawBytes) {
    const Bytes hello = ToBytes("hello");
    EXPECT_EQ(NLCOM_Transmit(handle, hello.data(), 5), 5);
    EXPECT_EQ(pty.Read(5, 2000), hello);

    pty.Write(ToBytes("world"));
    unsigned char buffer[64] = {};
    ASSERT_EQ(NLCOM_Receive(handle, buffer, sizeof buffer), 5);
    EXPECT_EQ(std::memcmp(buffer, "world", 5), 0);

    // Bytes that arrived before a transceive are not its reply.
    pty.Write(ToBytes("stale"));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::thread device([&] {
        if (pty.Read(3, 2000) == ToBytes("abc")) pty.Write(ToBytes("ok!"));
    });
    const int n = NLCOM_Transceive(handle, reinterpret_cast<const unsigned char*>("abc"), 3, buffer, sizeof buffer);
    device.join();
    ASSERT_EQ(n, 3);
    EXPECT_EQ(std::memcmp(buffer, "ok!", 3), 0);
}

TEST_F(SerialPty, ReadsWaitTheirTimeout) {
    ASSERT_EQ(NLCOM_SetPortPara(handle, "Timeout", "200"), 0);
    unsigned char buffer[8];
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(NLCOM_Receive(handle, buffer, sizeof buffer), kTimeout);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
    EXPECT_EQ(NLCOM_Transceive(handle, buffer, 1, buffer, sizeof buffer), kTimeout);

    // On the virtual clock the wait counts as virtual time.
    nlos::ScopedVirtualClock clock;
    const auto before = nlos::MonotonicMs();
    EXPECT_EQ(NLCOM_Receive(handle, buffer, sizeof buffer), kTimeout);
    EXPECT_EQ(nlos::MonotonicMs() - before, 200u);
}

TEST_F(SerialPty, ModemLinesAreAcceptedOnAPty) {
    for (const char* command : {"SetDTR", "SetRTS"}) {
        for (const char* value : {"ON", "OFF"}) EXPECT_EQ(NLCOM_DoPortCmd(handle, command, value), 0);
    }
    EXPECT_EQ(NLCOM_DoPortCmd(handle, "SetCTS", "ON"), kUnknownCommand);
    EXPECT_EQ(NLCOM_DoPortCmd(handle, "SetDTR", "MAYBE"), kBadValue);
}

TEST_F(SerialPty, PeerHangUpIsReportedAsClosed) {
    pty.CloseMaster();
    unsigned char buffer[8];
    EXPECT_EQ(NLCOM_Receive(handle, buffer, sizeof buffer), kClosed);
}

TEST_F(SerialPty, LogFileAppearsInTheCurrentDirectoryUnderItsName) {
    ports_test::TempDir dir;
    ports_test::ScopedCwd cwd(dir.path());
    char version[256];
    ASSERT_EQ(NLCOM_GetDLLVersion(version), 0);
    ASSERT_EQ(NLCOM_SetPortPara(handle, "LogFile", "1"), 0);
    ASSERT_EQ(NLCOM_SetPortPara(handle, "LogLevel", "2"), 0);
    EXPECT_EQ(NLCOM_Transmit(handle, reinterpret_cast<const unsigned char*>("AB"), 2), 2);
    EXPECT_EQ(Para(handle, "LogFile"), "1");
    ASSERT_EQ(NLCOM_SetPortPara(handle, "LogFile", "0"), 0);

    std::ifstream log(dir.path() + "/NLCOM_LogFile_V" + version + "_COM7.txt");
    ASSERT_TRUE(log.good());
    std::stringstream text;
    text << log.rdbuf();
    EXPECT_NE(text.str().find("TX 2 bytes: 41 42"), std::string::npos) << text.str();
}

TEST_F(SerialPty, LogFileMasksKeysAndRefusesAPlantedLink) {
    ports_test::TempDir dir;
    ports_test::ScopedCwd cwd(dir.path());
    char version[256];
    ASSERT_EQ(NLCOM_GetDLLVersion(version), 0);
    const std::string log = dir.path() + "/NLCOM_LogFile_V" + version + "_COM7.txt";
    std::ofstream(dir.path() + "/target.txt") << "precious";
    ASSERT_EQ(symlink((dir.path() + "/target.txt").c_str(), log.c_str()), 0);
    EXPECT_EQ(NLCOM_SetPortPara(handle, "LogFile", "1"), kLogFileRefused);
    EXPECT_EQ(Para(handle, "LogFile"), "0");
    std::ifstream target(dir.path() + "/target.txt");
    std::stringstream kept;
    kept << target.rdbuf();
    EXPECT_EQ(kept.str(), "precious");

    // A frame that writes a key (0xAD) goes to the log with its data masked.
    ASSERT_EQ(unlink(log.c_str()), 0);
    ASSERT_EQ(NLCOM_SetPortPara(handle, "LogFile", "1"), 0);
    ASSERT_EQ(NLCOM_SetPortPara(handle, "LogLevel", "2"), 0);
    const unsigned char frame[] = {0x09, 0xFF, 0xAD, 0x00, 0x11, 0x22, 0x33, 0x44, 0x55};
    EXPECT_EQ(NLCOM_Transmit(handle, frame, sizeof frame), 9);
    ASSERT_EQ(NLCOM_SetPortPara(handle, "LogFile", "0"), 0);
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("TX 9 bytes: 09 FF AD ** ** ** ** ** **\n"), std::string::npos) << text.str();
    EXPECT_EQ(text.str().find("11 22"), std::string::npos);
}

// A clock whose monotonic milliseconds turn over 700 ms before its wall
// clock's seconds do: a stamp that took its seconds from one and its
// milliseconds from the other would be up to a second off, and go back.
// It is the process's clock for its life.
class SkewedClock final : public nlos::Clock {
public:
    static constexpr std::int64_t kStartMs = nlos::VirtualClock::kDefaultStartWall * 1000;
    static constexpr std::uint64_t kMonotonicAhead = 700;

    SkewedClock() { nlos::InstallClock(this); }
    ~SkewedClock() override { nlos::InstallClock(nullptr); }

    void Set(std::int64_t msAfterStart) { wallMs_ = kStartMs + msAfterStart; }
    std::int64_t WallSeconds() override { return wallMs_ / 1000; }
    std::int64_t WallMs() override { return wallMs_; }
    std::uint64_t MonotonicMs() override { return static_cast<std::uint64_t>(wallMs_ - kStartMs) + kMonotonicAhead; }
    void SleepMs(std::uint64_t ms) override { wallMs_ += static_cast<std::int64_t>(ms); }
    bool WaitFor(std::condition_variable& cv, std::unique_lock<std::mutex>& lock, std::uint64_t timeoutMs,
                 const std::function<bool()>& pred) override {
        if (timeoutMs == kInfinite) {
            cv.wait(lock, pred);
            return true;
        }
        return cv.wait_for(lock, std::chrono::milliseconds(timeoutMs), pred);
    }

private:
    std::atomic<std::int64_t> wallMs_{kStartMs};
};

// The serial log's stamp of a wall-clock time: local date and time to the
// millisecond.
std::string SerialLogStamp(std::int64_t wallMs) {
    const std::time_t seconds = static_cast<std::time_t>(wallMs / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[40];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    std::snprintf(text + length, sizeof text - length, ".%03d ", static_cast<int>(wallMs % 1000));
    return text;
}

TEST_F(SerialPty, LogStampsAreTheWallClockToTheMillisecond) {
    ports_test::TempDir dir;
    ports_test::ScopedCwd cwd(dir.path());
    char version[256];
    ASSERT_EQ(NLCOM_GetDLLVersion(version), 0);
    SkewedClock clock;
    // The monotonic milliseconds turn over between the second and the third
    // transfer, in one second of the wall clock; the fourth is in the next.
    const std::int64_t times[] = {100, 250, 350, 1020};
    clock.Set(times[0]);
    ASSERT_EQ(NLCOM_SetPortPara(handle, "LogFile", "1"), 0);
    ASSERT_EQ(NLCOM_SetPortPara(handle, "LogLevel", "2"), 0);
    std::vector<std::string> expected;
    for (std::size_t i = 1; i < std::size(times); ++i) {
        clock.Set(times[i]);
        const unsigned char byte = static_cast<unsigned char>(i);
        EXPECT_EQ(NLCOM_Transmit(handle, &byte, 1), 1);
        expected.push_back(SerialLogStamp(SkewedClock::kStartMs + times[i]) + "TX 1 bytes: 0" + std::to_string(i));
    }
    ASSERT_EQ(NLCOM_SetPortPara(handle, "LogFile", "0"), 0);

    std::ifstream log(dir.path() + "/NLCOM_LogFile_V" + version + "_COM7.txt");
    std::vector<std::string> transfers;
    std::string previous;
    for (std::string line; std::getline(log, line);) {
        if (line.find(" TX ") != std::string::npos) transfers.push_back(line);
        EXPECT_LE(previous.substr(0, 23), line.substr(0, 23)) << "a stamp went back: " << line;
        previous = line;
    }
    EXPECT_EQ(transfers, expected);
}

TEST_F(SerialPty, BadParametersAndValuesAreRefused) {
    const struct {
        const char* name;
        const char* value;
        int code;
    } cases[] = {
        {"Parity", "E", kUnknownParameter}, {"Baud", "12345", kBadValue},
        {"Baud", "abc", kBadValue},         {"Baud", "", kBadValue},
        {"Frame", "7N2", kBadValue},        {"Timeout", "-1", kBadValue},
        {"Timeout", "600001", kBadValue},   {"UseVEXA", "2", kBadValue},
        {"PortNr", "3", kReadOnly},         {"Baud", nullptr, kNullArgument},
        {nullptr, "1", kNullArgument},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NLCOM_SetPortPara(handle, c.name, c.value), c.code) << (c.name ? c.name : "null");
    }
    // A refused value leaves the setting as it was.
    EXPECT_EQ(Para(handle, "Baud"), "38400");
    char value[32];
    EXPECT_EQ(NLCOM_GetPortPara(handle, "Parity", value), kUnknownParameter);
    int code = 0;
    char text[256];
    ASSERT_EQ(NLCOM_GetLastError(handle, &code, text), 0);
    EXPECT_EQ(code, kUnknownParameter);
    EXPECT_STREQ(text, "Error in Module NLCOM: Unknown parameter name");
}

// Another process that opens port 7 when told to: another run of a program
// on the same line. It is forked before this process opens the port, so
// that it starts with no port of its own.
class OtherProcess {
public:
    // uid: the user it becomes first (nullopt: this process's).
    explicit OtherProcess(std::optional<uid_t> uid) {
        if (::pipe(go_) != 0 || ::pipe(result_) != 0) return;
        pid_ = ::fork();
        // Each side keeps only its own ends: a child whose start never
        // comes (a failed check of the test before Open) reads the end of
        // the pipe and ends.
        CloseEnd(pid_ == 0 ? go_[1] : go_[0]);
        CloseEnd(pid_ == 0 ? result_[0] : result_[1]);
        if (pid_ != 0) return;
        char go = 0;
        int results[2] = {1, 1};
        if (::read(go_[0], &go, 1) == 1 && (!uid || (::setgid(*uid) == 0 && ::setuid(*uid) == 0))) {
            results[0] = NLCOM_OpenPort(kPortText);
            results[1] = NLCOM_DetectPort(kPort);
        }
        (void)!::write(result_[1], results, sizeof results);
        ::_exit(0);
    }
    ~OtherProcess() {
        CloseEnd(go_[1]);
        if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
        CloseEnd(go_[0]);
        CloseEnd(result_[0]);
        CloseEnd(result_[1]);
    }
    // Lets it open the port: the results of NLCOM_OpenPort and
    // NLCOM_DetectPort there.
    std::pair<int, int> Open() {
        int results[2] = {1, 1};
        if (pid_ > 0 && ::write(go_[1], "g", 1) == 1) (void)!::read(result_[0], results, sizeof results);
        return {results[0], results[1]};
    }

private:
    static void CloseEnd(int& fd) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }

    int go_[2] = {-1, -1};
    int result_[2] = {-1, -1};
    pid_t pid_ = -1;
};

// What holds the line against a second opener: a run through this library
// (its lock and the line's exclusive mode), or a terminal program that puts
// the line in exclusive mode and takes no lock.
enum class Holder { kRun, kTerminalProgram };

// A port held by one process is refused to another, before the other open
// sets or sends anything on the line, and the port counts as there; the
// holder goes on with its line as it set it, exclusive. otherUser: the user
// the other process becomes (nullopt: this process's).
void ExpectASecondOpenerRefused(Holder holder, std::optional<uid_t> otherUser) {
    SCOPED_TRACE(holder == Holder::kRun ? "held by a run" : "held by a terminal program");
    ports_test::PtyPair pty;
    ports_test::ScopedEnv mapping("NLCOM_PORT_7", pty.slaveName());
    // That user may open the line but for its being held.
    if (otherUser) {
        ASSERT_EQ(::fchown(pty.slaveFd(), *otherUser, static_cast<gid_t>(-1)), 0);
    }
    OtherProcess other(otherUser);
    int handle = 0;
    int terminal = -1;
    if (holder == Holder::kRun) {
        handle = NLCOM_OpenPort(kPortText);
        ASSERT_GT(handle, 0);
        ASSERT_EQ(NLCOM_SetPortPara(handle, "Baud", "9600"), 0);
    } else {
        terminal = ::open(pty.slaveName().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
        ASSERT_GE(terminal, 0);
        termios t{};
        ASSERT_EQ(::tcgetattr(terminal, &t), 0);
        ::cfmakeraw(&t);
        ::cfsetspeed(&t, B9600);
        ASSERT_EQ(::tcsetattr(terminal, TCSANOW, &t), 0);
        ASSERT_EQ(::ioctl(terminal, TIOCEXCL), 0);
    }

    EXPECT_EQ(other.Open(), std::make_pair(kInUse, 0));
    char text[256];
    ASSERT_EQ(NLCOM_GetErrorText(kInUse, text), 0);
    EXPECT_STREQ(text, "Error in Module NLCOM: Port is in use by another program");

    // The refused open left the line as the holder set it, exclusive.
    termios t{};
    ASSERT_EQ(::tcgetattr(pty.slaveFd(), &t), 0);
    EXPECT_EQ(::cfgetospeed(&t), B9600);
    int exclusive = 0;
    ASSERT_EQ(::ioctl(pty.slaveFd(), TIOCGEXCL, &exclusive), 0);
    EXPECT_NE(exclusive, 0);
    if (holder == Holder::kRun) {
        pty.Write(ToBytes("still"));
        unsigned char buffer[8] = {};
        EXPECT_EQ(NLCOM_Receive(handle, buffer, sizeof buffer), 5);
        EXPECT_EQ(NLCOM_ClosePort(handle), 0);
    } else {
        ::close(terminal);
    }
}

// The line's exclusive mode lets root by; the port is refused to root all
// the same, whether a run holds it or another program put it in exclusive
// mode.
TEST(SerialHeldPort, ASecondOpenerAsRootIsRefusedAsInUse) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root";
    for (Holder holder : {Holder::kRun, Holder::kTerminalProgram}) ExpectASecondOpenerRefused(holder, std::nullopt);
}

TEST(SerialHeldPort, ASecondOpenerAsAnotherUserIsRefusedAsInUse) {
    // nobody, where this runs as root.
    constexpr uid_t kNobody = 65534;
    const std::optional<uid_t> other = ::geteuid() == 0 ? std::optional<uid_t>(kNobody) : std::nullopt;
    for (Holder holder : {Holder::kRun, Holder::kTerminalProgram}) ExpectASecondOpenerRefused(holder, other);
}

TEST(Serial, ClosedAndUnknownHandlesAreRefused) {
    unsigned char buffer[4] = {};
    char value[32];
    for (int bad : {0, -5, 12345, 0x10000001}) {
        EXPECT_EQ(NLCOM_ClosePort(bad), kUnknownHandle);
        EXPECT_EQ(NLCOM_GetPortPara(bad, "Baud", value), kUnknownHandle);
        EXPECT_EQ(NLCOM_SetPortPara(bad, "Baud", "9600"), kUnknownHandle);
        EXPECT_EQ(NLCOM_DoPortCmd(bad, "SetDTR", "ON"), kUnknownHandle);
        EXPECT_EQ(NLCOM_Transceive(bad, buffer, 1, buffer, 4), kUnknownHandle);
        EXPECT_EQ(NLCOM_Transmit(bad, buffer, 1), kUnknownHandle);
        EXPECT_EQ(NLCOM_Receive(bad, buffer, 4), kUnknownHandle);
    }
}

TEST(Serial, PortNumbersOutOfRangeOrWithoutDeviceAreRefused) {
    for (const char* number : {"0", "257", "abc", "", "-1", "1 "}) {
        EXPECT_EQ(NLCOM_OpenPort(number), kBadPortNumber) << number;
        EXPECT_EQ(NLCOM_GetPortHnd(number), kBadPortNumber) << number;
    }
    EXPECT_EQ(NLCOM_OpenPort(nullptr), kNullArgument);
    EXPECT_EQ(NLCOM_DetectPort(0), kBadPortNumber);
    EXPECT_EQ(NLCOM_DetectPort(257), kBadPortNumber);
    {
        ports_test::ScopedEnv missing("NLCOM_PORT_9", "/nonexistent/tty");
        EXPECT_EQ(NLCOM_OpenPort("9"), kNoDevice);
        EXPECT_EQ(NLCOM_DetectPort(9), kNoDevice);
    }
    ports_test::ScopedEnv notSerial("NLCOM_PORT_9", "/dev/null");
    EXPECT_EQ(NLCOM_OpenPort("9"), kNotSerial);
}

}  // namespace
