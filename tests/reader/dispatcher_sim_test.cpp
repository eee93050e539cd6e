// The dispatcher end to end: the reader object, the host-protocol library and
// the port libraries against the simulated reader in the same process, on the
// virtual clock.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "datamodel/base/nldm_errors.h"
#include "datamodel/nldm_base.h"
#include "platform/os/clock.h"
#include "reader/nldm_key_login.h"
#include "reader/protocol/nldm_commands.h"
#include "reader/protocol/nldm_port.h"
#include "reader/protocol/nldm_protocol_fields.h"
#include "reader/protocol/nldm_status.h"
#include "reader/records/nldm_record_tables.h"
#include "sim/description.h"
#include "sim/port_peer.h"
#include "sim/sim_reader.h"
#include "tests/reader/fake_host_protocol.h"

namespace {

using readertest::Bytes;
using readertest::TestReader;

// Name and port under which the simulated reader is attached; the TCP port library connects to
// exactly these.
constexpr char kHost[] = "reader.test";
constexpr int kTcpPort = 10001;
// Reboot time of the simulated reader; the USB reset tests measure their waits against it.
constexpr std::uint32_t kRebootMs = 3000;

// The virtual clock is the first member, so it is in force for everything after it and is
// destroyed last; the attachment, which refers to the simulator, is destroyed before it. Because
// the clock is virtual, the elapsed times the tests check are exact.
class DispatcherOnSim : public ::testing::Test {
protected:
    nlos::ScopedVirtualClock clock;
    std::unique_ptr<nlsim::SimReader> sim;
    std::unique_ptr<nlport::Attachment> attachment;
    std::unique_ptr<TestReader> reader;
    // The port library's handle; USB handles carry the NLDM_PORTHND_USB bit, which TearDown uses
    // to choose the closing function.
    int portHandle = 0;

    // The reader of that type behind TCP or USB, connected, the library in
    // the standard frame.
    void Start(nlsim::ReaderConfig config, nlsim::PortKind kind = nlsim::PortKind::Tcp) {
        // Overridden for every configuration, so the reset tests can rely on a single reboot time.
        config.rebootMs = kRebootMs;
        sim = std::make_unique<nlsim::SimReader>(config);
        TestReader binder(0);  // binds the port libraries as the reader object does
        if (kind == nlsim::PortKind::Tcp) {
            attachment = nlsim::AttachTcp(*sim, kHost, kTcpPort);
            using Connect = int (*)(const char*, int);
            // The function is looked up by its identifier and cast to its signature; the cast has
            // to match the library's function.
            portHandle = reinterpret_cast<Connect>(binder.GetTcpFunction(NLDM_TCP_CONNECT))(kHost, kTcpPort);
        } else {
            attachment = nlsim::AttachUsb(*sim);
            using Open = int (*)(unsigned long);
            portHandle = reinterpret_cast<Open>(binder.GetUsbFunction(NLDM_USB_OPEN_DEVICE))(config.deviceId);
        }
        ASSERT_TRUE(attachment);
        ASSERT_GT(portHandle, 0);
        // The library gets the port handle only for USB and 0 for TCP; both kinds then set the
        // port handle on the reader below.
        const int handle = nldm::HostProtocol().NLARL_NewReader(kind == nlsim::PortKind::Usb ? portHandle : 0);
        ASSERT_GT(handle, 0);
        reader = std::make_unique<TestReader>(handle);
        // Every request carries this bus address; the dispatcher tests show the default, 255, in
        // the recorded calls.
        reader->SetBusAddress(0);
        ASSERT_EQ(reader->SetPortHnd(portHandle), 0);
        // Starting in the standard frame lets the frame tests see a rejection followed by a repeat
        // in the advanced frame.
        ASSERT_EQ(reader->SetProtocolFrameSupport(NLDM_FRAME_STANDARD), 0);
    }

