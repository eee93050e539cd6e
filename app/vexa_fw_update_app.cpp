#include "app/vexa_fw_update_app.h"

#include <cstdio>
#include <string_view>

#include "app/base/banner.h"
#include "app/usb_listing.h"
#include "datamodel/base/nldm_errors.h"
#include "datamodel/nldm_access_constant.h"
#include "datamodel/nldm_memory.h"
#include "datamodel/nldm_reader_types.h"
#include "fwupdate/engine/nldm_fwupd_modes.h"
#include "fwupdate/file/nldm_fwupd_checksum.h"
#include "fwupdate/file/nldm_fwupd_errors.h"
#include "fwupdate/file/nldm_fwupd_file_access.h"
#include "fwupdate/procedures/nldm_flash_dispatch.h"
#include "platform/nlusb.h"
#include "platform/os/safe_file.h"
#include "platform/os/secret_hold.h"
#include "reader/nldm_key_login.h"
#include "reader/protocol/nldm_commands.h"
#include "reader/protocol/nldm_protocol_fields.h"
#include "reader/protocol/nldm_status.h"
#include "reader/records/nldm_reader_info.h"

namespace {

constexpr const char* kPressEnter = "Press enter key to exit\n";
constexpr const char* kEmptyLineAndPressEnter = "\nPress enter key to exit\n";

// The console's baud-rate search: the wait per probe and the frame mode
// that tries the standard and the advanced frame for each setting.
constexpr int kBaudSearchTimeoutMs = 300;
constexpr int kBaudSearchFrameMode = 3;

// Status of the software-version request of a reader that tells its
// identity only through its reader information.
constexpr int kStatusNoSoftVersion = 0x82;
// Supported port types in the hardware information: Bluetooth.
constexpr std::size_t kHardwarePortTypesByte = 7;
constexpr unsigned char kPortTypeBluetooth = 0x20;
constexpr int kReaderInfoSectionSize = 31;
constexpr int kTemporaryBlockSize = 32;
// Exit code of a handheld that only the wizard may update.
constexpr int kExitUnsupportedReader = -408;

// Flags of the USB event registrations.
constexpr unsigned kUsbEventFlags = 3;
// Scans before a device is opened and after one was closed.
constexpr int kScanBeforeOpen = 3;

constexpr std::size_t kErrorTextSize = 256;

int ModeOf(int modeWord) { return modeWord & static_cast<int>(NLDM_FWUPD_MODE_MASK); }

// Whether the command line asks for silent mode (the last "-mode" wins), for
// a refusal that comes before the command line is read: silent mode never
// waits for input.
bool SilentModeAsked(int argc, char** argv) {
    bool silent = false;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string_view(argv[i]) == "-mode") silent = std::string_view(argv[i + 1]) == "silent";
    return silent;
}

std::string Format(const char* format, const char* text) {
    char out[512];
    std::snprintf(out, sizeof out, format, text);
    return out;
}

// The registrations' callback: the events themselves need nothing here.
void IgnoreUsbEvent(int, unsigned int, unsigned long, int) {}

void RegisterUsbEvents() {
    NLUSB_EVENT_INIT removal{NLUSB_EVENT_REMOVAL, 0, kUsbEventFlags, 0, IgnoreUsbEvent};
    NLUSB_EVENT_INIT arrival{NLUSB_EVENT_ARRIVAL, WM_FWUPD_USB_OPEN_DEVICE, kUsbEventFlags, 0, IgnoreUsbEvent};
    NLUSB_AddEventHandler(0, &removal);
    NLUSB_AddEventHandler(0, &arrival);
}

void UnregisterUsbEvents() {
    NLUSB_EVENT_INIT removal{NLUSB_EVENT_REMOVAL, 0, kUsbEventFlags, 0, IgnoreUsbEvent};
    NLUSB_EVENT_INIT arrival{NLUSB_EVENT_ARRIVAL, WM_FWUPD_USB_OPEN_DEVICE, kUsbEventFlags, 0, IgnoreUsbEvent};
    NLUSB_DelEventHandler(0, &removal);
    NLUSB_DelEventHandler(0, &arrival);
}

}  // namespace

CVexa_fw_updateApp::CVexa_fw_updateApp() : m_console(m_ownConsole), m_libraries(CheckedLibraries()) {}

CVexa_fw_updateApp::CVexa_fw_updateApp(NLDM_Console& console)
    : m_ownConsole(nullptr, nullptr, false), m_console(console), m_libraries(CheckedLibraries()) {}

