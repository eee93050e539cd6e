/*
 * Finds one reader on a serial, USB or TCP/IP port, reads its info record and lists it so that the
 * wizard's Next button can take it. OnInitDialog fills the controls, OnActivatePage starts a
 * one-shot timer, and OnTimerFired restores the saved port settings, reads the master database and
 * posts WM_FWUPD_START_SEARCH. OnStartSearch then either shows and re-reads a reader that is still
 * connected or connects by g_wizardOptions; the Detect button connects by the port type chosen on
 * the page. ConnectReader and ReadReaderInfo read the record and open the login dialog when the
 * reader asks for authentication; IdentifyReader turns some readers away, names the reader from
 * the master database and adds its row. The page shares g_wizardOptions, the main dialog's reader,
 * port text and reader names, and its own loginRefused_ and listedReaderTakeable_ flags.
 */
#include "app/wizard/nldm_fwupd_dlg_detect.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "app/wizard/nldm_fwupd_dlg_authent.h"
#include "app/wizard/nldm_fwupd_dlg_options.h"
#include "app/wizard/nldm_fwupd_main_dialog.h"
#include "app/wizard/nldm_fwupd_reader_names.h"
#include "app/wizard/nldm_fwupd_templates.h"
#include "app/wizard/nldm_fwupd_wizard_ids.h"
#include "app/wizard/nldm_fwupd_wizard_options.h"
#include "datamodel/masterdb/nlrd_master_database.h"
#include "datamodel/nldm_convert.h"
#include "datamodel/nldm_reader_types.h"
#include "fwupdate/engine/nldm_fwupd_lognames.h"
#include "fwupdate/engine/nldm_fwupd_module.h"
#include "platform/nlcom.h"
#include "platform/nlusb.h"
#include "platform/os/clock.h"
#include "platform/proto/dotted_address.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/ui_context.h"
#include "reader/connection/nldm_arl_reader_module.h"
#include "reader/nldm_key_login.h"
#include "reader/protocol/nldm_host_protocol.h"
#include "reader/protocol/nldm_port.h"
#include "reader/protocol/nldm_status.h"

namespace {

// Highest bus address: the default that OnInitDialog stores in g_wizardOptions, the DDV limit, and
// the bound for a bus address read back from the reader.
constexpr std::uint8_t kFirstBusAddress = 255;
// Default TCP port put into g_wizardOptions at init; saved settings read in OnTimerFired may
// replace it.
constexpr std::int32_t kFirstTcpPort = 10001;
// OnTimerFired kills this timer on its first tick, so each page activation starts one search.
constexpr unsigned kStartTimerId = 1;
constexpr unsigned kStartTimerMs = 200;
// Pause after a reader was disconnected before the next port opens.
constexpr std::uint64_t kReconnectPauseMs = 500;
// Serial ports the COM list offers.
constexpr int kFirstComPort = 1;
// OnInitDialog probes every number in this range with NLCOM_DetectPort and lists only those that
// return 0.
constexpr int kLastComPort = 256;
// Baud search: probe timeout and frame mode (both protocol frames).
constexpr int kBaudProbeMs = 300;
constexpr int kBaudFrameMode = 3;
// Reply timeout of a USB reader while it is identified.
constexpr const char* kUsbTimeoutMs = "3000";
// Devices of one USB scan that are looked at, at most.
constexpr int kMaxUsbDevices = 127;
// OnStartSearch takes a port read back from a TCP reader only when it is below this value.
constexpr unsigned kMaxTcpPort = 65535;
// A dotted part above this, read back from the reader, is shown as 0.
constexpr unsigned kMaxAddressPart = 255;
// RFC firmware above 2.0.255 of a reader of type 82 may be the product
// that this program cannot update.
constexpr unsigned kGatewiseBasicMinRfc = 0x0200FF;
// Compared with the USB device's PCSC-Name by strncmp over the whole name buffer.
constexpr const char* kGatewiseBasicName = "VEXA gatewise basic";
// Port parameter texts: the reader module's buffers hold 32 bytes.
constexpr std::size_t kParaSize = 32;
// A Device-ID text is padded on the left with zeros to a multiple of this many digits before its
// first eight hex digits are parsed.
constexpr std::size_t kDeviceIdDigits = 8;

// Shown by NoReaderDetected, which also disables Next and hides the busy line.
constexpr const char* kNoReaderDetected = "No Reader detected";
// A Detect with "-" in the COM port list, and with an IP address field that
// holds no whole address.
constexpr const char* kNoSerialPort =
    "No serial port is selected.\nPlease select the number of the reader's serial port (Nr.).";
// Its "%s" is replaced by the field's own text through WithText.
constexpr const char* kAddressNotValid =
    "The IP address \"%s\" is not valid.\nPlease enter four numbers from 0 to 255 separated by dots, "
    "for example 192.168.10.10.";

// Used to keep serial-only NLCOM calls away from USB and TCP handles.
bool IsSerialHandle(int handle) { return PortClassOfHandle(handle) == FwUpdPortClass::Serial; }

// While a search blocks the page (a serial baud search takes up to half a
// minute): the wait cursor, and the busy line where the list stands, shown
// at once.
class BusyLine {
public:
    // The wait cursor member is built before this body runs; the forced render makes the busy line
    // appear before the blocking work starts.
    explicit BusyLine(nlui::Control& line) : line_(line) {
        line_.ShowWindow(true);
        if (nlui::UiContext* ui = nlui::UiContext::Current()) ui->RenderNow();
    }
    // Hides the line; the wait cursor goes when the member is destroyed right after.
    ~BusyLine() { line_.ShowWindow(false); }
    // The object holds a reference and a cursor guard, so it is not copied.
    BusyLine(const BusyLine&) = delete;
    BusyLine& operator=(const BusyLine&) = delete;

private:
    nlui::WaitCursor wait_;
    nlui::Control& line_;
};

// format with text in place of its "%s".
std::string WithText(const char* format, const std::string& text) {
    // Only the first "%s" is replaced, and a format without one is returned unchanged; for example
    // "a %s b" with "x" gives "a x b". A "%" inside text is inserted literally, not read as a
    // format.
    std::string message(format);
    const std::size_t at = message.find("%s");
    if (at != std::string::npos) message.replace(at, 2, text);
    return message;
}

// The refusal of a reader type on a serial (or Bluetooth) port, or null.
const char* SerialRefusal(unsigned type) {
    // Null for every other type; IdentifyReader shows a non-null text as a warning and keeps the
    // reader from being taken over a serial port.
    switch (type) {
    case NLDM_RT_ARL_W930:
        return "The update of the VX ARL.W930 Reader cannot   \r\nbe done via serial port.   \r\n\n"
               "Please connect the Reader via USB or TCP/IP   \r\nand start the update process again.   \r\n";
    case NLDM_RT_PALMO_COMPACT:
        return "The update of the VX Palmo compact Scanner cannot   \r\nbe done via Bluetooth.   \r\n\n"
               "Please connect the Reader via USB or Wifi   \r\nand start the update process again.   \r\n";
    case NLDM_RT_PALMO_COMPACT_GN:
        return "The update of the VX Palmo compact gN Scanner cannot   \r\nbe done via Bluetooth.   \r\n\n"
               "Please connect the Reader via USB   \r\nand start the update process again.   \r\n";
    case NLDM_RT_PALMO_COMPACT_VK:
        return "The update of the VX Palmo compact vK Scanner cannot   \r\nbe done via Bluetooth.   \r\n\n"
               "Please connect the Reader via USB or Wifi   \r\nand start the update process again.   \r\n";
    default: return nullptr;
    }
}

}  // namespace