    // The reader is deleted in the library first, then the port is closed with the library
    // matching its kind; after a Start that failed before getting a handle there is nothing to
    // close.
    void TearDown() override {
        if (reader) nldm::HostProtocol().NLARL_DeleteReader(reader->GetReaderHnd());
        if (portHandle <= 0) return;
        TestReader binder(0);
        using Close = int (*)(int);
        const bool usb = (portHandle & NLDM_PORTHND_USB) != 0;
        reinterpret_cast<Close>(usb ? binder.GetUsbFunction(NLDM_USB_CLOSE_DEVICE)
                                    : binder.GetTcpFunction(NLDM_TCP_DISCONNECT))(portHandle);
    }

    // Returns the reply status, or a negative error code of the dispatcher.
    int Send(int command) { return reader->SendProtocol(command); }
    void SetByte(const char* accessConstant, unsigned char value) {
        // A failing assertion here ends only this helper, not the test that called it.
        ASSERT_GE(reader->SetData(accessConstant, value), 0) << accessConstant;
    }
    // A copy of the simulator's trace, one entry per request, rejected tries included; taking it
    // again after more commands includes those too.
    std::vector<nlsim::TraceEntry> Trace() { return sim->GetTrace().Entries(); }
};

TEST_F(DispatcherOnSim, MainRoadCommands) {
    nlsim::ReaderConfig config = nlsim::DefaultConfig(44);
    // 0xA5 has its lowest bit set, which the boolean read of the input below expects.
    config.inputByte = 0xA5;
    // Mode 0x04's 30 diagnostic bytes, the first 0x08; the record holds them from data[14].
    config.diag[0x04] = Bytes(30, 0);
    config.diag[0x04][0] = 0x08;
    Start(config);

    EXPECT_EQ(Send(NLDM_CMD_GET_BAUD), 0x00);
    EXPECT_EQ(Send(NLDM_CMD_SOFT_VERSION), 0x00);
    EXPECT_EQ(reader->GetReaderType(), 44u);
    EXPECT_STREQ(reader->GetReaderName(), "VX ARL.W620-1");

    SetByte(NLDM_FIELD_READER_INFO_MODE, NLDM_RDINFO_ALL);
    EXPECT_EQ(Send(NLDM_CMD_READER_INFO), 0x00);
    const NLDM_ReaderInfoRecord& info = reader->GetReaderInfoRecord();
    EXPECT_EQ(info.GetReaderType(), 44u);
    EXPECT_EQ(info.GetDeviceID(), config.deviceId);
    EXPECT_TRUE(info.IsValid(NLDM_RDINFO_ACC_FIRMWARE));
    // The info-read flag is set after the successful read of all modes.
    EXPECT_EQ(info.data[NLDM_RDINFO_POS_INFO_READ], 1);

    SetByte(NLDM_FIELD_RF_FLAGS, 0);
    EXPECT_EQ(Send(NLDM_CMD_RF_ON_OFF), 0x00);
    SetByte(NLDM_FIELD_DIAG_MODE, 0x04);
    EXPECT_EQ(Send(NLDM_CMD_RD_DIAG), 0x00);
    EXPECT_EQ(reader->GetReaderDiagRecord().data[14], 0x08);
    EXPECT_EQ(Send(NLDM_CMD_READ_INPUT), 0x00);
    bool bit0 = false;
    ASSERT_EQ(reader->GetData("03 10 01 00 01 00 01", &bit0), 0);
    EXPECT_TRUE(bit0);

    for (const char* field : {NLDM_FIELD_RESET_CFG_BYTE1, NLDM_FIELD_RESET_CFG_BYTE2, NLDM_FIELD_RESET_CFG_BYTE3}) {
        SetByte(field, 1);
    }
    EXPECT_EQ(Send(NLDM_CMD_RESET_CONFIGURATION), 0x00);

    EXPECT_EQ(Send(NLDM_CMD_START_FLASH_LOADER), 0x00);
    // The simulator changes state on this command and from then on answers ordinary commands with
    // 0x80.
    EXPECT_EQ(sim->State(), nlsim::ReaderState::FlashLoader);
    SetByte(NLDM_FIELD_CONF_READ_ADDRESS, 0x81);
    EXPECT_EQ(Send(NLDM_CMD_READ_CONF_BLOCK), 0x80);  // a reader in its flash loader
    EXPECT_EQ(reader->GetLastStatus(), 0x80);
    // 0x80 is a reply status, not an error: the last error stays 0.
    EXPECT_EQ(reader->GetLastError(), 0);
}

TEST_F(DispatcherOnSim, ConfigurationBlocksRoundTrip) {
    Start(nlsim::DefaultConfig(94));  // 32-byte blocks
    reader->SetReaderType(94);
    SetByte(NLDM_FIELD_CONF_WRITE_ADDRESS, 0x83);
    // A block never read is refused by the dispatcher before anything is sent.
    EXPECT_EQ(Send(NLDM_CMD_WRITE_CONF_BLOCK), NLDM_ERR_CFG_BLOCK_NOT_READ);

    SetByte(NLDM_FIELD_CONF_READ_ADDRESS, 0x83);
    ASSERT_EQ(Send(NLDM_CMD_READ_CONF_BLOCK), 0x00);
    // Each 32-byte block keeps its state mark in its last byte, here 3 * 32 + 31 = 127.
    EXPECT_EQ(reader->At(NLDM_MEM_READER_EEPROM_PARA, 3 * 32 + 31), NLDM_CFG_STATE_READ);
    // Change a value as a caller does (the block is marked), write it back.
    ASSERT_EQ(reader->SetData("03 03 03 00 02 00 00", static_cast<std::uint32_t>(0xBEEF)), 1);
    // The change adds the modified mark to the read mark.
    EXPECT_EQ(reader->At(NLDM_MEM_READER_EEPROM_PARA, 3 * 32 + 31), NLDM_CFG_STATE_READ | NLDM_CFG_STATE_MODIFIED);
    ASSERT_EQ(Send(NLDM_CMD_WRITE_CONF_BLOCK), 0x00);
    // A successful write drops the modified mark and leaves the block marked read.
    EXPECT_EQ(reader->At(NLDM_MEM_READER_EEPROM_PARA, 3 * 32 + 31), NLDM_CFG_STATE_READ);
    const Bytes stored = sim->ConfigBlock(true, 3);
    ASSERT_GE(stored.size(), 2u);
    // The simulator holds the value high byte first: 0xBEEF as BE EF.
    EXPECT_EQ(stored[0], 0xBE);
    EXPECT_EQ(stored[1], 0xEF);

    // Several blocks at once: layout 2, blocks 2 to 4 of the EEPROM.
    SetByte(NLDM_FIELD_READ_CFG_LAYOUT, 2);
    SetByte(NLDM_FIELD_READ_CFG_LOCATION, 1);
    ASSERT_GE(reader->SetData(NLDM_FIELD_READ_CFG_VALUE4, static_cast<std::uint32_t>(2)), 0);
    SetByte(NLDM_FIELD_READ_CFG_BYTE5, 3);
    ASSERT_EQ(Send(NLDM_CMD_READ_CONFIGURATION), 0x00);
    std::string hex;
    reader->GetData(NLDM_FIELD_READ_CFG_BLOCK_COUNT, hex);
    // Three blocks were listed: 2, 3 and 4.
    EXPECT_EQ(hex, "03");
    // Block 3, read again from the simulator, still starts with the value written above.
    EXPECT_EQ(reader->At(NLDM_MEM_READER_EEPROM_PARA, 3 * 32 + 0), 0xBE);
    for (int block : {2, 3, 4}) {
        EXPECT_EQ(reader->At(NLDM_MEM_READER_EEPROM_PARA, block * 32 + 31), NLDM_CFG_STATE_READ) << block;
    }
    // Block 5 was outside the range and has no state mark.
    EXPECT_EQ(reader->At(NLDM_MEM_READER_EEPROM_PARA, 5 * 32 + 31), 0);
}

// A reply cut short after its head (the reader lists more entries, blocks or
// bytes than it sends) stores nothing: the missing part would be taken as
// zeros, a zero entry of all modes as a reader of type 0, a zero record as
// block 0 read, a short block as a block read in full.
TEST_F(DispatcherOnSim, RepliesShorterThanTheirLayoutStoreNothing) {
    Start(nlsim::DefaultConfig(94));  // 32-byte blocks
    reader->SetReaderType(94);
    const struct {
        const char* fault;
        std::function<void()> request;
        int command;
    } cases[] = {
        {"short:5@cmd=80", [&] { SetByte(NLDM_FIELD_CONF_READ_ADDRESS, 0x80); }, NLDM_CMD_READ_CONF_BLOCK},
        {"short:40@cmd=8A",
         [&] {
             SetByte(NLDM_FIELD_READ_CFG_LAYOUT, 2);
             SetByte(NLDM_FIELD_READ_CFG_LOCATION, 1);
             ASSERT_GE(reader->SetData(NLDM_FIELD_READ_CFG_VALUE4, static_cast<std::uint32_t>(2)), 0);
             SetByte(NLDM_FIELD_READ_CFG_BYTE5, 3);
         },
         NLDM_CMD_READ_CONFIGURATION},
        {"short:40@cmd=66,mode=FF", [&] { SetByte(NLDM_FIELD_READER_INFO_MODE, 0xFF); }, NLDM_CMD_READER_INFO},
    };
    // Each case arms its fault, sets up its request and snapshots the EEPROM image and the info
    // record before sending; the shortened reply must fail with -4016, recorded as the last error,
    // and leave both snapshots and the reader type 94 untouched.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        std::string error;
        sim->AddFault(*nlsim::ParseFaultRule(c.fault, &error));
        c.request();
        const std::vector<unsigned char> eeprom = *reader->Memory(NLDM_MEM_READER_EEPROM_PARA);
        const NLDM_ReaderInfoRecord record = reader->GetReaderInfoRecord();

        EXPECT_EQ(Send(c.command), -4016);
        EXPECT_EQ(reader->GetLastError(), -4016);
        EXPECT_EQ(*reader->Memory(NLDM_MEM_READER_EEPROM_PARA), eeprom);
        EXPECT_EQ(std::memcmp(reader->GetReaderInfoRecord().data, record.data, sizeof(record.data)), 0);
        EXPECT_EQ(reader->GetReaderType(), 94u);
    }
}

