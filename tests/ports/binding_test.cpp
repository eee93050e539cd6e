// Run-time binding of the port libraries by the data-manager base.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "datamodel/nldm_base.h"
#include "datamodel/nldm_loader.h"
#include "platform/nlcom.h"
#include "platform/nlport/port_seam.h"
#include "platform/nltcp.h"
#include "platform/nlusb.h"
#include "tests/ports/ports_support.h"

namespace {

// Loads the real libraries and counts what the binding asks for.
class CountingLoader final : public nldm::LibraryLoader {
public:
    // Counts each file name opened and remembers which name each module handle came from, so that
    // Close can record which library it freed.
    void* Open(const char* fileName) override {
        ++opens[fileName];
        void* module = real_.Open(fileName);
        if (module) files[module] = fileName;
        return module;
    }
    // Counts every requested name, failed ones included. While failLookups is above zero, each
    // lookup fails without reaching the real loader, which stands for a missing symbol.
    void* Lookup(void* module, const char* name) override {
        ++lookups[name];
        if (failLookups > 0) {
            --failLookups;
            return nullptr;
        }
        return real_.Lookup(module, name);
    }
    // Closings are recorded in the order they happen; FreesSerialThenUsbThenTcp compares that
    // order.
    void Close(void* module) override {
        closed.push_back(files[module]);
        real_.Close(module);
    }
    int TotalOpens() const {
        int n = 0;
        for (const auto& entry : opens) n += entry.second;
        return n;
    }

