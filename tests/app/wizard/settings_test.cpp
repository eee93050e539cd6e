// The wizard's settings file: defaults written on a first start, the values
// read back with their buffers and limits, single keys written.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "app/wizard/nldm_fwupd_settings.h"
#include "tests/app/app_support.h"

namespace {

// Each test reaches the settings file in two ways: through the settings object built with
// kFwUpdSettingsFileName, and through Write and Read, which plant or fetch that same file's exact
// bytes so that CRLF line ends and key order can be compared as text.
class Settings : public ::testing::Test {
protected:
    // This member is declared before settings, so it is constructed first and destroyed last,
    // because members are built in declaration order.
    ScopedWorkDir dir;
    NLDM_FwUpdSettings settings{kFwUpdSettingsFileName};
    NLDM_FwUpdOptions options;

    // Binary mode keeps the bytes exactly as given, with no line-end translation when writing or
    // reading.
    void Write(const std::string& text) { std::ofstream(kFwUpdSettingsFileName, std::ios::binary) << text; }
    std::string Read() {
        std::ifstream in(kFwUpdSettingsFileName, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(Settings, FirstStartWritesTheDefaults) {
    options.serialPort = 0;
    options.tcpPort = 10001;
    // No file exists yet, so ReadPort writes every [Port] default. On this first read the bus
    // address reaches only the returned page (255), while the options keep their 0, and serialPort
    // stays 0 even though COM=1 was written.
    const NLDM_FwUpdPortSettings page = settings.ReadPort(options);
    EXPECT_EQ(Read(),
              "[Port]\r\nType=SERIAL\r\nCOM=1\r\nRTS=OFF\r\nDTR=OFF\r\nBusAdr=255\r\nIPAdr=\r\nIPPort=10001\r\n");
    // Only the page shows the bus address; the options keep theirs.
    EXPECT_TRUE(page.busAddressSet);
    EXPECT_EQ(page.busAddress, 255);
    EXPECT_EQ(options.busAddress, 0);
    EXPECT_EQ(options.serialPort, 0);
    EXPECT_FALSE(page.ipAddressSet);
    EXPECT_FALSE(page.tcpPortSet);

    // ReadLastPath adds an empty [LastPath] section and returns an empty path.
    EXPECT_EQ(settings.ReadLastPath(options), "");
    EXPECT_NE(Read().find("[LastPath]\r\nPath=\r\n"), std::string::npos);
    // Read again, the defaults read as they were written.
    options.rts = 1;
    // rts was set to 1 first so that the written RTS=OFF is seen to clear it. serialPort and
    // busAddress now take the file's 1 and 255.
    settings.ReadPort(options);
    EXPECT_EQ(options.rts, 0);
    EXPECT_EQ(options.serialPort, 1);
    EXPECT_EQ(options.busAddress, 255);
}

TEST_F(Settings, ValuesAreReadWithTheirBuffersAndLimits) {
    struct Case {
        const char* line;
        std::function<void(const NLDM_FwUpdOptions&, const NLDM_FwUpdPortSettings&)> check;
    } cases[] = {
        {"Type=usb", [](auto& o, auto&) { EXPECT_EQ(o.portType, 2); }},  // not recognised: unchanged
        {"Type=USB", [](auto& o, auto&) { EXPECT_EQ(o.portType, 1); }},
        {"BusAdr=300",
         [](auto& o, auto& p) {
             // 300 is above the byte range, and both the options and the page end up at 255.
             EXPECT_EQ(o.busAddress, 255);
             EXPECT_EQ(p.busAddress, 255);
         }},
        {"BusAdr=1234", [](auto& o, auto&) { EXPECT_EQ(o.busAddress, 123); }},  // a 4-character buffer
        {"COM=1234", [](auto& o, auto&) { EXPECT_EQ(o.serialPort, 123); }},
        {"COM=-", [](auto& o, auto&) { EXPECT_EQ(o.serialPort, 9); }},  // no number: unchanged
        {"IPPort=70000",
         [](auto& o, auto& p) {
             // 70000 does not fit a TCP port: the options get 0, yet the page still marks the port
             // as set.
             EXPECT_EQ(o.tcpPort, 0);
             EXPECT_TRUE(p.tcpPortSet);
         }},
        {"IPAdr=10.0.300.1",
         [](auto& o, auto& p) {
             // An octet over 255 reads as 0, and the other three octets are kept.
             EXPECT_EQ(p.ipAddress, (std::array<std::uint8_t, 4>{10, 0, 0, 1}));
             EXPECT_EQ(o.tcpAddress, "");  // the options' address is not read
         }},
        {"IPAdr=10.0.0.255",
         [](auto&, auto& p) {
             EXPECT_EQ(p.ipAddress, (std::array<std::uint8_t, 4>{10, 0, 0, 255}));
         }},
        {"RTS=ON", [](auto& o, auto&) { EXPECT_EQ(o.rts, 0); }},
        {"DTR=1", [](auto& o, auto&) { EXPECT_EQ(o.dtr, 1); }},
        {"bUSaDR = \"12\"", [](auto& o, auto&) { EXPECT_EQ(o.busAddress, 12); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The section header is lowercase, so every case also checks that [port] matches [Port].
        // Each case starts with portType 2, serialPort 9 and rts 1, which lets a rejected value
        // show up as unchanged.
        Write(std::string("[port]\r\n") + c.line + "\r\n");
        options = NLDM_FwUpdOptions();
        options.portType = 2;
        options.serialPort = 9;
        options.rts = 1;
        const NLDM_FwUpdPortSettings page = settings.ReadPort(options);
        c.check(options, page);
    }
}

TEST_F(Settings, EachControlWritesItsKey) {
    // The file starts with a comment line and a COM key. Each Write call replaces its key in place
    // or appends a new key in call order, the comment is kept, and the [LastPath] section is added
    // at the end.
    Write("; kept\r\n[Port]\r\nCOM=3\r\n");
    settings.WriteComPort("-");
    settings.WritePortType(2);
    settings.WriteDtrRts(true, false);
    settings.WriteLastPath("/srv/fw");
    EXPECT_EQ(Read(), "; kept\r\n[Port]\r\nCOM=-\r\nType=TCP\r\nDTR=1\r\nRTS=0\r\n[LastPath]\r\nPath=/srv/fw\r\n");
    options.serialPort = 3;
    settings.ReadPort(options);
    EXPECT_EQ(options.serialPort, 3);  // "-" keeps the number
    EXPECT_EQ(settings.ReadLastPath(options), "/srv/fw");
    // ReadLastPath also stores the path it returns in options.lastFirmwareFolder.
    EXPECT_EQ(options.lastFirmwareFolder, "/srv/fw");
}

TEST_F(Settings, ALinkOrADeviceAtTheNameIsNotReadAndIsSaid) {
    // A link planted at the name, to a file with values of its own, and a
    // device that never ends: both read as no file at all, leave the target
    // alone and are said.
    std::ofstream("planted.ini", std::ios::binary) << "[Port]\r\nType=TCP\r\nIPPort=7\r\n[LastPath]\r\nPath=/x\r\n";
    for (const char* target : {"planted.ini", "/dev/zero"}) {
        SCOPED_TRACE(target);
        // The previous case's link is removed first, because create_symlink fails where the name
        // is already taken; std::remove takes away the link itself, not its target.
        std::remove(kFwUpdSettingsFileName);
        std::filesystem::create_symlink(target, kFwUpdSettingsFileName);
        NLDM_FwUpdOptions fresh;
        fresh.portType = NLDM_FWUPD_OPT_PORT_SERIAL;
        fresh.tcpPort = 10001;
        // The refusal is reported on stderr, so stderr is captured around both reads.
        testing::internal::CaptureStderr();
        const NLDM_FwUpdPortSettings page = settings.ReadPort(fresh);
        const std::string folder = settings.ReadLastPath(fresh);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(fresh.portType, NLDM_FWUPD_OPT_PORT_SERIAL);
        EXPECT_EQ(fresh.tcpPort, 10001);
        EXPECT_FALSE(page.tcpPortSet);
        EXPECT_EQ(folder, "");
        EXPECT_NE(err.find("The settings file NOLTFirmwareUpdateTool.ini is not read (it is a symbolic link); the "
                           "wizard starts with the defaults\n"),
                  std::string::npos)
            << err;
    }
    // After both cases the planted file still holds its original bytes: neither read wrote
    // defaults through the link.
    std::ifstream in("planted.ini", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "[Port]\r\nType=TCP\r\nIPPort=7\r\n[LastPath]\r\nPath=/x\r\n");
}

}  // namespace