TEST_F(DispatcherOnSim, NotTakenInTheStandardFrameRepeatsInTheAdvanced) {
    nlsim::ReaderConfig config = nlsim::DefaultConfig(94);
    // The simulator rejects every standard frame, so the first command only gets through if it is
    // repeated in the advanced frame.
    config.framePolicy = nlsim::FramePolicy::AdvancedOnly;
    Start(config);

    EXPECT_EQ(Send(NLDM_CMD_SOFT_VERSION), 0x00);
    EXPECT_EQ(reader->GetProtocolFrameSupport(), NLDM_FRAME_ADVANCED);
    EXPECT_EQ(reader->GetReaderType(), 94u);
    auto trace = Trace();
    // Two requests: the standard one, answered with 0x80, then the advanced repeat.
    ASSERT_EQ(trace.size(), 2u);
    EXPECT_EQ(trace[0].frameKind, nlsim::FrameKind::kStandard);
    EXPECT_EQ(trace[0].status, 0x80);
    EXPECT_EQ(trace[1].frameKind, nlsim::FrameKind::kAdvanced);

    // Mode 0x03 is not repeated; mode 0xFF is.
    reader->SetProtocolFrameSupport(NLDM_FRAME_STANDARD);
    SetByte(NLDM_FIELD_READER_INFO_MODE, 0x03);
    // Mode 0x03 is rejected with 0x80, and the library stays in the standard frame.
    EXPECT_EQ(Send(NLDM_CMD_READER_INFO), 0x80);
    EXPECT_EQ(reader->GetProtocolFrameSupport(), NLDM_FRAME_STANDARD);
    SetByte(NLDM_FIELD_READER_INFO_MODE, NLDM_RDINFO_ALL);
    EXPECT_EQ(Send(NLDM_CMD_READER_INFO), 0x00);
    EXPECT_EQ(reader->GetReaderInfoRecord().GetReaderType(), 94u);
    trace = Trace();
    // Two entries from the first command, one for mode 0x03 and two for mode 0xFF, the last of
    // them in the advanced frame.
    ASSERT_EQ(trace.size(), 5u);
    EXPECT_EQ(trace[4].frameKind, nlsim::FrameKind::kAdvanced);
}