CVexa_fw_updateApp::~CVexa_fw_updateApp() {
    UnregisterUsbEvents();
    if (m_reader.IsConnected()) m_reader.DisConnect();
}

int CVexa_fw_updateApp::CheckLibraryVersions(std::string& message) {
    return ::CheckLibraryVersions(m_libraries, message);
}

int CVexa_fw_updateApp::ParseArguments(NLDM_FwUpdOptions& options, int argc, char** argv) {
    return ::ParseArguments(m_line, options, argc, argv);
}

bool CVexa_fw_updateApp::IsConsoleRun() const { return ModeOf(m_line.modeWord) == NLDM_FWUPD_MODE_CONSOLE; }

bool CVexa_fw_updateApp::Refuse(int exitCode, const std::string& text, const char* prompt) {
    m_exitCode = exitCode;
    m_console.Open(false);
    m_console.Write(Banner(m_year) + text + (m_silent ? "" : prompt));
    if (!m_silent) m_console.WaitForEnter();
    m_console.Close();
    return false;
}

void CVexa_fw_updateApp::EndConsoleRun(const std::string& text) {
    m_console.Write(text);
    m_console.WaitForEnter();
    m_console.Close();
}

bool CVexa_fw_updateApp::RefuseConnected(int exitCode, const std::string& text) {
    m_exitCode = exitCode;
    EndConsoleRun(text);
    return false;
}

bool CVexa_fw_updateApp::InitInstance(int argc, char** argv) {
    m_year = CurrentLocalYear();
    m_silent = SilentModeAsked(argc, argv);

    std::string shortfalls;
    if (CheckLibraryVersions(shortfalls) != 0) {
        char conflict[kErrorTextSize] = "";
        m_reader.GetErrorText(conflict, NLDM_ERR_VERSION_CONFLICT);
        return Refuse(kExitRefused, std::string(conflict) + "\n" + shortfalls + "\n", kPressEnter);
    }

    NLDM_FwUpdOptions options;
    options.Reset();
    if (argc < 2) {
        return Refuse(kExitRefused,
                      "Error: parameter list is missing\n"
                      "Use -help for displaying the parameter list\n",
                      kPressEnter);
    }
    if (ParseArguments(options, argc, argv) < 0) {
        // Nothing goes to the output; the reason goes to the error output.
        std::fputs(m_line.refusal.c_str(), stderr);
        m_exitCode = kExitMalformed;
        return false;
    }
    const int mode = ModeOf(m_line.modeWord);
    m_silent = mode == NLDM_FWUPD_MODE_SILENT;
    if (m_line.helpGiven) return Refuse(kExitRefused, HelpText(), kEmptyLineAndPressEnter);
    if (const char* message = CheckParameters(m_line)) return Refuse(kExitRefused, message, kEmptyLineAndPressEnter);

    if (mode == NLDM_FWUPD_MODE_WIZARD) return RunWizard(options);

    const bool console = mode == NLDM_FWUPD_MODE_CONSOLE;
    if (console) {
        m_console.Open(true);
        m_console.Write(Banner(m_year));
        if (m_line.listAllGiven) return ListUsbDevicesOnConsole();
    }

    // The update module lives for this run only.
    const auto module = std::make_unique<NLDM_FwUpdModule>(&m_reader, FwUpdDispatchTable());
    module->SetOptions(options);
    if (console) {
        m_consoleDialogs = std::make_unique<nlos::ConsoleDialogs>(m_console.In(), m_console.Out());
        module->SetDialogs(m_consoleDialogs.get());
    }

    // The reader is not touched for a run that cannot read its files.
    if (!CheckFilesBeforeConnecting(*module)) return false;

    m_exitCode = Connect(options);
    if (m_exitCode < 0) {
        SayConnectionCause(m_exitCode);
        if (console) EndConsoleRun(std::string("Connection Error\n") + kEmptyLineAndPressEnter);
        return false;
    }
    if (console && !CheckConnectedReader(options)) return false;
    if (!console && options.keyGiven) LoginSilently(options);

    m_exitCode = RunUpdate(*module);
    // Logs that could not be written were said at their first failure; the
    // end of the run says it again, so that it is not lost among the lines.
    for (const std::string& failure : nlos::WriteFailures()) std::fprintf(stderr, "Incomplete %s\n", failure.c_str());
    if (console) EndConsoleRun(kEmptyLineAndPressEnter);
    m_reader.DisConnect();
    return true;
}

