// The baud-rate search on a serial port: against the simulated reader in
// process on the virtual clock (the reader hears only its own baud rate),
// and end to end over a pty on the real clock.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "datamodel/base/nldm_errors.h"
#include "reader/protocol/nldm_host_protocol.h"
#include "reader/protocol/nldm_status.h"
#include "sim/server.h"
#include "tests/reader/connection/module_support.h"

namespace {

using moduletest::kHost;
using moduletest::kSerialPort;
using moduletest::kTcpPort;

// The virtual clock advances by this timeout for every probe that gets no answer, so the elapsed
// time equals the unanswered probes times 300.
constexpr int kProbeMs = 300;
constexpr int kProbesPerSearch = 54;         // 3 frames x 9 baud rates x 2 protocol frames, or 2 passes
constexpr std::uint32_t kNoSuchBaud = 1200;  // the search never sets it

// One callback's arguments, kept so the tests can check the order of ports, rates and frames.
struct Probe {
    int port;
    int busAddress;
    std::string baud;
    std::string frame;
    int frameSupport;
};

// When stop is set, the callback raises it once the stopAfter-th probe has been recorded; with
// stop left null, nothing is ever stopped.
struct Probes {
    std::vector<Probe> seen;
    bool* stop = nullptr;
    std::size_t stopAfter = 0;
};

// The callback is called once per probe with the Probes given as user data.
void RecordProbe(void* user, int portNumber, unsigned char busAddress, const char* baud, const char* frame,
                 int frameSupport) {
    auto* probes = static_cast<Probes*>(user);
    probes->seen.push_back({portNumber, busAddress, baud, frame, frameSupport});
    // Another thread stops the search, as a cancel button would.
    if (probes->stop && probes->seen.size() == probes->stopAfter) {
        // The thread is joined, so the flag is set before the callback returns and the search sees
        // it before another probe; the stop test relies on that to count exactly three probes.
        std::thread([stop = probes->stop] { std::atomic_ref<bool>(*stop).store(true); }).join();
    }
}

class BaudSearch : public moduletest::ModuleOnSim {
protected:
    Probes probes;