TEST_F(DispatcherOnSim, LoginOpensALockedReader) {
    nlsim::ReaderConfig config = nlsim::DefaultConfig(44);
    config.key = Bytes(16, 0x3C);
    config.keyType = 0;
    Start(config);

    SetByte(NLDM_FIELD_READER_INFO_MODE, NLDM_RDINFO_ALL);
    // A reader with a key answers the info request with a status asking for authentication instead
    // of data.
    EXPECT_EQ(Send(NLDM_CMD_READER_INFO), NLDM_STATUS_AUTH_REQUIRED);
    EXPECT_EQ(reader->GetLastStatus(), NLDM_STATUS_AUTH_REQUIRED);

    SetByte(NLDM_FIELD_AUTH_BYTE0, 0);
    SetByte(NLDM_FIELD_AUTH_KEY_TYPE, 0);
    SetByte(NLDM_FIELD_AUTH_KEY_LENGTH, 16);
    // 32 hex characters '3' make 16 bytes of 0x33 against the key's 0x3C, so the reader answers
    // 0x19 and stays locked.
    ASSERT_GE(reader->SetData(NLDM_FIELD_AUTH_KEY, std::string(32, '3')), 0);  // a wrong key
    EXPECT_EQ(Send(NLDM_CMD_READER_AUTHENT), 0x19);
    EXPECT_FALSE(sim->LoggedIn());
    std::string key;
    // Sixteen times "3C": the key the reader was configured with.
    for (int i = 0; i < 16; ++i) key += "3C";
    ASSERT_GE(reader->SetData(NLDM_FIELD_AUTH_KEY, key), 0);
    EXPECT_EQ(Send(NLDM_CMD_READER_AUTHENT), 0x00);
    EXPECT_TRUE(sim->LoggedIn());
    EXPECT_EQ(Send(NLDM_CMD_READER_INFO), 0x00);
}

