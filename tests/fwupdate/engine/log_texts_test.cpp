/*
 * Checks the helpers that name and head the update logs. PortClassOfHandle sorts a port handle by
 * its value into serial, USB, TCP or none; LogStampOf turns epoch seconds into local date and time
 * strings; BuildLogSuffix joins model, stamp, port and run number into a file-name suffix with
 * unsafe characters replaced. The path helpers put a log in its folder or fall back to a bare name
 * with the suffix, and BuildLogHeader writes the CRLF-ended header block. kStamp feeds both the
 * suffix and the header cases, so their expected texts share one date and time.
 */
#include <cstdlib>
#include <ctime>
#include <string>

#include <gtest/gtest.h>

#include "fwupdate/engine/nldm_fwupd_logheader.h"
#include "fwupdate/engine/nldm_fwupd_lognames.h"

namespace {

// Month/day/year and hours:minutes:seconds; the suffix drops the separators, so these become
// D040822 and T103005.
const FwUpdLogStamp kStamp{"04/08/22", "10:30:05"};

// As tested: 0 and negative handles are None, 3 and 0x0FFFFFFF Serial, 0x10000004 USB, 0x20000001
// TCP and 0x40000001 None again.
TEST(LogNames, PortClassOfHandle) {
    EXPECT_EQ(PortClassOfHandle(0), FwUpdPortClass::None);
    EXPECT_EQ(PortClassOfHandle(-138), FwUpdPortClass::None);
    EXPECT_EQ(PortClassOfHandle(3), FwUpdPortClass::Serial);
    EXPECT_EQ(PortClassOfHandle(0x0FFFFFFF), FwUpdPortClass::Serial);
    EXPECT_EQ(PortClassOfHandle(0x10000004), FwUpdPortClass::Usb);
    EXPECT_EQ(PortClassOfHandle(0x20000001), FwUpdPortClass::Tcp);
    EXPECT_EQ(PortClassOfHandle(0x40000001), FwUpdPortClass::None);
}

// The same instant must give different times in two zones, which shows the stamp uses local time;
// tzset is needed after each setenv for the change to take effect.
TEST(LogNames, StampIsLocalTime) {
    const char* saved = std::getenv("TZ");
    const std::string before = saved ? saved : "";
    setenv("TZ", "UTC", 1);
    tzset();
    const FwUpdLogStamp stamp = LogStampOf(1649413805);  // 2022-04-08 10:30:05 UTC
    EXPECT_EQ(stamp.date, "04/08/22");
    EXPECT_EQ(stamp.time, "10:30:05");
    setenv("TZ", "America/New_York", 1);
    tzset();
    // On that date New York keeps daylight saving time, four hours behind UTC: 10:30:05 becomes
    // 06:30:05.
    EXPECT_EQ(LogStampOf(1649413805).time, "06:30:05");
    // The previous zone, or its absence, is restored so later tests see the process as it was.
    if (saved) {
        setenv("TZ", before.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

TEST(LogNames, SuffixPerPortAndUnsafeModelNames) {
    struct Case {
        const char* model;
        FwUpdPortClass port;
        const char* portText;
        const char* suffix;
        // Rows that leave run out are first runs, which add no number; run 2 adds "_2" before
        // ".txt".
        int run = 1;
    };
    // portText follows SERIAL, USB or TCP verbatim; with FwUpdPortClass::None the port part and
    // its text are left out, and slash, backslash, colon, star, question mark, quote, angle
    // brackets, bar and tab in the model or port text each become '_'.
    const Case cases[] = {
        {"VX ARL.W410", FwUpdPortClass::Serial, "3", "_VX ARL.W410_D040822_T103005_SERIAL3.txt"},
        // A second run of the same second and host address.
        {"VX ARL.E82", FwUpdPortClass::Tcp, "127.0.0.1", "_VX ARL.E82_D040822_T103005_TCP127.0.0.1_2.txt", 2},
        {"VX ARL.W410", FwUpdPortClass::Serial, "XX", "_VX ARL.W410_D040822_T103005_SERIALXX.txt"},
        {"VX ARL.H40", FwUpdPortClass::Usb, "1a2b", "_VX ARL.H40_D040822_T103005_USB1a2b.txt"},
        {"VX ARL.E82", FwUpdPortClass::Tcp, "192.168.10.10", "_VX ARL.E82_D040822_T103005_TCP192.168.10.10.txt"},
        {"VX ARL.E82", FwUpdPortClass::None, "ignored", "_VX ARL.E82_D040822_T103005.txt"},
        // Model names with path separators still give one file name.
        {"VX ARL.ANT.W6/19-K1", FwUpdPortClass::Serial, "1", "_VX ARL.ANT.W6_19-K1_D040822_T103005_SERIAL1.txt"},
        {"a\\b:c*d?e\"f<g>h|i\tj", FwUpdPortClass::Tcp, "x/y", "_a_b_c_d_e_f_g_h_i_j_D040822_T103005_TCPx_y.txt"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BuildLogSuffix(c.model, kStamp, c.port, c.portText, c.run), c.suffix) << c.model;
    }
}

TEST(LogNames, LogPaths) {
    const std::string suffix = "_M_D040822_T103005_SERIAL1.txt";
    // A 256-character folder is treated as unusable, so the paths fall back to the bare name with
    // the suffix.
    const std::string longFolder(256, 'f');
    struct Case {
        bool wizard;
        std::string logName;
        std::string folder;
        std::string path;
    };
    // Outside the wizard a given name in a usable folder is kept as is, without a folder it gets
    // the suffix, and an empty name becomes FwUpdLogFile plus suffix; the wizard ignores logName
    // in either case.
    const Case cases[] = {
        {false, "run.txt", "", "run.txt" + suffix},
        {false, "run.txt", "/var/log/fw", "/var/log/fw/run.txt"},
        {false, "run.txt", longFolder, "run.txt" + suffix},
        {false, "", "", "FwUpdLogFile" + suffix},
        {false, "", "/var/log/fw", "/var/log/fw/FwUpdLogFile" + suffix},
        {true, "run.txt", "", "FwUpdLogFile" + suffix},
        {true, "run.txt", "/var/log/fw", "/var/log/fw/FwUpdLogFile" + suffix},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UpdateLogPath(c.wizard, c.logName, c.folder, suffix), c.path) << c.logName << " " << c.folder;
    }
    EXPECT_EQ(ProtocolLogPath(""), "nlarl_log.txt");
    EXPECT_EQ(ProtocolLogPath("/tmp/l"), "/tmp/l/nlarl_log.txt");
    // The second argument numbers a further protocol log as "_2".
    EXPECT_EQ(ProtocolLogPath("/tmp/l", 2), "/tmp/l/nlarl_log_2.txt");
    EXPECT_EQ(KeptProtocolLogPath("/tmp/l", suffix), "/tmp/l/NLARL_LogFile" + suffix);
    EXPECT_EQ(KeptProtocolLogPath(longFolder, suffix), "NLARL_LogFile" + suffix);
    EXPECT_EQ(SerialLogPath("3.1.0", "4"), "NLCOM_LogFile_V3.1.0_COM4.txt");
    EXPECT_EQ(KeptSerialLogPath("3.1.0", suffix), "NLCOM_LogFile_V3.1.0" + suffix);
}

const char* const kRule = "########################################\r\n";

// The fixed top of every header, from the first rule through the reader line, each line ended by
// CRLF.
std::string HeaderTop(const char* reader) {
    return std::string(kRule) + "#### FirmwareUpdateTool Ver. 08.10.00\r\n" + kRule +
           "#### Date\t:\t04/08/22\r\n#### Time\t:\t10:30:05\r\n#### Reader\t:\t" + reader + "\r\n";
}

TEST(LogHeader, PortLinesAndReaderNames) {
    FwUpdLogHeaderFields f;
    f.stamp = kStamp;
    f.readerType = 45;
    f.modelName = "VX ARL.W410";
    f.firmwareFile = "/fw/w410.vexa.fw.xml";
    f.report = "RFC-Firmware\n  Version: 1.2.3\n";
    const std::string bottom = std::string("#### File\t:\t/fw/w410.vexa.fw.xml\r\n") + kRule +
                               "#### Reader Info\r\nRFC-Firmware\n  Version: 1.2.3\n" +
                               "########################################\r\n\r\n";

    f.port = FwUpdPortClass::Serial;
    f.portNumber = "3";
    f.busAddress = 255;
    // A serial port line names the COM number and the bus address.
    EXPECT_EQ(BuildLogHeader(f), HeaderTop("VX ARL.W410") + "#### Port\t:\tCOM 3 with busaddress 255\r\n" + bottom);

    f.port = FwUpdPortClass::Usb;
    f.deviceId = "1a2b";
    EXPECT_EQ(BuildLogHeader(f),
              HeaderTop("VX ARL.W410") + "#### Port\t:\tUSB with serial number 1a2b (6699)\r\n" + bottom);

    f.port = FwUpdPortClass::Tcp;
    f.hostAddress = "192.168.10.10";
    f.portNumber = "10001";
    EXPECT_EQ(BuildLogHeader(f), HeaderTop("VX ARL.W410") +
                                     "#### Port\t:\tTCP/IP with host address 192.168.10.10 and port number 10001\r\n" +
                                     bottom);

    // Without a port the file line continues the port line.
    f.port = FwUpdPortClass::None;
    EXPECT_EQ(BuildLogHeader(f), HeaderTop("VX ARL.W410") + "#### Port\t:\t" + bottom);

    f.port = FwUpdPortClass::Serial;
    f.portNumber = "1";
    f.busAddress = 0;
    // Reader types 11, 12 and 32 take the header's reader name from the type, not from modelName,
    // which still holds the W410 name here.
    for (auto [type, name] : {std::pair{11u, "VX ARL.K10"}, {12u, "VX ARL.K20"}, {32u, "VX VX ARL.P31"}}) {
        f.readerType = type;
        EXPECT_EQ(BuildLogHeader(f), HeaderTop(name) + "#### Port\t:\tCOM 1 with busaddress 0\r\n" + bottom);
    }
}

}  // namespace
