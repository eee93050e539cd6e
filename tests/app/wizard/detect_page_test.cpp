// The Detect page against simulated readers: detection over TCP, serial and
// several USB readers, identification by the master database and the
// fallback table, refusals by type and port, the login on status 0x19, the
// first-start defaults, an unreadable database, a serial log that cannot be
// opened, and a connected reader read again when the page is shown anew.
#include <cstring>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "app/wizard/nldm_fwupd_dlg_detect.h"
#include "app/wizard/nldm_fwupd_reader_names.h"
#include "app/wizard/nldm_fwupd_wizard_ids.h"
#include "app/wizard/nldm_fwupd_wizard_options.h"
#include "datamodel/masterdb/nlrd_master_database.h"
#include "datamodel/nldm_reader_types.h"
#include "platform/nlcom.h"
#include "platform/ui/user_input.h"
#include "tests/app/wizard/wizard_support.h"

namespace {

using nlui::UserClick;

constexpr const char* kTcpSettings = "[Port]\r\nType=TCP\r\nIPAdr=127.0.0.1\r\nIPPort=10001\r\n";
constexpr const char* kSerialSettings = "[Port]\r\nType=SERIAL\r\nCOM=3\r\nBusAdr=0\r\n";
constexpr const char* kUsbSettings = "[Port]\r\nType=USB\r\n";
constexpr const char* kNoSerialPortText =
    "No serial port is selected.\nPlease select the number of the reader's serial port (Nr.).";
constexpr const char* kKeyHex = "00112233445566778899AABBCCDDEEFF";
const nlsim::Bytes kKey{0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF};
// The automatic search after the page is shown (start timer, database).
constexpr std::uint64_t kPageStartMs = 400;

std::vector<std::string> Row(nlui::Control& list, int row) {
    std::vector<std::string> cells;
    for (int c = 0; c < 4; ++c) cells.push_back(list.GetItemText(row, c));
    return cells;
}

// The serial log's name on serial port 3, and the reason a file already
// there keeps it from being opened.
std::string SerialLogName() {
    char version[256] = {};
    EXPECT_GE(NLCOM_GetDLLVersion(version), 0);
    return std::string("NLCOM_LogFile_V") + version + "_COM3.txt";
}
std::string SerialLogRefusal(const std::string& name) {
    return "The serial log cannot be opened: " + name + " (File exists)";
}

class DetectPage : public WizardTest {
protected:
    nlui::Control& List() { return frame->detectPage->Item(IDC_FWUPD_READER_LIST); }
    bool NextEnabled() { return Button(IDC_FWUPD_NEXT).IsWindowEnabled(); }
    // Next from the welcome page and the page's automatic search.
    void ShowDetectPage() {
        UserClick(*frame, IDC_FWUPD_NEXT);
        Settle(kPageStartMs);
    }
    bool ModuleHasReaderRecord() {
        return std::memcmp(module->readerInfo.data, reader.GetReaderInfoRecord().data, NLDM_RDINFO_RECORD_SIZE) == 0;
    }
};

TEST_F(DetectPage, FirstStartWithoutReaderShowsTheDefaults) {
    Then([&] {
        ShowDetectPage();
        nlui::Dialog& page = *frame->detectPage;
        EXPECT_EQ(page.Item(IDC_FWUPD_COM_PORT).GetLBText(page.Item(IDC_FWUPD_COM_PORT).GetCurSel()), "-");
        EXPECT_EQ(page.Item(IDC_FWUPD_BUS_ADDRESS).GetWindowText(), "255");
        EXPECT_EQ(page.Item(IDC_FWUPD_TCP_PORT).GetWindowText(), "10001");
        EXPECT_EQ(page.Item(IDC_FWUPD_RADIO_COM).GetCheck(), 1);
        EXPECT_FALSE(NextEnabled());
        EXPECT_TRUE(BoxTexts().empty()) << testing::PrintToString(BoxTexts());

        // Detect without a port number says so.
        UserClick(page, IDC_FWUPD_DETECT);
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{kNoSerialPortText});
        EXPECT_FALSE(NextEnabled());

        // Back before the page's search ran: the welcome page keeps Next.
        UserClick(*frame, IDC_FWUPD_BACK);
        UserClick(*frame, IDC_FWUPD_NEXT);
        UserClick(*frame, IDC_FWUPD_BACK);
        Settle(kPageStartMs);
        EXPECT_TRUE(NextEnabled());
        UserClick(*frame, IDC_FWUPD_CANCEL);
    });
    EXPECT_EQ(RunWizard(), 0);
    EXPECT_NE(FileText("NOLTFirmwareUpdateTool.ini").find("BusAdr=255"), std::string::npos);
}

