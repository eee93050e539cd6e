// The reader module's notification handlers, called directly as the
// host-protocol library would deliver notifications.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datamodel/base/nldm_errors.h"
#include "reader/connection/nldm_arl_reader_module.h"
#include "reader/records/nldm_record_tables.h"
#include "tests/reader/fake_host_protocol.h"

namespace {

using readertest::Bytes;
using readertest::FakeHostProtocol;
using readertest::Hex;

// One callback as the recorder saw it; the defaulted equality lets a test compare the whole list
// of calls in one expectation.
struct Call {
    int status;
    unsigned char cmd;
    std::string remote;
    int port;
    bool operator==(const Call&) const = default;
};

// Receives the calls of the user and remote forms through the user pointer the module passes back
// to them.
struct Recorder {
    std::vector<Call> calls;
};
// The plain form gets no user pointer, so it reaches the recorder through this global; SetUp
// points it at the fixture's recorder and TearDown clears it again.
Recorder* g_plainRecorder = nullptr;

void OnUser(void* user, int status, unsigned char cmd) {
    static_cast<Recorder*>(user)->calls.push_back({status, cmd, "", 0});
}
// A null remote address is recorded as "(null)", so a test can tell it from an empty one.
void OnUserRemote(void* user, int status, unsigned char cmd, const char* remote, int port) {
    static_cast<Recorder*>(user)->calls.push_back({status, cmd, remote ? remote : "(null)", port});
}
// Tagged "plain" so its calls differ from those of the user form, which records an empty remote.
void OnPlain(int status, unsigned char cmd) { g_plainRecorder->calls.push_back({status, cmd, "plain", 0}); }

// A module whose callback a test sets, with its tables at hand.
class NotifiedModule : public NLDM_ARLReaderModule {
public:
    // Sets kind, function and user data together, because the handlers choose how to call by the
    // kind; the tests below show that kind 7 gets no call at all.
    void UseCallback(int kind, NLDM_AsyncCallback callback, void* user) {
        m_asyncCallbackKind = kind;
        m_asyncCallback = callback;
        m_asyncUserData = user;
    }
    // Sets the valid length directly, so a test can see whether a handler replaced, cleared or
    // left it.
    void SetBufferedReadLength(int length) { m_bufferedReadLength = length; }
    void SetTransponderLength(int length) { m_transponderLength = length; }
    const NLDM_ReaderDiagRecord& Diag() const { return m_diagRecord; }
    NLDM_BufferedReadRecord& Buffered(int i) { return *m_bufferedReadTable.at(static_cast<std::size_t>(i)); }
};

// Members are built in declaration order, so the fake library is in place before the module is
// built, and the module is destroyed before the fake is withdrawn.
class Notifications : public ::testing::Test {
protected:
    FakeHostProtocol library;
    nldm::ScopedHostProtocol useLibrary{library};
    NotifiedModule module;
    Recorder recorder;
    int handle = 0;

