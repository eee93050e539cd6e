// The USB library on a virtual bus folder of device sockets.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/nlusb.h"
#include "tests/ports/ports_support.h"

namespace {

// Codes of the USB library checked below.
constexpr int kUnknownHandle = -1101;
constexpr int kUnknownParameter = -1103;
constexpr int kBadValue = -1104;
constexpr int kReadOnly = -1105;
constexpr int kAlreadyOpen = -1108;
constexpr int kAbsent = -1119;
constexpr int kUnknownInterface = -1120;
constexpr int kScanIndex = -1121;
constexpr int kBusUnsafe = -1122;
constexpr int kBadMode = -1128;

// The interface name every exchange passes. Any other name gives kUnknownInterface, and a third
// argument of 1 gives kBadValue.
constexpr char kRci[] = "VEXA-RCI2";
// Ids as numbers. The scan list shows them as eight upper-case hex digits, so kReader reads as
// 00001234.
constexpr std::uint32_t kReader = 0x00001234;
constexpr std::uint32_t kModule = 0xABCDEF01;

// Each test gets a fresh bus folder, made known to the library through NLUSB_BUS_DIR, with two
// echoing device sockets. The members are built in declaration order, so the folder and the
// variable exist before the servers put their sockets into it.
class UsbBus : public ::testing::Test {
protected:
    void SetUp() override {
        // Gives the module its DeviceName and PCSC-Name. The reader has no info file and is listed
        // as USB Reader.
        std::ofstream(bus.path() + "/ABCDEF01.info") << "DeviceName=VX Module\nPCSC-Name=VEXA gatewise basic\n";
    }

    int Exchange(int handle, const char* text, unsigned char* reply, int size) {
        return NLUSB_Transceive(handle, kRci, 0, reinterpret_cast<const unsigned char*>(text),
                                static_cast<int>(std::strlen(text)), reply, size);
    }

    // A failed read is a test failure here, so a missing entry or field never passes quietly as an
    // empty string.
    std::string ScanPara(int index, const char* name) {
        char value[32] = {};
        EXPECT_EQ(NLUSB_GetScanListPara(index, name, value), 0);
        return value;
    }