TEST_F(DetectPage, TcpReaderIsListedWithItsDatabaseNames) {
    AddReader(nlsim::DefaultConfig(NLDM_RT_ARL_W620_2), nlsim::PortKind::Tcp);
    WriteSettings(kTcpSettings);
    Then([&] {
        ShowDetectPage();
        nlui::Dialog& page = *frame->detectPage;
        EXPECT_EQ(page.Item(IDC_FWUPD_RADIO_TCP).GetCheck(), 1);
        EXPECT_EQ(page.Item(IDC_FWUPD_IP_ADDRESS).GetAddress(), (std::array<std::uint8_t, 4>{127, 0, 0, 1}));
        EXPECT_FALSE(page.Item(IDC_FWUPD_COM_PORT).IsWindowEnabled());
        EXPECT_FALSE(NextEnabled());

        UserClick(page, IDC_FWUPD_DETECT);
        ASSERT_EQ(List().GetItemCount(), 1);
        EXPECT_EQ(Row(List(), 0),
                  (std::vector<std::string>{"VX ARL.W620-2", "VEXA widerange", std::to_string(0x00A1B2C3), "1.0.0"}));
        EXPECT_TRUE(NextEnabled());
        EXPECT_TRUE(ModuleHasReaderRecord());
        EXPECT_EQ(frame->portText, "TCP/IP");
        EXPECT_EQ(frame->readerName, "VX ARL.W620-2");
        EXPECT_EQ(g_wizardOptions.tcpAddress, "127.0.0.1");
        EXPECT_EQ(g_wizardOptions.portType, NLDM_FWUPD_OPT_PORT_TCP);
        EXPECT_TRUE(BoxTexts().empty()) << testing::PrintToString(BoxTexts());
        // Next follows the list: a click beside the row unchooses the
        // reader, a click on the row chooses it again.
        nlui::UserClickRow(page, IDC_FWUPD_READER_LIST, 1);
        EXPECT_FALSE(NextEnabled());
        nlui::UserClickRow(page, IDC_FWUPD_READER_LIST, 0);
        EXPECT_TRUE(NextEnabled());
        EXPECT_EQ(frame->readerName, "VX ARL.W620-2");
        g_wizardOptions.keepConnection = 1;
        UserClick(*frame, IDC_FWUPD_CANCEL);
    });
    EXPECT_EQ(RunWizard(), 0);
}

// Text in the IP address field that is no address is said by Detect, which
// then connects nowhere (not to the last whole address the field held, nor
// to an address that a sign or a number too long to be one wraps into).
TEST_F(DetectPage, AnIpAddressThatIsNoAddressIsSaid) {
    static constexpr const char* kNotAddresses[] = {"abc",       "127.0.0.256",      "127.0.0",    "127.0.0.1.5",
                                                    "",          "4294967423.0.0.1", "+127.0.0.1", "127.0.0.1x",
                                                    "127.0. 0.1"};
    AddReader(nlsim::DefaultConfig(NLDM_RT_ARL_W620_2), nlsim::PortKind::Tcp);
    WriteSettings(kTcpSettings);
    Then([&] {
        ShowDetectPage();
        nlui::Dialog& page = *frame->detectPage;
        for (const char* typed : kNotAddresses) {
            SCOPED_TRACE(typed);
            ASSERT_TRUE(nlui::UserTypeAddress(page, IDC_FWUPD_IP_ADDRESS, typed));
            const std::size_t boxes = BoxTexts().size();
            UserClick(page, IDC_FWUPD_DETECT);
            ASSERT_EQ(BoxTexts().size(), boxes + 1);
            EXPECT_EQ(BoxTexts().back(), std::string("The IP address \"") + typed +
                                             "\" is not valid.\nPlease enter four numbers from 0 to 255 separated "
                                             "by dots, for example 192.168.10.10.");
            EXPECT_EQ(List().GetItemCount(), 0);
            EXPECT_FALSE(NextEnabled());
        }
        EXPECT_NE(FileText("NOLTFirmwareUpdateTool.ini").find("IPAdr=127.0.0.1\r\n"), std::string::npos);
        // Blanks around an address (pasted with it) are not part of it.
        ASSERT_TRUE(nlui::UserTypeAddress(page, IDC_FWUPD_IP_ADDRESS, " 127.0.0.1\t "));
        UserClick(page, IDC_FWUPD_DETECT);
        EXPECT_EQ(List().GetItemCount(), 1);
        EXPECT_TRUE(NextEnabled());
        UserClick(*frame, IDC_FWUPD_CANCEL);
    });
    EXPECT_EQ(RunWizard(), 0);
    EXPECT_EQ(BoxTexts().size(), std::size(kNotAddresses));
}