TEST_F(DispatcherOnSim, LoginWithAKeyLeavesNoCopyInTheRequestField) {
    nlsim::ReaderConfig config = nlsim::DefaultConfig(44);
    config.key = Bytes(32, 0x5A);
    config.keyType = 2;
    Start(config);
    // 64 hex characters 'A' give 32 bytes of 0xAA against the reader's 0x5A key, so the login
    // fails with 0x19.
    EXPECT_EQ(NLDM_LoginWithKey(*reader, 2, std::string(64, 'A')), 0x19);
    std::string key;
    for (int i = 0; i < 32; ++i) key += "5A";
    EXPECT_EQ(NLDM_LoginWithKey(*reader, 2, key), 0x00);
    EXPECT_TRUE(sim->LoggedIn());
    std::string field;
    ASSERT_EQ(reader->GetData(NLDM_FIELD_AUTH_KEY, field), 0);
    // After the login the key field reads all zeros, 64 hex characters for 32 bytes.
    EXPECT_EQ(field, std::string(64, '0'));
}

TEST_F(DispatcherOnSim, CpuResetOnUsbWaitsUntilTheDeviceIsBack) {
    Start(nlsim::DefaultConfig(94), nlsim::PortKind::Usb);
    // The USB bit in the port handle is what makes the dispatcher wait after a reset; the serial
    // and TCP cases in the dispatcher tests do not wait.
    EXPECT_NE(reader->GetPortHnd() & NLDM_PORTHND_USB, 0);
    const std::uint64_t start = nlos::MonotonicMs();
    EXPECT_EQ(Send(NLDM_CMD_CPU_RESET), 0x00);
    // 1.5 s, then a question every 500 ms until the reboot of 3 s is over.
    EXPECT_EQ(nlos::MonotonicMs() - start, kRebootMs);
    // The wait ends with status 0 and no error recorded.
    EXPECT_EQ(reader->GetLastStatus(), 0x00);
    EXPECT_EQ(reader->GetLastError(), 0);
    EXPECT_EQ(Send(NLDM_CMD_SOFT_VERSION), 0x00);  // the handle works again
}