    // The simulated reader hears only readerBaud, and the module is connected to the serial port
    // before any search.
    void ConnectSerial(std::uint32_t readerBaud, nlsim::ReaderConfig config = nlsim::DefaultConfig(94)) {
        config.baud = readerBaud;
        StartSim(std::move(config));
        AttachSerial();
        ASSERT_EQ(module->ConnectCOMM(kSerialPort), 0);
    }
    // The probe timeout and frame mode go straight to FindBaudRate, together with the recording
    // callback and this fixture's probes.
    int Search(int frameMode, int timeoutMs = kProbeMs, bool* stop = nullptr) {
        return module->FindBaudRate(stop, timeoutMs, frameMode, &RecordProbe, &probes);
    }
};

TEST_F(BaudSearch, FindsTheReadersRateProbingBothFramesAtEachSetting) {
    ConnectSerial(9600);
    const std::uint64_t start = Now();
    EXPECT_EQ(Search(3), 0);
    // 7 rates above 9600, two probes each, then the first probe at 9600.
    ASSERT_EQ(probes.seen.size(), 15u);
    // The 14 unanswered probes each cost a full timeout, and the answered 15th adds nothing to the
    // virtual clock.
    EXPECT_EQ(Now() - start, 14u * kProbeMs);
    EXPECT_EQ(probes.seen.back().baud, "9600");
    EXPECT_EQ(probes.seen.back().frame, "8E1");
    EXPECT_EQ(probes.seen.front().port, kSerialPort);
    EXPECT_EQ(probes.seen.front().busAddress, 255);
    // The second probe of a setting is in the other frame, so the order
    // alternates from setting to setting.
    const int frames[] = {1, 2, 2, 1, 1, 2};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(probes.seen[i].frameSupport, frames[i]) << i;

    EXPECT_EQ(PortText("Baud"), "9600");
    EXPECT_EQ(PortText("Frame"), "8E1");
    EXPECT_EQ(PortText("Timeout"), "3000");
    EXPECT_EQ(module->GetProtocolFrameSupport(), probes.seen.back().frameSupport);
    // A command sent with the found settings gets an answer, which shows the port was left on the
    // reader's rate and frame.
    EXPECT_EQ(module->SendProtocol(0x65), 0x00);
}

TEST_F(BaudSearch, NoReaderCostsEveryProbeAndLeavesThePortAsItWas) {
    // The port gets distinct values before the search, so the checks at the end show they were
    // restored and not merely left at defaults.
    ConnectSerial(kNoSuchBaud);
    ASSERT_EQ(module->SetPortPara("Baud", "19200"), 0);
    ASSERT_EQ(module->SetPortPara("Frame", "8N1"), 0);
    ASSERT_EQ(module->SetPortPara("Timeout", 2500), 0);

    const std::uint64_t start = Now();
    EXPECT_EQ(Search(3), NLDM_ERR_NO_READER_FOUND);
    ASSERT_EQ(probes.seen.size(), static_cast<std::size_t>(kProbesPerSearch));
    EXPECT_EQ(Now() - start, std::uint64_t{kProbesPerSearch} * kProbeMs);
    // In the first pass the 9 rates take 2 probes each in 8E1, which fills indices 0 to 17. Index
    // 18 starts 8N1, and 8O1 ends the search at index 53.
    EXPECT_EQ(probes.seen[0].baud, "921600");
    EXPECT_EQ(probes.seen[17].baud, "4800");
    EXPECT_EQ(probes.seen[17].frame, "8E1");
    EXPECT_EQ(probes.seen[18].frame, "8N1");
    EXPECT_EQ(probes.seen[53].frame, "8O1");

    EXPECT_EQ(PortText("Baud"), "19200");
    EXPECT_EQ(PortText("Frame"), "8N1");
    EXPECT_EQ(PortText("Timeout"), "2500");
}

// Each frame mode fixes the protocol frame of both passes of 27 probes; the second pass restarts
// at 921600 in 8E1.
TEST_F(BaudSearch, TwoPassesInTheProtocolFramesOfTheFrameMode) {
    const struct {
        int frameMode;
        int firstPass;
        int secondPass;
    } cases[] = {{0, NLDM_FRAME_STANDARD, NLDM_FRAME_ADVANCED},
                 {1, NLDM_FRAME_STANDARD, NLDM_FRAME_STANDARD},
                 {2, NLDM_FRAME_ADVANCED, NLDM_FRAME_ADVANCED}};
    ConnectSerial(kNoSuchBaud);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frameMode);
        probes.seen.clear();
        // Frame support is reset before each case, so what one case leaves behind does not steer
        // the next.
        module->SetProtocolFrameSupport(NLDM_FRAME_STANDARD);
        EXPECT_EQ(Search(c.frameMode, 100), NLDM_ERR_NO_READER_FOUND);
        ASSERT_EQ(probes.seen.size(), static_cast<std::size_t>(kProbesPerSearch));
        EXPECT_EQ(probes.seen[0].frameSupport, c.firstPass);
        EXPECT_EQ(probes.seen[26].frameSupport, c.firstPass);
        EXPECT_EQ(probes.seen[27].frameSupport, c.secondPass);
        EXPECT_EQ(probes.seen[27].baud, "921600");
        EXPECT_EQ(probes.seen[27].frame, "8E1");
    }
}

TEST_F(BaudSearch, LockedReaderAnswersLoginRequired) {
    nlsim::ReaderConfig config = nlsim::DefaultConfig(94);
    config.key = std::vector<std::uint8_t>(16, 0x42);
    config.authCovers52 = true;
    // The reader answers at 460800, the second rate, so the search ends on the third probe, the
    // first one at that rate.
    ConnectSerial(460800, config);

    EXPECT_EQ(Search(3), NLDM_STATUS_AUTH_REQUIRED);
    EXPECT_EQ(module->GetLastStatus(), NLDM_STATUS_AUTH_REQUIRED);
    EXPECT_EQ(probes.seen.size(), 3u);
    // The port stays where the reader answered, for the login.
    EXPECT_EQ(PortText("Baud"), "460800");
    EXPECT_EQ(PortText("Timeout"), "3000");
}

TEST_F(BaudSearch, StopFlagSetByAnotherThreadEndsTheSearch) {
    ConnectSerial(kNoSuchBaud);
    bool stop = false;
    probes.stop = &stop;
    probes.stopAfter = 3;
    EXPECT_EQ(Search(3, kProbeMs, &stop), NLDM_ERR_NO_READER_FOUND);
    EXPECT_EQ(probes.seen.size(), 3u);
    // 38400 is not a rate the first three probes used, so a stopped search does not leave the port
    // at its last probe.
    EXPECT_EQ(PortText("Baud"), "38400");
    EXPECT_EQ(PortText("Timeout"), "3000");
}