TEST_F(DetectPage, ReaderThatDemandsALoginOpensTheLoginOverTcpNotOnSerial) {
    nlsim::ReaderConfig config = nlsim::DefaultConfig(NLDM_RT_ARL_W620_2);
    config.key = kKey;
    config.keyType = 0;
    config.authCovers52 = true;  // a locked reader answers the baud search too
    AddReader(config, nlsim::PortKind::Tcp);
    WriteSettings(kTcpSettings);
    bool loginShown = false;
    Then([&] {
        ShowDetectPage();
        backend.Then([&] {
            nlui::Dialog& login = TopDialog();
            loginShown = true;
            // The list's busy line is not drawn through the dialog.
            EXPECT_FALSE(frame->detectPage->Item(IDC_FWUPD_SEARCHING).IsWindowVisible());
            EXPECT_EQ(login.GetWindowText(), "Reader Authent");
            EXPECT_EQ(login.Item(IDC_FWUPD_KEY).GetWindowText(), "");
            EXPECT_TRUE(login.Item(IDC_FWUPD_KEY).Style() & nlui::kStylePassword);
            nlui::UserSelectItem(login, IDC_FWUPD_KEY_TYPE, 0);
            nlui::UserType(login, IDC_FWUPD_KEY, kKeyHex);
            UserClick(login, nlui::IDOK);
        });
        UserClick(*frame->detectPage, IDC_FWUPD_DETECT);
        ASSERT_EQ(List().GetItemCount(), 1);
        EXPECT_TRUE(NextEnabled());
        EXPECT_EQ(g_wizardOptions.keyGiven, 1);
        EXPECT_EQ(g_wizardOptions.keyType, 0);
        EXPECT_EQ(g_wizardOptions.key, kKeyHex);
        UserClick(*frame, IDC_FWUPD_CANCEL);
    });
    EXPECT_EQ(RunWizard(), 0);
    EXPECT_TRUE(loginShown);

    // The same reader on a serial port answers the baud search with 0x19.
    extraAttachments.clear();
    extraReaders.clear();
    AddReader(config, nlsim::PortKind::Serial);
    WriteSettings(kSerialSettings);
    const std::size_t boxesBefore = BoxTexts().size();
    Then([&] {
        ShowDetectPage();
        UserClick(*frame->detectPage, IDC_FWUPD_DETECT);
        EXPECT_EQ(ui->ModalStack().size(), 1u);
        EXPECT_EQ(List().GetItemCount(), 0);
        EXPECT_FALSE(NextEnabled());
        UserClick(*frame, IDC_FWUPD_CANCEL);
    });
    EXPECT_EQ(RunWizard(), 0);
    const std::vector<std::string> boxes = BoxTexts();
    ASSERT_EQ(boxes.size(), boxesBefore + 1);
    EXPECT_EQ(boxes.back(), "No Reader detected");
}

TEST_F(DetectPage, W930IsRefusedOnSerialAndListedOnUsbBothWithoutLogs) {
    struct Case {
        nlsim::PortKind kind;
        const char* settings;
        bool refused;
    } cases[] = {{nlsim::PortKind::Serial, kSerialSettings, true}, {nlsim::PortKind::Usb, kUsbSettings, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refused ? "serial" : "USB");
        extraAttachments.clear();
        extraReaders.clear();
        AddReader(nlsim::DefaultConfig(NLDM_RT_ARL_W930), c.kind);
        WriteSettings(c.settings);
        module->options.protocolLogEnabled = 1;
        module->options.serialLogEnabled = 1;
        const std::size_t boxesBefore = BoxTexts().size();
        Then([&] {
            ShowDetectPage();
            UserClick(*frame->detectPage, IDC_FWUPD_DETECT);
            ASSERT_EQ(List().GetItemCount(), 1);
            EXPECT_EQ(List().GetItemText(0, 0), "VX ARL.W930");
            EXPECT_EQ(List().GetItemText(0, 3), "RFC:1.0.0; ACC:1.0.0");
            EXPECT_EQ(NextEnabled(), !c.refused);
            EXPECT_EQ(g_wizardOptions.protocolLogEnabled, 0);
            EXPECT_EQ(g_wizardOptions.serialLogEnabled, 0);
            UserClick(*frame, IDC_FWUPD_CANCEL);
        });
        EXPECT_EQ(RunWizard(), 0);
        const std::vector<std::string> boxes = BoxTexts();
        ASSERT_EQ(boxes.size(), boxesBefore + (c.refused ? 1 : 0));
        if (c.refused) {
            EXPECT_EQ(boxes.back(),
                      "The update of the VX ARL.W930 Reader cannot   \r\nbe done via serial port.   \r\n\n"
                      "Please connect the Reader via USB or TCP/IP   \r\nand start the update process again.   \r\n");
        }
    }
}