// Wires each control id to its handler; when the window is destroyed the list rows are deleted.
NLDM_FwUpdDlgDetect::NLDM_FwUpdDlgDetect(NLDM_FwUpdMainDialog* frame)
    : NLDM_FwUpdBaseDialog(DetectPageTemplate(), frame) {
    OnCommand(IDC_FWUPD_DETECT, nlui::BN_CLICKED, [this] { OnBnClickedDetect(); });
    OnCommand(IDC_FWUPD_MORE, nlui::BN_CLICKED, [this] { OnBnClickedMore(); });
    OnCommand(IDC_FWUPD_RADIO_COM, nlui::BN_CLICKED, [this] { OnBnClickedRadioCom(); });
    OnCommand(IDC_FWUPD_RADIO_USB, nlui::BN_CLICKED, [this] { OnBnClickedRadioUsb(); });
    OnCommand(IDC_FWUPD_RADIO_TCP, nlui::BN_CLICKED, [this] { OnBnClickedRadioTcp(); });
    OnCommand(IDC_FWUPD_BUS_ADDRESS, nlui::EN_CHANGE, [this] { OnEnChangeBusAddress(); });
    OnCommand(IDC_FWUPD_COM_PORT, nlui::CBN_SELCHANGE, [this] { OnCbnSelchangeComPort(); });
    OnNotify(IDC_FWUPD_READER_LIST, nlui::NM_CLICK, [this] { OnNMClickReaderList(); });
    OnTimer([this](unsigned id) { OnTimerFired(id); });
    OnMessage(WM_FWUPD_START_SEARCH, [this](nlui::WPARAM w, nlui::LPARAM l) { return OnStartSearch(w, l); });
    OnDestroy([this] {
        if (nlui::Control* list = GetDlgItem(IDC_FWUPD_READER_LIST)) list->DeleteAllItems();
    });
}

// The COM combo is read only while saving, into comText; loading leaves its selection alone, since
// SelectComPort sets it.
void NLDM_FwUpdDlgDetect::DoDataExchange(nlui::DataExchange& dx) {
    nlui::DDX_Radio(dx, IDC_FWUPD_RADIO_COM, portType);
    nlui::DDX_Text(dx, IDC_FWUPD_BUS_ADDRESS, busAddress);
    nlui::DDV_MinMaxByte(dx, busAddress, 0, kFirstBusAddress);
    nlui::DDX_Text(dx, IDC_FWUPD_TCP_PORT, tcpPort);
    nlui::DDV_MinMaxUInt(dx, tcpPort, 0, kMaxTcpPort);
    if (nlui::Control* com = dx.Prepare(IDC_FWUPD_COM_PORT); com && dx.Saving())
        comText = com->GetLBText(com->GetCurSel());
}