    ports_test::TempDir bus;
    ports_test::ScopedEnv busDir{"NLUSB_BUS_DIR", bus.path()};
    ports_test::EchoServer reader{bus.path(), kReader};
    ports_test::EchoServer module{bus.path(), kModule};
};

// What the console's device listing prints from the scan list.
std::string ListAll() {
    std::string text;
    for (int i = 0; i < NLUSB_GetScanListSize(); ++i) {
        char id[32];
        char name[32];
        // An entry lacking either field is skipped rather than printed half empty.
        if (NLUSB_GetScanListPara(i, "Device-ID", id) != 0 || NLUSB_GetScanListPara(i, "DeviceName", name) != 0) {
            continue;
        }
        unsigned long value = 0;
        // The id arrives as hex text and is printed in decimal: ABCDEF01 becomes 2882400001 and
        // 00001234 becomes 4660.
        std::sscanf(id, "%lx", &value);
        char line[96];
        std::snprintf(line, sizeof line, "DeviceID=%lu DeviceName=%s\n", value, name);
        text += line;
    }
    return text;
}

TEST_F(UsbBus, ScanListsTheDevicesInIdOrder) {
    // The list is in ascending id order, so the reader at 00001234 is entry 0 and the module entry
    // 1.
    ASSERT_EQ(NLUSB_Scan(0x0F, 0), 0);
    ASSERT_EQ(NLUSB_GetScanListSize(), 2);
    EXPECT_EQ(ScanPara(0, "Device-ID"), "00001234");
    EXPECT_EQ(ScanPara(1, "Device-ID"), "ABCDEF01");
    EXPECT_EQ(ScanPara(1, "PCSC-Name"), "VEXA gatewise basic");
    EXPECT_EQ(ListAll(), "DeviceID=4660 DeviceName=USB Reader\nDeviceID=2882400001 DeviceName=VX Module\n");
    // Clearing empties only the list; the devices stay on the bus.
    EXPECT_EQ(NLUSB_ClearScanList(), 0);
    EXPECT_EQ(NLUSB_GetScanListSize(), 0);
}

TEST_F(UsbBus, OpensByDeviceIdAndExchangesRawBytes) {
    ASSERT_EQ(NLUSB_Scan(3, 0), 0);
    const int handle = NLUSB_OpenDevice(kModule);
    ASSERT_GT(handle, 0);
    EXPECT_EQ(handle & 0x70000000, 0x10000000);
    EXPECT_EQ(NLUSB_GetDeviceHnd(kModule), handle);
    // Only the opened device has a handle. The reader was scanned but gets 0 or below.
    EXPECT_LE(NLUSB_GetDeviceHnd(kReader), 0);
    EXPECT_EQ(NLUSB_GetDeviceList(0), handle);
    // A second open of an open id is refused instead of handing out the existing handle.
    EXPECT_EQ(NLUSB_OpenDevice(kModule), kAlreadyOpen);
    EXPECT_NE(NLUSB_IsDevicePresent(handle), 0);

    char value[32];
    ASSERT_EQ(NLUSB_GetDevicePara(handle, "Device-ID", value), 0);
    EXPECT_STREQ(value, "ABCDEF01");
    ASSERT_EQ(NLUSB_GetDevicePara(handle, "PCSC-Name", value), 0);
    EXPECT_STREQ(value, "VEXA gatewise basic");
    EXPECT_EQ(NLUSB_SetDevicePara(handle, "Timeout", "10000"), 0);
    ASSERT_EQ(NLUSB_GetDevicePara(handle, "Timeout", value), 0);
    EXPECT_STREQ(value, "10000");

    unsigned char reply[64] = {};
    ASSERT_EQ(Exchange(handle, "FLASHALL", reply, sizeof reply), 8);
    EXPECT_EQ(std::memcmp(reply, "FLASHALL", 8), 0);
    EXPECT_EQ(NLUSB_Transmit(handle, kRci, reply, 3), 3);
    EXPECT_EQ(NLUSB_Receive(handle, kRci, reply, sizeof reply), 3);

    EXPECT_EQ(NLUSB_CloseDevice(handle), 0);
    // Once closed, the handle is unknown to every call, and the device reads as absent on it.
    EXPECT_EQ(NLUSB_CloseDevice(handle), kUnknownHandle);
    EXPECT_EQ(NLUSB_IsDevicePresent(handle), 0);
}

// A reader reset: the device leaves the bus and comes back under its id.
// The handle opened before works again, and the scans report both changes.
TEST_F(UsbBus, ReEnumeratedDeviceWorksOnTheOldHandle) {
    // Static because the lambda captures nothing and so converts to the plain function pointer the
    // event struct holds. Clearing drops events left by an earlier run in the same process.
    static std::vector<std::pair<int, unsigned long>> events;
    events.clear();
    NLUSB_EVENT_INIT removal{NLUSB_EVENT_REMOVAL, 0, 3, 0,
                             [](int e, unsigned, unsigned long id, int) { events.emplace_back(e, id); }};
    // Both handlers share the one callback, and events records which kind fired for which id.
    NLUSB_EVENT_INIT arrival{NLUSB_EVENT_ARRIVAL, 0x436, 3, 0, removal.callback};
    ASSERT_EQ(NLUSB_AddEventHandler(0, &removal), 0);
    ASSERT_EQ(NLUSB_AddEventHandler(0, &arrival), 0);

    const int handle = NLUSB_OpenDevice(kReader);
    ASSERT_GT(handle, 0);
    unsigned char reply[16];
    ASSERT_EQ(Exchange(handle, "go", reply, sizeof reply), 2);

    // With its socket gone, the reader is absent on the handle and exchanges fail with kAbsent.
    // The handle stays registered, so the id still counts as open.
    reader.Remove();
    EXPECT_EQ(NLUSB_IsDevicePresent(handle), 0);
    EXPECT_EQ(Exchange(handle, "go", reply, sizeof reply), kAbsent);
    EXPECT_EQ(NLUSB_OpenDevice(kReader), kAlreadyOpen);  // the handle is still open
    // A scan during the absence lists only the module.
    ASSERT_EQ(NLUSB_Scan(0x0F, 0), 0);
    EXPECT_EQ(NLUSB_GetScanListSize(), 1);

    // Back under the same id, the device carries traffic on the old handle with no reopen.
    reader.Restore();
    EXPECT_NE(NLUSB_IsDevicePresent(handle), 0);
    ASSERT_EQ(Exchange(handle, "back", reply, sizeof reply), 4);
    EXPECT_EQ(std::memcmp(reply, "back", 4), 0);
    // A scan with another mode value lists both devices again.
    ASSERT_EQ(NLUSB_Scan(0x20000, 0), 0);
    EXPECT_EQ(NLUSB_GetScanListSize(), 2);

    // Exactly one removal and then one arrival arrive, both for the reader; the module, present
    // throughout, adds none.
    EXPECT_EQ(events, (std::vector<std::pair<int, unsigned long>>{{NLUSB_EVENT_REMOVAL, kReader},
                                                                  {NLUSB_EVENT_ARRIVAL, kReader}}));
    EXPECT_EQ(NLUSB_DelEventHandler(0, &removal), 0);
    EXPECT_EQ(NLUSB_DelEventHandler(0, &arrival), 0);
    EXPECT_EQ(NLUSB_CloseDevice(handle), 0);
}

// The reboot wait of the update run: close, then open by id until the
// device is back.
TEST_F(UsbBus, ClosedDeviceOpensAgainOnceBack) {
    const int handle = NLUSB_OpenDevice(kReader);
    ASSERT_GT(handle, 0);
    ASSERT_EQ(NLUSB_CloseDevice(handle), 0);
    reader.Remove();
    // The handle was closed before the removal, so an open during the absence gives kAbsent rather
    // than kAlreadyOpen. Once the device is back, the open gives a new handle.
    EXPECT_EQ(NLUSB_OpenDevice(kReader), kAbsent);
    reader.Restore();
    const int again = NLUSB_OpenDevice(kReader);
    ASSERT_GT(again, 0);
    EXPECT_NE(again, handle);
    unsigned char reply[16];
    EXPECT_EQ(Exchange(again, "ok", reply, sizeof reply), 2);
    EXPECT_EQ(NLUSB_CloseDevice(again), 0);
}

// Whoever may write into the bus folder may put a socket of their own at a
// device's name: a folder that its group or others may write is refused.
TEST_F(UsbBus, FolderWritableByGroupOrOthersIsRefused) {
    const struct {
        mode_t mode;
        bool refused;
    } cases[] = {{0777, true}, {0770, true}, {0702, true}, {0700, false}, {0755, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        ASSERT_EQ(::chmod(bus.path().c_str(), c.mode), 0);
        if (c.refused) {
            EXPECT_EQ(NLUSB_Scan(0x0F, 0), kBusUnsafe);
            EXPECT_EQ(NLUSB_OpenDevice(kReader), kBusUnsafe);
            continue;
        }
        EXPECT_EQ(NLUSB_Scan(0x0F, 0), 0);
        EXPECT_EQ(NLUSB_GetScanListSize(), 2);
        const int handle = NLUSB_OpenDevice(kReader);
        EXPECT_GT(handle, 0);
        EXPECT_EQ(NLUSB_CloseDevice(handle), 0);
    }
}

TEST_F(UsbBus, BadInputIsRefused) {
    EXPECT_EQ(NLUSB_Scan(0, 0), kBadMode);
    EXPECT_EQ(NLUSB_Scan(0x40, 0), kBadMode);
    EXPECT_EQ(NLUSB_Scan(0x0F, 1), kBadValue);
    ASSERT_EQ(NLUSB_Scan(0x0F, 0), 0);
    char value[32];
    // Index 2 is one past the two entries, so valid indexes run from 0 to size minus 1.
    EXPECT_EQ(NLUSB_GetScanListPara(2, "Device-ID", value), kScanIndex);
    EXPECT_EQ(NLUSB_GetScanListPara(-1, "Device-ID", value), kScanIndex);
    EXPECT_EQ(NLUSB_GetScanListPara(0, "Serial", value), kUnknownParameter);
    // An id of 0, or one beyond 32 bits, is a bad value, while a well-formed id with no socket is
    // kAbsent.
    EXPECT_EQ(NLUSB_OpenDevice(0), kBadValue);
    EXPECT_EQ(NLUSB_OpenDevice(0x100000000ul), kBadValue);
    EXPECT_EQ(NLUSB_OpenDevice(0x5555), kAbsent);

    const int handle = NLUSB_OpenDevice(kReader);
    ASSERT_GT(handle, 0);
    unsigned char reply[8];
    EXPECT_EQ(NLUSB_Transceive(handle, "OTHER", 0, reply, 1, reply, 8), kUnknownInterface);
    EXPECT_EQ(NLUSB_Transceive(handle, kRci, 1, reply, 1, reply, 8), kBadValue);
    EXPECT_EQ(NLUSB_SetDevicePara(handle, "Device-ID", "1"), kReadOnly);
    EXPECT_EQ(NLUSB_SetDevicePara(handle, "Timeout", "x"), kBadValue);
    // Handle 0 holds library settings, so a device parameter asked of it is an unknown name rather
    // than an unknown handle.
    EXPECT_EQ(NLUSB_GetDevicePara(0, "Timeout", value), kUnknownParameter);
    // A number next to a valid handle is not accepted as a handle.
    EXPECT_EQ(NLUSB_GetDevicePara(handle + 1, "Timeout", value), kUnknownHandle);
    EXPECT_EQ(NLUSB_CloseDevice(handle), 0);
}

TEST(UsbLibrary, ExclusiveAccessIsALibrarySettingOnHandleZero) {
    char value[32];
    // ExclusiveAccess lives on handle 0 and needs no device. It takes 0 and 1 but refuses yes, and
    // the test sets it back to 0 at the end.
    ASSERT_EQ(NLUSB_SetDevicePara(0, "ExclusiveAccess", "1"), 0);
    ASSERT_EQ(NLUSB_GetDevicePara(0, "ExclusiveAccess", value), 0);
    EXPECT_STREQ(value, "1");
    EXPECT_EQ(NLUSB_SetDevicePara(0, "ExclusiveAccess", "yes"), kBadValue);
    ASSERT_EQ(NLUSB_SetDevicePara(0, "ExclusiveAccess", "0"), 0);
}

}  // namespace