// The serial log is named by its port alone. The wizard's own goes when the
// wizard is cancelled; a file at its name that the wizard did not open (a
// silent run's log) keeps the log off, is named in a box and stays as it
// was.
TEST_F(DetectPage, SerialLogIsOnlyEverAFileOfTheWizardsOwn) {
    AddReader(nlsim::DefaultConfig(NLDM_RT_ARL_H21_X), nlsim::PortKind::Serial);
    WriteSettings(kSerialSettings);
    const std::string name = SerialLogName();
    const std::string planted = "a silent run's events\n";
    module->options.serialLogEnabled = 1;
    for (const bool taken : {false, true}) {
        SCOPED_TRACE(taken ? "name taken" : "name free");
        if (taken) std::ofstream(name, std::ios::binary) << planted;
        const std::size_t boxesBefore = BoxTexts().size();
        Then([&] {
            ShowDetectPage();
            UserClick(*frame->detectPage, IDC_FWUPD_DETECT);
            ASSERT_EQ(List().GetItemCount(), 1);
            EXPECT_TRUE(NextEnabled());
            char logFile[16] = {};
            NLCOM_GetPortPara(reader.GetPortHnd(), "LogFile", logFile);
            EXPECT_EQ(std::string(logFile), taken ? "0" : "1");
            EXPECT_EQ(g_wizardOptions.serialLogActive, taken ? 0 : 1);
            EXPECT_TRUE(std::ifstream(name).good());
            UserClick(*frame, IDC_FWUPD_CANCEL);
        });
        EXPECT_EQ(RunWizard(), 0);
        std::vector<std::string> boxes = BoxTexts();
        boxes.erase(boxes.begin(), boxes.begin() + static_cast<std::ptrdiff_t>(boxesBefore));
        if (taken) {
            ASSERT_FALSE(boxes.empty());
            for (const std::string& box : boxes) EXPECT_EQ(box.rfind(SerialLogRefusal(name), 0), 0u) << box;
            EXPECT_EQ(backend.Boxes().back().icon, nlui::BoxIcon::Warning);
            EXPECT_EQ(FileText(name), planted);
        } else {
            EXPECT_TRUE(boxes.empty()) << testing::PrintToString(boxes);
            EXPECT_FALSE(std::ifstream(name).good());
        }
    }
}

// The serial log that cannot be opened (a file already at its name) is off:
// the box says so and what to do, Log Options shows it unticked, and
// neither its OK nor another Detect brings the box again. With the file
// moved away, ticking it switches the log on.
TEST_F(DetectPage, ASerialLogThatCannotBeOpenedIsUntickedUntilTheUserTicksIt) {
    AddReader(nlsim::DefaultConfig(NLDM_RT_ARL_H21_X), nlsim::PortKind::Serial);
    WriteSettings(kSerialSettings);
    const std::string name = SerialLogName();
    std::ofstream(name, std::ios::binary) << "a silent run's events\n";
    module->options.serialLogEnabled = 1;
    const auto logOptions = [&](int shownTicked, bool tick) {
        backend.Then([&, shownTicked, tick] {
            nlui::Dialog& dialog = TopDialog();
            EXPECT_EQ(dialog.Item(IDC_FWUPD_SERIAL_LOG).GetCheck(), shownTicked);
            if (tick) UserClick(dialog, IDC_FWUPD_SERIAL_LOG);
            UserClick(dialog, nlui::IDOK);
        });
        UserClick(*frame, IDC_FWUPD_LOG_OPTIONS);
    };
    Then([&] {
        ShowDetectPage();
        UserClick(*frame->detectPage, IDC_FWUPD_DETECT);
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{SerialLogRefusal(name) +
                                                       "\n\nThe serial log is off. Move that file away, then tick\n"
                                                       "\"Logging of serial port events\" in Log Options again."});
        EXPECT_EQ(g_wizardOptions.serialLogEnabled, 0);
        // Another Detect straight after the box brings none.
        UserClick(*frame->detectPage, IDC_FWUPD_DETECT);
        EXPECT_EQ(BoxTexts().size(), 1u) << testing::PrintToString(BoxTexts());
        logOptions(0, false);
        UserClick(*frame->detectPage, IDC_FWUPD_DETECT);
        EXPECT_TRUE(NextEnabled());
        EXPECT_EQ(BoxTexts().size(), 1u) << testing::PrintToString(BoxTexts());

        std::filesystem::rename(name, name + ".moved");
        logOptions(0, true);
        EXPECT_EQ(BoxTexts().size(), 1u) << testing::PrintToString(BoxTexts());
        EXPECT_EQ(g_wizardOptions.serialLogActive, 1);
        char logFile[16] = {};
        NLCOM_GetPortPara(reader.GetPortHnd(), "LogFile", logFile);
        EXPECT_EQ(std::string(logFile), "1");
        UserClick(*frame, IDC_FWUPD_CANCEL);
    });
    EXPECT_EQ(RunWizard(), 0);
}