// Fills the controls once: the column headers, the COM list and a default IP; saved settings come
// later in OnTimerFired.
bool NLDM_FwUpdDlgDetect::OnInitDialog() {
    NLDM_FwUpdBaseDialog::OnInitDialog();
    Item(IDC_FWUPD_IP_ADDRESS).SetAddress(192, 168, 0, 0);
    g_wizardOptions.busAddress = kFirstBusAddress;
    g_wizardOptions.tcpPort = kFirstTcpPort;
    nlui::Control& list = Item(IDC_FWUPD_READER_LIST);
    for (int i = 0; i < static_cast<int>(kReaderListColumns.size()); ++i)
        list.InsertColumn(i, kReaderListColumns[i].title, kReaderListColumns[i].width);
    nlui::Control& com = Item(IDC_FWUPD_COM_PORT);
    // Index 0 "-" means no port: SelectComPort falls back to it, and Detect refuses it because
    // sscanf finds no number in it.
    com.AddString("-");
    for (int n = kFirstComPort; n <= kLastComPort; ++n)
        if (NLCOM_DetectPort(n) == 0) com.AddString(std::to_string(n));
    // Copies the first control state (radio, bus, port, COM text "-") into the members.
    UpdateData(true);
    // ReadMasterDatabase and IdentifyReader go through this pointer. pageReady is set last, so
    // OnEnChangeBusAddress ignores edits made while the controls are first loaded.
    masterDatabase = &mainDialog->masterDatabase;
    pageReady = true;
    return true;
}

void NLDM_FwUpdDlgDetect::OnActivatePage() {
    SetTimer(kStartTimerId, kStartTimerMs);
    Item(IDC_FWUPD_READER_LIST).DeleteAllItems();
    // Nothing is identified yet: the search that follows decides.
    EnableNext(false);
}

// A start tick still pending is dropped, so no search begins after the user has left the page.
void NLDM_FwUpdDlgDetect::OnLeavePage() { KillTimer(kStartTimerId); }

// Next is a control of the main dialog, not of this page.
void NLDM_FwUpdDlgDetect::EnableNext(bool enable) { mainDialog->Item(IDC_FWUPD_NEXT).EnableWindow(enable); }

// Next is disabled and the busy line hidden before the box opens, so the box does not stand over a
// search line or a reader that can be taken.
void NLDM_FwUpdDlgDetect::ShowFailure(const std::string& message, nlos::BoxIcon icon) {
    EnableNext(false);
    Item(IDC_FWUPD_SEARCHING).ShowWindow(false);
    nlui::AfxMessageBox(message, icon);
}

void NLDM_FwUpdDlgDetect::NoReaderDetected() { ShowFailure(kNoReaderDetected); }

// The format's %s gets the reader's error text for code, or an empty text when there is no reader
// or no text for the code.
void NLDM_FwUpdDlgDetect::ShowError(const char* format, int code) {
    const char* text = mainDialog->reader ? mainDialog->reader->GetErrorText(code) : "";
    ShowFailure(WithText(format, text ? text : ""));
}

// The keys are read first; if that fails, its code is returned and the database is not touched.
// The key bytes are passed together with their count.
int NLDM_FwUpdDlgDetect::ReadMasterDatabase(const std::string& path) {
    NLRD_MasterDatabaseKeys keys;
    if (const int rc = ReadMasterDatabaseKeys(keys); rc != 0) return rc;
    return masterDatabase->SerializeIn(path.c_str(), mainDialog->vendorText.c_str(), mainDialog->rootName.c_str(),
                                       reinterpret_cast<const unsigned char*>(keys.key.data()),
                                       static_cast<int>(keys.key.size()));
}

// Killed at once so the timer fires one time. Only the saved port fields flagged as set replace
// the page's values, and UpdateData(false) shows them.
void NLDM_FwUpdDlgDetect::OnTimerFired(unsigned id) {
    KillTimer(id);
    const NLDM_FwUpdPortSettings port = mainDialog->Settings().ReadPort(g_wizardOptions);
    if (port.busAddressSet) busAddress = port.busAddress;
    if (port.ipAddressSet)
        Item(IDC_FWUPD_IP_ADDRESS)
            .SetAddress(port.ipAddress[0], port.ipAddress[1], port.ipAddress[2], port.ipAddress[3]);
    if (port.tcpPortSet) tcpPort = port.tcpPort;
    UpdateData(false);

    const std::string path = mainDialog->programFolder + "/" + NLRD_MASTER_DATABASE_FILE_NAME;
    // If the database cannot be read, the search is never posted and the page waits for the user.
    if (const int rc = ReadMasterDatabase(path); rc != 0) {
        const char* why = mainDialog->reader ? mainDialog->reader->GetErrorText(rc) : "";
        nlui::AfxMessageBox("Database file " + path + " cannot be read.\n" + (why ? why : ""), nlui::BoxIcon::Error);
        return;
    }
    // Posted so that the search runs after this timer message has been handled.
    PostMessage(WM_FWUPD_START_SEARCH);
}

