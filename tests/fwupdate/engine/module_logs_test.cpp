// The update log's name and header, written against the simulated reader on
// each port kind with a fixed clock.
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>

#include <gtest/gtest.h>

#include "datamodel/base/nldm_errors.h"
#include "tests/fwupdate/support/engine_support.h"

namespace {

using enginetest::EngineOnSim;
using enginetest::Link;

// Local time is UTC while the object lives (the virtual clock starts at
// 2022-04-08 10:30:00 UTC).
class UtcTime {
public:
    UtcTime() {
        if (const char* tz = std::getenv("TZ")) previous_ = tz;
        setenv("TZ", "UTC", 1);
        tzset();
    }
    ~UtcTime() {
        if (previous_) {
            setenv("TZ", previous_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    std::optional<std::string> previous_;
};

constexpr const char* kRule = "########################################\r\n";

class ModuleLogs : public EngineOnSim {
protected:
    // The header of a silent run's log as it must stand, for the port line
    // given.
    std::string ExpectedHeader(const std::string& readerName, const std::string& port) {
        return std::string(kRule) + "#### FirmwareUpdateTool Ver. 08.10.00\r\n" + kRule +
               "#### Date\t:\t04/08/22\r\n#### Time\t:\t10:30:00\r\n#### Reader\t:\t" + readerName + "\r\n" +
               "#### Port\t:\t" + port + "#### File\t:\t/fw/w410.vexa.fw.xml\r\n" + kRule + "#### Reader Info\r\n" +
               ReaderInfoReport(this->reader.get()) + kRule + "\r\n";
    }
    int WriteHeader() {
        module->mode = NLDM_FWUPD_MODE_SILENT;
        module->firmwareFile = "/fw/w410.vexa.fw.xml";
        return module->WriteLogHeader();
    }
    UtcTime utc;
};

TEST_F(ModuleLogs, HeaderAndNameOnASerialPort) {
    Start(45, Link::Serial);
    ReadInfo();
    ASSERT_EQ(WriteHeader(), 0);
    const std::string name = "FwUpdLogFile_VX ARL.W410_D040822_T103000_SERIAL203.txt";
    EXPECT_EQ(module->logSuffix, "_VX ARL.W410_D040822_T103000_SERIAL203.txt");
    EXPECT_EQ(module->mainLogPath, name);
    EXPECT_NE(ReaderInfoReport(reader.get()).find('\n'), std::string::npos);
    const std::string bus = std::to_string(reader->GetBusAddress());
    EXPECT_EQ(Log(dir.File(name)), ExpectedHeader("VX ARL.W410", "COM 203 with busaddress " + bus + "\r\n"));
}

TEST_F(ModuleLogs, HeaderOnUsbAndTcpPorts) {
    Start(45, Link::Usb, [](nlsim::ReaderConfig& c) { c.deviceId = 0x1A2B; });
    ReadInfo();
    ASSERT_EQ(WriteHeader(), 0);
    EXPECT_EQ(module->mainLogPath, "FwUpdLogFile_VX ARL.W410_D040822_T103000_USB00001A2B.txt");
    EXPECT_EQ(Log(dir.File(module->mainLogPath)),
              ExpectedHeader("VX ARL.W410", "USB with serial number 00001A2B (6699)\r\n"));
}

TEST_F(ModuleLogs, HeaderOnATcpPortAndTheLogNameRules) {
    Start(45, Link::Tcp);
    ReadInfo();
    ASSERT_EQ(WriteHeader(), 0);
    EXPECT_EQ(module->mainLogPath, "FwUpdLogFile_VX ARL.W410_D040822_T103000_TCPreader.test.txt");
    EXPECT_EQ(Log(dir.File(module->mainLogPath)),
              ExpectedHeader("VX ARL.W410", "TCP/IP with host address reader.test and port number " +
                                                std::to_string(enginetest::kTcpPort) + "\r\n"));

    // A log name outside the wizard: in a usable folder as it is, else with
    // the suffix; the wizard always names its own log.
    module->mainLogPath = "run.log";
    ASSERT_EQ(WriteHeader(), 0);
    EXPECT_EQ(module->mainLogPath, "run.log_VX ARL.W410_D040822_T103000_TCPreader.test.txt");
    module->logFolder = dir.Path();
    module->mainLogPath = "run.log";
    ASSERT_EQ(WriteHeader(), 0);
    EXPECT_EQ(module->mainLogPath, dir.File("run.log"));
    // The wizard's log of this second is the file of the first header, which
    // a new header never overwrites: it goes first.
    std::filesystem::remove(dir.File("FwUpdLogFile_VX ARL.W410_D040822_T103000_TCPreader.test.txt"));
    module->mode = NLDM_FWUPD_MODE_WIZARD;
    module->mainLogPath = "run.log";
    ASSERT_EQ(module->WriteLogHeader(), 0);
    EXPECT_EQ(module->mainLogPath, dir.File("FwUpdLogFile_VX ARL.W410_D040822_T103000_TCPreader.test.txt"));
}

TEST_F(ModuleLogs, ModelNamesWithSlashesStillNameAFile) {
    Start(130, Link::Tcp);
    ReadInfo();
    ASSERT_EQ(WriteHeader(), 0);
    EXPECT_EQ(module->mainLogPath, "FwUpdLogFile_VX ARL.ANT.W6_19-K1_D040822_T103000_TCPreader.test.txt");
    EXPECT_NE(Log(dir.File(module->mainLogPath)).find("#### Reader\t:\tVX ARL.ANT.W6/19-K1\r\n"), std::string::npos);
}

TEST_F(ModuleLogs, NoLogsAndUnwritableFolder) {
    Start(45, Link::Tcp);
    ReadInfo();
    module->noLogsFlag = true;
    EXPECT_EQ(WriteHeader(), 0);
    EXPECT_EQ(module->logSuffix, "_VX ARL.W410_D040822_T103000_TCPreader.test.txt");
    EXPECT_TRUE(module->mainLogPath.empty());
    module->noLogsFlag = false;
    module->logFolder = dir.File("missing");
    EXPECT_EQ(WriteHeader(), NLDM_ERR_OPEN_FILE);
    EXPECT_EQ(Files(), std::vector<std::string>{});
}

}  // namespace