TEST_F(DetectPage, SeveralUsbReadersAreListedAndAClickConnectsThatOne) {
    const nlsim::ReaderConfig first = WithDeviceId(nlsim::DefaultConfig(NLDM_RT_ARL_W620_2), 0x101);
    const nlsim::ReaderConfig second = WithDeviceId(first, 0x202);
    nlsim::ReaderConfig withoutId = WithDeviceId(first, 0x303);
    withoutId.info.erase(0x80);  // its information has no Device-ID
    AddReader(first, nlsim::PortKind::Usb);
    AddReader(second, nlsim::PortKind::Usb);
    AddReader(withoutId, nlsim::PortKind::Usb);
    WriteSettings(kUsbSettings);
    Then([&] {
        ShowDetectPage();
        nlui::Dialog& page = *frame->detectPage;
        UserClick(page, IDC_FWUPD_DETECT);
        ASSERT_EQ(List().GetItemCount(), 3);
        EXPECT_EQ(List().GetItemText(0, 2), "257");
        EXPECT_EQ(List().GetItemText(1, 2), "514");
        EXPECT_EQ(List().GetItemText(2, 2), "0");
        EXPECT_FALSE(NextEnabled());
        EXPECT_FALSE(reader.IsConnected());

        nlui::UserClickRow(page, IDC_FWUPD_READER_LIST, 1);
        EXPECT_TRUE(NextEnabled());
        EXPECT_EQ(reader.GetReaderInfoRecord().GetDeviceID(), 0x202u);
        EXPECT_EQ(module->readerInfo.GetDeviceID(), 0x202u);
        EXPECT_EQ(g_wizardOptions.usbDeviceId, 0x202u);
        EXPECT_EQ(frame->readerName, "VX ARL.W620-2");

        // A row without a Device-ID names no device: nothing is opened.
        nlui::UserClickRow(page, IDC_FWUPD_READER_LIST, 2);
        EXPECT_FALSE(NextEnabled());
        EXPECT_EQ(reader.GetReaderInfoRecord().GetDeviceID(), 0x202u);
        EXPECT_TRUE(BoxTexts().empty()) << testing::PrintToString(BoxTexts());

        // A reader that no longer tells its information is not taken.
        extraReaders[0]->Configure([](nlsim::ReaderConfig& c) {
            c.info.clear();
            c.infoAllSupported = false;
        });
        nlui::UserClickRow(page, IDC_FWUPD_READER_LIST, 0);
        EXPECT_FALSE(NextEnabled());
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{"No Reader detected"});
        UserClick(*frame, IDC_FWUPD_CANCEL);
    });
    EXPECT_EQ(RunWizard(), 0);
}

// The readers of the README's demos, each on the port its demo uses, are
// named from the bundled database and can be taken.
struct DemoReader {
    unsigned type;
    nlsim::PortKind port;
    const char* settings;
};

class DemoReaderDetect : public DetectPage, public testing::WithParamInterface<DemoReader> {};

TEST_P(DemoReaderDetect, IsListedByItsNameAndTaken) {
    const DemoReader demo = GetParam();
    AddReader(nlsim::DefaultConfig(demo.type), demo.port);
    WriteSettings(demo.settings);
    Then([&] {
        ShowDetectPage();
        UserClick(*frame->detectPage, IDC_FWUPD_DETECT);
        Settle(kPageStartMs, [&] { return List().GetItemCount() > 0; });
        ASSERT_EQ(List().GetItemCount(), 1);
        EXPECT_EQ(List().GetItemText(0, 0), GetReaderTypeName(demo.type));
        EXPECT_NE(List().GetItemText(0, 1), "VEXA ?");
        EXPECT_TRUE(NextEnabled());
        EXPECT_TRUE(BoxTexts().empty()) << testing::PrintToString(BoxTexts());
        UserClick(*frame, IDC_FWUPD_CANCEL);
    });
    EXPECT_EQ(RunWizard(), 0);
}

INSTANTIATE_TEST_SUITE_P(ReadmeDemos, DemoReaderDetect,
                         testing::Values(DemoReader{NLDM_RT_ARL_W620_2, nlsim::PortKind::Tcp, kTcpSettings},
                                         DemoReader{NLDM_RT_SFD29, nlsim::PortKind::Tcp, kTcpSettings},
                                         DemoReader{NLDM_RT_QDS_C2, nlsim::PortKind::Tcp, kTcpSettings},
                                         DemoReader{NLDM_RT_ARL_H21_X, nlsim::PortKind::Serial, kSerialSettings},
                                         DemoReader{NLDM_RT_PALMO_COMPACT_VK, nlsim::PortKind::Usb, kUsbSettings}));