bool CVexa_fw_updateApp::CheckFilesBeforeConnecting(NLDM_FwUpdModule& module) {
    std::string cause = FirmwareFileRefusal(m_line.firmwareFile);
    int code = cause.empty() ? 0 : NLDM_FWUPD_ERR_FILE_NOT_SUPPORTED;
    if (code == 0) {
        // The settings file beside the program holds the file's checksum
        // key: without it the file cannot be read either.
        FirmwareFileKeys keys;
        code = LoadFirmwareFileKeys(keys, &cause);
        nlos::WipeText(keys.key);
    }
    if (code == 0) return true;

    m_exitCode = code;
    std::fprintf(stderr, "%s\n", cause.c_str());
    if (IsConsoleRun()) {
        std::string text = module.ErrorText(code);
        if (code != NLDM_FWUPD_ERR_FILE_NOT_SUPPORTED) text += "\n" + cause;
        EndConsoleRun("Update canceled with Error:\n" + text + "\n" + kEmptyLineAndPressEnter);
    }
    return false;
}

int CVexa_fw_updateApp::RunUpdate(NLDM_FwUpdModule& module) {
    if (m_line.noLogGiven) m_line.modeWord |= static_cast<int>(NLDM_FWUPD_FLAG_NO_LOG);
    return module.StartUpdate(this, m_line.firmwareFile.c_str(), m_line.logGiven ? m_line.logName.c_str() : nullptr,
                              nullptr, static_cast<std::uint32_t>(m_line.modeWord), ConsoleUpdateCallback);
}

int CVexa_fw_updateApp::Connect(const NLDM_FwUpdOptions& options) {
    const bool console = IsConsoleRun();
    char announcement[128];
    int result = 0;
    switch (options.portType) {
    case NLDM_FWUPD_OPT_PORT_TCP:
        std::snprintf(announcement, sizeof announcement, "Trying to connect a Reader over Ethernet with %s:%d...",
                      options.tcpAddress.c_str(), options.tcpPort);
        if (console) m_console.Write(announcement);
        result = m_reader.ConnectTCP(options.tcpAddress.c_str(), options.tcpPort);
        m_reader.SetBusAddress(0);
        break;
    case NLDM_FWUPD_OPT_PORT_USB:
        if (options.usbDeviceId == 0)
            std::snprintf(announcement, sizeof announcement, "Trying to connect a Reader at USB...");
        else
            std::snprintf(announcement, sizeof announcement, "Trying to connect a Reader at USB with Device-ID %u...",
                          options.usbDeviceId);
        if (console) m_console.Write(announcement);
        RegisterUsbEvents();
        result = m_reader.ConnectUSB(options.usbDeviceId);
        m_reader.SetBusAddress(0);
        break;
    default:
        std::snprintf(announcement, sizeof announcement,
                      "Trying to connect a reader at serial port %d with busaddress %d...", options.serialPort,
                      options.busAddress);
        if (console) m_console.Write(announcement);
        m_reader.SetBusAddress(options.busAddress);
        result = m_reader.ConnectCOMM(options.serialPort);
        break;
    }
    return result;
}

bool CVexa_fw_updateApp::CheckConnectedReader(const NLDM_FwUpdOptions& options) {
    // A refusal after the connection never ends with 0: a failed baud-rate
    // search ends with its result, a reader that demands a login with its
    // status, a handheld that only the wizard may update with the code of
    // an unsupported reader.
    if (options.portType == NLDM_FWUPD_OPT_PORT_SERIAL) {
        const int found = m_reader.FindBaudRate(nullptr, kBaudSearchTimeoutMs, kBaudSearchFrameMode, nullptr, nullptr);
        if (found != 0) {
            SayConnectionCause(found);
            return RefuseConnected(found, std::string("Connection Error\n") + kEmptyLineAndPressEnter);
        }
    }
    if (options.keyGiven) Login(options);

    int identified = m_reader.SendProtocol(NLDM_CMD_SOFT_VERSION);
    if (identified == kStatusNoSoftVersion || identified == NLDM_ERR_UNKNOWN_READER_TYPE)
        identified = ReadReaderInfoMode(NLDM_RDINFO_RFC_FIRMWARE);
    if (identified == NLDM_STATUS_AUTH_REQUIRED) {
        // Named on the error output as silent mode names it.
        SayConnectionCause(NLDM_STATUS_AUTH_REQUIRED);
        return RefuseConnected(NLDM_STATUS_AUTH_REQUIRED,
                               std::string("connected\nA Reader with enabled Crypto-Mode cannot be updated wrong "
                                           "password\n") +
                                   kEmptyLineAndPressEnter);
    }
    if (identified == NLDM_STATUS_UNKNOWN_COMMAND) ReadReaderInfoMode(NLDM_RDINFO_RFC_FIRMWARE);
    const std::string name = m_reader.GetReaderName();
    m_console.Write(Format("connected\nDetected Reader is...%s\n", name.c_str()) + "Start of firmware update...\n");

    const std::uint32_t type = m_reader.GetReaderType();
    if (type == NLDM_RT_ARL_H23 || type == NLDM_RT_ARL_H22) {
        unsigned char hardware[kReaderInfoSectionSize] = {};
        ReadReaderInfoMode(NLDM_RDINFO_HARDWARE);
        m_reader.GetData(AccessConstantToAddress(NLDM_FIELD_READER_INFO_DATA, kTemporaryBlockSize), hardware,
                         kReaderInfoSectionSize, NLDM_MEM_TMP_PROTOCOL_DATA);
        if (hardware[kHardwarePortTypesByte] & kPortTypeBluetooth) {
            return RefuseConnected(kExitUnsupportedReader,
                                   Format("The Reader %s-B cannot be updated with\n", name.c_str()) +
                                       "the Console version of NOLT Firmware Update Tool\n"
                                       "Please use the Wizard version\n\nPress enter key to exit\n");
        }
    }
    return true;
}

