// Reading the reader information against the simulated reader: the modes
// each reader type is asked (from the reader's trace), the identification
// fallbacks, locked readers, the frame left behind and the module's own
// copies of a few modes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "datamodel/base/nldm_errors.h"
#include "reader/protocol/nldm_commands.h"
#include "reader/protocol/nldm_protocol_fields.h"
#include "reader/protocol/nldm_status.h"
#include "tests/reader/connection/module_support.h"

namespace {

using moduletest::kHost;
using moduletest::kTcpPort;
using Bytes = std::vector<std::uint8_t>;

// A 16-byte key that locks the simulated reader when put in its config and unlocks it when sent by
// Login.
const Bytes kKey(16, 0x5A);

// Each test connects the module over TCP to a simulator built from its own config; the helpers add
// fault rules, log in and read raw bytes of the module's reader-information record.
class ModuleReaderInfo : public moduletest::ModuleOnSim {
protected:
    // The loops disconnect and clear attachments before each call, since each call attaches a new
    // simulator at the same TCP host and port.
    void Connect(nlsim::ReaderConfig config) {
        StartSim(std::move(config));
        AttachTcp();
        ASSERT_EQ(module->ConnectTCP(kHost, kTcpPort), 0);
    }
    // With infoAllSupported false the all-modes request is not taken, so the module has to ask
    // mode by mode.
    static nlsim::ReaderConfig WithoutAllModes(std::uint32_t type) {
        nlsim::ReaderConfig config = nlsim::DefaultConfig(type);
        config.infoAllSupported = false;
        return config;
    }
    // A rule text that does not parse fails the test with the parser's message.
    void AddFault(const std::string& text) {
        std::string error;
        auto rule = nlsim::ParseFaultRule(text, &error);
        ASSERT_TRUE(rule) << error;
        sim->AddFault(*rule);
    }
    // Sets auth byte 0 and key type to zero, the key length, and the key as uppercase hex with two
    // digits per byte, then sends the reader-authentication command and returns its status.
    int Login(const Bytes& key) {
        module->SetData(NLDM_FIELD_AUTH_BYTE0, static_cast<unsigned char>(0));
        module->SetData(NLDM_FIELD_AUTH_KEY_TYPE, static_cast<unsigned char>(0));
        module->SetData(NLDM_FIELD_AUTH_KEY_LENGTH, static_cast<unsigned char>(key.size()));
        std::string hex;
        for (std::uint8_t b : key) {
            static const char digits[] = "0123456789ABCDEF";
            // High nibble first: a byte 0x5A gives '5' then 'A'.
            hex += digits[b >> 4];
            hex += digits[b & 0x0F];
        }
        module->SetData(NLDM_FIELD_AUTH_KEY, hex);
        return module->SendProtocol(NLDM_CMD_READER_AUTHENT);
    }
    const unsigned char* Record() { return module->GetReaderInfoRecord().data; }
    // pos and count index raw record bytes; the caller keeps them within the record.
    Bytes RecordRange(int pos, int count) { return Bytes(Record() + pos, Record() + pos + count); }
};

// The modes asked of every type, around the two that only some types get.
std::vector<int> Expected(std::vector<int> typeModes, bool bluetooth = false, bool peripherals = false) {
    // Example: Expected({0x01}, true) gives FF FF 00 01 12 15 16 40 41 50 51 52 53 54 55 56 57 58
    // 60 80.
    std::vector<int> modes = {0xFF, 0xFF, 0x00};  // 0xFF is not taken, and repeated in the advanced frame
    modes.insert(modes.end(), typeModes.begin(), typeModes.end());
    for (int mode : {0x12, 0x15, 0x16, 0x40, 0x41, 0x50, 0x51, 0x52, 0x53, 0x54, 0x55, 0x56, 0x57}) {
        modes.push_back(mode);
    }
    // 0x58 goes between 0x57 and 0x60 and 0x61 between 0x60 and 0x80, so the list matches the
    // order in which the reader is asked.
    if (bluetooth) modes.push_back(0x58);
    modes.push_back(0x60);
    if (peripherals) modes.push_back(0x61);
    modes.push_back(0x80);
    return modes;
}

// Each case connects to a simulator of a new type, so the trace holds only that case's requests;
// the modes must match in exact order, and the type must reach both the record and the module.
TEST_F(ModuleReaderInfo, AReaderWithoutAllModesIsAskedTheModesOfItsType) {
    const struct {
        std::uint32_t type;
        std::vector<int> modes;
    } cases[] = {
        {94, Expected({0x01, 0x03, 0x04, 0x10})},
        {351, Expected({})},  // its base type 95 has no modes of its own
        {44, Expected({0x01, 0x03, 0x04, 0x10}, false, true)},
        {398, Expected({0x03, 0x05, 0x10}, true)},        // base type 142
        {654, Expected({0x03, 0x05, 0x0B, 0x10}, true)},  // 0x0B by its own type, the rest by base type 142
        {140, Expected({0x03, 0x05, 0x09, 0x0B, 0x10})},
        {62, Expected({0x05, 0x0A, 0x10})},
        {84, Expected({0x04, 0x06, 0x07, 0x10})},
        {85, Expected({0x03, 0x04, 0x05, 0x08, 0x11})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        if (module->IsConnected()) module->DisConnect();
        attachments.clear();
        Connect(WithoutAllModes(c.type));
        const NLDM_ReaderInfoRecord* record = module->ReadReaderInfo(NLDM_FRAME_STANDARD);
        ASSERT_NE(record, nullptr) << module->GetLastError();
        EXPECT_EQ(ModesAsked(), c.modes);
        EXPECT_EQ(record->GetReaderType(), c.type);
        EXPECT_EQ(module->GetReaderType(), c.type);
        // The info-read byte of the record is 1 after a successful read.
        EXPECT_EQ(record->data[NLDM_RDINFO_POS_INFO_READ], 1);
        EXPECT_TRUE(record->IsValid(NLDM_RDINFO_DEVICE_ID));
        EXPECT_EQ(module->GetLastError(), 0);
        EXPECT_EQ(module->GetLastStatus(), 0);
    }
}

// With the simulator's default of taking all modes, a single 0xFF request in the advanced frame
// answers everything, so the trace holds one exchange.
TEST_F(ModuleReaderInfo, AllModesAtOnceTakeOneExchange) {
    Connect(nlsim::DefaultConfig(44));
    const NLDM_ReaderInfoRecord* record = module->ReadReaderInfo(NLDM_FRAME_ADVANCED);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(ModesAsked(), std::vector<int>{0xFF});
    EXPECT_EQ(Trace().size(), 1u);
    EXPECT_EQ(record->GetReaderType(), 44u);
    EXPECT_TRUE(record->IsValid(NLDM_RDINFO_ACC_FIRMWARE));
    EXPECT_EQ(record->GetDeviceID(), 0x00A1B2C3u);
}

TEST_F(ModuleReaderInfo, FrameLeftBehindByAnAnswerToAllModes) {
    // The type known before the call decides: 11 keeps the caller's frame,
    // 44 is always read in the advanced one, the others end in it. The
    // readers tell little, so that all modes fit a standard frame.
    const struct {
        std::uint32_t type;
        int frameAfterSecondRead;
    } cases[] = {{11, NLDM_FRAME_STANDARD}, {44, NLDM_FRAME_ADVANCED}, {303, NLDM_FRAME_ADVANCED}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        if (module->IsConnected()) module->DisConnect();
        attachments.clear();
        // A fresh module per case, so no reader type is known before the first read.
        module = std::make_unique<NLDM_ARLReaderModule>();
        nlsim::ReaderConfig config = nlsim::DefaultConfig(c.type);
        // Only mode 0x00 is left in the simulator's info.
        std::erase_if(config.info, [](const auto& entry) { return entry.first != 0x00; });
        Connect(config);
        ASSERT_NE(module->ReadReaderInfo(NLDM_FRAME_STANDARD), nullptr);
        EXPECT_EQ(module->GetProtocolFrameSupport(), NLDM_FRAME_ADVANCED);  // nothing known before
        // The second read starts with the type learned by the first, which decides the frame it
        // leaves behind.
        ASSERT_NE(module->ReadReaderInfo(NLDM_FRAME_STANDARD), nullptr);
        EXPECT_EQ(module->GetProtocolFrameSupport(), c.frameAfterSecondRead);
    }
}

// The locked reader's answer is a status, not an error: the read returns null, the last error
// stays 0 and no mode after 0xFF is asked; a wrong key keeps the reader locked, the right one lets
// the read succeed.
TEST_F(ModuleReaderInfo, LockedReaderIsReportedUntilTheLogin) {
    nlsim::ReaderConfig config = nlsim::DefaultConfig(44);
    config.key = kKey;
    Connect(config);

    EXPECT_EQ(module->ReadReaderInfo(NLDM_FRAME_STANDARD), nullptr);
    EXPECT_EQ(module->GetLastStatus(), NLDM_STATUS_AUTH_REQUIRED);
    EXPECT_EQ(module->GetLastError(), 0);
    EXPECT_EQ(ModesAsked(), std::vector<int>{0xFF});

    EXPECT_EQ(Login(Bytes(16, 0x11)), NLDM_STATUS_AUTH_REQUIRED);
    EXPECT_EQ(Login(kKey), 0x00);
    const NLDM_ReaderInfoRecord* record = module->ReadReaderInfo(NLDM_FRAME_STANDARD);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetReaderType(), 44u);
    EXPECT_EQ(module->GetLastStatus(), 0);
}

TEST_F(ModuleReaderInfo, LockedReaderWithoutAllModesIsReportedAsLocked) {
    nlsim::ReaderConfig config = WithoutAllModes(94);
    config.key = kKey;
    Connect(config);
    // Mode 0xFF is not taken; mode 0x00 and the software version are locked.
    AddFault("status:80@cmd=66,mode=FF,times=all");

    EXPECT_EQ(module->ReadReaderInfo(NLDM_FRAME_STANDARD), nullptr);
    EXPECT_EQ(module->GetLastStatus(), NLDM_STATUS_AUTH_REQUIRED);
    EXPECT_EQ(module->GetLastError(), 0);
    // Both 0xFF requests and mode 0x00 are asked before the lock stops the read.
    EXPECT_EQ(ModesAsked(), (std::vector<int>{0xFF, 0xFF, 0x00}));

    ASSERT_EQ(Login(kKey), 0x00);
    // Clearing the trace leaves only the requests of the read after login, so their count can be
    // compared with the full list for type 94.
    sim->GetTrace().Clear();
    ASSERT_NE(module->ReadReaderInfo(NLDM_FRAME_STANDARD), nullptr);
    EXPECT_EQ(ModesAsked().size(), Expected({0x01, 0x03, 0x04, 0x10}).size());
    EXPECT_EQ(module->GetReaderType(), 94u);
}

TEST_F(ModuleReaderInfo, ReaderLockingALaterModeIsReportedAsLocked) {
    Connect(WithoutAllModes(94));
    // Status 19 on mode 0x10 is also reported as AUTH_REQUIRED; the modes before it were asked and
    // their data kept.
    AddFault("status:19@cmd=66,mode=10");
    EXPECT_EQ(module->ReadReaderInfo(NLDM_FRAME_STANDARD), nullptr);
    EXPECT_EQ(module->GetLastStatus(), NLDM_STATUS_AUTH_REQUIRED);
    EXPECT_EQ(ModesAsked(), (std::vector<int>{0xFF, 0xFF, 0x00, 0x01, 0x03, 0x04, 0x10}));
    // What was read up to there stays.
    EXPECT_EQ(module->GetReaderInfoRecord().GetReaderType(), 94u);
    EXPECT_TRUE(module->GetReaderInfoRecord().IsValid(NLDM_RDINFO_ACC_FIRMWARE));
}

// Every reader-info request gets status 80, so the record is filled from the software version
// instead: bytes 0 to 10 copied, 11 to 15 left zero, the type still 94, and no accessory firmware
// section.
TEST_F(ModuleReaderInfo, ReaderInformationNotTakenFallsBackToTheSoftwareVersion) {
    nlsim::ReaderConfig config = WithoutAllModes(94);
    // Beyond byte 10 of the software version nothing is taken (byte 14
    // would be the type's high byte).
    for (int i = 11; i < 16; ++i) config.info[0x00][i] = 0xEE;
    Connect(config);
    AddFault("status:80@cmd=66,times=all");

    const NLDM_ReaderInfoRecord* record = module->ReadReaderInfo(NLDM_FRAME_STANDARD);
    ASSERT_NE(record, nullptr) << module->GetLastError();
    EXPECT_EQ(RecordRange(0, 11), Bytes(config.info[0x00].begin(), config.info[0x00].begin() + 11));
    // The 0xEE bytes set above are not copied, so these five bytes stay zero.
    EXPECT_EQ(RecordRange(11, 5), Bytes(5, 0));
    EXPECT_EQ(record->GetReaderType(), 94u);
    EXPECT_EQ(record->data[NLDM_RDINFO_POS_INFO_READ], 1);
    EXPECT_FALSE(record->IsValid(NLDM_RDINFO_ACC_FIRMWARE));
    const auto trace = Trace();
    EXPECT_EQ(std::count_if(trace.begin(), trace.end(),
                            [](const nlsim::TraceEntry& e) { return e.command == NLDM_CMD_SOFT_VERSION; }),
              1);
    EXPECT_EQ(ModesAsked().size(), Expected({0x01, 0x03, 0x04, 0x10}).size() + 1);  // 0x00 repeated too
}

// With reader-info requests and command 0x65 both failing nothing is learned, so the read returns
// null with NO_DATA and the info-read byte stays 0; mode 0x00 is still asked a second time first.
TEST_F(ModuleReaderInfo, ReaderThatTellsNothingIsNotRead) {
    Connect(WithoutAllModes(94));
    AddFault("status:80@cmd=66,times=all");
    AddFault("status:83@cmd=65");
    EXPECT_EQ(module->ReadReaderInfo(NLDM_FRAME_STANDARD), nullptr);
    EXPECT_EQ(module->GetLastError(), NLDM_ERR_NO_DATA);
    EXPECT_EQ(module->GetReaderInfoRecord().data[NLDM_RDINFO_POS_INFO_READ], 0);
    EXPECT_EQ(ModesAsked(), (std::vector<int>{0xFF, 0xFF, 0x00, 0x00}));
}

TEST_F(ModuleReaderInfo, AnAnswerToAllModesWithoutModeZeroGoesOnModeByMode) {
    Connect(WithoutAllModes(94));
    AddFault("status:00+00@cmd=66,mode=FF");  // all modes: none
    // Mode 0x00 missing from the all-modes answer makes the module go on mode by mode, so the list
    // is the mode-by-mode one with a single 0xFF.
    const NLDM_ReaderInfoRecord* record = module->ReadReaderInfo(NLDM_FRAME_ADVANCED);
    ASSERT_NE(record, nullptr);
    std::vector<int> modes = Expected({0x01, 0x03, 0x04, 0x10});
    modes.erase(modes.begin());  // asked once in the advanced frame
    EXPECT_EQ(ModesAsked(), modes);
    EXPECT_EQ(record->GetReaderType(), 94u);
}

// Mode 0x40 claims 0xFFFF pages, but its page bits fill only the 18 bytes of its section at 158;
// mode 0x41's count 20 then overwrites 156, and its 20 bits take three bytes, AA BB 0C, at 176.
// With modes 0x50 to 0x57 removed, nothing past these sections is written.
TEST_F(ModuleReaderInfo, PageBitsAsTheCountSaysWithinTheirSection) {
    nlsim::ReaderConfig config = WithoutAllModes(94);
    config.info[0x40] = Bytes(30, 0x5A);
    config.info[0x40][0] = 0xFF;  // far more pages than the section holds
    config.info[0x40][1] = 0xFF;
    config.info[0x41] = Bytes(30, 0);
    config.info[0x41][1] = 20;
    config.info[0x41][2] = 0xAA;
    config.info[0x41][3] = 0xBB;
    config.info[0x41][4] = 0x0C;
    for (int mode = 0x50; mode <= 0x57; ++mode) config.info.erase(static_cast<std::uint8_t>(mode));
    Connect(config);

    ASSERT_NE(module->ReadReaderInfo(NLDM_FRAME_STANDARD), nullptr);
    EXPECT_EQ(RecordRange(156, 2), (Bytes{0x00, 20}));  // the count of 0x41, decoded last
    EXPECT_EQ(RecordRange(158, 18), Bytes(18, 0x5A));
    EXPECT_EQ(RecordRange(176, 3), (Bytes{0xAA, 0xBB, 0x0C}));
    EXPECT_EQ(Record()[NLDM_RDINFO_POS_LAN_STATUS], 0);  // nothing beyond the sections
}

TEST_F(ModuleReaderInfo, PeripheralListRebuildsTheDevices) {
    nlsim::ReaderConfig config = WithoutAllModes(44);
    // Two peripherals at addresses 0x20 and 0x21; after each read the module's device map is
    // rebuilt from the list, keyed by address with one entry per device and the object's class
    // following the device type.
    for (auto [type, address] : {std::pair{2, 0x20}, std::pair{3, 0x21}}) {
        nlsim::PeripheralConfig device;
        device.type = static_cast<std::uint8_t>(type);
        device.address = static_cast<std::uint8_t>(address);
        config.peripherals.push_back(device);
    }
    // Called after each change to peripherals, here and in the Configure call below, before the
    // reader is read.
    nlsim::RefreshPeripheralList(config);
    Connect(config);

    ASSERT_NE(module->ReadReaderInfo(NLDM_FRAME_STANDARD), nullptr);
    ASSERT_EQ(module->GetPeripheralDevices().size(), 2u);
    EXPECT_EQ(module->GetPeripheralDevices().at(0x21)->GetPeripheralType(), NLDM_PERIPH_LED_CONTROLLER);

    // A people counter in place of the LED controller, the I/O board gone.
    sim->Configure([](nlsim::ReaderConfig& c) {
        c.peripherals.erase(c.peripherals.begin());
        c.peripherals[0].type = 1;
        nlsim::RefreshPeripheralList(c);
    });
    ASSERT_NE(module->ReadReaderInfo(NLDM_FRAME_STANDARD), nullptr);
    ASSERT_EQ(module->GetPeripheralDevices().size(), 1u);
    // The entry at 0x21 is a new object of the people-counter class, not the LED controller object
    // from before.
    EXPECT_NE(dynamic_cast<NldmArlPeopleCounter*>(module->GetPeripheralDevices().at(0x21).get()), nullptr);

    // An all-zero mode 0x61 answer still counts as peripheral data: the record marks it valid and
    // the device map becomes empty.
    sim->Configure([](nlsim::ReaderConfig& c) { c.info[0x61] = Bytes(30, 0); });
    ASSERT_NE(module->ReadReaderInfo(NLDM_FRAME_STANDARD), nullptr);
    EXPECT_TRUE(module->GetReaderInfoRecord().IsValid(NLDM_RDINFO_PERIPHERAL_DEVICES));
    EXPECT_TRUE(module->GetPeripheralDevices().empty());
}

}  // namespace