    std::map<std::string, int> opens;
    std::map<std::string, int> lookups;
    std::map<void*, std::string> files;
    std::vector<std::string> closed;
    int failLookups = 0;

private:
    // The real loading is done by a FolderLoader over the default library folders.
    nldm::FolderLoader real_{nldm::DefaultLibraryFolders()};
};

// Members are destroyed in reverse order, so scoped removes the counting loader before loader
// itself is destroyed.
class Binding : public ::testing::Test {
protected:
    CountingLoader loader;
    nldm::ScopedLibraryLoader scoped{loader};
};

// Each getter serves only its own range: COM 1000 to 1099, USB 1100 to 1199, TCP 1200 to 1299. A
// number just outside the range returns null and opens no library.
TEST_F(Binding, NumbersOutsideTheRangesLoadNothing) {
    NLDM_Base base;
    EXPECT_EQ(base.GetComFunction(999), nullptr);
    EXPECT_EQ(base.GetComFunction(1100), nullptr);
    EXPECT_EQ(base.GetUsbFunction(1099), nullptr);
    EXPECT_EQ(base.GetUsbFunction(1200), nullptr);
    EXPECT_EQ(base.GetTcpFunction(1199), nullptr);
    EXPECT_EQ(base.GetTcpFunction(1300), nullptr);
    EXPECT_EQ(loader.TotalOpens(), 0);
}

// 1099 lies in the COM range but has no function there. The library is still opened, once, and no
// symbol is looked up.
TEST_F(Binding, NumberInRangeWithoutFunctionLoadsButGivesNull) {
    NLDM_Base base;
    EXPECT_EQ(base.GetComFunction(1099), nullptr);
    EXPECT_EQ(loader.opens["libnlcom.so"], 1);
    EXPECT_TRUE(loader.lookups.empty());
}

// Both the library handle and the found address are cached, so the second call costs neither an
// open nor a lookup.
TEST_F(Binding, RepeatedCallsLoadOnceAndLookUpOnce) {
    NLDM_Base base;
    void* first = base.GetUsbFunction(NLDM_USB_IS_DEVICE_PRESENT);
    void* second = base.GetUsbFunction(NLDM_USB_IS_DEVICE_PRESENT);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(loader.opens["libnlusb.so"], 1);
    EXPECT_EQ(loader.lookups["NLUSB_IsDevicePresent"], 1);
}

// A failed lookup is not cached: the next call asks again and succeeds, and the library is not
// opened a second time.
TEST_F(Binding, FailedLookupIsTriedAgain) {
    NLDM_Base base;
    loader.failLookups = 1;
    EXPECT_EQ(base.GetTcpFunction(NLDM_TCP_CONNECT), nullptr);
    EXPECT_NE(base.GetTcpFunction(NLDM_TCP_CONNECT), nullptr);
    EXPECT_EQ(loader.lookups["NLTCP_Connect"], 2);
    EXPECT_EQ(loader.opens["libnltcp.so"], 1);
}

// The libraries are bound in the order TCP, USB, COM, yet they are freed COM, USB, TCP when base
// is destroyed.
TEST_F(Binding, FreesSerialThenUsbThenTcp) {
    {
        NLDM_Base base;
        ASSERT_NE(base.GetTcpFunction(NLDM_TCP_CONNECT), nullptr);
        ASSERT_NE(base.GetUsbFunction(NLDM_USB_SCAN), nullptr);
        ASSERT_NE(base.GetComFunction(NLDM_COM_OPEN_PORT), nullptr);
    }
    EXPECT_EQ(loader.closed, (std::vector<std::string>{"libnlcom.so", "libnlusb.so", "libnltcp.so"}));
}

// A base that never asked for a function opens and closes nothing.
TEST_F(Binding, AnObjectThatNeverAskedFreesNothing) {
    { NLDM_Base base; }
    EXPECT_EQ(loader.TotalOpens(), 0);
    EXPECT_TRUE(loader.closed.empty());
}

// Every function of the three tables is found, and it is the very function
// the program links: one shared object, one handle table.
TEST(BindingTables, EveryNumberBindsTheLinkedFunction) {
    // The gaps in the numbering, such as 1004 to 1009, must bind nothing. Each address is the
    // linked symbol, so the loaded library is the same shared object the test links against.
    const std::map<unsigned, void*> linked = {
        {1000, (void*)&NLCOM_GetDLLVersion},
        {1001, (void*)&NLCOM_GetErrorText},
        {1002, (void*)&NLCOM_GetLastError},
        {1003, (void*)&NLCOM_DetectPort},
        {1010, (void*)&NLCOM_AddEventHandler},
        {1011, (void*)&NLCOM_DelEventHandler},
        {1020, (void*)&NLCOM_OpenPort},
        {1021, (void*)&NLCOM_ClosePort},
        {1022, (void*)&NLCOM_GetPortList},
        {1023, (void*)&NLCOM_GetPortPara},
        {1024, (void*)&NLCOM_SetPortPara},
        {1025, (void*)&NLCOM_DoPortCmd},
        {1026, (void*)&NLCOM_GetPortHnd},
        {1030, (void*)&NLCOM_Transceive},
        {1031, (void*)&NLCOM_Transmit},
        {1032, (void*)&NLCOM_Receive},
        {1100, (void*)&NLUSB_GetDLLVersion},
        {1101, (void*)&NLUSB_GetDrvVersion},
        {1102, (void*)&NLUSB_GetErrorText},
        {1103, (void*)&NLUSB_GetLastError},
        {1110, (void*)&NLUSB_Scan},
        {1111, (void*)&NLUSB_ScanAndOpen},
        {1112, (void*)&NLUSB_GetScanListPara},
        {1113, (void*)&NLUSB_GetScanListSize},
        {1114, (void*)&NLUSB_ClearScanList},
        {1120, (void*)&NLUSB_AddEventHandler},
        {1121, (void*)&NLUSB_DelEventHandler},
        {1130, (void*)&NLUSB_OpenDevice},
        {1131, (void*)&NLUSB_CloseDevice},
        {1132, (void*)&NLUSB_IsDevicePresent},
        {1133, (void*)&NLUSB_GetDeviceList},
        {1134, (void*)&NLUSB_GetDevicePara},
        {1135, (void*)&NLUSB_SetDevicePara},
        {1136, (void*)&NLUSB_GetDeviceHnd},
        {1140, (void*)&NLUSB_Transceive},
        {1141, (void*)&NLUSB_Transmit},
        {1142, (void*)&NLUSB_Receive},
        {1200, (void*)&NLTCP_GetDLLVersion},
        {1201, (void*)&NLTCP_GetErrorText},
        {1202, (void*)&NLTCP_GetLastError},
        {1210, (void*)&NLTCP_AddEventHandler},
        {1211, (void*)&NLTCP_DelEventHandler},
        {1220, (void*)&NLTCP_Detect},
        {1221, (void*)&NLTCP_Connect},
        {1222, (void*)&NLTCP_DisConnect},
        {1223, (void*)&NLTCP_GetSocketList},
        {1224, (void*)&NLTCP_GetSocketPara},
        {1225, (void*)&NLTCP_SetSocketPara},
        {1226, (void*)&NLTCP_GetSocketHnd},
        {1227, (void*)&NLTCP_GetSocketState},
        {1230, (void*)&NLTCP_Transceive},
        {1231, (void*)&NLTCP_Transmit},
        {1232, (void*)&NLTCP_Receive},
    };
    NLDM_Base base;
    std::map<unsigned, void*> bound;
    // Each number is sent to the getter of its range, so every slot from 1000 to 1299 is tried.
    for (unsigned n = 1000; n < 1300; ++n) {
        void* f = n < 1100 ? base.GetComFunction(n) : n < 1200 ? base.GetUsbFunction(n) : base.GetTcpFunction(n);
        if (f) bound[n] = f;
    }
    // Map equality means no extra number binds and every bound address equals the linked one.
    EXPECT_EQ(bound, linked);
}

TEST(BindingTables, BoundAndDirectCallersShareOneHandleTable) {
    auto peer = std::make_shared<ports_test::ScriptedPeer>();
    // Attaches a virtual USB device with id 0xB1D0 backed by the scripted peer; attached must stay
    // alive while the device is used.
    auto attached = nlport::AttachUsb(0xB1D0, peer);
    NLDM_Base base;
    // The void* is cast to the exact type of the linked function before it is called.
    auto open = reinterpret_cast<decltype(&NLUSB_OpenDevice)>(base.GetUsbFunction(NLDM_USB_OPEN_DEVICE));
    ASSERT_NE(open, nullptr);
    // A handle opened through the bound pointer must be known to the directly linked GetDeviceHnd
    // and CloseDevice, which shows the two share one handle table.
    const int handle = open(0xB1D0);
    ASSERT_GT(handle, 0);
    EXPECT_EQ(NLUSB_GetDeviceHnd(0xB1D0), handle);
    EXPECT_EQ(NLUSB_CloseDevice(handle), 0);
}

// The loader searches only an empty temporary folder, so binding fails. A failure is not
// remembered, and the call after the library appears loads it.
TEST(BindingFolders, MissingLibraryIsFoundOnceItAppears) {
    ports_test::TempDir dir;
    nldm::FolderLoader loader({dir.path()});
    nldm::ScopedLibraryLoader scoped(loader);
    NLDM_Base base;
    EXPECT_EQ(base.GetTcpFunction(NLDM_TCP_CONNECT), nullptr);
    EXPECT_EQ(base.GetTcpFunction(NLDM_TCP_CONNECT), nullptr);
    // The symlink makes the built TCP library appear in the folder.
    std::filesystem::create_symlink(std::string(NLDM_BIN_DIR) + "/libnltcp.so", dir.path() + "/libnltcp.so");
    EXPECT_EQ(base.GetTcpFunction(NLDM_TCP_CONNECT), (void*)&NLTCP_Connect);
    // The other libraries are not in that folder and stay unbound.
    EXPECT_EQ(base.GetComFunction(NLDM_COM_OPEN_PORT), nullptr);
}

}  // namespace