TEST_F(DispatcherOnSim, CpuResetOnUsbWaitIsBounded) {
    Start(nlsim::DefaultConfig(94), nlsim::PortKind::Usb);
    // The simulated device never comes back on the bus, so only the bound ends the wait.
    sim->ChangeFaults([](nlsim::FaultPlan& plan) { plan.usbNeverBack = true; });
    const std::uint64_t start = nlos::MonotonicMs();
    EXPECT_EQ(Send(NLDM_CMD_CPU_RESET), 0x00);
    EXPECT_EQ(nlos::MonotonicMs() - start, 11500u);  // 1.5 s and 20 questions 500 ms apart
    // The reset itself still answers 0x00; the next command fails with a negative error because
    // the device is gone.
    EXPECT_LT(Send(NLDM_CMD_SOFT_VERSION), 0);
}

// A reader whose data buffer and channel analysis come from its description.
nlsim::ReaderConfig RecordsReader() {
    // Settings as in a reader description, turned into a configuration by BuildOptions; a failure
    // is reported without stopping the test and returns SimOptions' default configuration. There
    // are three buffer sets: one with identification, time, input and state, one whose serial
    // reads as an EPC below, and one with a two-byte serial.
    const std::vector<nlsim::Setting> settings = {
        {"type", "94"},
        {"buffer.tr_data", "A1 01"},  // identification, time; input and state
        {"buffer.0.type", "03"},
        {"buffer.0.type_info", "DD"},
        {"buffer.0.snr", "E0 04 01 02 03 04 05 06"},
        {"buffer.0.time", "0A 0B 0C 0D"},
        {"buffer.0.input", "01"},
        {"buffer.0.state", "80"},
        {"buffer.1.type", "84"},
        {"buffer.1.type_info", "01"},
        {"buffer.1.snr", "35 00 00 01 00 00 00 20 00 00 00 03"},
        {"buffer.2.type", "0E"},
        {"buffer.2.snr", "11 22"},
        {"channel.values", "00 00 00 01 00 00 00 02 00 00 00 03 80 00 00 04"},
        {"channel.entries", "01 02 0A 0B 03 04 0C 0D 05 06 0E 0F"},
    };
    nlsim::SimOptions options;
    std::string error;
    EXPECT_TRUE(nlsim::BuildOptions(settings, options, &error)) << error;
    return options.config;
}

