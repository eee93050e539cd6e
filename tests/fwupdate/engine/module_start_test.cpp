// The start entry: its arguments and modes, the preparation of a run
// (connection, baud-rate search, reader information, log header, file,
// checks) and what happens to the logs afterwards.
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "app/exit_status.h"
#include "datamodel/base/nldm_errors.h"
#include "fwupdate/file/nldm_fwupd_controllers.h"
#include "fwupdate/file/nldm_fwupd_parser.h"
#include "fwupdate/procedures/nldm_flash_dispatch.h"
#include "platform/nlcom.h"
#include "platform/os/clock.h"
#include "reader/protocol/nldm_commands.h"
#include "reader/protocol/nldm_status.h"
#include "tests/fwupdate/support/engine_support.h"

namespace {

using enginetest::CallbackCall;
using enginetest::ConsoleRecorder;
using enginetest::EngineOnSim;
using enginetest::FileOf;
using enginetest::Link;

constexpr std::uint32_t kSilent = NLDM_FWUPD_MODE_SILENT;
constexpr std::uint32_t kConsole = NLDM_FWUPD_MODE_CONSOLE;

class ModuleStart : public EngineOnSim {
protected:
    // A file with one ACC image for the reader type.
    std::string AccFile(unsigned type = 45) {
        return WriteFile(FileOf(type, {fwtest::ImageItem(NLDM_CTRL_ACC, fwtest::PatternBytes(64))}));
    }
    int Run(std::uint32_t flags, const std::string& file, const char* logName = nullptr) {
        return module->StartUpdate(&console, file.c_str(), logName, nullptr, flags, &ConsoleRecorder::Callback);
    }
    bool Sent(unsigned char command) {
        for (const auto& entry : sim->GetTrace().Entries()) {
            if (entry.command == command) return true;
        }
        return false;
    }
    bool Exists(const std::string& name) { return std::filesystem::exists(dir.File(name)); }
    // Names of the folder's files that start with prefix.
    std::vector<std::string> FilesStartingWith(const std::string& prefix) {
        std::vector<std::string> found;
        for (const auto& name : Files()) {
            if (name.rfind(prefix, 0) == 0) found.push_back(name);
        }
        return found;
    }
};

TEST_F(ModuleStart, ArgumentsAndModes) {
    Start(45);
    const std::string longPath(256, 'f');
    struct Case {
        std::uint32_t flags;
        const char* file;
        bool withCallback;
        int result;
        int lastError;  // the module's last error afterwards
    };
    const Case cases[] = {
        {kSilent, nullptr, true, NLDM_ERR_NULL_POINTER, 0},
        {kSilent, "", true, NLDM_ERR_STRING_LENGTH, NLDM_ERR_STRING_LENGTH},
        {kSilent, longPath.c_str(), true, NLDM_ERR_STRING_LENGTH, NLDM_ERR_STRING_LENGTH},
        {kConsole, nullptr, true, NLDM_ERR_NULL_POINTER, NLDM_ERR_STRING_LENGTH},
        {kConsole, "x.xml", false, NLDM_ERR_NULL_POINTER, NLDM_ERR_STRING_LENGTH},
        {NLDM_FWUPD_MODE_FEEDBACK, "x.xml", true, NLDM_ERR_UNSUPPORTED, NLDM_ERR_UNSUPPORTED},
        {0, "x.xml", true, NLDM_ERR_PARAMETER, NLDM_ERR_PARAMETER},
        {3, "x.xml", true, NLDM_ERR_PARAMETER, NLDM_ERR_PARAMETER},
        {16, "x.xml", true, NLDM_ERR_PARAMETER, NLDM_ERR_PARAMETER},
        // Wizard mode without a wizard to run.
        {NLDM_FWUPD_MODE_WIZARD, nullptr, true, NLDM_ERR_UNSUPPORTED, NLDM_ERR_UNSUPPORTED},
    };
    for (const auto& c : cases) {
        const int result = module->StartUpdate(&console, c.file, nullptr, nullptr, c.flags,
                                               c.withCallback ? &ConsoleRecorder::Callback : nullptr);
        EXPECT_EQ(result, c.result) << c.flags << " " << (c.file ? c.file : "null");
        EXPECT_EQ(module->GetLastError(), c.lastError) << c.flags;
        EXPECT_EQ(module->mode, 0);
        EXPECT_FALSE(module->busyFlag);
    }
    // Only the console start with an empty path spoke, through the callback.
    EXPECT_TRUE(console.calls.empty());
    module->StartUpdate(&console, "", nullptr, nullptr, kConsole, &ConsoleRecorder::Callback);
    const std::string text = "Error in Module NLDM: Transferred string is too long";
    EXPECT_EQ(console.calls,
              (std::vector<CallbackCall>{{NLDM_ERR_STRING_LENGTH, NLDM_FWUPD_CB_TEXT, 0, 0, true, text + "\n"}}));
    EXPECT_TRUE(sim->GetTrace().Entries().empty());

    NLDM_FwUpdModule orphan(nullptr, FwUpdDispatchTable());
    EXPECT_EQ(orphan.StartUpdate(nullptr, "x.xml", nullptr, nullptr, kSilent, nullptr), NLDM_ERR_NULL_POINTER);
}

TEST_F(ModuleStart, WizardModeRunsTheWizardAndReturnsZero) {
    Start(45);
    struct Wizard : NLDM_FwUpdWizard {
        void DoModal() override { ++runs; }
        bool IsExpert() const override { return false; }
        bool SendUpdateProgress(const char*, int) override { return false; }
        void PostUpdateFinished(int) override {}
        nlos::UserDialogs& Dialogs() override { return dialogs; }
        nlos::SilentDialogs dialogs;
        int runs = 0;
    };
    std::vector<NLDM_FwUpdWizardStart> starts;
    int runs = 0;
    module->SetWizardFactory([&](const NLDM_FwUpdWizardStart& start) {
        starts.push_back(start);
        EXPECT_EQ(start.module->mode, NLDM_FWUPD_MODE_WIZARD);
        EXPECT_TRUE(start.module->busyFlag);
        auto wizard = std::make_unique<Wizard>();
        wizard->runs = runs;
        return wizard;
    });
    EXPECT_EQ(module->StartUpdate(&console, nullptr, nullptr, nullptr, NLDM_FWUPD_MODE_WIZARD, nullptr), 0);
    EXPECT_EQ(module->StartUpdate(&console, nullptr, nullptr, "/srv/fw", NLDM_FWUPD_MODE_WIZARD | 0x10000, nullptr), 0);
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_FALSE(starts[0].expert);
    EXPECT_EQ(starts[0].logFolder, dir.Path());
    EXPECT_EQ(starts[0].iniPath, dir.File("NOLTFirmwareUpdateTool.ini"));
    EXPECT_TRUE(starts[1].expert);
    EXPECT_EQ(starts[1].iniPath, "/srv/fw/NOLTFirmwareUpdateTool.ini");
    EXPECT_EQ(starts[1].reader, reader.get());
    EXPECT_EQ(module->mode, 0);
    EXPECT_EQ(module->mainDialog, nullptr);
    EXPECT_FALSE(module->busyFlag);
}

TEST_F(ModuleStart, NotConnected) {
    // Port handle 0, whose text would be "OK": the message says that no
    // reader is connected instead, as a failure.
    Start(45);
    ASSERT_EQ(reader->DisConnect(), 0);
    EXPECT_EQ(Run(kConsole, AccFile()), NLDM_ERR_NOT_CONNECTED);
    EXPECT_EQ(module->LastMessage(), module->ErrorText(NLDM_ERR_NOT_CONNECTED));
    ASSERT_FALSE(console.calls.empty());
    EXPECT_EQ(console.calls[0].code, NLDM_ERR_NOT_CONNECTED);
    EXPECT_EQ(console.Texts(), module->ErrorText(NLDM_ERR_NOT_CONNECTED) + "\n");
}

TEST_F(ModuleStart, SerialProbeBeforeTheRunOnlyOnSerialPorts) {
    Start(45, Link::Serial);
    StubProcedures();
    nlsim::FaultRule silent;
    silent.match.command = NLDM_CMD_GET_BAUD;
    silent.match.times = -1;
    silent.action = nlsim::FaultAction::Drop;
    sim->AddFault(silent);
    EXPECT_EQ(Run(kSilent, AccFile()), NLDM_ERR_NOT_CONNECTED);
    EXPECT_EQ(module->LastMessage(), "Error in Module NLDM: Reader object is not connected with a communication port");
    EXPECT_TRUE(calls.empty());

    // Without the probe the run goes on.
    EXPECT_EQ(Run(kSilent | NLDM_FWUPD_FLAG_NO_SERIAL_PROBE, AccFile()), 0);
    EXPECT_EQ(Called(), std::vector<std::string>{"UpdateACC"});
}

TEST_F(ModuleStart, APortWhereNoReaderAnswersIsSaidInSilentMode) {
    // A serial line with nothing on it and a TCP/IP peer that never answers:
    // the update log does not exist yet, so the error output says why.
    struct Case {
        Link link;
        int result;
    } cases[] = {{Link::Serial, NLDM_ERR_NOT_CONNECTED}, {Link::Tcp, 0}};
    for (const Case& c : cases) {
        Start(45, c.link);
        StubProcedures();
        nlsim::FaultRule mute;
        mute.match.times = -1;
        mute.action = nlsim::FaultAction::Drop;
        sim->AddFault(mute);
        testing::internal::CaptureStderr();
        const int result = Run(kSilent, AccFile());
        const std::string err = testing::internal::GetCapturedStderr();
        if (c.result != 0) {
            EXPECT_EQ(result, c.result);
        }
        EXPECT_LT(result, 0);
        EXPECT_EQ(err, "Connection Error: " + module->LastMessage() + " (" + std::to_string(result) + ")\n");
        EXPECT_TRUE(calls.empty());
        EXPECT_TRUE(FilesStartingWith("FwUpdLogFile").empty());
    }
}

TEST_F(ModuleStart, UsbAndTcpAreNeverProbed) {
    for (Link link : {Link::Tcp, Link::Usb}) {
        Start(45, link);
        StubProcedures();
        EXPECT_EQ(Run(kSilent, AccFile()), 0);
        EXPECT_FALSE(Sent(NLDM_CMD_GET_BAUD));
    }
}

TEST_F(ModuleStart, ReaderThatDemandsALoginUpdatesNothingAndSaysSo) {
    // On a serial port the baud-rate search meets the lock, elsewhere the
    // reader information.
    for (Link link : {Link::Serial, Link::Tcp}) {
        Start(45, link, [](nlsim::ReaderConfig& c) {
            c.key = fwtest::Bytes(16, 0x11);
            c.authCovers52 = true;
        });
        StubProcedures();
        EXPECT_EQ(Run(kSilent, AccFile()), NLDM_STATUS_AUTH_REQUIRED);
        EXPECT_EQ(module->GetLastError(), NLDM_STATUS_AUTH_REQUIRED);
        EXPECT_EQ(module->LastMessage(), reader->GetStatusText(NLDM_STATUS_AUTH_REQUIRED));
        EXPECT_TRUE(calls.empty());
    }
}

TEST_F(ModuleStart, FileAndReaderFailuresAreReportedAndLogged) {
    Start(45);
    StubProcedures();
    // An image that differs from its CRC.
    NLDM_FwUpdItem item = fwtest::ImageItem(NLDM_CTRL_ACC, fwtest::PatternBytes(64));
    item.checksum ^= 1;
    const std::string badImage = WriteFile(FileOf(45, {item}), "bad.vexa.fw.xml");
    EXPECT_EQ(Run(kConsole, badImage, "bad.log"), NLDM_FWUPD_ERR_CHECKSUM);
    const std::string text = "Error -400 in Firmware Update Service: Checksum error";
    EXPECT_EQ(module->LastMessage(), text);
    EXPECT_EQ(FilesStartingWith("bad.log_VX ARL.W410_D").size(), 1u);
    EXPECT_TRUE(calls.empty());

    // A file the parser does not know.
    std::filesystem::remove(dir.File(FilesStartingWith("bad.log")[0]));
    const std::string notAFile = fwtest::SaveFile(dir, "no.vexa.fw.xml", "<?xml version=\"1.0\"?>\n<ROOT/>\n");
    EXPECT_EQ(Run(kSilent, notAFile), NLDM_FWUPD_ERR_FILE_NOT_SUPPORTED);

    // A file of another reader type.
    EXPECT_EQ(Run(kSilent, AccFile(46)), NLDM_ERR_WRONG_READER_TYPE);
    EXPECT_EQ(module->LastMessage(), "The firmware file is not specified for the detected Reader (VX ARL.W410)");
    EXPECT_TRUE(calls.empty());
}

// A run refused before its first procedure keeps an update log that ends
// as a run that failed in a procedure ends: the refusal's message, then the
// heading and the error text with its code. The console has the message
// with its code once, as before. A firmware file that cannot be read is
// named on the error output as well, with its own cause: a file removed or
// replaced after the check before connecting as the check names it, a
// damaged one by what its reading found.
TEST_F(ModuleStart, ARunRefusedBeforeItsProceduresEndsItsLogWithTheError) {
    Start(45);
    StubProcedures();
    NLDM_FwUpdItem badImage = fwtest::ImageItem(NLDM_CTRL_ACC, fwtest::PatternBytes(64));
    badImage.checksum ^= 1;
    fwtest::FileDesc otherDevice = FileOf(45, {fwtest::ImageItem(NLDM_CTRL_ACC, fwtest::PatternBytes(64))});
    otherDevice.info.hasDeviceId = true;
    otherDevice.info.deviceId = 0x00FEDCBA;
    const std::string good =
        fwtest::WriteFileText(FileOf(45, {fwtest::ImageItem(NLDM_CTRL_ACC, fwtest::PatternBytes(64))}));
    // The good file's text changed by edit, saved under name.
    auto damaged = [&](const char* name, const std::function<void(std::string&)>& edit) {
        std::string text = good;
        edit(text);
        return fwtest::SaveFile(dir, name, text);
    };
    const std::string gone = dir.File("gone.vexa.fw.xml");
    const std::string pipe = dir.File("pipe.vexa.fw.xml");
    const std::string folder = dir.File("folder.vexa.fw.xml");
    const std::string device = dir.File("device.vexa.fw.xml");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    std::filesystem::create_directory(folder);
    std::filesystem::create_symlink("/dev/zero", device);
    const std::string notSupported = module->ErrorText(NLDM_FWUPD_ERR_FILE_NOT_SUPPORTED);
    struct Case {
        const char* name;
        std::string file;
        int code;
        std::string cause;  // on the error output ("": nothing)
    } cases[] = {
        {"not a firmware file", fwtest::SaveFile(dir, "no.vexa.fw.xml", "<?xml version=\"1.0\"?>\n<ROOT/>\n"),
         NLDM_FWUPD_ERR_FILE_NOT_SUPPORTED, notSupported},
        {"image checksum", WriteFile(FileOf(45, {badImage}), "bad.vexa.fw.xml"), NLDM_FWUPD_ERR_CHECKSUM,
         "Error -400 in Firmware Update Service: Checksum error"},
        {"reader type", AccFile(46), NLDM_ERR_WRONG_READER_TYPE, ""},
        {"requirement check", WriteFile(otherDevice, "device_id.vexa.fw.xml"), NLDM_FWUPD_ERR_DEVICE_REQUIREMENT, ""},
        {"file removed", gone, NLDM_FWUPD_ERR_FILE_NOT_SUPPORTED,
         "cannot open " + gone + ": No such file or directory"},
        {"a pipe at its name", pipe, NLDM_FWUPD_ERR_FILE_NOT_SUPPORTED,
         "cannot open " + pipe + ": it is not a regular file"},
        {"a folder at its name", folder, NLDM_FWUPD_ERR_FILE_NOT_SUPPORTED,
         "cannot open " + folder + ": Is a directory"},
        {"a link to a device at its name", device, NLDM_FWUPD_ERR_FILE_NOT_SUPPORTED,
         "cannot open " + device + ": it is not a regular file"},
        {"empty", damaged("empty.vexa.fw.xml", [](std::string& t) { t.clear(); }), NLDM_ERR_XML_NOT_XML,
         "Error in Module NLDM_XML: File is not a XML document"},
        {"cut short", damaged("short.vexa.fw.xml", [](std::string& t) { t.resize(t.size() / 2); }),
         NLDM_ERR_XML_ELEMENT_MISSING, "Error in Module NLDM_XML: Element not in the document"},
        {"a NUL byte", damaged("nul.vexa.fw.xml", [](std::string& t) { t.insert(t.find("<reader>"), 1, '\0'); }),
         NLDM_ERR_XML_NOT_WELL_FORMED, "Error in Module NLDM_XML: XML document not well-formed"},
        {"no reader element",
         damaged("noreader.vexa.fw.xml",
                 [](std::string& t) { t.erase(t.find("<reader>"), t.find("</reader>") + 9 - t.find("<reader>")); }),
         NLDM_ERR_XML_ELEMENT_MISSING, "Error in Module NLDM_XML: Element not in the document"},
        {"no data element",
         damaged("nodata.vexa.fw.xml",
                 [](std::string& t) { t.erase(t.find("<data>"), t.find("</data>") + 7 - t.find("<data>")); }),
         NLDM_ERR_XML_ELEMENT_MISSING, "Error in Module NLDM_XML: Element not in the document"},
        {"an empty image",
         damaged("noimage.vexa.fw.xml",
                 [](std::string& t) { t.erase(t.find("<data>") + 6, t.find("</data>") - t.find("<data>") - 6); }),
         NLDM_ERR_XML_NO_CONTENT, "Error in Module NLDM_XML: No content of element found"},
        {"CR line ends",
         damaged("cr.vexa.fw.xml",
                 [](std::string& t) {
                     for (std::size_t at = t.find('\n'); at != std::string::npos; at = t.find('\n', at)) t.erase(at, 1);
                 }),
         NLDM_ERR_XML_NO_ROOT, "Error in Module NLDM_XML: File contains no element 'VEXA'"},
    };
    for (const Case& c : cases) {
        for (const std::uint32_t mode : {kSilent, kConsole}) {
            const std::string logName = std::string(c.name) + (mode == kSilent ? " silent" : " console");
            SCOPED_TRACE(logName);
            console.calls.clear();
            testing::internal::CaptureStderr();
            EXPECT_EQ(Run(mode, c.file, logName.c_str()), c.code);
            EXPECT_EQ(testing::internal::GetCapturedStderr(), c.cause.empty() ? "" : c.cause + "\n");
            const std::string message = module->LastMessage();
            if (!c.cause.empty()) {
                EXPECT_TRUE(message.ends_with(c.cause)) << message;
            }
            const std::vector<std::string> logs = FilesStartingWith(logName);
            ASSERT_EQ(logs.size(), 1u);
            const std::string log = Log(dir.File(logs[0]));
            EXPECT_TRUE(log.ends_with(message + (mode == kConsole ? "\n\r\n" : "\r\n") +
                                      "Update canceled with Error:\r\n" + module->ErrorText(c.code) + "\r\n"))
                << log;
            if (mode == kConsole) {
                EXPECT_EQ(console.calls,
                          (std::vector<CallbackCall>{{c.code, NLDM_FWUPD_CB_TEXT, 0, 0, true, message + "\n"}}));
            }
        }
    }
    EXPECT_TRUE(calls.empty());
}

// A version-2 file parser whose read first removes the file: the file goes
// away after the look at its first lines chose this parser, before the
// read opens it.
class ParserThatLosesTheFile : public NLDM_XmlParser_ReaderFirmwareUpdateFileV2 {
public:
    using NLDM_XmlParser_ReaderFirmwareUpdateFileV2::NLDM_XmlParser_ReaderFirmwareUpdateFileV2;
    using NLDM_XmlParser_ReaderFirmwareUpdateFileV2::SerializeIn;
    int SerializeIn(const char* path, const char* vendor, const char* rootName, const unsigned char* key,
                    int keyLength) override {
        reads++;
        std::filesystem::remove(path);
        return NLDM_XmlParser_ReaderFirmwareUpdateFileV2::SerializeIn(path, vendor, rootName, key, keyLength);
    }
    int reads = 0;
};

// The read's own open fails: the file is named with its cause as the
// check before connecting names it, with the code of a file that cannot be
// taken (exit status 85), never the bare open error.
TEST_F(ModuleStart, AFileThatGoesAwayAfterItsFirstLinesWereSeenIsNamedWithItsCause) {
    Start(45);
    StubProcedures();
    for (const std::uint32_t mode : {kSilent, kConsole}) {
        SCOPED_TRACE(mode == kSilent ? "silent" : "console");
        const std::string file = AccFile();
        auto* reading = new ParserThatLosesTheFile(module.get());
        module->parser.reset(reading);
        testing::internal::CaptureStderr();
        const int result = Run(mode, file, mode == kSilent ? "gone silent" : "gone console");
        const std::string err = testing::internal::GetCapturedStderr();
        ASSERT_EQ(reading->reads, 1);
        EXPECT_EQ(result, NLDM_FWUPD_ERR_FILE_NOT_SUPPORTED);
        EXPECT_EQ(ExitStatus(result), 85);
        const std::string cause = "cannot open " + file + ": No such file or directory";
        EXPECT_EQ(err, cause + "\n");
        EXPECT_EQ(module->LastMessage(), module->ErrorText(NLDM_FWUPD_ERR_FILE_NOT_SUPPORTED) + "\n" + cause);
    }
    EXPECT_TRUE(calls.empty());
}

// The name is said as written, its control characters escaped: they would
// act on the terminal that shows it.
TEST_F(ModuleStart, UpdateLogThatCannotBeCreatedStopsTheRunAndSaysWhy) {
    Start(45);
    StubProcedures();
    const struct {
        std::string name, said;
    } cases[] = {
        {"missing/run", "missing/run"},
        {"missing\x1B[31m/run", "missing\\x1B[31m/run"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        console.calls.clear();
        const std::string logName = dir.File(c.name);
        EXPECT_EQ(Run(kConsole, AccFile(), logName.c_str()), NLDM_ERR_OPEN_FILE);
        const std::string text =
            "Error in Module NLDM: File open error\nThe update log cannot be created: " + dir.File(c.said) +
            module->logSuffix + " (No such file or directory)";
        EXPECT_EQ(module->LastMessage(), text);
        EXPECT_EQ(console.calls,
                  (std::vector<CallbackCall>{{NLDM_ERR_OPEN_FILE, NLDM_FWUPD_CB_TEXT, 0, 0, true, text + "\n"}}));
    }
    EXPECT_TRUE(calls.empty());
}

TEST_F(ModuleStart, UpdateLogNameTakenOverDuringTheRunKeepsTheRunsLines) {
    Start(45);
    StubProcedures();
    // While the ACC procedure runs, the log is moved away and another file
    // put at its name.
    module->Procedures().Set("UpdateACC", [this](NLDM_FwUpdModule* m) {
        std::filesystem::rename(m->mainLogPath, dir.File("moved.log"));
        fwtest::SaveFile(dir, std::filesystem::path(m->mainLogPath).filename(), "planted\n");
        std::string line = "line of the run";
        m->WriteLog(line, true);
        m->errorFlag = true;
        return m->SetLastError(NLDM_FWUPD_ERR_UPLOAD);
    });
    EXPECT_EQ(Run(kSilent, AccFile(), "run.log"), NLDM_FWUPD_ERR_UPLOAD);
    EXPECT_EQ(Log(module->mainLogPath), "planted\n");
    const std::string log = Log(dir.File("moved.log"));
    EXPECT_EQ(log.rfind("########", 0), 0u);
    EXPECT_NE(log.find("\r\nline of the run\r\nUpdate canceled with Error:\r\n"), std::string::npos) << log;

    // A successful run deletes its log only while the name is still its own.
    module->Procedures().Set("UpdateACC", [this](NLDM_FwUpdModule* m) {
        std::filesystem::rename(m->mainLogPath, dir.File("moved2.log"));
        fwtest::SaveFile(dir, std::filesystem::path(m->mainLogPath).filename(), "planted\n");
        return 0;
    });
    EXPECT_EQ(Run(kSilent, AccFile(), "ok.log"), 0);
    EXPECT_EQ(Log(module->mainLogPath), "planted\n");
}

TEST_F(ModuleStart, PlantedLinkAtALogNameRefusesTheStartBeforeAnyFlashing) {
    Start(45, Link::Serial);
    StubProcedures();
    const std::string file = AccFile();
    fwtest::SaveFile(dir, "target.txt", "precious");
    char version[256] = {};
    ASSERT_EQ(NLCOM_GetDLLVersion(version), 0);
    const std::string serialLog =
        "NLCOM_LogFile_V" + std::string(version) + "_COM" + std::to_string(enginetest::kSerialPort) + ".txt";
    struct Case {
        const char* name;
        std::string link;
        bool protocolLog;
        bool serialLog;
        std::string text;
    };
    const Case cases[] = {
        {"protocol log", "nlarl_log.txt", true, false,
         "The protocol log cannot be opened: " + dir.File("nlarl_log.txt") + " (it is a symbolic link)"},
        {"serial log", serialLog, false, true,
         "The serial log cannot be opened: " + serialLog + " (it is a symbolic link)"},
        {"update log", "run.log", false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        module->options.protocolLogEnabled = c.protocolLog;
        module->options.serialLogEnabled = c.serialLog;
        module->logFolder.clear();
        console.calls.clear();
        std::filesystem::create_symlink(dir.File("target.txt"), dir.File(c.link));
        // A log name in a usable folder is taken as it is.
        const int result = module->StartUpdate(&console, file.c_str(), c.link.c_str(), dir.Path().c_str(), kConsole,
                                               &ConsoleRecorder::Callback);
        EXPECT_EQ(result, NLDM_ERR_OPEN_FILE);
        const std::string text =
            "Error in Module NLDM: File open error\n" +
            (c.text.empty() ? "The update log cannot be created: " + dir.File(c.link) + " (it is a symbolic link)"
                            : c.text);
        EXPECT_EQ(module->LastMessage(), text);
        ASSERT_FALSE(console.calls.empty());
        EXPECT_EQ(console.calls[0].text, text + "\n");
        EXPECT_TRUE(calls.empty());
        EXPECT_FALSE(Sent(0x0F));
        // Neither written through nor kept as this run's log.
        EXPECT_TRUE(std::filesystem::is_symlink(dir.File(c.link)));
        EXPECT_EQ(Log(dir.File("target.txt")), "precious");
        EXPECT_TRUE(FilesStartingWith("NLARL_LogFile").empty());
        std::filesystem::remove(dir.File(c.link));
    }
}

TEST_F(ModuleStart, FileWithoutControllersOpensAndRunsNothing) {
    Start(45);
    StubProcedures();
    EXPECT_EQ(Run(kSilent, WriteFile(FileOf(45, {}))), 0);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(dialogs.beeps, (std::vector<unsigned>{220, 440, 880}));
}

TEST_F(ModuleStart, UpdateLogStaysAfterFailureOrWhenKeptIsAsked) {
    Start(45);
    StubProcedures();
    const std::string file = AccFile();
    EXPECT_EQ(Run(kSilent, file, "ok.log"), 0);
    EXPECT_TRUE(FilesStartingWith("ok.log").empty());

    module->options.keepLogs = 1;
    EXPECT_EQ(Run(kSilent, file, "kept.log"), 0);
    EXPECT_EQ(FilesStartingWith("kept.log").size(), 1u);

    module->options.keepLogs = 0;
    StubProcedures("UpdateACC", NLDM_FWUPD_ERR_UPLOAD);
    EXPECT_EQ(Run(kSilent, file, "failed.log"), NLDM_FWUPD_ERR_UPLOAD);
    EXPECT_EQ(FilesStartingWith("failed.log").size(), 1u);
}

// A reader that never comes back after its restart: the procedure's
// failure is the run's last word on the console and in the kept update log,
// on the calling thread and on the worker; no "Ready" anywhere.
TEST_F(ModuleStart, ReaderThatNeverComesBackEndsWithItsErrorInTheLog) {
    struct Case {
        const char* log;
        std::uint32_t flags;
    };
    for (const Case& c : {Case{"console.log", kConsole}, Case{"silent.log", kSilent},
                          Case{"console_worker.log", kConsole | NLDM_FWUPD_FLAG_THREAD},
                          Case{"silent_worker.log", kSilent | NLDM_FWUPD_FLAG_THREAD}}) {
        SCOPED_TRACE(c.log);
        Start(43);
        sim->ChangeFaults([](nlsim::FaultPlan& p) { p.rebootNeverReturns = true; });
        // The ACC is reset after its upload, and the run waits for it.
        NLDM_FwUpdItem acc = fwtest::ImageItem(NLDM_CTRL_ACC, fwtest::PatternBytes(64));
        acc.accReset = true;
        module->alwaysWaitFlag = true;
        console.calls.clear();
        const int result = Run(c.flags, WriteFile(FileOf(43, {acc})), c.log);
        if (c.flags & NLDM_FWUPD_FLAG_THREAD) {
            EXPECT_EQ(result, 0);
            ASSERT_TRUE(module->WaitForWorker(nlos::Clock::kInfinite));
        } else {
            EXPECT_EQ(result, NLDM_FWUPD_ERR_RECONNECT);
        }
        EXPECT_EQ(module->GetLastError(), NLDM_FWUPD_ERR_RECONNECT);
        const std::string shown = console.Texts();
        EXPECT_EQ(shown.find("Ready"), std::string::npos) << shown;
        if (c.flags & kConsole) {
            EXPECT_NE(shown.find("failed after 60s elapsed.\n"), std::string::npos) << shown;
        }

        const std::vector<std::string> logs = FilesStartingWith(c.log);
        ASSERT_EQ(logs.size(), 1u);
        const std::string log = Log(dir.File(logs[0]));
        EXPECT_EQ(log.find("Ready"), std::string::npos) << log;
        // The failing step, then the end as the console shows it.
        const std::size_t failed = log.find("failed after 60s elapsed.");
        const std::size_t end = log.find("Update canceled with Error:\r\n");
        ASSERT_NE(failed, std::string::npos) << log;
        ASSERT_NE(end, std::string::npos) << log;
        EXPECT_EQ(log.find_first_not_of("\r\n", failed + 25), end) << log;
        EXPECT_TRUE(
            log.ends_with("Update canceled with Error:\r\n" + module->ErrorText(NLDM_FWUPD_ERR_RECONNECT) + "\r\n"))
            << log;
    }
}

// A step that did not finish leaves its line open: the end notice begins a
// line of its own in the update log of every mode, on the calling thread
// and on the worker. Here the terminal procedure's transfer is stopped (the
// terminal cancels a block, the restart is declined or, in silent mode,
// not asked for) and its reboot wait never finishes its line.
TEST_F(ModuleStart, TheEndNoticeBeginsALineOfItsOwnInTheLog) {
    struct Wizard : NLDM_FwUpdWizard {
        void DoModal() override {}
        bool IsExpert() const override { return false; }
        bool SendUpdateProgress(const char*, int) override { return false; }
        void PostUpdateFinished(int) override {}
        nlos::UserDialogs& Dialogs() override { return dialogs; }
        nlos::SilentDialogs dialogs;
    };
    const auto terminalReader = [](nlsim::ReaderConfig& c) { c.startEntersBootTerminal = true; };
    const std::string end =
        "Waiting for reboot of Reader...\r\nUpdate canceled with Error:\r\n"
        "Error -411 in Firmware Update Service: Error while upload of firmware file\r\n";
    struct Case {
        const char* log;
        std::uint32_t flags;  // 0: the wizard's worker on the log its page began
    };
    for (const Case& c : {Case{"console.log", kConsole}, Case{"silent.log", kSilent},
                          Case{"console_worker.log", kConsole | NLDM_FWUPD_FLAG_THREAD},
                          Case{"silent_worker.log", kSilent | NLDM_FWUPD_FLAG_THREAD}, Case{"wizard.log", 0}}) {
        SCOPED_TRACE(c.log);
        Start(61, Link::Serial, terminalReader);
        sim->ChangeFaults([](nlsim::FaultPlan& p) { p.terminal.cancelBlock = 2; });
        fwtest::FileDesc desc = FileOf(61, {fwtest::ImageItem(NLDM_CTRL_RFC, fwtest::PatternBytes(300))});
        desc.info.hasPortTypes = true;
        desc.info.portTypes = NLDM_FWUPD_PORT_SERIAL | NLDM_FWUPD_PORT_USB;
        const std::string file = WriteFile(desc);
        Wizard wizard;
        if (c.flags == 0) {
            ReadInfo();
            module->mode = NLDM_FWUPD_MODE_WIZARD;
            module->mainDialog = &wizard;
            module->mainLogPath = dir.File(c.log);
            ASSERT_EQ(module->OpenFirmwareFile(file.c_str()), 0);
            ASSERT_EQ(module->StartWorker(), 0);
        } else {
            EXPECT_EQ(Run(c.flags, file, c.log), c.flags & NLDM_FWUPD_FLAG_THREAD ? 0 : NLDM_FWUPD_ERR_UPLOAD);
        }
        if (c.flags == 0 || (c.flags & NLDM_FWUPD_FLAG_THREAD)) {
            ASSERT_TRUE(module->WaitForWorker(nlos::Clock::kInfinite));
        }
        module->mainDialog = nullptr;
        EXPECT_EQ(module->GetLastError(), NLDM_FWUPD_ERR_UPLOAD);
        const std::vector<std::string> logs = FilesStartingWith(c.log);
        ASSERT_EQ(logs.size(), 1u);
        const std::string log = Log(dir.File(logs[0]));
        EXPECT_TRUE(log.ends_with(end)) << log;
    }
}

// The library logs of a console run on a serial port, both switched on.
class ConsoleLibraryLogs : public ModuleStart {
protected:
    void SetUp() override {
        Start(45, Link::Serial);
        module->options.protocolLogEnabled = 1;
        module->options.serialLogEnabled = 1;
        module->options.serialLogLevel = 2;
        file = AccFile();
    }
    // The serial log's name on the reader's port.
    static std::string SerialLogName() {
        char version[256] = {};
        EXPECT_EQ(NLCOM_GetDLLVersion(version), 0);
        return "NLCOM_LogFile_V" + std::string(version) + "_COM" + std::to_string(enginetest::kSerialPort) + ".txt";
    }
    std::string file;
};

TEST_F(ConsoleLibraryLogs, DeletedAfterSuccessKeptAndRenamedAfterFailure) {
    StubProcedures();
    EXPECT_EQ(Run(kConsole, file), 0);
    EXPECT_TRUE(FilesStartingWith("nlarl_log").empty());
    EXPECT_TRUE(FilesStartingWith("NLCOM_LogFile").empty());
    EXPECT_TRUE(FilesStartingWith("NLARL_LogFile").empty());
    EXPECT_EQ(module->options.protocolLogActive, 0);
    EXPECT_EQ(module->options.serialLogActive, 0);

    StubProcedures("UpdateACC", NLDM_FWUPD_ERR_UPLOAD);
    EXPECT_EQ(Run(kConsole, file), NLDM_FWUPD_ERR_UPLOAD);
    EXPECT_TRUE(FilesStartingWith("nlarl_log").empty());
    const auto kept = FilesStartingWith("NLARL_LogFile_VX ARL.W410_D");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0], "NLARL_LogFile" + module->logSuffix);
    const auto serialKept = FilesStartingWith("NLCOM_LogFile_V");
    ASSERT_EQ(serialKept.size(), 1u);
    EXPECT_NE(serialKept[0].find(module->logSuffix), std::string::npos);
    EXPECT_EQ(dir.File(serialKept[0]), std::filesystem::absolute(module->serialLogPath).string());
    EXPECT_FALSE(Log(dir.File(kept[0])).empty());
}

TEST_F(ConsoleLibraryLogs, KeptAfterAFailureBeforeTheRunAndWhenAsked) {
    StubProcedures();
    // The file is for another reader: nothing runs, the logs stay.
    EXPECT_EQ(Run(kConsole, AccFile(46)), NLDM_ERR_WRONG_READER_TYPE);
    EXPECT_EQ(FilesStartingWith("NLARL_LogFile").size(), 1u);
    EXPECT_EQ(FilesStartingWith("NLCOM_LogFile_V").size(), 1u);
    for (const auto& name : Files()) std::filesystem::remove(dir.File(name));

    file = AccFile();
    EXPECT_EQ(Run(kConsole | NLDM_FWUPD_FLAG_KEEP_LOGS, file), 0);
    EXPECT_EQ(FilesStartingWith("NLARL_LogFile").size(), 1u);
    EXPECT_EQ(FilesStartingWith("NLCOM_LogFile_V").size(), 1u);
}

TEST_F(ConsoleLibraryLogs, RunsOfOneSecondKeepTheirOwnLogs) {
    // The reader answers at once on the virtual clock, so these runs start
    // within one second: a later run neither overwrites nor deletes what an
    // earlier one kept, whether they failed before the update log's header
    // (a locked reader) or after it (a file for another reader).
    StubProcedures();
    sim->Configure([](nlsim::ReaderConfig& c) {
        c.key = fwtest::Bytes(16, 0x11);
        c.authCovers52 = true;
    });
    EXPECT_EQ(Run(kConsole, file), NLDM_STATUS_AUTH_REQUIRED);
    EXPECT_EQ(Run(kConsole, file), NLDM_STATUS_AUTH_REQUIRED);
    EXPECT_EQ(FilesStartingWith("NLARL_LogFile").size(), 2u);
    EXPECT_EQ(FilesStartingWith("NLCOM_LogFile_V").size(), 2u);

    sim->Configure([](nlsim::ReaderConfig& c) { c.key.reset(); });
    const std::string otherReader =
        WriteFile(FileOf(46, {fwtest::ImageItem(NLDM_CTRL_ACC, fwtest::PatternBytes(64))}), "w410.vexa.fw.xml");
    EXPECT_EQ(Run(kConsole, otherReader), NLDM_ERR_WRONG_READER_TYPE);
    const std::string firstLog = FilesStartingWith("FwUpdLogFile")[0];
    const std::string firstText = Log(dir.File(firstLog));
    EXPECT_EQ(Run(kConsole, otherReader), NLDM_ERR_WRONG_READER_TYPE);
    EXPECT_EQ(FilesStartingWith("FwUpdLogFile").size(), 2u);
    EXPECT_EQ(FilesStartingWith("NLARL_LogFile").size(), 4u);
    EXPECT_EQ(FilesStartingWith("NLCOM_LogFile_V").size(), 4u);
    EXPECT_EQ(Log(dir.File(firstLog)), firstText);

    const std::vector<std::string> kept = Files();
    EXPECT_EQ(Run(kConsole, file), 0);
    EXPECT_EQ(Files(), kept);
}

TEST_F(ConsoleLibraryLogs, NoLogFlagWritesNothingAndSwitchesNothing) {
    StubProcedures("UpdateACC", NLDM_FWUPD_ERR_UPLOAD);
    EXPECT_EQ(Run(kConsole | NLDM_FWUPD_FLAG_NO_LOG, file, "none.log"), NLDM_FWUPD_ERR_UPLOAD);
    EXPECT_EQ(Files(), std::vector<std::string>{"fw.vexa.fw.xml"});
    EXPECT_EQ(module->options.protocolLogActive, 0);
    EXPECT_EQ(module->options.serialLogActive, 0);
    // The flag stays for the module's life.
    StubProcedures();
    EXPECT_EQ(Run(kConsole, file, "later.log"), 0);
    EXPECT_TRUE(module->noLogsFlag);
    EXPECT_TRUE(FilesStartingWith("later.log").empty());
}

TEST_F(ConsoleLibraryLogs, SilentRunLeavesTheLibraryLogsOn) {
    StubProcedures("UpdateACC", NLDM_FWUPD_ERR_UPLOAD);
    EXPECT_EQ(Run(kSilent, file), NLDM_FWUPD_ERR_UPLOAD);
    EXPECT_EQ(module->options.protocolLogActive, 1);
    EXPECT_EQ(module->options.serialLogActive, 1);
    EXPECT_EQ(FilesStartingWith("nlarl_log.txt").size(), 1u);
    EXPECT_TRUE(FilesStartingWith("NLARL_LogFile").empty());
}

TEST_F(ConsoleLibraryLogs, OnlyTheFilesTheRunOpenedAreKeptOrDeleted) {
    // While the run goes on, each library log is moved away and another file
    // or a link is put at its name: the end of the run neither renames nor
    // deletes what was put there, and says so on the error output and, after
    // a failure, in the kept update log. (The serial log's link leads
    // nowhere.)
    const std::string serialLog = SerialLogName();
    struct Case {
        const char* planted;
        bool link;
        std::string why;
    };
    const Case cases[] = {{"file", false, "another file was put in its place"},
                          {"link", true, "it is no longer a regular file"}};
    for (const Case& c : cases) {
        for (const int result : {static_cast<int>(NLDM_FWUPD_ERR_UPLOAD), 0}) {
            SCOPED_TRACE(std::string(c.planted) + " " + std::to_string(result));
            module->Procedures().Set("UpdateACC", [this, &c, result, serialLog](NLDM_FwUpdModule* m) {
                for (const std::string& name : {std::string("nlarl_log.txt"), serialLog}) {
                    std::filesystem::rename(dir.File(name), dir.File("moved_" + name));
                    if (!c.link) {
                        fwtest::SaveFile(dir, name, "planted\n");
                    } else {
                        std::filesystem::create_symlink(name == serialLog ? "gone" : "moved_" + name, dir.File(name));
                    }
                }
                if (result != 0) m->errorFlag = true;
                return m->SetLastError(result);
            });
            testing::internal::CaptureStderr();
            EXPECT_EQ(Run(kConsole, file), result);
            const std::string err = testing::internal::GetCapturedStderr();
            for (const std::string& name : {std::string("nlarl_log.txt"), serialLog}) {
                if (c.link) {
                    EXPECT_TRUE(std::filesystem::is_symlink(dir.File(name))) << name;
                } else {
                    EXPECT_EQ(Log(dir.File(name)), "planted\n") << name;
                }
            }
            EXPECT_TRUE(FilesStartingWith("NLARL_LogFile").empty());
            EXPECT_TRUE(FilesStartingWith(serialLog.substr(0, serialLog.find("_COM")) + "_VX").empty());
            const std::string notices[] = {"The protocol log nlarl_log.txt is left as it is: " + c.why,
                                           "The serial log " + serialLog + " is left as it is: " + c.why};
            const std::vector<std::string> updateLogs = FilesStartingWith("FwUpdLogFile");
            ASSERT_EQ(updateLogs.size(), result != 0 ? 1u : 0u);
            for (const std::string& notice : notices) {
                EXPECT_NE(err.find(notice + "\n"), std::string::npos) << err;
                if (result != 0) {
                    const std::string log = Log(dir.File(updateLogs[0]));
                    EXPECT_NE(log.find(notice + "\r\n"), std::string::npos) << log;
                }
            }
            for (const auto& name : Files()) std::filesystem::remove(dir.File(name));
            file = AccFile();
        }
    }
}

TEST_F(ConsoleLibraryLogs, AnUpdateLogSwappedDuringTheRunIsNamed) {
    // While the run goes on, its update log is renamed away and another file
    // or a link (to the moved log) is put at its name: the end of the run,
    // failed or good, silent or console, neither deletes nor writes what was
    // put there and names it on the error output. The run's own lines went
    // on into the moved file.
    struct Case {
        std::uint32_t mode;
        const char* planted;
        bool link;
        std::string why;
    };
    const Case cases[] = {{kConsole, "file", false, "another file was put in its place"},
                          {kConsole, "link", true, "it is no longer a regular file"},
                          {kSilent, "file", false, "another file was put in its place"},
                          {kSilent, "link", true, "it is no longer a regular file"}};
    module->options.protocolLogEnabled = 0;
    module->options.serialLogEnabled = 0;
    for (const Case& c : cases) {
        for (const int result : {static_cast<int>(NLDM_FWUPD_ERR_UPLOAD), 0}) {
            SCOPED_TRACE(std::string(c.mode == kConsole ? "console " : "silent ") + c.planted + " " +
                         std::to_string(result));
            std::string logName;
            module->Procedures().Set("UpdateACC", [this, &c, result, &logName](NLDM_FwUpdModule* m) {
                logName = m->mainLogPath;
                std::filesystem::rename(dir.File(logName), dir.File("moved.txt"));
                if (c.link) {
                    std::filesystem::create_symlink("moved.txt", dir.File(logName));
                } else {
                    fwtest::SaveFile(dir, logName, "planted\n");
                }
                if (result != 0) m->errorFlag = true;
                return m->SetLastError(result);
            });
            testing::internal::CaptureStderr();
            EXPECT_EQ(Run(c.mode, file), result);
            const std::string err = testing::internal::GetCapturedStderr();
            ASSERT_FALSE(logName.empty());
            EXPECT_NE(err.find("The update log " + logName + " is left as it is: " + c.why + "\n"), std::string::npos)
                << err;
            EXPECT_EQ(err.find("The update log "), err.rfind("The update log ")) << err;
            if (c.link) {
                EXPECT_TRUE(std::filesystem::is_symlink(dir.File(logName)));
            } else {
                EXPECT_EQ(Log(dir.File(logName)), "planted\n");
            }
            const std::string moved = Log(dir.File("moved.txt"));
            EXPECT_EQ(moved.find("planted"), std::string::npos);
            if (result != 0) {
                EXPECT_TRUE(moved.ends_with(module->ErrorText(result) + "\r\n")) << moved;
            }
            for (const auto& name : Files()) std::filesystem::remove(dir.File(name));
            file = AccFile();
        }
    }
}

TEST_F(ConsoleLibraryLogs, ALogThatWasThereBeforeIsNeverTaken) {
    // Logs that silent runs left: silent mode appends to them run after run.
    const std::string serialLog = SerialLogName();
    fwtest::SaveFile(dir, "nlarl_log.txt", "silent runs\n");
    fwtest::SaveFile(dir, serialLog, "silent runs\n");

    // A console run's protocol log takes a name of its own, kept after a
    // failure and deleted after success.
    module->options.serialLogEnabled = 0;
    for (const int result : {static_cast<int>(NLDM_FWUPD_ERR_UPLOAD), 0}) {
        SCOPED_TRACE(result);
        StubProcedures(result != 0 ? "UpdateACC" : "", result);
        EXPECT_EQ(Run(kConsole, file), result);
        EXPECT_EQ(Log(dir.File("nlarl_log.txt")), "silent runs\n");
        EXPECT_EQ(FilesStartingWith("nlarl_log"), std::vector<std::string>{"nlarl_log.txt"});
    }
    const std::vector<std::string> kept = FilesStartingWith("NLARL_LogFile");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(Log(dir.File(kept[0])).find("silent runs"), std::string::npos);

    // The serial log has no other name (the port makes it): the run stops
    // before any update, and leaves no log of its own (its protocol log,
    // opened first, is not kept).
    module->options.serialLogEnabled = 1;
    calls.clear();
    EXPECT_EQ(Run(kConsole, file), NLDM_ERR_OPEN_FILE);
    EXPECT_EQ(module->LastMessage(), "Error in Module NLDM: File open error\nThe serial log cannot be opened: " +
                                         serialLog + " (File exists)");
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(FilesStartingWith("NLARL_LogFile"), kept);
    EXPECT_EQ(FilesStartingWith("nlarl_log"), std::vector<std::string>{"nlarl_log.txt"});
    EXPECT_EQ(Log(dir.File(serialLog)), "silent runs\n");
    EXPECT_EQ(Log(dir.File("nlarl_log.txt")), "silent runs\n");

    // Silent mode goes on appending to both.
    StubProcedures();
    EXPECT_EQ(Run(kSilent, file), 0);
    for (const std::string& name : {std::string("nlarl_log.txt"), serialLog}) {
        const std::string log = Log(dir.File(name));
        EXPECT_EQ(log.rfind("silent runs\n", 0), 0u) << name;
        EXPECT_GT(log.size(), std::string("silent runs\n").size()) << name;
    }
}

TEST_F(ConsoleLibraryLogs, EveryKeptNameTakenIsTheReasonTheUpdateLogIsRefused) {
    StubProcedures();
    // Kept protocol logs of earlier runs at every name of the next seconds.
    const std::int64_t now = nlos::WallSeconds();
    for (std::int64_t second = now; second < now + 10; ++second) {
        for (int run = 1; run <= kMaxRunsPerSecond; ++run) {
            fwtest::SaveFile(dir,
                             "NLARL_LogFile" + BuildLogSuffix("VX ARL.W410", LogStampOf(second), FwUpdPortClass::Serial,
                                                              std::to_string(enginetest::kSerialPort), run),
                             "kept\n");
        }
    }
    EXPECT_EQ(Run(kConsole, file), NLDM_ERR_OPEN_FILE);
    const std::string message = module->LastMessage();
    EXPECT_NE(message.find("The update log cannot be created: FwUpdLogFile_VX ARL.W410_D"), std::string::npos)
        << message;
    EXPECT_NE(message.find(" (the name of a log to keep is taken: NLARL_LogFile_VX ARL.W410_D"), std::string::npos)
        << message;
    EXPECT_TRUE(calls.empty());
}

}  // namespace
