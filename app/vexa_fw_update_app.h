// The application object: the whole run of the program vexa_fw_update.
//
// InitInstance checks the libraries' versions, reads the command line,
// refuses incomplete calls and, in silent and console mode, connects the
// reader and runs the update on the calling thread. ExitInstance gives the
// exit code that the run stored.
//
// The object holds the one reader of the process; the update module lives
// only while InitInstance runs and no worker thread is ever started, so the
// reader outlives everything that uses it.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "app/command_line.h"
#include "app/console.h"
#include "app/library_versions.h"
#include "fwupdate/engine/nldm_fwupd_module.h"
#include "fwupdate/engine/nldm_fwupd_options.h"
#include "platform/os/user_dialogs.h"
#include "platform/ui/backend.h"
#include "reader/connection/nldm_arl_reader_module.h"

// Exit code of a refusal (library versions, no argument, "-help", a
// parameter check, the wizard) and of a malformed command line.
constexpr int kExitRefused = -109;
constexpr int kExitMalformed = -106;

// Thread messages of the USB event registration.
constexpr unsigned WM_FWUPD_USB_CLOSE_DEVICE = 0x435;
constexpr unsigned WM_FWUPD_USB_OPEN_DEVICE = 0x436;

class CVexa_fw_updateApp {
public:
    // On the process's standard output and input.
    CVexa_fw_updateApp();
    // On the given console (tests).
    explicit CVexa_fw_updateApp(NLDM_Console& console);
    ~CVexa_fw_updateApp();

    CVexa_fw_updateApp(const CVexa_fw_updateApp&) = delete;
    CVexa_fw_updateApp& operator=(const CVexa_fw_updateApp&) = delete;

    // The run. false after a refusal, true after a completed run (or after
    // "-usb listall" listed the devices).
    bool InitInstance(int argc, char** argv);
    // The exit code that the run stored.
    int ExitInstance() const { return m_exitCode; }

    // The check of the closed libraries' versions: 0, or
    // NLDM_ERR_VERSION_CONFLICT with the shortfall lines in message.
    int CheckLibraryVersions(std::string& message);
    // The command line into options and this object's fields.
    int ParseArguments(NLDM_FwUpdOptions& options, int argc, char** argv);

    // NLDM_FWUPD_MODE_* (0 until "-mode" is read), with
    // NLDM_FWUPD_FLAG_NO_LOG added just before the update of "-nolog".
    int ModeWord() const { return m_line.modeWord; }
    const NLDM_CommandLine& CommandLine() const { return m_line; }
    NLDM_Console& Console() { return m_console; }
    NLDM_ARLReaderModule& Reader() { return m_reader; }

    // Handlers of the USB thread messages: a device came (lParam: its id)
    // and is opened as the reader's port; a device went (wParam: its handle
    // or 0), which is closed before the bus is scanned again.
    void OnUsbOpenDevice(std::uintptr_t wParam, std::uintptr_t lParam);
    void OnUsbCloseDevice(std::uintptr_t wParam, std::uintptr_t lParam);

    // The libraries whose versions are checked (tests put others in).
    void SetCheckedLibraries(std::span<const NLDM_LibraryVersion> libraries) { m_libraries = libraries; }
    // The windows the wizard is shown in (tests put a headless backend in;
    // by default the program opens the display).
    void SetWizardBackend(nlui::Backend* backend) { m_wizardBackend = backend; }

private:
    // A refusal of the start-up: the banner and text, then (unless the run
    // is silent, which never waits for input) prompt and the wait for Enter.
    bool Refuse(int exitCode, const std::string& text, const char* prompt);
    // The end of a console run: text and the wait for Enter.
    void EndConsoleRun(const std::string& text);
    // A console refusal after the connection: exitCode, text and the wait.
    bool RefuseConnected(int exitCode, const std::string& text);
    bool ListUsbDevicesOnConsole();
    // One line on the error output with the cause of a failed connection:
    // the text of the code (the port library's for its codes) and the code.
    void SayConnectionCause(int code);
    // Before any connection: the firmware file must be a regular file that
    // can be opened (else NLDM_FWUPD_ERR_FILE_NOT_SUPPORTED) and the settings
    // file must hold the file's checksum key (else its error). A failure is
    // said on the error output with its cause and, in console mode, as the
    // update's error; false then, with the exit code stored.
    bool CheckFilesBeforeConnecting(NLDM_FwUpdModule& module);
    // Connects the reader by the options' port type (announced on the
    // console); the connection's result.
    int Connect(const NLDM_FwUpdOptions& options);
    // The console's checks of the connected reader: the baud-rate search on
    // a serial port, the login with the command line's key, the
    // identification and the refusal of Bluetooth handhelds. false after a
    // refusal.
    bool CheckConnectedReader(const NLDM_FwUpdOptions& options);
    void Login(const NLDM_FwUpdOptions& options);
    // Silent mode's login with the command line's key, as the console's
    // checks log in (after the baud-rate search on a serial port).
    void LoginSilently(const NLDM_FwUpdOptions& options);
    // Asks the reader for one mode of its information: the status or error.
    int ReadReaderInfoMode(unsigned char mode);
    bool IsConsoleRun() const;
    // The update itself, on this thread: StartUpdate's result.
    int RunUpdate(NLDM_FwUpdModule& module);
    // Wizard mode: the wizard on the display (or the backend set), then the
    // reader disconnected. false without a display to show it on.
    bool RunWizard(const NLDM_FwUpdOptions& options);

    NLDM_ARLReaderModule m_reader;
    NLDM_Console m_ownConsole;
    NLDM_Console& m_console;
    // Message boxes of a console run, on the console's streams.
    std::unique_ptr<nlos::ConsoleDialogs> m_consoleDialogs;
    std::span<const NLDM_LibraryVersion> m_libraries;
    nlui::Backend* m_wizardBackend = nullptr;
    int m_exitCode = 0;
    NLDM_CommandLine m_line;
    bool m_silent = false;
    int m_year = 0;
};

// The progress callback of a console run (userData: the application).
// Prints nothing unless the mode is console: a negative code prints "Update
// canceled with Error:\n" and the text; a text is printed as it comes; a
// package count (current > 0) is written over the count before it. Returns 0.
int ConsoleUpdateCallback(void* userData, int code, int kind, int current, int total, const char* text);