// When the text is missing, "-" is selected and comText keeps its value; only a real port at an
// index above 0 updates comText. Example: list "-","1","3" with "3" selects index 2 and sets
// comText to "3".
void NLDM_FwUpdDlgDetect::SelectComPort(const std::string& text) {
    nlui::Control& com = Item(IDC_FWUPD_COM_PORT);
    const int index = com.FindStringExact(text);
    com.SetCurSel(index < 0 ? 0 : index);
    if (index > 0) comText = text;
}

// Serial enables the COM list, the bus address and More; TCP enables the IP field and port; USB
// disables all five.
void NLDM_FwUpdDlgDetect::EnablePortControls(int type) {
    const bool serial = type == NLDM_FWUPD_OPT_PORT_SERIAL;
    const bool tcp = type == NLDM_FWUPD_OPT_PORT_TCP;
    Item(IDC_FWUPD_COM_PORT).EnableWindow(serial);
    Item(IDC_FWUPD_BUS_ADDRESS).EnableWindow(serial);
    Item(IDC_FWUPD_MORE).EnableWindow(serial);
    Item(IDC_FWUPD_IP_ADDRESS).EnableWindow(tcp);
    Item(IDC_FWUPD_TCP_PORT).EnableWindow(tcp);
}

nlui::LRESULT NLDM_FwUpdDlgDetect::OnStartSearch(nlui::WPARAM, nlui::LPARAM) {
    NLDM_ARLReaderModule* reader = mainDialog->reader;
    // Posted before the user left the page: another page owns Next now.
    if (!reader || !IsWindowVisible()) return 0;
    // A reader still connected (after an update, for example): the page is set to its current port
    // before the reader is read again.
    if (reader->IsConnected()) {
        const int handle = reader->GetPortHnd();
        char para[kParaSize] = {};
        switch (PortClassOfHandle(handle)) {
        case FwUpdPortClass::Serial: {
            // If PortNr cannot be read, an empty text makes SelectComPort pick "-". The last byte
            // is forced to a terminator because the buffer holds 32 bytes.
            if (reader->GetPortPara("PortNr", para) != 0) para[0] = '\0';
            para[kParaSize - 1] = '\0';
            SelectComPort(para);
            // Reads the controls into the members after the selection, before portType and
            // busAddress are set from the reader; UpdateData(false) after the switch shows them.
            UpdateData(true);
            portType = g_wizardOptions.portType = NLDM_FWUPD_OPT_PORT_SERIAL;
            busAddress = reader->GetBusAddress();
            EnablePortControls(portType);
            mainDialog->portText = std::string("COM") + para;
            break;
        }
        case FwUpdPortClass::Usb:
            portType = g_wizardOptions.portType = NLDM_FWUPD_OPT_PORT_USB;
            EnablePortControls(portType);
            mainDialog->portText = "USB";
            break;
        case FwUpdPortClass::Tcp: {
            portType = g_wizardOptions.portType = NLDM_FWUPD_OPT_PORT_TCP;
            unsigned parts[4] = {};
            if (reader->GetPortPara("HostAdr", para) == 0) {
                para[kParaSize - 1] = '\0';
                std::sscanf(para, "%u.%u.%u.%u", &parts[0], &parts[1], &parts[2], &parts[3]);
                for (unsigned& part : parts)
                    if (part > kMaxAddressPart) part = 0;
                Item(IDC_FWUPD_IP_ADDRESS)
                    .SetAddress(static_cast<std::uint8_t>(parts[0]), static_cast<std::uint8_t>(parts[1]),
                                static_cast<std::uint8_t>(parts[2]), static_cast<std::uint8_t>(parts[3]));
            }
            int port = 0;
            // Only a port from 0 to 65534 is taken; otherwise tcpPort keeps its value.
            if (reader->GetPortPara("PortNr", para) == 0 && std::sscanf(para, "%d", &port) == 1 && port >= 0 &&
                port < static_cast<int>(kMaxTcpPort))
                tcpPort = static_cast<unsigned>(port);
            EnablePortControls(portType);
            mainDialog->portText = "TCP/IP";
            break;
        }
        default: break;
        }
        UpdateData(false);
        // The reader may have changed since its record was read (an update
        // ran on it): it is read again before it is identified. A reader
        // that restarted after its update has closed the connection: it is
        // connected again once with the port just shown, as Detect does,
        // which says so when that fails too. A login the user did not give
        // is not asked for twice.
        bool read = false;
        {
            // The busy line lives only for the read; IdentifyReader and OnBnClickedDetect run
            // after it is gone, and Detect shows its own.
            BusyLine busy(Item(IDC_FWUPD_SEARCHING));
            read = ReadReaderInfo();
        }
        if (read) IdentifyReader();
        else if (loginRefused_) NoReaderDetected();
        else OnBnClickedDetect();
        return 0;
    }

    // Nothing is connected: the page is set from g_wizardOptions. With an unknown port type the
    // controls are refreshed and no connect is tried.
    SelectComPort(std::to_string(g_wizardOptions.serialPort));
    UpdateData(true);
    busAddress = g_wizardOptions.busAddress;
    tcpPort = static_cast<unsigned>(g_wizardOptions.tcpPort);
    switch (g_wizardOptions.portType) {
    case NLDM_FWUPD_OPT_PORT_SERIAL:
    case NLDM_FWUPD_OPT_PORT_USB:
    case NLDM_FWUPD_OPT_PORT_TCP:
        portType = g_wizardOptions.portType;
        EnablePortControls(portType);
        break;
    default: UpdateData(false); return 0;
    }
    // ConnectReader reads through the reader as it is set up; if that fails, Next stays off and no
    // box is shown.
    if (ConnectReader()) {
        IdentifyReader();
    } else {
        EnableNext(false);
    }
    UpdateData(false);
    return 0;
}