// A reader the page did not take stays so when its row is clicked, also
// where the Detect before it took another reader.
TEST_F(DetectPage, UnknownTypeIsListedButNotTaken) {
    constexpr int kUnknownReaderPort = 10002;
    // A type the reader object knows, but neither the database nor the
    // fallback table; a reader that is taken beside it.
    nlsim::SimReader unknown(nlsim::DefaultConfig(NLDM_RT_ARL_E65));
    const auto attached = nlsim::AttachTcp(unknown, "127.0.0.1", kUnknownReaderPort);
    ASSERT_TRUE(attached);
    AddReader(nlsim::DefaultConfig(NLDM_RT_ARL_W620_2), nlsim::PortKind::Tcp);
    for (const bool takenBefore : {false, true}) {
        SCOPED_TRACE(takenBefore ? "after a reader that was taken" : "first Detect");
        WriteSettings(kTcpSettings);
        Then([&] {
            ShowDetectPage();
            nlui::Dialog& page = *frame->detectPage;
            if (takenBefore) {
                UserClick(page, IDC_FWUPD_DETECT);
                ASSERT_TRUE(NextEnabled());
            }
            ASSERT_TRUE(nlui::UserType(page, IDC_FWUPD_TCP_PORT, std::to_string(kUnknownReaderPort)));
            UserClick(page, IDC_FWUPD_DETECT);
            ASSERT_EQ(List().GetItemCount(), 1);
            EXPECT_EQ(List().GetItemText(0, 0), "Unknown Reader");
            EXPECT_EQ(List().GetItemText(0, 1), "VEXA ?");
            EXPECT_FALSE(NextEnabled());
            nlui::UserClickRow(page, IDC_FWUPD_READER_LIST, 0);
            EXPECT_FALSE(NextEnabled());
            UserClick(*frame, IDC_FWUPD_CANCEL);
        });
        EXPECT_EQ(RunWizard(), 0);
    }
}

TEST_F(DetectPage, UnreadableDatabaseIsNamedAndNothingIsSearched) {
    ConnectSimulatedReader(NLDM_RT_ARL_W620_2);
    Then([&] {
        frame->programFolder = workDir.path();  // no database there
        ShowDetectPage();
        EXPECT_EQ(List().GetItemCount(), 0);
        EXPECT_FALSE(NextEnabled());
        g_wizardOptions.keepConnection = 1;
        UserClick(*frame, IDC_FWUPD_CANCEL);
    });
    EXPECT_EQ(RunWizard(), 0);
    const std::vector<std::string> boxes = BoxTexts();
    ASSERT_EQ(boxes.size(), 1u);
    const std::string start = "Database file " + workDir.path() + "/Kovrin_ReaderMasterDatabase.xml cannot be read.\n";
    EXPECT_EQ(boxes[0].rfind(start, 0), 0u) << boxes[0];
    EXPECT_GT(boxes[0].size(), start.size());  // the reason follows
}

TEST_F(DetectPage, ConnectedReaderIsReadAgainWhenThePageIsShownAnew) {
    ConnectSimulatedReader(NLDM_RT_ARL_W620_2);
    ASSERT_NE(reader.ReadReaderInfo(1), nullptr);
    // What the reader object holds from before (as after an update run).
    reader.GetReaderInfoRecord().data[0] = 0;
    reader.GetReaderInfoRecord().data[1] = 9;
    Then([&] {
        ShowDetectPage();
        ASSERT_EQ(List().GetItemCount(), 1);
        EXPECT_EQ(List().GetItemText(0, 3), "1.0.0");
        EXPECT_TRUE(NextEnabled());
        EXPECT_TRUE(ModuleHasReaderRecord());
        EXPECT_EQ(frame->portText, "TCP/IP");
        g_wizardOptions.keepConnection = 1;
        UserClick(*frame, IDC_FWUPD_CANCEL);
    });
    EXPECT_EQ(RunWizard(), 0);
}

TEST_F(DetectPage, ReturnRunsDetectWhichShowsItIsBusyAndOffersNoReaderBehindAFailure) {
    AddReader(nlsim::DefaultConfig(NLDM_RT_ARL_W620_2), nlsim::PortKind::Tcp);
    WriteSettings(kTcpSettings);
    Then([&] {
        EXPECT_EQ(frame->ReturnButton(), &Button(IDC_FWUPD_NEXT));
        ShowDetectPage();
        nlui::Dialog& page = *frame->detectPage;
        nlui::Control& busyLine = page.Item(IDC_FWUPD_SEARCHING);
        EXPECT_EQ(frame->ReturnButton(), &page.Item(IDC_FWUPD_DETECT));
        int busyRenders = 0;
        backend.onRender = [&] { busyRenders += busyLine.IsWindowVisible() ? 1 : 0; };

        // Return in the port's edit runs Detect, the page's default button.
        ASSERT_TRUE(nlui::UserType(page, IDC_FWUPD_TCP_PORT, "10001"));
        ASSERT_TRUE(nlui::UserEnter(page));
        EXPECT_EQ(frame->pageState, NLDM_FWUPD_PAGE_DETECT);
        ASSERT_EQ(List().GetItemCount(), 1);
        EXPECT_TRUE(NextEnabled());
        EXPECT_GE(busyRenders, 1);
        EXPECT_FALSE(busyLine.IsWindowVisible());

        // A port where nothing answers: behind the box no reader is offered
        // and nothing claims to be busy.
        int listedAtBox = -1;
        bool nextAtBox = true, busyAtBox = true;
        backend.boxResponder = [&](const nlui::BoxRequest&) {
            listedAtBox = List().GetItemCount();
            nextAtBox = NextEnabled();
            busyAtBox = busyLine.IsWindowVisible();
            return nlos::BoxAnswer::Ok;
        };
        ASSERT_TRUE(nlui::UserType(page, IDC_FWUPD_TCP_PORT, "10002"));
        ASSERT_TRUE(nlui::UserEnter(page));
        ASSERT_EQ(BoxTexts().size(), 1u);
        EXPECT_EQ(BoxTexts()[0].rfind("The connection to the Reader failed.\nError in Modul ", 0), 0u) << BoxTexts()[0];
        EXPECT_EQ(listedAtBox, 0);
        EXPECT_FALSE(nextAtBox);
        EXPECT_FALSE(busyAtBox);
        backend.onRender = nullptr;
        UserClick(*frame, IDC_FWUPD_CANCEL);
    });
    EXPECT_EQ(RunWizard(), 0);
}