TEST_F(BaudSearch, RefusedWithoutASerialPortOrWithBadArguments) {
    // The module is not connected yet, so there is no port handle.
    EXPECT_EQ(Search(3), NLDM_ERR_NO_PORT_HANDLE);

    StartSim(nlsim::DefaultConfig(94));
    AttachTcp();
    AttachUsb();
    ASSERT_EQ(module->ConnectTCP(kHost, kTcpPort), 0);
    EXPECT_EQ(Search(3), NLDM_ERR_UNSUPPORTED_PORT_DRIVER);
    ASSERT_EQ(module->DisConnect(), 0);
    ASSERT_EQ(module->ConnectUSB(0), 0);
    EXPECT_EQ(Search(3), NLDM_ERR_UNSUPPORTED_PORT_DRIVER);
    ASSERT_EQ(module->DisConnect(), 0);

    AttachSerial();
    ASSERT_EQ(module->ConnectCOMM(kSerialPort), 0);
    // A probe timeout of 100000 or -1 is refused, and so is frame mode 4, while 10 and 300 ms and
    // modes 0 to 3 are accepted elsewhere; none of them reaches a probe.
    EXPECT_EQ(Search(3, 100000), NLDM_ERR_PARAMETER);
    EXPECT_EQ(Search(3, -1), NLDM_ERR_PARAMETER);
    EXPECT_EQ(Search(4), NLDM_ERR_PARAMETER);
    EXPECT_TRUE(probes.seen.empty());
    EXPECT_EQ(module->GetLastError(), 0);  // refusals are not recorded
    EXPECT_EQ(PortText("Timeout"), "3000");
}

// The real serial library on a pty, the simulator program's transport, on
// the real clock.
class BaudSearchOnPty : public ::testing::Test {
protected:
    // The serial library finds port 222 through the NLCOM_PORT_222 variable, which Serve points at
    // the pty.
    static constexpr int kPort = 222;
    static constexpr std::uint8_t kReaderBusAddress = 7;
    std::unique_ptr<nlsim::SimReader> sim;
    std::unique_ptr<nlsim::SimServer> server;
    std::unique_ptr<moduletest::ScopedEnv> portPath;
    NLDM_ARLReaderModule module;
    Probes probes;

    // The order matters: the pty must exist and be served, and the variable must name it, before
    // ConnectCOMM opens port 222.
    void Serve(std::uint32_t baud) {
        nlsim::ReaderConfig config = nlsim::DefaultConfig(94);
        config.baud = baud;
        config.busAddress = kReaderBusAddress;
        sim = std::make_unique<nlsim::SimReader>(config);
        server = std::make_unique<nlsim::SimServer>(*sim);
        std::string error;
        ASSERT_TRUE(server->OpenPty(&error)) << error;
        server->Start();
        portPath = std::make_unique<moduletest::ScopedEnv>("NLCOM_PORT_222", server->PtyPath());
        ASSERT_EQ(module.ConnectCOMM(kPort), 0);
    }
    std::string PortText(const char* name) {
        // The buffer is zeroed, so a failed query returns an empty string.
        char value[32] = {};
        module.GetPortPara(name, value);
        return value;
    }
    // The module disconnects before the server stops, so the pty is closed from the module's side
    // first.
    void TearDown() override {
        if (module.IsConnected()) module.DisConnect();
        if (server) server->Stop();
    }
};

TEST_F(BaudSearchOnPty, FindsAReaderThatHearsOnly921600) {
    Serve(921600);
    // The first probe is at 921600 and gets an answer, so the search ends after a single probe.
    EXPECT_EQ(module.FindBaudRate(nullptr, kProbeMs, 3, &RecordProbe, &probes), 0);
    EXPECT_EQ(probes.seen.size(), 1u);
    EXPECT_EQ(PortText("Baud"), "921600");
    EXPECT_EQ(PortText("Timeout"), "3000");
    // The probe went to every address; the reader answered from its own.
    char address[1024] = {};
    ASSERT_EQ(nldm::HostProtocol().NLARL_GetReaderPara(module.GetReaderHnd(), "RecBusAdr", address), 0);
    EXPECT_STREQ(address, "7");

    // Further commands go to the reader's own bus address 7.
    module.SetBusAddress(kReaderBusAddress);
    const NLDM_ReaderInfoRecord* record = module.ReadReaderInfo(NLDM_FRAME_STANDARD);
    ASSERT_NE(record, nullptr) << module.GetLastError();
    EXPECT_EQ(record->GetReaderType(), 94u);
}

TEST_F(BaudSearchOnPty, NoReaderLeavesThePortAsItWas) {
    Serve(kNoSuchBaud);
    // Frame is not set, so 8E1 at the end is the value the port had before the search.
    ASSERT_EQ(module.SetPortPara("Baud", "57600"), 0);
    // A short probe keeps the 54 real waits brief.
    EXPECT_EQ(module.FindBaudRate(nullptr, 10, 3, &RecordProbe, &probes), NLDM_ERR_NO_READER_FOUND);
    EXPECT_EQ(probes.seen.size(), static_cast<std::size_t>(kProbesPerSearch));
    EXPECT_EQ(PortText("Baud"), "57600");
    EXPECT_EQ(PortText("Frame"), "8E1");
    EXPECT_EQ(PortText("Timeout"), "3000");
}

}  // namespace
