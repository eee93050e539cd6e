// The reader object: recording of results, texts by code range, port handle,
// protocol frame, last protocol frame, a new object.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "datamodel/base/nldm_errors.h"
#include "reader/protocol/nldm_port.h"
#include "reader/protocol/nldm_protocol_fields.h"
#include "tests/reader/fake_host_protocol.h"

namespace {

using readertest::FakeHostProtocol;
using readertest::FakePortLibraries;
using readertest::TestReader;

// Fixture order matters: library and useLibrary come before reader, and ports before reader, so
// the reader built here already sees this library and the port availability; tests then set
// library.params or paramError and read them back.
class ReaderObject : public ::testing::Test {
protected:
    FakeHostProtocol library;
    nldm::ScopedHostProtocol useLibrary{library};
    FakePortLibraries ports;
    TestReader reader;

    // GetLastError and BaseLastError must agree after every recorded call.
    void ExpectRecorded(int status, int error) {
        EXPECT_EQ(reader.GetLastStatus(), status);
        EXPECT_EQ(reader.GetLastError(), error);
        EXPECT_EQ(reader.BaseLastError(), error);
    }
};

// Each case gives the code passed, then the status and error expected after it: -110 gives error
// -110 and status 0; 0x1F0 gives status 0xF0, only the low byte, and error 0; 0 clears both.
TEST_F(ReaderObject, SetLastErrorKeepsStatusOrError) {
    const struct {
        int code, status, error;
    } cases[] = {{0, 0, 0}, {0x19, 0x19, 0}, {-110, 0, -110}, {0x1F0, 0xF0, 0}, {-4001, 0, -4001}};
    for (const auto& c : cases) {
        reader.SetLastError(-999);  // a previous error is replaced either way
        reader.SetLastError(c.code);
        // SCOPED_TRACE reports which code failed, since the loop shares one set of expectations.
        SCOPED_TRACE(c.code);
        ExpectRecorded(c.status, c.error);
    }
    // Both live in temporary memory where callers read them.
    reader.SetLastError(-110);
    // -110 read back as an unsigned 32-bit value is 0xFFFFFF92, its two's-complement bits, so the
    // field stores the int unchanged.
    std::uint32_t raw = 0;
    ASSERT_EQ(reader.GetData(NLDM_FIELD_LAST_ERROR, &raw), 0);
    EXPECT_EQ(raw, 0xFFFFFF92u);
}

// Codes -1 to -999 take the module text; -1000 to -1099 are com texts, -1100 up are usb, -1299 is
// tcp, -4001 to -4099 are nlarl, and 0xE0000001 and 0xE8001000 go to usb as well. -4000, -1300, 5
// and 0xE8001001 fall outside every range, and for them the code is shown in decimal and hex
// (-4000 is 0xFFFFF060) with NLDM_ERR_UNKNOWN_ERROR_CODE.
TEST_F(ReaderObject, ErrorTextsRoutedByCodeRange) {
    char expectedModule[256];
    const struct {
        int code;
        std::string text;
        int result;
    } cases[] = {
        {0, "OK", 0},
        {-100, (GetModuleErrorText(expectedModule, -100), expectedModule), 0},
        {-110, (GetModuleErrorText(expectedModule, -110), expectedModule), 0},
        {-999, (GetModuleErrorText(expectedModule, -999), expectedModule), 0},
        {-1000, "com -1000", 0},
        {-1099, "com -1099", 0},
        {-1100, "usb -1100", 0},
        {-1299, "tcp -1299", 0},
        {-4001, "nlarl -4001", 0},
        {-4099, "nlarl -4099", 0},
        {static_cast<int>(0xE0000001u), "usb -536870911", 0},
        {static_cast<int>(0xE8001000u), "usb -402649088", 0},
        {-4000, "Error in Module NLDM: unknown error code (-4000 | 0xFFFFF060)", NLDM_ERR_UNKNOWN_ERROR_CODE},
        {-1300, "Error in Module NLDM: unknown error code (-1300 | 0xFFFFFAEC)", NLDM_ERR_UNKNOWN_ERROR_CODE},
        {5, "Error in Module NLDM: unknown error code (5 | 0x00000005)", NLDM_ERR_UNKNOWN_ERROR_CODE},
        {static_cast<int>(0xE8001001u), "Error in Module NLDM: unknown error code (-402649087 | 0xE8001001)",
         NLDM_ERR_UNKNOWN_ERROR_CODE},
    };
    // -138 is recorded first so the check after the loop can show that no text lookup replaced it.
    reader.SetLastError(-138);
    for (const auto& c : cases) {
        char text[256] = {};
        // The buffer overload returns a result code; the pointer overload must give the same text,
        // including the unknown-code message.
        EXPECT_EQ(reader.GetErrorText(text, c.code), c.result) << c.code;
        EXPECT_EQ(std::string(text), c.text) << c.code;
        EXPECT_EQ(std::string(reader.GetErrorText(c.code)), c.text) << c.code;
    }
    // A null buffer is refused before any lookup.
    EXPECT_EQ(reader.GetErrorText(nullptr, -110), NLDM_ERR_NULL_POINTER);
    ExpectRecorded(0, -138);  // texts record nothing
}

TEST_F(ReaderObject, PortLibraryTextWithoutTheLibraryIsNullPointer) {
    // Availability is cleared before fresh is built; the fixture's reader was already constructed
    // while the port library was available.
    ports.available = false;
    TestReader fresh;
    char text[256] = {};
    // -1000 belongs to the port library's range, so without that library the text lookup fails
    // with a null-pointer result.
    EXPECT_EQ(fresh.GetErrorText(text, -1000), NLDM_ERR_NULL_POINTER);
    EXPECT_EQ(fresh.GetErrorText(text, -4001), 0);  // the host-protocol library is linked
}

TEST_F(ReaderObject, StatusTextsComeFromTheLibrary) {
    char text[256] = {};
    // Status texts come from the library in both overloads, and a null buffer is refused as for
    // error texts.
    EXPECT_EQ(reader.GetStatusText(text, 0x19), 0);
    EXPECT_STREQ(text, "status 0x19");
    EXPECT_STREQ(reader.GetStatusText(0x84), "status 0x84");
    EXPECT_EQ(reader.GetStatusText(nullptr, 0x19), NLDM_ERR_NULL_POINTER);
}

TEST_F(ReaderObject, PortHandleLivesInTheLibrary) {
    // The handle is passed to the library as a decimal string: 268435461 is 0x10000005, so the USB
    // flag and the number 5 travel as one value.
    EXPECT_EQ(reader.SetPortHnd(NLDM_PORTHND_USB | 5), 0);
    EXPECT_EQ(library.params["PORTHND"], "268435461");
    EXPECT_EQ(reader.GetPortHnd(), NLDM_PORTHND_USB | 5);

    // Once the library fails a parameter call, GetPortHnd returns that code in place of a handle
    // and records it; SetPortHnd passes it back too.
    library.paramError = -4010;
    EXPECT_EQ(reader.GetPortHnd(), -4010);
    ExpectRecorded(0, -4010);
    EXPECT_EQ(reader.SetPortHnd(3), -4010);

    // A reader built with handle 0 refuses both calls before the library is asked, and still
    // records the failure.
    TestReader noHandle(0);
    EXPECT_EQ(noHandle.SetPortHnd(3), NLDM_ERR_NO_READER_HANDLE);
    EXPECT_EQ(noHandle.GetPortHnd(), NLDM_ERR_NO_READER_HANDLE);
    EXPECT_EQ(noHandle.GetLastError(), NLDM_ERR_NO_READER_HANDLE);
}

TEST_F(ReaderObject, FrameSupportRoundTrip) {
    // Status 0x19 is set first so the checks can tell that setting leaves it alone while reading
    // replaces it with success.
    reader.SetLastError(0x19);
    EXPECT_EQ(reader.SetProtocolFrameSupport(NLDM_FRAME_ADVANCED), 0);
    EXPECT_EQ(library.params["FRAMESUPPORT"], "ADVANCED");
    ExpectRecorded(0x19, 0);  // setting records nothing
    EXPECT_EQ(reader.GetProtocolFrameSupport(), NLDM_FRAME_ADVANCED);
    ExpectRecorded(0, 0);  // reading records success
    EXPECT_EQ(reader.SetProtocolFrameSupport(NLDM_FRAME_STANDARD), 0);
    EXPECT_EQ(reader.GetProtocolFrameSupport(), NLDM_FRAME_STANDARD);

    // Only the two frame constants are accepted; 3 is refused, recorded, and the stored STANDARD
    // stays.
    EXPECT_EQ(reader.SetProtocolFrameSupport(3), NLDM_ERR_PARAMETER);
    ExpectRecorded(0, NLDM_ERR_PARAMETER);
    EXPECT_EQ(library.params["FRAMESUPPORT"], "STANDARD");

    // The library keeps the value upper case; anything else is no frame.
    library.params["FRAMESUPPORT"] = "Advanced";
    // The library value is compared exactly, so mixed case is refused.
    EXPECT_EQ(reader.GetProtocolFrameSupport(), NLDM_ERR_PARAMETER);
    library.paramError = -4002;
    EXPECT_EQ(reader.GetProtocolFrameSupport(), -4002);
    ExpectRecorded(0, -4002);
}

// Kinds match regardless of case; SENDSTR and RECSTR return the stored parameters as they are,
// while SEND and REC return frames that differ from both of those strings.
TEST_F(ReaderObject, LastProtocolByKind) {
    library.params["SENDSTR"] = "02 00 07 FF 65 AA BB";
    library.params["RECSTR"] = "02 00 08 00 65 00 CC DD";
    const struct {
        const char* kind;
        const char* text;
    } cases[] = {{"sendstr", "02 00 07 FF 65 AA BB"},
                 {"SendStr", "02 00 07 FF 65 AA BB"},
                 {"RECSTR", "02 00 08 00 65 00 CC DD"},
                 {"send", "02 00 07 FF 52 12 34"},
                 {"Rec", "02 00 08 00 52 00 AB CD"}};
    for (const auto& c : cases) {
        // -1 is set before each call so that a recorded 0 proves each success records itself.
        reader.SetLastError(-1);
        char out[1024] = {};
        EXPECT_EQ(reader.GetLastProtocol(c.kind, out), 0) << c.kind;
        EXPECT_STREQ(out, c.text) << c.kind;
        ExpectRecorded(0, 0);
    }

    char out[1024] = {};
    // Unknown kinds and overlong ones, here 200 characters, are refused as parameter errors.
    EXPECT_EQ(reader.GetLastProtocol("SND", out), NLDM_ERR_PARAMETER);
    ExpectRecorded(0, NLDM_ERR_PARAMETER);
    EXPECT_EQ(reader.GetLastProtocol(std::string(200, 'S').c_str(), out), NLDM_ERR_PARAMETER);
    // Status and error are cleared first, so the unchanged 0 afterwards shows that null-pointer
    // refusals record nothing.
    reader.SetLastError(0);
    EXPECT_EQ(reader.GetLastProtocol(nullptr, out), NLDM_ERR_NULL_POINTER);
    EXPECT_EQ(reader.GetLastProtocol("SEND", nullptr), NLDM_ERR_NULL_POINTER);
    ExpectRecorded(0, 0);
    TestReader noHandle(0);
    EXPECT_EQ(noHandle.GetLastProtocol("SEND", out), NLDM_ERR_NO_READER_HANDLE);
}

TEST_F(ReaderObject, NewObject) {
    NLDM_ReaderInfoRecord& info = reader.GetReaderInfoRecord();
    for (int pos = 0; pos < NLDM_RDINFO_RECORD_SIZE; ++pos) {
        // A new information record is zero except positions 65 to 78, which are preset to 0xFF.
        EXPECT_EQ(info.data[pos], pos >= 65 && pos <= 78 ? 0xFF : 0) << pos;
    }
    for (unsigned char byte : reader.GetReaderDiagRecord().data) EXPECT_EQ(byte, 0);
    EXPECT_STREQ(reader.GetFamilyCode(), "ARL");
    EXPECT_EQ(reader.GetBusAddress(), 255);
    const struct {
        int memId;
        std::size_t size;
        int blocks;
    } memories[] = {{3, 9216, 64},   {4, 9216, 64}, {5, 8192, 128}, {6, 8192, 128},
                    {10, 6144, 128}, {11, 0, 0},    {20, 0, 0},     {30, 9216, -113}};
    for (const auto& m : memories) {
        EXPECT_EQ(reader.Memory(m.memId)->size(), m.size) << m.memId;
        EXPECT_EQ(reader.GetBlockCount(m.memId), m.blocks) << m.memId;
    }
    // NotSupported both returns and records NLDM_ERR_UNSUPPORTED.
    EXPECT_EQ(reader.NotSupported(7), NLDM_ERR_UNSUPPORTED);
    EXPECT_EQ(reader.GetLastError(), NLDM_ERR_UNSUPPORTED);
}

}  // namespace