// After an update the reader restarts and closes the connection: the page
// shown for the next reader connects again once, and says so when that
// fails too, never showing an empty list without a word. A login the user
// cancelled is not asked for again.
TEST_F(DetectPage, ConnectedReaderThatClosedTheConnectionIsConnectedAgainOnce) {
    struct Case {
        const char* name;
        int closings;  // reads of the information that close the connection
        bool locked;   // the reader demands a login, which the user cancels
        bool listed;
    } cases[] = {
        {"reconnect works", 1, false, true},
        {"reader stays away", -1, false, false},
        // The connection is alive: no second login, no reconnect.
        {"login cancelled", 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nlsim::ReaderConfig config = nlsim::DefaultConfig(NLDM_RT_ARL_W620_2);
        if (c.locked) config.key = kKey;
        nlsim::SimReader& simulated = AddReader(config, nlsim::PortKind::Tcp);
        ASSERT_EQ(reader.ConnectTCP("127.0.0.1", kTcpPort), 0);
        int logins = 0;
        nlsim::FaultRule closing;
        closing.action = nlsim::FaultAction::Disconnect;
        closing.match.command = 0x66;
        closing.match.times = c.closings;
        if (c.closings) simulated.AddFault(closing);
        const std::size_t boxesBefore = BoxTexts().size();
        Then([&] {
            if (c.locked) {
                backend.Then([&] {
                    ++logins;
                    UserClick(TopDialog(), nlui::IDCANCEL);
                });
            }
            ShowDetectPage();
            EXPECT_EQ(List().GetItemCount(), c.listed ? 1 : 0);
            EXPECT_EQ(NextEnabled(), c.listed);
            std::vector<std::string> boxes = BoxTexts();
            boxes.erase(boxes.begin(), boxes.begin() + static_cast<std::ptrdiff_t>(boxesBefore));
            EXPECT_EQ(boxes, c.listed ? std::vector<std::string>{} : std::vector<std::string>{"No Reader detected"});
            EXPECT_FALSE(frame->detectPage->Item(IDC_FWUPD_SEARCHING).IsWindowVisible());
            UserClick(*frame, IDC_FWUPD_CANCEL);
        });
        EXPECT_EQ(RunWizard(), 0);
        EXPECT_EQ(logins, c.locked ? 1 : 0);
        if (reader.IsConnected()) reader.DisConnect();
        extraAttachments.clear();
        extraReaders.clear();
    }
}

// A locked USB reader: Detect asks for its key, and a click on its row
// reconnects with that key without asking again; only a key that no longer
// works is asked for anew.
TEST_F(DetectPage, ClickOnALockedUsbReaderLogsInWithTheKeyGivenAtDetect) {
    nlsim::ReaderConfig config = WithDeviceId(nlsim::DefaultConfig(NLDM_RT_ARL_W620_2), 0x101);
    config.key = kKey;
    nlsim::SimReader& simulated = AddReader(config, nlsim::PortKind::Usb);
    WriteSettings(kUsbSettings);
    int logins = 0;
    const auto login = [&](const char* key) {
        backend.Then([&, key] {
            ++logins;
            nlui::Dialog& dialog = TopDialog();
            EXPECT_EQ(dialog.Item(IDC_FWUPD_KEY).GetWindowText(), "");
            nlui::UserSelectItem(dialog, IDC_FWUPD_KEY_TYPE, 0);
            nlui::UserType(dialog, IDC_FWUPD_KEY, key);
            UserClick(dialog, nlui::IDOK);
        });
    };
    Then([&] {
        ShowDetectPage();
        nlui::Dialog& page = *frame->detectPage;
        login(kKeyHex);
        UserClick(page, IDC_FWUPD_DETECT);
        ASSERT_EQ(logins, 1);
        ASSERT_EQ(List().GetItemCount(), 1);
        EXPECT_EQ(g_wizardOptions.keyGiven, 1);

        nlui::UserClickRow(page, IDC_FWUPD_READER_LIST, 0);
        EXPECT_EQ(logins, 1) << "the click asked for the key again";
        EXPECT_EQ(ui->ModalStack().size(), 1u);
        EXPECT_TRUE(NextEnabled());
        EXPECT_TRUE(ModuleHasReaderRecord());
        EXPECT_EQ(g_wizardOptions.key, kKeyHex);

        // The reader's key changed: the click asks for the new one.
        const char* newKeyHex = "FFEEDDCCBBAA99887766554433221100";
        simulated.Configure([](nlsim::ReaderConfig& c) {
            c.key = {0xFF, 0xEE, 0xDD, 0xCC, 0xBB, 0xAA, 0x99, 0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11, 0x00};
        });
        login(newKeyHex);
        nlui::UserClickRow(page, IDC_FWUPD_READER_LIST, 0);
        EXPECT_EQ(logins, 2);
        EXPECT_TRUE(NextEnabled());
        EXPECT_EQ(g_wizardOptions.keyGiven, 1);
        EXPECT_EQ(g_wizardOptions.key, newKeyHex);
        UserClick(*frame, IDC_FWUPD_CANCEL);
    });
    EXPECT_EQ(RunWizard(), 0);
    EXPECT_TRUE(BoxTexts().empty()) << testing::PrintToString(BoxTexts());
}

TEST(ReaderNames, DatabaseFirstThenTheFallbackTable) {
    NLRD_XmlParser_ReaderMasterDatabase empty;
    struct Case {
        unsigned type;
        int functions0, functions1;  // mode 0x04 bytes; -1: mode not valid
        const char* name;
        const char* family;
        bool known;
    } cases[] = {
        {11, -1, 0, "VX ARL.K10", "VEXA HF Function Unit", true},
        {12, -1, 0, "VX ARL.K20", "VEXA UHF Function Unit", true},
        {20, 2, 1, "VX DXA26.19-X", "VEXA stoneline", true},
        {20, 2, 0, "VX DX26.19-X", "VEXA stoneline", true},
        {20, 3, 0, "Unknown Reader", "VEXA ?", false},
        {20, -1, 0, "Unknown Reader", "VEXA ?", false},
        {32, -1, 0, "VX ARL.P31", "VEXA arcline", true},
        {43, -1, 0, "Unknown Reader", "VEXA ?", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        NLDM_ReaderInfoRecord info;
        info.Clear();
        const NLDM_RecordSection* rfc = NLDM_FindReaderInfoSection(NLDM_RDINFO_RFC_FIRMWARE);
        info.data[rfc->validFlag] = 1;
        info.data[4] = static_cast<unsigned char>(c.type);
        if (c.functions0 >= 0) {
            const NLDM_RecordSection* functions = NLDM_FindReaderInfoSection(NLDM_RDINFO_FIRMWARE_FUNCTIONS);
            info.data[functions->validFlag] = 1;
            info.data[functions->pos] = static_cast<unsigned char>(c.functions0);
            info.data[functions->pos + 1] = static_cast<unsigned char>(c.functions1);
        }
        const FwUpdReaderNames names = IdentifyReaderType(empty, info);
        EXPECT_EQ(names.name, c.name);
        EXPECT_EQ(names.family, c.family);
        EXPECT_EQ(names.known, c.known);
    }
}

// The list's version column: RFC and ACC for the two readers that have
// both, the RFC's alone for the others.
TEST(ReaderNames, FirmwareVersionColumn) {
    const struct {
        unsigned type;
        const char* text;
    } cases[] = {
        {NLDM_RT_ARL_W620_1, "RFC:1.2.3; ACC:4.5.6"},
        {NLDM_RT_ARL_W930, "RFC:1.2.3; ACC:4.5.6"},
        {NLDM_RT_ARL_W620_2, "1.2.3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        NLDM_ReaderInfoRecord info;
        info.Clear();
        info.data[NLDM_FindReaderInfoSection(NLDM_RDINFO_RFC_FIRMWARE)->validFlag] = 1;
        info.data[NLDM_FindReaderInfoSection(NLDM_RDINFO_ACC_FIRMWARE)->validFlag] = 1;
        info.data[4] = static_cast<unsigned char>(c.type);
        const unsigned char versions[][3] = {{1, 2, 3}, {4, 5, 6}};
        std::memcpy(info.data, versions[0], 3);
        std::memcpy(info.data + 20, versions[1], 3);
        EXPECT_EQ(FirmwareVersionText(info), c.text);
    }
}

}  // namespace