TEST_F(DispatcherOnSim, ReadBufferFillsTableOneFromTheReader) {
    Start(RecordsReader());
    // Two records and two sets asked for; the simulator holds three sets, so it answers with the
    // status for more data.
    ASSERT_EQ(reader->SetTableSize(NLDM_TABLE_BUFFERED_READ, 2), 0);
    ASSERT_GE(reader->SetData("03 10 18 00 02 00 00", static_cast<std::uint32_t>(2)), 0);
    EXPECT_EQ(Send(NLDM_CMD_READ_BUFFER_22), NLDM_STATUS_MORE_DATA);  // a third set remains
    EXPECT_EQ(reader->GetTableLength(NLDM_TABLE_BUFFERED_READ), 2);
    // The third-last byte of the request carries the number of sets asked for.
    EXPECT_EQ(Trace().back().request[Trace().back().request.size() - 3], 0x02);  // sets asked, low byte

    std::string text;
    ASSERT_EQ(reader->GetTableData(0, NLDM_TABLE_BUFFERED_READ, NLDM_TDATA_SNR, &text), 0);
    EXPECT_EQ(text, "E004010203040506");
    std::uint32_t time = 0;
    ASSERT_EQ(reader->GetTableData(0, NLDM_TABLE_BUFFERED_READ, NLDM_TDATA_TIME, &time), 0);
    EXPECT_EQ(time, 0x0A0B0C0Du);
    ASSERT_EQ(reader->GetTableData(0, NLDM_TABLE_BUFFERED_READ, NLDM_TDATA_STATE, &text), 0);
    EXPECT_EQ(text, "80");
    ASSERT_EQ(reader->GetTableData(1, NLDM_TABLE_BUFFERED_READ, NLDM_TDATA_EPC, &text), 0);
    // Record 1's serial formatted as EPC text; FindTableIndex finds the record again by that text,
    // searching from record 0.
    EXPECT_EQ(text, "35.0000010.000002.000000003");
    EXPECT_EQ(reader->FindTableIndex(0, NLDM_TABLE_BUFFERED_READ, NLDM_TDATA_EPC, text), 1);

    // All three sets into two records: the two are kept.
    ASSERT_GE(reader->SetData("03 10 18 00 02 00 00", static_cast<std::uint32_t>(3)), 0);
    // Three sets do not fit two records: the command fails with ARRAY_BOUNDARY, and the two
    // records already stored stay.
    EXPECT_EQ(Send(NLDM_CMD_READ_BUFFER_22), NLDM_ERR_ARRAY_BOUNDARY);
    EXPECT_EQ(reader->GetTableLength(NLDM_TABLE_BUFFERED_READ), 2);

    // 0x21 carries the first flags byte alone: identification and time.
    SetByte("03 10 02 00 01 00 00", 3);
    ASSERT_EQ(reader->SetTableSize(NLDM_TABLE_BUFFERED_READ, 3), 0);
    // With three records the same buffer now fits.
    EXPECT_EQ(Send(NLDM_CMD_READ_BUFFER_21), 0x00);
    EXPECT_EQ(reader->GetTableLength(NLDM_TABLE_BUFFERED_READ), 3);
    ASSERT_EQ(reader->GetTableData(2, NLDM_TABLE_BUFFERED_READ, NLDM_TDATA_SNR, &text), 0);
    // The two-byte serial is padded with zeros to eight bytes.
    EXPECT_EQ(text, "1122000000000000");
}

TEST_F(DispatcherOnSim, ChannelAnalysisFillsTableThree) {
    Start(RecordsReader());
    // Each mode 0x04 reply adds three entries, so the two replies make six.
    SetByte("03 10 19 00 01 00 00", 0x04);
    EXPECT_EQ(Send(NLDM_CMD_CHANNEL_ANALYZE), 0x00);
    EXPECT_EQ(Send(NLDM_CMD_CHANNEL_ANALYZE), 0x00);
    EXPECT_EQ(reader->GetTableSize(NLDM_TABLE_CHANNEL_ANALYSIS), 6);  // two replies of three entries
    std::uint32_t value = 0;
    ASSERT_EQ(reader->GetTableData(5, NLDM_TABLE_CHANNEL_ANALYSIS, NLDM_CA_ENTRY_VALUE, &value), 0);
    // Entry 5 is the last entry of the second reply, "05 06 0E 0F" in the description: 0x0506 as
    // the value and 0x0F as NLDM_CA_ENTRY_BYTE_2.
    EXPECT_EQ(value, 0x0506u);
    ASSERT_EQ(reader->GetTableData(5, NLDM_TABLE_CHANNEL_ANALYSIS, NLDM_CA_ENTRY_BYTE_2, &value), 0);
    EXPECT_EQ(value, 0x0Fu);

    SetByte("03 10 19 00 01 00 00", 0x01);
    EXPECT_EQ(Send(NLDM_CMD_CHANNEL_ANALYZE), 0x00);
    // Mode 0x01 has no entry table, so asking its size gives NLDM_ERR_UNSUPPORTED; its four 4-byte
    // values are read by index instead, and value 3 is 80000004.
    EXPECT_EQ(reader->GetTableSize(NLDM_TABLE_CHANNEL_ANALYSIS), NLDM_ERR_UNSUPPORTED);
    std::string hex;
    ASSERT_EQ(reader->GetTableData(0, NLDM_TABLE_CHANNEL_ANALYSIS, NLDM_CA_VALUES, 3, &hex), 0);
    EXPECT_EQ(hex, "80000004");

    SetByte("03 10 19 00 01 00 00", 0x02);  // no analysis of that kind
    // The simulator's status for the unknown mode is returned as it is.
    EXPECT_EQ(Send(NLDM_CMD_CHANNEL_ANALYZE), 0x11);
}

}  // namespace