void NLDM_FwUpdDlgDetect::OnBnClickedDetect() {
    // A DDV failure (bus address or port out of range) stops the detect before anything is
    // disconnected.
    if (!UpdateData(true)) return;
    NLDM_ARLReaderModule* reader = mainDialog->reader;
    if (!reader) return;
    // Whatever reader is found, the user chooses its file anew.
    mainDialog->ForgetChosenFile();
    // The reader found before is no longer offered while the search runs,
    // nor behind a failure's box.
    ClearReaders();
    BusyLine busy(Item(IDC_FWUPD_SEARCHING));
    if (reader->IsConnected()) {
        const int handle = reader->GetPortHnd();
        // An active serial log is stopped on the port and its file deleted before the reader is
        // disconnected.
        if (IsSerialHandle(handle) && g_wizardOptions.serialLogActive) {
            NLCOM_SetPortPara(handle, "LogFile", "0");
            mainDialog->DeleteSerialLog();
        }
        reader->DisConnect();
        nlos::SleepMs(kReconnectPauseMs);
    }
    // The page's log check states are stored as 0 or 1 so that ConnectReader switches the logs on.
    g_wizardOptions.protocolLogEnabled = protocolLog ? 1 : 0;
    g_wizardOptions.serialLogEnabled = serialLog ? 1 : 0;

    switch (portType) {
    case NLDM_FWUPD_OPT_PORT_SERIAL: {
        int number = 0;
        // "-" or an empty selection holds no number, so kNoSerialPort is shown.
        if (std::sscanf(comText.c_str(), "%d", &number) != 1) {
            ShowFailure(kNoSerialPort);
            return;
        }
        if (const int rc = reader->ConnectCOMM(number); rc != 0) {
            ShowError("The opening of the serial port failed.\nError in Modul %s", rc);
            return;
        }
        // The port parameters are set after the port opens and before ConnectReader's baud search.
        reader->SetPortPara("SetDTR", g_wizardOptions.dtr ? "ON" : "OFF");
        reader->SetPortPara("SetRTS", g_wizardOptions.rts ? "ON" : "OFF");
        reader->SetPortPara("TxTimeControl", "1");
        reader->SetPortPara("TxDelayTime", "12");
        reader->SetBusAddress(busAddress);
        if (!ConnectReader()) {
            NoReaderDetected();
            return;
        }
        CopyReaderInfoToModule();
        IdentifyReader();
        return;
    }
    case NLDM_FWUPD_OPT_PORT_USB: DetectUsb(); return;
    case NLDM_FWUPD_OPT_PORT_TCP: {
        const nlui::Control& field = Item(IDC_FWUPD_IP_ADDRESS);
        if (!field.AddressWhole()) {
            ShowFailure(WithText(kAddressNotValid, field.AddressText()));
            return;
        }
        // The address and port are written to the settings before the connect, so they are kept
        // even when it fails; g_wizardOptions gets them only after it succeeds.
        const std::string address = nlproto::DottedAddressText(field.GetAddress());
        const NLDM_FwUpdSettings settings = mainDialog->Settings();
        settings.WriteIpAddress(address);
        settings.WriteIpPort(static_cast<int>(tcpPort));
        if (const int rc = reader->ConnectTCP(address.c_str(), static_cast<int>(tcpPort)); rc != 0) {
            ShowError("The connection to the Reader failed.\nError in Modul %s", rc);
            return;
        }
        g_wizardOptions.tcpAddress = address;
        g_wizardOptions.tcpPort = static_cast<std::int32_t>(tcpPort);
        // TCP and USB readers are addressed with bus address 0.
        reader->SetBusAddress(0);
        if (!ConnectReader()) {
            NoReaderDetected();
            return;
        }
        CopyReaderInfoToModule();
        IdentifyReader();
        return;
    }
    default: return;
    }
}