    void SetUp() override {
        handle = module.GetReaderHnd();
        // The handlers compare the handle of each notification with this one; the tests use handle
        // + 1 as another reader's.
        ASSERT_GT(handle, 0);
        g_plainRecorder = &recorder;
        // The user form is the default; single tests switch to the other kinds.
        module.UseCallback(NLDM_ASYNC_CB_USER, reinterpret_cast<NLDM_AsyncCallback>(OnUser), &recorder);
    }
    void TearDown() override { g_plainRecorder = nullptr; }
    // A failed read is reported without stopping the test and yields an empty string.
    std::string Field(const char* accessConstant) {
        std::string hex;
        EXPECT_EQ(module.GetData(accessConstant, hex), 0) << accessConstant;
        return hex;
    }
};

TEST_F(Notifications, ReadBufferFillsTableOneOrEndsSilently) {
    ASSERT_EQ(module.SetTableSize(NLDM_TABLE_BUFFERED_READ, 3), 0);
    // Two data sets of an identification each (type 0x0E, 2 serial bytes).
    const Bytes two = Hex("01 00 02  00 06 0E 02 A1 A2  00 06 0E 02 B1 B2");
    struct Case {
        const char* what;
        int status;
        Bytes data;
        int length;  // valid length afterwards
        std::vector<Call> calls;
    };
    // Traced with the valid length at 2 before each case: a count of 0 with status 0x84 empties
    // the table without a callback; a head cut short leaves the 2; a set cut short keeps the one
    // complete set before it; complete replies and other statuses call back, each with command
    // 0x22.
    const std::vector<Case> cases = {
        {"two data sets", 0x00, two, 2, {{0x00, 0x22, "", 0}}},
        {"count 0: no callback", 0x84, Hex("81 10 00 00"), 0, {}},
        {"another status calls back", 0x05, Hex("81 10 00 00"), 0, {{0x05, 0x22, "", 0}}},
        {"nothing at all", 0x00, {}, 0, {{0x00, 0x22, "", 0}}},
        {"a head cut short stores nothing", 0x00, Hex("81 10 00"), 2, {}},
        {"a data set cut short", 0x00, Bytes(two.begin(), two.end() - 1), 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Reset before each case, so every case starts from the same two valid records.
        module.SetBufferedReadLength(2);
        recorder.calls.clear();
        module.OnAsyncReadBuffer(handle, 0, c.status, c.data.data(), static_cast<int>(c.data.size()), nullptr, 0);
        EXPECT_EQ(module.GetTableLength(NLDM_TABLE_BUFFERED_READ), c.length);
        EXPECT_EQ(recorder.calls, c.calls);
        // The status is recorded in every case, also when nothing is stored or no callback is
        // made.
        EXPECT_EQ(module.GetLastStatus(), c.status);
    }
    // Read after the last case, which kept one complete set; record 0 holds that first set's
    // serial, A1 A2.
    EXPECT_EQ(Field("03 10 18 02 01 00 00"), "01");
    std::string snr;
    ASSERT_EQ(module.GetTableData(0, NLDM_TABLE_BUFFERED_READ, NLDM_TDATA_SNR, &snr), 0);
    EXPECT_EQ(snr, "A1A2");

    // A notification for another reader handle is not this module's.
    recorder.calls.clear();
    // A sentinel: it must still be there after the foreign notification, showing that the handler
    // recorded nothing for it.
    module.SetLastError(0x11);
    module.OnAsyncReadBuffer(handle + 1, 0, 0x05, two.data(), static_cast<int>(two.size()), nullptr, 0);
    EXPECT_TRUE(recorder.calls.empty());
    EXPECT_EQ(module.GetLastStatus(), 0x11);
}

TEST_F(Notifications, InputEventLandsInRecordZero) {
    ASSERT_EQ(module.SetTableSize(NLDM_TABLE_BUFFERED_READ, 1), 0);
    const Bytes input = Hex("5A");
    // Status 0x00 stores the input byte in record 0 and makes the table one record long; status
    // 0x02 below empties it, yet both call back with command 0x22.
    module.OnAsyncInputEvent(handle, 0, 0x00, input.data(), 1, nullptr, 0);
    EXPECT_EQ(module.GetTableLength(NLDM_TABLE_BUFFERED_READ), 1);
    EXPECT_EQ(module.Buffered(0).fields.input, 0x5A);
    module.OnAsyncInputEvent(handle, 0, 0x02, input.data(), 1, nullptr, 0);
    EXPECT_EQ(module.GetTableLength(NLDM_TABLE_BUFFERED_READ), 0);
    EXPECT_EQ(recorder.calls, (std::vector<Call>{{0x00, 0x22, "", 0}, {0x02, 0x22, "", 0}}));
}

TEST_F(Notifications, CounterNeedsSeventeenBytes) {
    const Bytes values = Hex("00 00 00 01 00 00 00 02 00 00 00 03 FF FF FF FF 07");
    // Sixteen bytes are one short: no callback, and the field stays zero.
    module.OnAsyncCounter(handle, 0, 0x00, values.data(), 16, nullptr, 0);
    EXPECT_TRUE(recorder.calls.empty());
    EXPECT_EQ(Field("03 10 38 04 04 00 00"), "00000000");
    // A negative status is kept as the last error even with the short reply, and it makes no
    // callback either, as the single expected call below shows.
    module.OnAsyncCounter(handle, 0, -4003, values.data(), 16, nullptr, 0);
    EXPECT_EQ(module.GetLastError(), -4003);
    // With all 17 bytes: the second of the four 4-byte values reads 00000002, the fourth FFFFFFFF,
    // and byte 17 is 07.
    module.OnAsyncCounter(handle, 0, 0x00, values.data(), 17, nullptr, 0);
    EXPECT_EQ(Field("03 10 38 04 04 00 00"), "00000002");
    EXPECT_EQ(Field("03 10 38 12 04 00 00"), "FFFFFFFF");
    EXPECT_EQ(Field("03 10 38 16 01 00 00"), "07");
    EXPECT_EQ(recorder.calls, (std::vector<Call>{{0x00, 0x77, "", 0}}));
}

TEST_F(Notifications, DiagnosticOneModeOrAList) {
    const Bytes two = Hex("12 34");
    // A two-byte reply is stored as mode 0x01, its first byte at data[0].
    module.OnAsyncDiagnostic(handle, 0, 0x00, two.data(), 2, nullptr, 0);
    EXPECT_EQ(Field("03 10 07 00 01 00 00"), "01");
    EXPECT_EQ(module.Diag().data[0], 0x12);
    EXPECT_EQ(module.Diag().data[131], 1);  // valid flag of mode 0x01

    const Bytes seven = Hex("04 A1 A2 A3 A4 A5 A6");
    // With seven bytes the first, 04, is the mode and the rest lands from data[14]; status 0x84
    // still stores.
    module.OnAsyncDiagnostic(handle, 0, 0x84, seven.data(), 7, nullptr, 0);
    EXPECT_EQ(Field("03 10 07 00 01 00 00"), "04");
    EXPECT_EQ(module.Diag().data[14], 0xA1);
    EXPECT_EQ(module.Diag().data[0], 0x00);  // the record was cleared first

    // A list of 40 records of mode 0x04: 32 fit temporary memory.
    Bytes list = Hex("01 02 03 04 28");
    // After the head 01 02 03 04 and the count 0x28 = 40, each record is a mode byte and 30 bytes
    // of its own index.
    for (int i = 0; i < 40; ++i) {
        list.push_back(0x04);
        list.insert(list.end(), 30, static_cast<unsigned char>(i));
    }
    module.OnAsyncDiagnostic(handle, 0, 0x00, list.data(), static_cast<int>(list.size()), nullptr, 0);
    // Only 32 (0x20) of the 40 are kept; the head is stored too, the mode reads FF, and the
    // diagnostic record holds the 32nd record, index 31.
    EXPECT_EQ(Field("03 10 160 04 01 00 00"), "20");
    EXPECT_EQ(Field("03 10 160 00 04 00 00"), "01020304");
    EXPECT_EQ(Field("03 10 07 00 01 00 00"), "FF");
    EXPECT_EQ(module.Diag().data[14], 31);  // the last record stored

    // One mode cannot be the list of all modes: nothing is stored.
    const Bytes all = Hex("FF 05 00 00 00");
    recorder.calls.clear();
    // A reply whose mode is FF but which is not a list stores nothing and calls nothing; the
    // list's values from before stay.
    module.OnAsyncDiagnostic(handle, 0, 0x00, all.data(), 5, nullptr, 0);
    EXPECT_TRUE(recorder.calls.empty());
    EXPECT_EQ(Field("03 10 160 04 01 00 00"), "20");
    EXPECT_EQ(module.Diag().data[14], 31);
}

TEST_F(Notifications, CallbackKindsAndTheRemoteAddress) {
    const Bytes values(17, 0);
    module.UseCallback(NLDM_ASYNC_CB_USER_REMOTE, reinterpret_cast<NLDM_AsyncCallback>(OnUserRemote), &recorder);
    module.OnAsyncCounter(handle, 0, 0x00, values.data(), 17, "10.1.2.3", 4660);
    EXPECT_EQ(recorder.calls, (std::vector<Call>{{0x00, 0x77, "10.1.2.3", 4660}}));
    EXPECT_EQ(Field("03 10 36 00 04 00 00"), "0A010203");
    EXPECT_EQ(Field("03 10 36 04 02 00 00"), "1234");

    module.UseCallback(NLDM_ASYNC_CB_PLAIN, reinterpret_cast<NLDM_AsyncCallback>(OnPlain), nullptr);
    // Parsed the same way whatever the callback kind: 300 keeps its low byte, 300 - 256 = 44 =
    // 0x2C; port 80 is 0x0050.
    module.OnAsyncCounter(handle, 0, 0x00, values.data(), 17, "300.x", 80);
    EXPECT_EQ(recorder.calls.back(), (Call{0x00, 0x77, "plain", 0}));
    EXPECT_EQ(Field("03 10 36 00 04 00 00"), "2C000000");  // 300 keeps its low byte; what does not parse is 0
    EXPECT_EQ(Field("03 10 36 04 02 00 00"), "0050");

    // An unknown kind: the handler stores the values but calls nothing.
    module.UseCallback(7, reinterpret_cast<NLDM_AsyncCallback>(OnPlain), nullptr);
    const std::size_t calls = recorder.calls.size();
    module.OnAsyncCounter(handle, 0, 0x00, values.data(), 17, "10.1.2.3", 1);
    EXPECT_EQ(recorder.calls.size(), calls);
}

TEST_F(Notifications, InventoryDeselectsOrKeepsTheErrorByte) {
    // Two transponder records, the second marked selected, and a field preset to 02 so that a
    // change shows.
    ASSERT_EQ(module.SetTableSize(NLDM_TABLE_TRANSPONDER, 2), 0);
    module.SetTransponderLength(2);
    ASSERT_EQ(module.SetTableData(1, NLDM_TABLE_TRANSPONDER, NLDM_TDATA_IS_SELECTED, true), 0);
    ASSERT_GE(module.SetData("03 10 08 01 01 00 00", static_cast<unsigned char>(0x02)), 0);
    const Bytes data = Hex("0C");
    // With status 0x01 and 2 as the second argument, the handler clears the selection of record 1,
    // sets the field to 01 and calls back with command 0xB0.
    module.OnAsyncInventory(handle, 2, 0x01, data.data(), 1);
    bool selected = true;
    ASSERT_EQ(module.GetTableData(1, NLDM_TABLE_TRANSPONDER, NLDM_TDATA_IS_SELECTED, &selected), 0);
    EXPECT_FALSE(selected);
    EXPECT_EQ(Field("03 10 08 00 01 00 00"), "01");
    EXPECT_EQ(recorder.calls, (std::vector<Call>{{0x01, 0xB0, "", 0}}));

    // Status 0x95 keeps the data byte 0C in its field and becomes the last status.
    module.OnAsyncInventory(handle, 0, 0x95, data.data(), 1);
    EXPECT_EQ(Field("03 10 11 25 01 00 00"), "0C");
    EXPECT_EQ(module.GetLastStatus(), 0x95);

    // The remote form gets nothing from the inventory handler.
    module.UseCallback(NLDM_ASYNC_CB_USER_REMOTE, reinterpret_cast<NLDM_AsyncCallback>(OnUserRemote), &recorder);
    recorder.calls.clear();
    module.OnAsyncInventory(handle, 0, 0x95, data.data(), 1);
    EXPECT_TRUE(recorder.calls.empty());
}

}  // namespace