void CVexa_fw_updateApp::Login(const NLDM_FwUpdOptions& options) {
    // A refused login shows in the identification that follows.
    NLDM_LoginWithKey(m_reader, options.keyType, options.key);
}

void CVexa_fw_updateApp::LoginSilently(const NLDM_FwUpdOptions& options) {
    // A serial line speaks only at the reader's baud rate; whatever fails
    // here, the update's own search and read say it.
    if (options.portType == NLDM_FWUPD_OPT_PORT_SERIAL)
        m_reader.FindBaudRate(nullptr, kBaudSearchTimeoutMs, kBaudSearchFrameMode, nullptr, nullptr);
    Login(options);
}

int CVexa_fw_updateApp::ReadReaderInfoMode(unsigned char mode) {
    m_reader.SetData(NLDM_FIELD_READER_INFO_MODE, mode);
    return m_reader.SendProtocol(NLDM_CMD_READER_INFO);
}

void CVexa_fw_updateApp::SayConnectionCause(int code) {
    // The console's text stays as it is; the cause goes to the error output.
    const std::string cause =
        code > 0 ? m_reader.GetStatusText(static_cast<unsigned char>(code)) : m_reader.GetErrorText(code);
    std::fprintf(stderr, "Connection Error: %s (%d)\n", cause.c_str(), code);
}

bool CVexa_fw_updateApp::ListUsbDevicesOnConsole() {
    std::string text;
    m_exitCode = ListUsbDevices(text);
    if (m_exitCode < 0) SayConnectionCause(m_exitCode);
    EndConsoleRun(text + kEmptyLineAndPressEnter);
    return m_exitCode >= 0;
}

void CVexa_fw_updateApp::OnUsbOpenDevice(std::uintptr_t, std::uintptr_t lParam) {
    if (NLUSB_Scan(kScanBeforeOpen, 0) < 0) return;
    const int handle = NLUSB_OpenDevice(static_cast<unsigned long>(lParam));
    if (handle > 0) m_reader.SetPortHnd(handle);
}

void CVexa_fw_updateApp::OnUsbCloseDevice(std::uintptr_t wParam, std::uintptr_t) {
    if (wParam != 0) NLUSB_CloseDevice(static_cast<int>(wParam));
    NLUSB_Scan(NLUSB_SCAN_AFTER_CLOSE, 0);
}

int ConsoleUpdateCallback(void* userData, int code, int kind, int current, int total, const char* text) {
    auto* app = static_cast<CVexa_fw_updateApp*>(userData);
    if (!app || ModeOf(app->ModeWord()) != NLDM_FWUPD_MODE_CONSOLE) return 0;
    NLDM_Console& console = app->Console();
    if (code < 0) {
        // A step that did not finish may have left its line open.
        console.EndOpenLine();
        console.WriteText(std::string(kRunCanceledHeading) + "\n" + (text ? text : ""));
        return 0;
    }
    if (kind == NLDM_FWUPD_CB_TEXT) console.WriteText(text ? text : "");
    else if (kind == NLDM_FWUPD_CB_PROGRESS && current > 0) console.WriteCount(current, total);
    return 0;
}