void NLDM_FwUpdDlgDetect::DetectUsb() {
    NLDM_ARLReaderModule* reader = mainDialog->reader;
    // A negative scan result is an error code and is shown through ShowError.
    if (const int rc = NLUSB_Scan(0x0F, 0); rc < 0) {
        ShowError("The detecting of USB devices failed.\nError in Modul %s", rc);
        return;
    }
    const int count = NLUSB_GetScanListSize();
    if (count < 0) {
        ShowError("The detecting of USB devices failed.\nError in Modul %s", count);
        return;
    }
    // At most kMaxUsbDevices devices are looked at. With one device, it is connected by ConnectUSB
    // and stays open. With several, each is opened by handle, identified and closed again, so
    // every answering device adds a row; the first device that does not answer ends the loop with
    // a message.
    for (int i = 0; i < count && i < kMaxUsbDevices; ++i) {
        char text[kParaSize * 2] = {};
        if (NLUSB_GetScanListPara(i, "Device-ID", text) != 0) continue;
        text[sizeof text - 1] = '\0';
        unsigned long id = 0;
        // The Device-ID is parsed as hex; a device whose ID cannot be read or parsed is skipped.
        if (std::sscanf(text, "%lx", &id) != 1) continue;
        int handle = 0;
        if (count == 1) {
            if (const int rc = reader->ConnectUSB(id); rc != 0) {
                ShowError("The opening of a USB device failed.\nError in Modul %s", rc);
                return;
            }
            char para[kParaSize] = {};
            if (reader->GetPortPara("Device-ID", para) == 0) {
                para[kParaSize - 1] = '\0';
                std::string digits = para;
                // Example: "1A2B" becomes "00001A2B", which is parsed to 0x1A2B.
                if (digits.size() % kDeviceIdDigits != 0)
                    digits.insert(0, kDeviceIdDigits - digits.size() % kDeviceIdDigits, '0');
                unsigned value = 0;
                if (HexStrToUInt(digits.c_str(), static_cast<int>(kDeviceIdDigits), &value) == 0)
                    g_wizardOptions.usbDeviceId = value;
            }
        } else {
            handle = NLUSB_OpenDevice(id);
            if (handle < 0) continue;
            reader->SetPortHnd(handle);
        }
        // Set for both the single device and each device of a multi-device scan, before
        // ConnectReader reads it.
        reader->SetPortPara("Timeout", kUsbTimeoutMs);
        reader->SetBusAddress(0);
        const bool answered = ConnectReader();
        if (answered) {
            // Only the single device stays connected, so only its record goes to the update module
            // here.
            if (count == 1) CopyReaderInfoToModule();
            IdentifyReader();
        }
        // The handle is closed after its row was added; a click on the row in OnNMClickReaderList
        // opens the device again by its Device-ID.
        if (count > 1) {
            NLUSB_CloseDevice(handle);
            reader->SetPortHnd(0);
        }
        if (!answered) {
            NoReaderDetected();
            return;
        }
    }
}

bool NLDM_FwUpdDlgDetect::ConnectReader() {
    NLDM_ARLReaderModule* reader = mainDialog->reader;
    if (g_wizardOptions.protocolLogEnabled) mainDialog->SwitchProtocolLogOn();
    // Clearing keyGiven makes each connect through here ask the user for the key again; a row
    // click calls ReadReaderInfo directly and keeps the key.
    g_wizardOptions.keyGiven = 0;
    switch (portType) {
    case NLDM_FWUPD_OPT_PORT_SERIAL: {
        const nlui::Control& com = Item(IDC_FWUPD_COM_PORT);
        // Built before the search; portText is set only when the reader has been read.
        const std::string text = "COM" + com.GetLBText(com.GetCurSel());
        if (g_wizardOptions.serialLogEnabled) mainDialog->SwitchSerialLogOn();
        // A reader that demands a login answers the search itself with
        // 0x19: on a serial port it is not detected.
        if (reader->FindBaudRate(nullptr, kBaudProbeMs, kBaudFrameMode, nullptr, nullptr) != 0) return false;
        if (!ReadReaderInfo()) return false;
        g_wizardOptions.portType = NLDM_FWUPD_OPT_PORT_SERIAL;
        mainDialog->portText = text;
        return true;
    }
    case NLDM_FWUPD_OPT_PORT_USB:
    case NLDM_FWUPD_OPT_PORT_TCP:
        if (!ReadReaderInfo()) return false;
        g_wizardOptions.portType = portType;
        mainDialog->portText = portType == NLDM_FWUPD_OPT_PORT_USB ? "USB" : "TCP/IP";
        return true;
    // Any other port type reports success without reading.
    default: return true;
    }
}

// Returns true only when a record with RFC firmware is read; the record then goes to the update
// module.
bool NLDM_FwUpdDlgDetect::ReadReaderInfo() {
    NLDM_ARLReaderModule* reader = mainDialog->reader;
    NLDM_ReaderInfoRecord* record = reader->ReadReaderInfo(reader->GetProtocolFrameSupport());
    loginRefused_ = false;
    // The key the user gave for this reader before (a click on its row
    // reconnects it) is used again; the user is asked only when it no
    // longer works.
    const bool locked = !record && reader->GetLastStatus() == NLDM_STATUS_AUTH_REQUIRED;
    bool keyWorked = false;
    // A stored key is tried first; if it works, the record is read again with the standard frame,
    // and if not, the key is forgotten and the user is asked.
    if (locked && g_wizardOptions.keyGiven) {
        keyWorked = NLDM_LoginWithKey(*reader, g_wizardOptions.keyType, g_wizardOptions.key) == 0;
        if (keyWorked) record = reader->ReadReaderInfo(NLDM_FRAME_STANDARD);
        else g_wizardOptions.keyGiven = 0;
    }
    if (locked && !keyWorked) {
        // The busy line stands where the list's first row is: it is not
        // drawn while the user is asked, and comes back for the read after.
        nlui::Control& busy = Item(IDC_FWUPD_SEARCHING);
        // The busy line's visibility is remembered so that it is restored exactly after the dialog
        // closes.
        const bool searching = busy.IsWindowVisible();
        busy.ShowWindow(false);
        NLDM_FwUpdDlgReaderAuthent login;
        login.reader = reader;
        // The dialog logs in through the reader itself; IDOK means the reader accepted the key.
        const bool loggedIn = login.DoModal() == nlui::IDOK;
        busy.ShowWindow(searching);
        if (loggedIn) {
            record = reader->ReadReaderInfo(NLDM_FRAME_STANDARD);
            if (record) {
                // The key is kept only when the read after the login gives a record.
                g_wizardOptions.keyGiven = 1;
                g_wizardOptions.keyType = static_cast<std::uint8_t>(login.keyType);
                g_wizardOptions.key = login.keyText;
            }
        }
        // True when the user cancelled or the read after the login failed; OnStartSearch then
        // shows no reader instead of running Detect, so the login is not asked for twice.
        loginRefused_ = record == nullptr;
    }
    if (!record || !record->IsValid(NLDM_RDINFO_RFC_FIRMWARE)) return false;
    CopyReaderInfoToModule();
    return true;
}

