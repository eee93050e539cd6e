// Every procedure family interrupted at every frame of a good run: the
// request lost, the reply lost, noise instead of the reply, the connection
// cut. A run never reports success unless the target holds the whole image,
// ends within its bound of virtual time, gives back the port's settings and
// sends no flash-loader step after a failed one but its retry, a new
// transfer or the reset the procedure sends after a failure. Small images
// keep every sweep short: the waits cost no real time on the virtual clock.
#include <gtest/gtest.h>

#include <ostream>

#include "fwupdate/engine/nldm_fwupd_modes.h"
#include "fwupdate/file/nldm_fwupd_controllers.h"
#include "fwupdate/procedures/nldm_flash_banks.h"
#include "fwupdate/procedures/nldm_flash_barcode.h"
#include "fwupdate/procedures/nldm_flash_bootloader.h"
#include "fwupdate/procedures/nldm_flash_peripherals.h"
#include "fwupdate/procedures/nldm_flash_procedures.h"
#include "fwupdate/procedures/nldm_flash_rfc.h"
#include "fwupdate/procedures/nldm_flash_wlan.h"
#include "fwupdate/procedures/nldm_flash_xmodem_rfc.h"
#include "tests/fwupdate/support/flash_rfc_support.h"
#include "tests/fwupdate/support/interrupted_support.h"

