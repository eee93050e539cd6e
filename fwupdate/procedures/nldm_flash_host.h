// What the flash-loader engine needs of the update module: its notices and
// log, its run state, the items of the loaded file, the options for
// reconnecting and logging in, the copy of the reader information, and the
// reader module (commands, port parameters, reconnection).
//
// The update module implements it for a real run; tests implement it over
// the in-process simulator.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "fwupdate/file/nldm_fwupd_item.h"
#include "platform/os/user_dialogs.h"
#include "reader/records/nldm_reader_info.h"

class NLDM_ARLReaderModule;

class FwUpdFlashHost {
public:
    virtual ~FwUpdFlashHost() = default;

    // --- notices and log ---
    // A progress text; appends its line end to text in place where the
    // working mode shows the text.
    virtual void NotifyText(std::string& text, bool newline) = 0;
    // The busy tick of a flashing target (shown without line end).
    virtual void NotifyBusy(std::string& text) = 0;
    // Notices without text: a procedure starts, the package count is known,
    // one more package is sent.
    virtual void NotifyReset() = 0;
    virtual void NotifyRange() = 0;
    virtual void NotifyProgress() = 0;
    // A text shown as the notice that the package count is known (a
    // restarted transfer counts its packages again).
    virtual void NotifyRangeText(std::string& text, bool newline) = 0;
    // Appends text to the update log; with newline CR LF is appended to text
    // in place first.
    virtual void WriteLog(std::string& text, bool newline) = 0;
    // The module's text of an error code.
    virtual std::string ErrorText(int code) = 0;
    // A modal message box with an OK button that tells of a failure (silent
    // mode answers at once).
    virtual void MessageBoxOk(const std::string& text) = 0;
    // Message boxes and information windows of the working mode (silent
    // mode shows none and answers at once).
    virtual nlos::UserDialogs& Dialogs() = 0;
    // The working mode of the run (NLDM_FWUPD_MODE_*).
    virtual int Mode() = 0;
    // A modeless information window of the working mode, closed when the
    // result is destroyed (a host without windows shows nothing).
    virtual std::unique_ptr<nlos::InfoWindow> ShowInfo(std::string_view /*caption*/, std::string_view /*text*/) {
        return std::make_unique<nlos::InfoWindow>();
    }

    // --- run state ---
    virtual bool CancelFlag() = 0;
    virtual bool ErrorFlag() = 0;
    virtual void SetErrorFlag() = 0;
    virtual void SetLastError(int code) = 0;
    virtual bool WaitForRebootFlag() = 0;
    virtual bool BankFlag() = 0;
    virtual int BankNumber() = 0;
    // The controller code the run is at (a module bank's code).
    virtual int BankCode() = 0;
    virtual void SetFactoryDefaultFlag() = 0;
    virtual void ClearFactoryDefaultFlag() = 0;
    virtual void SetPacketLength(int length) = 0;
    virtual void SetMaxTimeout(int ms) = 0;
    virtual void SetPackageNumber(int number) = 0;
    virtual void SetPackageCount(int count) = 0;

    // --- the loaded file ---
    // The items of the loaded file by controller code.
    virtual const NLDM_FwUpdItemMap& Items() = 0;

    // --- options ---
    virtual std::string TcpAddress() = 0;
    virtual int TcpPort() = 0;
    // The serial port number the update was started on.
    virtual int SerialPort() = 0;
    virtual bool KeyGiven() = 0;
    virtual int KeyType() = 0;
    virtual const std::string& Key() = 0;

    // --- the reader ---
    // The module's copy of the reader information.
    virtual const NLDM_ReaderInfoRecord& ReaderInfo() = 0;
    // Changes one byte of that copy (at its position in the record).
    virtual void SetReaderInfoByte(int position, unsigned char value) = 0;
    virtual NLDM_ARLReaderModule& Reader() = 0;
};