void NLDM_FwUpdDlgDetect::CopyReaderInfoToModule() {
    // Skipped when the main dialog has no module or no reader.
    if (mainDialog->module && mainDialog->reader)
        mainDialog->module->readerInfo = mainDialog->reader->GetReaderInfoRecord();
}

void NLDM_FwUpdDlgDetect::IdentifyReader() {
    NLDM_ARLReaderModule* reader = mainDialog->reader;
    const NLDM_ReaderInfoRecord& info = reader->GetReaderInfoRecord();
    const unsigned type = info.GetReaderType();
    const int handle = reader->GetPortHnd();
    const bool serial = portType == NLDM_FWUPD_OPT_PORT_SERIAL;
    // These two types have their logs switched off, unless a serial refusal below clears this.
    bool switchLogsOff = type == NLDM_RT_ARL_W620_1 || type == NLDM_RT_ARL_W930;

    if (serial) {
        char para[kParaSize] = {};
        unsigned bus = 0;
        // A bus address that the reader reports, from 0 to 255, replaces the page's value, the
        // option and the reader's own setting.
        if (nldm::HostProtocol().NLARL_GetReaderPara(reader->GetReaderHnd(), "RecBusAdr", para) == 0 &&
            std::sscanf(para, "%u", &bus) == 1 && bus <= kFirstBusAddress) {
            busAddress = static_cast<std::uint8_t>(bus);
            g_wizardOptions.busAddress = busAddress;
            reader->SetBusAddress(busAddress);
        }
        UpdateData(false);
        // Saves the bus address to the settings and clears the list; the row is added again below.
        OnEnChangeBusAddress();
        if (const char* refusal = SerialRefusal(type)) {
            ShowFailure(refusal, nlui::BoxIcon::Warning);
            // Only the W930 goes on to switch the logs off.
            if (type != NLDM_RT_ARL_W930) switchLogsOff = false;
        }
    }
    if (switchLogsOff) {
        g_wizardOptions.protocolLogEnabled = 0;
        nldm::HostProtocol().NLARL_SetReaderPara(reader->GetReaderHnd(), "LogFile", "0");
        g_wizardOptions.serialLogEnabled = 0;
        if (IsSerialHandle(handle)) NLCOM_SetPortPara(handle, "LogFile", "0");
    } else if (type == NLDM_RT_SFD26_X && portType == NLDM_FWUPD_OPT_PORT_USB &&
               info.IsValid(NLDM_RDINFO_RFC_FIRMWARE)) {
        // Three bytes give the RFC version; for example bytes 02 01 05 make 0x020105, above
        // 0x0200FF, so the device's name is checked.
        const unsigned rfc = (unsigned{info.data[0]} << 16) | (unsigned{info.data[1]} << 8) | info.data[2];
        char name[kParaSize * 4] = {};
        if (rfc > kGatewiseBasicMinRfc && NLUSB_GetDevicePara(handle, "PCSC-Name", name) == 0 &&
            std::strncmp(name, kGatewiseBasicName, sizeof name) == 0) {
            nlui::AfxMessageBox(
                "A Reader of type 'VEXA gatewise basic' is detected.\n\n"
                "Firmware update is not supported with this program version.",
                nlui::BoxIcon::Warning);
            // Returns before any row is added, so no reader is listed and Next is left as it was.
            return;
        }
    }

    // The name and family come from the master database record that matches the info record.
    const FwUpdReaderNames names = IdentifyReaderType(*masterDatabase, info);
    mainDialog->readerName = names.name;
    mainDialog->readerFamily = names.family;

    nlui::Control& list = Item(IDC_FWUPD_READER_LIST);
    // A non-USB search lists one reader, so the list is cleared; a USB scan adds one row per
    // answering device.
    if (portType != NLDM_FWUPD_OPT_PORT_USB) list.DeleteAllItems();
    const int row = list.InsertItem(list.GetItemCount(), names.name);
    list.SetItemText(row, 1, names.family);
    list.SetItemText(row, 2, std::to_string(info.GetDeviceID()));
    list.SetItemText(row, 3, FirmwareVersionText(info));

    listedReaderTakeable_ = false;
    // Next is enabled only for a known reader that is the only row; with several USB rows a click
    // on one decides.
    if (names.known && list.GetItemCount() == 1) {
        // A reader refused on a serial port stays listed but cannot be taken, and a later row
        // click keeps Next off.
        listedReaderTakeable_ = !(serial && SerialRefusal(type));
        EnableNext(listedReaderTakeable_);
        CopyReaderInfoToModule();
    } else {
        EnableNext(false);
    }
}