namespace {

using flashtest::Bytes;
using flashtest::FlashBench;
using flashtest::Port;
using sweeptest::Family;

// Every family's longest wait is a reboot deadline of at most 60 s (the XModem
// flash wait 30 s); a fault in a small image adds a few port timeouts and a
// repeated transfer on top. A run that loops on (a hang) passes it at once.
constexpr std::uint64_t kBoundMs = 2 * 60 * 1000;

// --- what the simulated targets hold ---

std::function<bool(FlashBench&)> TargetHolds(std::uint8_t target, Bytes image) {
    return [target, image](FlashBench& bench) { return bench.Sim().ReceivedImageOf(target) == image; };
}

std::function<void(FlashBench&)> Item(int code, Bytes image, const std::string& version = "2.0.0") {
    return [code, image, version](FlashBench& bench) { bench.Host().AddItem(code, image, version); };
}

// --- the families ---

const Bytes kImage = flashtest::Pattern(600);  // three packages of 256 bytes

Family Rfc(void (*run)(FwUpdFlashHost&), std::uint32_t type, Port port) {
    return {rfctest::RfcReader(type),
            port,
            Item(NLDM_CTRL_RFC, kImage),
            run,
            TargetHolds(NLDM_FWUPD_TARGET_RFC, kImage),
            kBoundMs,
            "",
            {}};
}

Family Bootloader(void (*run)(FwUpdFlashHost&), std::uint32_t type, Port port) {
    nlsim::ReaderConfig config = nlsim::DefaultConfig(type);
    config.flash[NLDM_FWUPD_TARGET_BL].packetLength = 256;
    config.flash[NLDM_FWUPD_TARGET_BL].timeoutMs = 300;
    return {config, port, Item(NLDM_CTRL_BL, kImage), run, TargetHolds(NLDM_FWUPD_TARGET_BL, kImage), kBoundMs, "", {}};
}

// A reader of the type with devices of one type at the bus addresses given;
// each of them must hold the image.
Family Peripheral(void (*run)(FwUpdFlashHost&), int code, std::uint32_t readerType, std::uint8_t deviceType,
                  std::vector<std::uint8_t> addresses, Port port) {
    nlsim::ReaderConfig config = nlsim::DefaultConfig(readerType);
    for (std::uint8_t address : addresses) {
        nlsim::PeripheralConfig device;
        device.type = deviceType;
        device.address = address;
        device.flash.newVersion = {2, 0, 0};
        device.rebootMs = 1500;
        config.peripherals.push_back(device);
    }
    nlsim::RefreshPeripheralList(config);
    return {config,
            port,
            Item(code, kImage),
            run,
            [addresses](FlashBench& bench) {
                for (std::uint8_t address : addresses) {
                    const auto images = bench.Sim().PeripheralImages(address);
                    if (images.empty() || images.back().image != kImage) return false;
                }
                return true;
            },
            kBoundMs,
            "",
            {}};
}

Family Kermit() {
    nlsim::ReaderConfig config = nlsim::DefaultConfig(396);
    config.info[0x09][0] = 1;
    config.info[0x09][1] = 2;
    config.info[0x09][2] = 3;
    config.flash[0x08].newVersion = {1, 2, 4};
    config.flash[0x08].timeoutMs = 400;
    const Bytes image = flashtest::Pattern(300);
    return {config,
            Port::Tcp,
            [image](FlashBench& bench) {
                bench.Host().AddItem(NLDM_CTRL_WLAN, image, "1.2.4").firmwareFileName = "wlan module-1.2.4.bin";
            },
            &nlfl::UpdateWLAN_Palmo_compact,
            [image](FlashBench& bench) { return bench.Sim().WlanFile() == image; },
            kBoundMs,
            "",
            {}};
}

// The H40's WLAN module takes plain pieces, with the whole-transfer retry.
Family WlanH40() {
    nlsim::ReaderConfig config = nlsim::DefaultConfig(64);
    config.flash[0x06].timeoutMs = 400;
    const Bytes image = flashtest::Pattern(2500);
    return {config,
            Port::Tcp,
            Item(NLDM_CTRL_WLAN, image, "1.2.4"),
            &nlfl::UpdateWLAN_ARL_H40,
            TargetHolds(0x06, image),
            kBoundMs,
            "",
            {}};
}

// A barcode engine image: eight header bytes, records (a length byte,
// three bytes the engine keeps, the data), the closing 0 and two trailing
// bytes; and the records as the engine takes them.
const Bytes kEngineImage = [] {
    Bytes image(8, 0xEE);
    for (std::uint8_t size : {20, 17}) {
        image.insert(image.end(), {size, 0xAA, 0xBB, 0xCC});
        for (int i = 0; i < size; ++i) image.push_back(std::uint8_t(i + size));
    }
    image.insert(image.end(), {0x00, 0x5A, 0x5B});
    return image;
}();

std::vector<Bytes> EngineRecords() {
    std::vector<Bytes> records;
    for (std::size_t at = 8; kEngineImage[at] != 0; at += kEngineImage[at] + 4u) {
        Bytes record = {kEngineImage[at]};
        record.insert(record.end(), kEngineImage.begin() + long(at) + 4,
                      kEngineImage.begin() + long(at) + 4 + kEngineImage[at]);
        records.push_back(record);
    }
    return records;
}

Family Barcode() {
    nlsim::ReaderConfig config = nlsim::DefaultConfig(396);
    config.info[0x00][0] = 2;
    config.info[0x00][1] = 0;
    config.info[0x00][2] = 0;
    config.barcode.version = {1, 4, 1};
    config.flash[0x0B].newVersion = {1, 4, 2};
    return {config,
            Port::Usb,
            Item(NLDM_CTRL_BC, kEngineImage, "1.4.2"),
            &nlfl::UpdateBC_Palmo_compact_vK,
            [](FlashBench& bench) { return bench.Sim().BarcodeRecords() == EngineRecords(); },
            kBoundMs,
            "LOGPROT=1 Timeout=5000",  // the new connection's timeout, as the procedure sets it
            {}};
}

Family Bank() {
    constexpr int kBankCode = 0x60031;
    nlsim::ReaderConfig config = rfctest::RfcReader(121);
    config.flash[NLDM_FWUPD_TARGET_RFC].timeoutMs = 2001;
    return {config,
            Port::Tcp,
            [](FlashBench& bench) {
                bench.Host().AddItem(kBankCode, kImage, "2.10.7").controllerSubType = 0x0103;
                bench.Host().bankCode = kBankCode;
            },
            &nlfl::UpdateBank_QDS_C2,
            [](FlashBench& bench) {
                return bench.Sim().ReceivedImageOf(NLDM_FWUPD_TARGET_RFC) == kImage &&
                       bench.Sim().ModuleBanks() == std::map<std::uint16_t, Bytes>{{0x0103, {2, 10, 7}}};
            },
            kBoundMs,
            "",
            {}};
}

// The RFC of the W410 family on its bank path: the second of two banks.
Family BankW410() {
    return {rfctest::RfcReader(46),
            Port::Serial,
            [](FlashBench& bench) {
                auto& host = bench.Host();
                for (unsigned bank : {1u, 2u}) {
                    auto& item = host.AddItem(NLDM_CTRL_RFC, bank == 2 ? kImage : flashtest::Pattern(300, 1));
                    item.bankNumberGiven = true;
                    item.bankNumber = bank;
                }
                host.bankFlag = true;
                host.bankNumber = 2;
            },
            &nlfl::UpdateRFC_ARL_W410,
            TargetHolds(NLDM_FWUPD_TARGET_RFC, kImage),
            kBoundMs,
            "",
            {}};
}

const Bytes kAccImage = flashtest::Pattern(1500);  // two packages of 1024 bytes

Family Acc() {
    nlsim::ReaderConfig config = nlsim::DefaultConfig(43);
    nlsim::SetControllerVersion(config, "acc", {1, 2, 3});
    return {config,
            Port::Tcp,
            Item(NLDM_CTRL_ACC, kAccImage),
            &nlfl::UpdateACC,
            TargetHolds(NLDM_FWUPD_TARGET_ACC, kAccImage),
            kBoundMs,
            "",
            {}};
}

nlsim::ReaderConfig FpgaReader(std::uint32_t type) {
    nlsim::ReaderConfig config = nlsim::DefaultConfig(type);
    nlsim::SetControllerVersion(config, "fpga", {2, 3, 4});
    nlsim::SetControllerVersion(config, "rfc", {5, 6, 7});
    config.accFronted = true;
    return config;
}

Family Fpga() {
    return {FpgaReader(43),
            Port::Tcp,
            [](FlashBench& bench) { bench.Host().AddItem(NLDM_CTRL_FPGA, kAccImage, "2.4.0").rfcReset = true; },
            &nlfl::UpdateFPGA_ARL_W620_2,
            TargetHolds(NLDM_FWUPD_TARGET_FPGA, kAccImage),
            kBoundMs,
            "",
            {}};
}

// The W620-1 FPGA resets its target after a failed update flash too (and
// waits for the reader).
Family FpgaW620_1() {
    return {FpgaReader(44),
            Port::Tcp,
            Item(NLDM_CTRL_FPGA, kAccImage, "1.9.0"),
            &nlfl::UpdateFPGA_ARL_W620_1,
            TargetHolds(NLDM_FWUPD_TARGET_FPGA, kAccImage),
            kBoundMs,
            "",
            {NLDM_FWUPD_SUB_RESET}};
}

// The W620-1 ACC with a login key: its reboot wait and the login after it.
Family AccW620_1(Port port) {
    const Bytes key = flashtest::Pattern(32, 3);
    nlsim::ReaderConfig config = nlsim::DefaultConfig(44);
    nlsim::SetControllerVersion(config, "acc", {3, 1, 4});
    config.key = key;
    config.keyType = 2;
    return {config,
            port,
            [key](FlashBench& bench) {
                flashtest::LogIn(bench, key, 2);
                bench.Host().AddItem(NLDM_CTRL_ACC, kAccImage, "3.2.0").accReset = true;
                bench.Host().waitForReboot = true;
            },
            &nlfl::UpdateACC_ARL_W620_1,
            TargetHolds(NLDM_FWUPD_TARGET_ACC, kAccImage),
            kBoundMs,
            "",
            {}};
}

Family Keyboard() {
    nlsim::ReaderConfig config = nlsim::DefaultConfig(84);
    nlsim::SetControllerVersion(config, "keyboard", {4, 5});
    return {config,
            Port::Serial,
            Item(NLDM_CTRL_KB, kImage, "6.7.8"),
            &nlfl::UpdateKB_SFD35,
            TargetHolds(NLDM_FWUPD_TARGET_KB, kImage),
            kBoundMs,
            "",
            {}};
}

// The RFC over the bootloader terminal: its host frames here, its XModem
// blocks in a sweep of their own below.
const Bytes kXModemImage = flashtest::Pattern(300);  // three blocks

Family XModem(Port port) {
    nlsim::ReaderConfig config = nlsim::DefaultConfig(80);
    config.startEntersBootTerminal = true;
    return {config,
            port,
            Item(NLDM_CTRL_RFC, kXModemImage),
            &nlfl::UpdateRFC_XModem,
            [](FlashBench& bench) {
                const auto images = bench.Sim().TerminalRecord().images;
                return !images.empty() && images.back().size() >= kXModemImage.size() &&
                       Bytes(images.back().begin(), images.back().begin() + long(kXModemImage.size())) == kXModemImage;
            },
            kBoundMs,
            "",
            {}};
}

struct Case {
    const char* name;
    Family (*family)();
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

const Case kCases[] = {
    {"RfcSfd29Tcp", [] { return Rfc(&nlfl::UpdateRFC_SFD29, 89, Port::Tcp); }},
    {"RfcW410Serial", [] { return Rfc(&nlfl::UpdateRFC_ARL_W410, 45, Port::Serial); }},
    {"RfcW620_2Usb", [] { return Rfc(&nlfl::UpdateRFC_ARL_W620_2, 43, Port::Usb); }},
    {"RfcSfd26Serial", [] { return Rfc(&nlfl::UpdateRFC_SFD26, 120, Port::Serial); }},
    {"RfcSfd17Usb", [] { return Rfc(&nlfl::UpdateRFC_SFD17, 86, Port::Usb); }},
    {"RfcAntLedTcp", [] { return Rfc(&nlfl::UpdateRFC_ARL_ANT_GPC, 14, Port::Tcp); }},
    {"XModemSerial", [] { return XModem(Port::Serial); }},
    {"XModemUsb", [] { return XModem(Port::Usb); }},
    {"BootloaderSfd29Serial", [] { return Bootloader(&nlfl::UpdateBL_SFD29, 89, Port::Serial); }},
    {"BootloaderW620_2Tcp", [] { return Bootloader(&nlfl::UpdateBL_ARL_W620_2, 43, Port::Tcp); }},
    {"BootloaderH40Usb", [] { return Bootloader(&nlfl::UpdateBL_ARL_H40, 64, Port::Usb); }},
    {"BootloaderSfd35Tcp", [] { return Bootloader(&nlfl::UpdateBL_SFD35, 84, Port::Tcp); }},
    {"BootloaderW410Serial", [] { return Bootloader(&nlfl::UpdateBL_ARL_W410, 45, Port::Serial); }},
    {"PeripheralTwoGpcsTcp",
     [] {
         return Peripheral(&nlfl::UpdateGPC_ARL_W620_2, NLDM_CTRL_GPC, 43, 1, {3, 5}, Port::Tcp);
     }},
    {"PeripheralGpcW620_1Usb",
     [] { return Peripheral(&nlfl::UpdateGPC_ARL_W620_1, NLDM_CTRL_GPC, 44, 1, {4}, Port::Usb); }},
    {"PeripheralLedSerial",
     [] { return Peripheral(&nlfl::UpdateLEDC_ARL_W620_2, NLDM_CTRL_LEDC, 43, 3, {7}, Port::Serial); }},
    {"PeripheralUpcTcp",
     [] { return Peripheral(&nlfl::UpdateUPC_ARL_ANT_W6_19_K1, NLDM_CTRL_UPC, 130, 4, {9}, Port::Tcp); }},
    {"KermitTcp", &Kermit},
    {"KermitWlanH40Tcp", &WlanH40},
    {"BarcodeUsb", &Barcode},
    {"BankTcp", &Bank},
    {"BankW410Serial", &BankW410},
    {"AccTcp", &Acc},
    {"AccW620_1LoginTcp", [] { return AccW620_1(Port::Tcp); }},
    {"AccW620_1LoginUsb", [] { return AccW620_1(Port::Usb); }},
    {"AccW620_1LoginSerial", [] { return AccW620_1(Port::Serial); }},
    {"AccFpgaTcp", &Fpga},
    {"AccFpgaW620_1Tcp", &FpgaW620_1},
    {"AccKeyboardSerial", &Keyboard},
};

class InterruptedAtEveryStep : public ::testing::TestWithParam<Case> {};

TEST_P(InterruptedAtEveryStep, Frame) { sweeptest::Sweep(GetParam().family()); }

// The XModem dialogue passes the host protocol by: the bootloader terminal
// stays silent, does not echo, refuses FLASHALL or never asks for the
// transfer; it loses a block's ACK, answers a block with bytes that are no
// handshake, or its line drops there. The first restart question is
// answered No, or Yes (then No: each further restart is the user's choice);
// silent mode asks nothing.
TEST(InterruptedAtEveryStep, XModemTerminalAndBlocks) {
    using Faults = nlsim::BootTerminalFaults;
    std::vector<std::pair<std::string, std::function<void(Faults&)>>> faults = {
        {"silent", [](Faults& f) { f.silent = true; }},
        {"no echo", [](Faults& f) { f.noEcho = true; }},
        {"FLASHALL refused", [](Faults& f) { f.flashAllErrors = -1; }},
        {"no C", [](Faults& f) { f.noC = -1; }},
    };
    const std::size_t blocks = (kXModemImage.size() + 127) / 128;
    for (int block = 1; block <= int(blocks); ++block) {
        const std::string at = " at block " + std::to_string(block);
        faults.emplace_back("ACK lost" + at, [block](Faults& f) { f.muteBlock = block; });
        faults.emplace_back("garbage" + at, [block](Faults& f) { f.garbageBlock = block; });
        faults.emplace_back("line drop" + at, [block](Faults& f) { f.dropBlock = block; });
    }
    enum class Answer { No, Yes, Silent };
    for (Port port : {Port::Serial, Port::Usb}) {
        const Family family = XModem(port);
        for (const Answer answer : {Answer::No, Answer::Yes, Answer::Silent}) {
            for (const auto& fault : faults) {
                const std::string what = std::string(flashtest::PortName(port)) + ": " + fault.first + ", answer " +
                                         std::to_string(int(answer));
                const sweeptest::Run run = sweeptest::RunOnce(family, "", [&](FlashBench& bench) {
                    bench.Sim().ChangeFaults([&](nlsim::FaultPlan& plan) { fault.second(plan.terminal); });
                    if (answer == Answer::Yes) bench.Host().dialogs.answers.assign(1, nlos::BoxAnswer::Yes);
                    if (answer == Answer::Silent) bench.Host().mode = NLDM_FWUPD_MODE_SILENT;
                });
                sweeptest::CheckRun(family, run, what);
            }
        }
    }
}

// The WLAN module's own answer inside a good reply of the reader, at every
// Kermit packet: none, bytes that are no packet, the previous acknowledgement.
TEST(InterruptedAtEveryStep, KermitPackets) {
    const Family family = Kermit();
    const int packets = [&] {
        FlashBench bench(family.reader, family.port);
        family.prepare(bench);
        family.run(bench.Host());
        return bench.Sim().WlanPackets();
    }();
    ASSERT_GT(packets, 2);
    for (int packet = 1; packet <= packets; ++packet) {
        for (const char* answer : {"none", "unreadable", "repeat"}) {
            nlsim::KermitFault fault{};
            ASSERT_TRUE(nlsim::ParseKermitFault(answer, fault));
            const sweeptest::Run run = sweeptest::RunOnce(family, "", [&](FlashBench& bench) {
                bench.Sim().ChangeFaults([&](nlsim::FaultPlan& plan) { plan.kermitFaults[packet] = fault; });
            });
            sweeptest::CheckRun(family, run, std::string(answer) + " at packet " + std::to_string(packet));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Families, InterruptedAtEveryStep, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
