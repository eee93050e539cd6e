// The peripheral controller procedures against the simulated reader and the
// devices on its bus, on the virtual clock: the direct frames to the
// reader's flash loader around the walk of its peripheral list, the inner
// frames each device gets through the piggyback command, and what ends a
// device, the walk or the call.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "fwupdate/file/nldm_fwupd_controllers.h"
#include "fwupdate/file/nldm_fwupd_errors.h"
#include "fwupdate/procedures/nldm_flash_peripherals.h"
#include "reader/protocol/nldm_host_protocol.h"
#include "tests/fwupdate/support/flash_support.h"

namespace {

using flashtest::Bytes;
using flashtest::FlashBench;
using flashtest::Port;
using flashtest::Rule;

constexpr std::uint8_t kGpc = 1, kLed = 3, kUpc = 4;

nlsim::PeripheralConfig Device(std::uint8_t type, std::uint8_t address) {
    nlsim::PeripheralConfig p;
    p.type = type;
    p.address = address;
    p.flash.newVersion = {2, 0, 0};
    // Back one and a half seconds after its reset: the second poll finds it.
    p.rebootMs = 1500;
    return p;
}

nlsim::ReaderConfig ReaderWith(std::uint32_t type, std::vector<nlsim::PeripheralConfig> devices) {
    nlsim::ReaderConfig config = nlsim::DefaultConfig(type);
    config.peripherals = std::move(devices);
    nlsim::RefreshPeripheralList(config);
    return config;
}

// A W620-2 with GPCs at bus addresses 3 and 5 and an LED controller at 7
// between them.
nlsim::ReaderConfig W620() { return ReaderWith(43, {Device(kGpc, 3), Device(kLed, 7), Device(kGpc, 5)}); }

// The piggyback requests the reader received: "<address> <inner command>"
// with "/<sub>" for a flash-loader frame.
std::vector<std::string> InnerFrames(FlashBench& bench) {
    std::vector<std::string> out;
    for (const auto& e : bench.Trace()) {
        if (e.command != 0x9F) continue;
        char text[32];
        if (e.sub >= 0) {
            std::snprintf(text, sizeof text, "%d %02X/%02X", e.innerAddress, e.innerCommand, e.sub);
        } else {
            std::snprintf(text, sizeof text, "%d %02X", e.innerAddress, e.innerCommand);
        }
        out.push_back(text);
    }
    return out;
}

// The inner frames of one device's update with n packages and r reboot
// polls.
std::vector<std::string> DeviceFrames(int address, int packages, int polls = 1) {
    const std::string a = std::to_string(address) + " ";
    std::vector<std::string> out = {a + "55", a + "0F/01", a + "0F/02"};
    for (int i = 0; i < packages; ++i) out.push_back(a + "0F/03");
    out.push_back(a + "0F/04");
    for (int i = 0; i < polls; ++i) out.push_back(a + "77");
    return out;
}

std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(Peripherals, GpcsUpdatedInListOrderBetweenTheDirectFrames) {
    FlashBench bench(W620(), Port::Tcp);
    auto& host = bench.Host();
    const Bytes image = flashtest::Pattern(600);
    host.AddItem(NLDM_CTRL_GPC, image, "2.0.0");
    const std::string frameSupport = bench.ReaderPara("FrameSupport");
    const int timeout = bench.PortTimeout();

    nlfl::UpdateGPC_ARL_W620_2(host);

    EXPECT_EQ(host.lastError, 0) << host.log;
    EXPECT_FALSE(host.errorFlag);
    for (std::uint8_t address : {3, 5}) {
        const auto images = bench.Sim().PeripheralImages(address);
        ASSERT_EQ(images.size(), 1u) << int(address);
        EXPECT_EQ(images[0].image, image);
    }
    EXPECT_TRUE(bench.Sim().PeripheralImages(7).empty());
    // Three packages each (256, 256, 88), the device's reboot after its
    // reset awaited by polls a second apart.
    const int polls = 2;
    EXPECT_EQ(InnerFrames(bench), Join(DeviceFrames(3, 3, polls), DeviceFrames(5, 3, polls)));
    for (const auto& e : bench.Trace()) {
        if (e.command == 0x9F) {
            EXPECT_EQ(e.piggybackTarget, 0x0D);
        }
    }
    EXPECT_EQ(bench.FlashFrames(),
              (std::vector<std::string>{"02 00 0C 00 0F 0D 01 00 00 00", "02 00 0C 00 0F 0D 04 00 00 00"}));
    EXPECT_EQ(bench.ReaderPara("FrameSupport"), frameSupport);
    EXPECT_EQ(bench.PortTimeout(), timeout);
    EXPECT_EQ(host.shown,
              "0. Step: Activate File Upload of GPC...OK\n"
              "Firmware Update of GPC at busaddress 3 to V2.0.0\n"
              "1. Step: Start the Flash Loader in the GPC...OK\n"
              "2. Step: Activate File Upload...OK\n"
              "3. Step: Delete Flash...OK\n"
              "4. Step: Upload and flash Data...OK\n"
              "5. Step: Reset Bootloader of GPC...OK\n"
              "Waiting for reboot of GPC...reconnected successful\n"
              "Firmware Update of GPC at busaddress 5 to V2.0.0\n"
              "1. Step: Start the Flash Loader in the GPC...OK\n"
              "2. Step: Activate File Upload...OK\n"
              "3. Step: Delete Flash...OK\n"
              "4. Step: Upload and flash Data...OK\n"
              "5. Step: Reset Bootloader of GPC...OK\n"
              "Waiting for reboot of GPC...reconnected successful\n"
              "6. Step: Reset Bootloader of Reader...OK\n"
              "Ready\n");
}

TEST(Peripherals, MembersPickTheirDevicesTargetAndProtocol) {
    struct Case {
        const char* name;
        void (*run)(FwUpdFlashHost&);
        int code;
        nlsim::ReaderConfig config;
        int address;  // the one device updated
        int target;
        bool directReset;
    } cases[] = {
        {"LED", &nlfl::UpdateLEDC_ARL_W620_2, NLDM_CTRL_LEDC, W620(), 7, 0x0E, true},
        {"GPC W620-1", &nlfl::UpdateGPC_ARL_W620_1, NLDM_CTRL_GPC, ReaderWith(44, {Device(kGpc, 4)}), 4, 0x0D, true},
        // The simulated reader carries nothing with another protocol number
        // than the device's (1 for the UPC).
        {"UPC", &nlfl::UpdateUPC_ARL_ANT_W6_19_K1, NLDM_CTRL_UPC, ReaderWith(130, {Device(kGpc, 2), Device(kUpc, 9)}),
         9, 0x0F, false},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlashBench bench(c.config, Port::Serial);
        auto& host = bench.Host();
        host.AddItem(c.code, flashtest::Pattern(100), "2.0.0");

        c.run(host);

        EXPECT_EQ(host.lastError, 0) << host.log;
        EXPECT_EQ(bench.Sim().PeripheralImages(std::uint8_t(c.address)).size(), 1u);
        EXPECT_EQ(InnerFrames(bench), DeviceFrames(c.address, 1, 2));
        const auto frames = bench.FlashFrames();
        ASSERT_FALSE(frames.empty());
        char activate[64];
        std::snprintf(activate, sizeof activate, "02 00 0C 00 0F %02X 01 00 00 00", c.target);
        EXPECT_EQ(frames.front(), activate);
        EXPECT_EQ(frames.size(), c.directReset ? 2u : 1u);
        EXPECT_TRUE(host.shown.ends_with("OK\nReady\n")) << host.shown;
    }
}

TEST(Peripherals, EmptyListSendsOnlyTheDirectFrames) {
    FlashBench bench(ReaderWith(43, {Device(kLed, 7)}), Port::Tcp);
    auto& host = bench.Host();
    host.AddItem(NLDM_CTRL_GPC, flashtest::Pattern(100), "2.0.0");

    nlfl::UpdateGPC_ARL_W620_2(host);

    EXPECT_EQ(host.lastError, 0);
    EXPECT_TRUE(InnerFrames(bench).empty());
    EXPECT_EQ(bench.FlashFrames().size(), 2u);
    EXPECT_EQ(host.shown,
              "0. Step: Activate File Upload of GPC...OK\n"
              "6. Step: Reset Bootloader of Reader...OK\n"
              "Ready\n");
}

TEST(Peripherals, FirstDeviceNeverBackTheSecondStillUpdated) {
    nlsim::ReaderConfig config = W620();
    config.peripherals[0].neverBack = true;
    FlashBench bench(config, Port::Tcp);
    auto& host = bench.Host();
    host.AddItem(NLDM_CTRL_GPC, flashtest::Pattern(100), "2.0.0");

    nlfl::UpdateGPC_ARL_W620_2(host);

    EXPECT_EQ(host.lastError, NLDM_FWUPD_ERR_RECONNECT);
    EXPECT_TRUE(host.errorFlag);
    EXPECT_EQ(bench.Sim().PeripheralImages(5).size(), 1u);
    EXPECT_NE(host.shown.find("Waiting for reboot of GPC...failed after 20s elapsed.\n"
                              "Firmware Update of GPC at busaddress 5 to V2.0.0\n"),
              std::string::npos)
        << host.shown;
    EXPECT_TRUE(
        host.shown.ends_with("Waiting for reboot of GPC...reconnected successful\n"
                             "6. Step: Reset Bootloader of Reader...failed\n"))
        << host.shown;
    EXPECT_EQ(bench.FlashFrames().size(), 2u);
}

// The reader's answer to a piggyback frame: the device's flash-loader start
// is carried as it is, but the reader's own result is 0x10.
class ReaderAnswersTheStartWith0x10 : public nldm::HostProtocolLibrary {
public:
    int NLARL_0x9F_Piggyback_Command(int h, unsigned char busAddress, int reserved, unsigned char target,
                                     unsigned char protocol, const unsigned char* frame, int length,
                                     unsigned char* reply, int* replyLength) override {
        const int result = HostProtocolLibrary::NLARL_0x9F_Piggyback_Command(h, busAddress, reserved, target, protocol,
                                                                             frame, length, reply, replyLength);
        // The command byte of the inner advanced frame.
        const bool start = length > 4 && frame[0] == 0x02 && frame[4] == 0x55;
        return start && result == 0 ? 0x10 : result;
    }
};

TEST(Peripherals, StepResultsOfTheFirstDevice) {
    // A step of the first GPC that fails ends the walk: the second is never
    // touched, the reader's flash loader is reset all the same and
    // "FrameSupport" is back. A start answered with 0x10 (by the reader or
    // by the device) is a start like one answered with 0.
    struct Case {
        const char* name;
        std::function<void(nlsim::PeripheralConfig&)> device;
        const char* rule;
        int lastError;  // 0: both GPCs are updated
        const char* line;
        bool readerAnswers0x10 = false;
    } cases[] = {
        {"packet length 257", [](nlsim::PeripheralConfig& p) { p.flash.packetLength = 257; }, "",
         NLDM_FWUPD_ERR_ACTIVATE_UPLOAD, "2. Step: Activate File Upload...OK\nPacket length (257) is oversized\n"},
        {"packet length 0", [](nlsim::PeripheralConfig& p) { p.flash.packetLength = 0; }, "",
         NLDM_FWUPD_ERR_ACTIVATE_UPLOAD, "Packet length (0) is oversized\n"},
        // The device's own status refuses a step as the reader's would.
        {"device refuses the delete", [](nlsim::PeripheralConfig& p) { p.refuse[0x02] = 0x12; }, "",
         NLDM_FWUPD_ERR_DELETE_FLASH, "3. Step: Delete Flash...failed (status byte = 0x12)\n"},
        {"device refuses the reset", [](nlsim::PeripheralConfig& p) { p.refuse[0x04] = 0x12; }, "",
         NLDM_FWUPD_ERR_RESET, "5. Step: Reset Bootloader of GPC...failed (status byte = 0x12)\n"},
        {"reader refuses the start", nullptr, "status:84@cmd=9F,nth=1", NLDM_FWUPD_ERR_ACTIVATE_UPLOAD,
         "1. Step: Start the Flash Loader in the GPC...failed\n"},
        {"device refuses the start", [](nlsim::PeripheralConfig& p) { p.startStatus = 0x12; }, "",
         NLDM_FWUPD_ERR_ACTIVATE_UPLOAD, "1. Step: Start the Flash Loader in the GPC...failed (status byte = 0x12)\n"},
        {"reader answers the start with 0x10", nullptr, "", 0,
         "1. Step: Start the Flash Loader in the GPC...OK\n2. Step: Activate File Upload...OK\n", true},
        {"device answers the start with 0x10", [](nlsim::PeripheralConfig& p) { p.startStatus = 0x10; }, "", 0,
         "1. Step: Start the Flash Loader in the GPC...OK\n2. Step: Activate File Upload...OK\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nlsim::ReaderConfig config = W620();
        if (c.device) c.device(config.peripherals[0]);
        FlashBench bench(config, Port::Tcp);
        auto& host = bench.Host();
        const Bytes image = flashtest::Pattern(600);
        host.AddItem(NLDM_CTRL_GPC, image, "2.0.0");
        if (*c.rule != '\0') bench.Sim().AddFault(Rule(c.rule));
        const std::string frameSupport = bench.ReaderPara("FrameSupport");
        ReaderAnswersTheStartWith0x10 answers0x10;
        std::optional<nldm::ScopedHostProtocol> scoped;
        if (c.readerAnswers0x10) scoped.emplace(answers0x10);

        nlfl::UpdateGPC_ARL_W620_2(host);

        EXPECT_EQ(host.lastError, c.lastError) << host.log;
        EXPECT_EQ(host.errorFlag, c.lastError != 0);
        EXPECT_NE(host.shown.find(c.line), std::string::npos) << host.shown;
        const auto frames = bench.FlashFrames();
        ASSERT_EQ(frames.size(), 2u);
        EXPECT_EQ(frames[1], "02 00 0C 00 0F 0D 04 00 00 00");
        EXPECT_EQ(bench.ReaderPara("FrameSupport"), frameSupport);
        if (c.lastError == 0) {
            EXPECT_EQ(bench.Sim().PeripheralImages(3).size(), 1u);
            EXPECT_EQ(bench.Sim().PeripheralImages(5).size(), 1u);
            EXPECT_TRUE(host.shown.ends_with("6. Step: Reset Bootloader of Reader...OK\nReady\n")) << host.shown;
            continue;
        }
        EXPECT_TRUE(host.shown.ends_with("6. Step: Reset Bootloader of Reader...failed\n")) << host.shown;
        for (const std::string& frame : InnerFrames(bench)) {
            EXPECT_EQ(frame.rfind("3 ", 0), 0u) << frame;
        }
    }
}

TEST(Peripherals, CancelDuringTheFirstDevice) {
    // The walk ends at the cancel, the reader's flash loader is reset all the
    // same, and the call ends as a cancel: never with "Ready".
    struct Case {
        const char* name;
        void (*run)(FwUpdFlashHost&);
        int code;
        nlsim::ReaderConfig config;
        int first, second;  // bus addresses of the two devices
        const char* reset;  // the direct reset after the walk; null: none
        const char* end;
    } cases[] = {
        {"GPC W620-2", &nlfl::UpdateGPC_ARL_W620_2, NLDM_CTRL_GPC, W620(), 3, 5, "02 00 0C 00 0F 0D 04 00 00 00",
         "6. Step: Reset Bootloader of Reader...failed\n"},
        {"UPC", &nlfl::UpdateUPC_ARL_ANT_W6_19_K1, NLDM_CTRL_UPC, ReaderWith(130, {Device(kUpc, 9), Device(kUpc, 11)}),
         9, 11, nullptr, "\nfailed\n"},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlashBench bench(c.config, Port::Tcp);
        auto& host = bench.Host();
        host.AddItem(c.code, flashtest::Pattern(600), "2.0.0");
        host.onProgress = [&](int package) { host.cancel = package == 2; };
        const std::string frameSupport = bench.ReaderPara("FrameSupport");

        c.run(host);

        EXPECT_EQ(host.lastError, NLDM_FWUPD_ERR_USER_CANCEL);
        EXPECT_FALSE(host.errorFlag);
        // The second package went, the third did not; the second device is
        // never addressed.
        const std::vector<std::string> first = DeviceFrames(c.first, 2);
        EXPECT_EQ(InnerFrames(bench), std::vector<std::string>(first.begin(), first.end() - 2));
        const auto frames = bench.FlashFrames();
        ASSERT_EQ(frames.size(), c.reset != nullptr ? 2u : 1u);
        if (c.reset != nullptr) {
            EXPECT_EQ(frames[1], c.reset);
        }
        EXPECT_EQ(bench.ReaderPara("FrameSupport"), frameSupport);
        EXPECT_TRUE(host.shown.ends_with(c.end)) << host.shown;
        EXPECT_EQ(host.shown.find("Ready"), std::string::npos) << host.shown;
    }
}

TEST(Peripherals, FailedReaderResetAfterTheWalk) {
    FlashBench bench(W620(), Port::Tcp);
    auto& host = bench.Host();
    host.AddItem(NLDM_CTRL_GPC, flashtest::Pattern(100), "2.0.0");
    bench.Sim().AddFault(Rule("status:12@cmd=0F,sub=04"));

    nlfl::UpdateGPC_ARL_W620_2(host);

    EXPECT_EQ(host.lastError, NLDM_FWUPD_ERR_RESET);
    EXPECT_TRUE(host.errorFlag);
    EXPECT_TRUE(host.shown.ends_with("6. Step: Reset Bootloader of Reader...failed (status byte = 0x12)\n"))
        << host.shown;
}

TEST(Peripherals, FailedTransfersAreCountedOverTheDevices) {
    // 600 bytes: three packages a transfer. The first GPC's first two
    // transfers fail at their first package, its third goes through; the
    // second GPC starts at attempt 3 and gives up after two failures.
    FlashBench bench(W620(), Port::Tcp);
    auto& host = bench.Host();
    host.AddItem(NLDM_CTRL_GPC, flashtest::Pattern(600), "2.0.0");
    bench.Sim().AddFault(Rule("status:12@cmd=9F,sub=03,times=2"));
    bench.Sim().AddFault(Rule("status:12@cmd=9F,sub=03,nth=6,times=2"));

    nlfl::UpdateGPC_ARL_W620_2(host);

    EXPECT_EQ(host.lastError, NLDM_FWUPD_ERR_UPLOAD);
    EXPECT_EQ(bench.Sim().PeripheralImages(3).size(), 1u);
    EXPECT_TRUE(bench.Sim().PeripheralImages(5).empty());
    std::string repeats;
    for (std::size_t at = host.shown.find("repeated for "); at != std::string::npos;
         at = host.shown.find("repeated for ", at + 1)) {
        repeats += host.shown.substr(at + 13, 1);
    }
    EXPECT_EQ(repeats, "234");
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].rfind("Update process must be cancelled.\nThe GPC may not work after power-up.\n", 0), 0u);
    EXPECT_TRUE(host.shown.ends_with("6. Step: Reset Bootloader of Reader...failed\n")) << host.shown;
}

TEST(Peripherals, AtMostTenDevicesAreWalked) {
    std::vector<nlsim::PeripheralConfig> devices;
    for (std::uint8_t a = 1; a <= 12; ++a) devices.push_back(Device(kGpc, a));
    FlashBench bench(ReaderWith(43, devices), Port::Tcp);
    auto& host = bench.Host();
    host.AddItem(NLDM_CTRL_GPC, flashtest::Pattern(50), "2.0.0");

    nlfl::UpdateGPC_ARL_W620_2(host);

    EXPECT_EQ(host.lastError, 0) << host.log;
    EXPECT_EQ(bench.Sim().PeripheralImages(10).size(), 1u);
    EXPECT_TRUE(bench.Sim().PeripheralImages(11).empty());
}

}  // namespace