void NLDM_FwUpdDlgDetect::ClearReaders() {
    Item(IDC_FWUPD_READER_LIST).DeleteAllItems();
    EnableNext(false);
}

void NLDM_FwUpdDlgDetect::OnBnClickedRadioCom() {
    EnablePortControls(NLDM_FWUPD_OPT_PORT_SERIAL);
    g_wizardOptions.portType = NLDM_FWUPD_OPT_PORT_SERIAL;
    // The chosen port type is written to the settings, and the listed reader is dropped because it
    // belongs to the old port.
    mainDialog->Settings().WritePortType(NLDM_FWUPD_OPT_PORT_SERIAL);
    ClearReaders();
}

void NLDM_FwUpdDlgDetect::OnBnClickedRadioUsb() {
    EnablePortControls(NLDM_FWUPD_OPT_PORT_USB);
    g_wizardOptions.portType = NLDM_FWUPD_OPT_PORT_USB;
    mainDialog->Settings().WritePortType(NLDM_FWUPD_OPT_PORT_USB);
    ClearReaders();
}

void NLDM_FwUpdDlgDetect::OnBnClickedRadioTcp() {
    EnablePortControls(NLDM_FWUPD_OPT_PORT_TCP);
    g_wizardOptions.portType = NLDM_FWUPD_OPT_PORT_TCP;
    mainDialog->Settings().WritePortType(NLDM_FWUPD_OPT_PORT_TCP);
    ClearReaders();
}

void NLDM_FwUpdDlgDetect::OnCbnSelchangeComPort() {
    UpdateData(true);
    const nlui::Control& com = Item(IDC_FWUPD_COM_PORT);
    const std::string text = com.GetLBText(com.GetCurSel());
    int number = 0;
    // "-" leaves serialPort unchanged, but the settings still get the text.
    if (std::sscanf(text.c_str(), "%d", &number) == 1) g_wizardOptions.serialPort = number;
    mainDialog->Settings().WriteComPort(text);
    ClearReaders();
}

void NLDM_FwUpdDlgDetect::OnEnChangeBusAddress() {
    // The first load of the controls sets the edit before the port edit
    // holds a number.
    if (!pageReady) return;
    // If DDV refuses the value, the options and settings keep the old address; the list is cleared
    // either way.
    if (UpdateData(true)) {
        g_wizardOptions.busAddress = busAddress;
        mainDialog->Settings().WriteBusAddress(busAddress);
    }
    ClearReaders();
}

void NLDM_FwUpdDlgDetect::OnBnClickedMore() {
    // The dialog edits copies; they are stored and saved only when it ends with IDOK.
    NLDM_FwUpdDlgSerialOptions dialog;
    dialog.dtr = g_wizardOptions.dtr;
    dialog.rts = g_wizardOptions.rts;
    if (dialog.DoModal() != nlui::IDOK) return;
    g_wizardOptions.dtr = dialog.dtr ? 1 : 0;
    g_wizardOptions.rts = dialog.rts ? 1 : 0;
    mainDialog->Settings().WriteDtrRts(dialog.dtr != 0, dialog.rts != 0);
}

void NLDM_FwUpdDlgDetect::OnNMClickReaderList() {
    nlui::Control& list = Item(IDC_FWUPD_READER_LIST);
    const int row = list.GetFirstSelected();
    // Without a selected row both names are emptied.
    mainDialog->readerName = row >= 0 ? list.GetItemText(row, 0) : std::string();
    mainDialog->readerFamily = row >= 0 ? list.GetItemText(row, 1) : std::string();
    // Next follows the list: no reader is taken while no row is chosen.
    if (row < 0) {
        EnableNext(false);
        return;
    }
    // A non-USB search lists one row, so the flag set by IdentifyReader decides.
    if (portType != NLDM_FWUPD_OPT_PORT_USB) {
        EnableNext(listedReaderTakeable_);
        return;
    }

    NLDM_ARLReaderModule* reader = mainDialog->reader;
    long id = 0;
    // A row without a Device-ID names no device: a connect by 0 would open
    // whichever device comes first.
    if (std::sscanf(list.GetItemText(row, 2, 16).c_str(), "%ld", &id) != 1 || id <= 0) {
        EnableNext(false);
        return;
    }
    // The device of the row is connected again; ReadReaderInfo reuses a key given before and asks
    // only when it fails.
    if (reader->IsConnected()) reader->DisConnect();
    if (const int rc = reader->ConnectUSB(static_cast<unsigned long>(id)); rc != 0) {
        ShowError("The opening of the USB device failed.\nError in Modul %s", rc);
        return;
    }
    if (!ReadReaderInfo()) {
        NoReaderDetected();
        return;
    }
    // Only a device that was read is kept as the chosen USB device.
    g_wizardOptions.usbDeviceId = static_cast<std::uint32_t>(id);
    EnableNext(true);
}
