/*
 * Adapts the update module to the flash-loader engine's host interface: every call reads, sets or
 * forwards to a member of the referenced module, and the adapter keeps no state of its own. The
 * module must outlive the adapter, since only a reference to it is held.
 */
#include "fwupdate/procedures/nldm_flash_module_host.h"

#include "fwupdate/engine/nldm_fwupd_module.h"

void FwUpdModuleFlashHost::NotifyText(std::string& text, bool newline) {
    // Plain progress texts and texts with the package count differ only in the notice kind passed
    // to the module.
    module_.Notify(text, newline, NLDM_FWUPD_NOTIFY_PROGRESS);
}
void FwUpdModuleFlashHost::NotifyBusy(std::string& text) { module_.Notify(text, false, NLDM_FWUPD_NOTIFY_BUSY); }
void FwUpdModuleFlashHost::NotifyReset() { module_.Notify(NLDM_FWUPD_NOTIFY_RESET); }
void FwUpdModuleFlashHost::NotifyRange() { module_.Notify(NLDM_FWUPD_NOTIFY_RANGE); }
void FwUpdModuleFlashHost::NotifyProgress() { module_.Notify(NLDM_FWUPD_NOTIFY_PROGRESS); }
void FwUpdModuleFlashHost::NotifyRangeText(std::string& text, bool newline) {
    module_.Notify(text, newline, NLDM_FWUPD_NOTIFY_RANGE);
}
void FwUpdModuleFlashHost::WriteLog(std::string& text, bool newline) { module_.WriteLog(text, newline); }
std::string FwUpdModuleFlashHost::ErrorText(int code) { return module_.ErrorText(code); }
// Shown through the module's dialogs with an empty caption, an OK button and an error icon.
void FwUpdModuleFlashHost::MessageBoxOk(const std::string& text) {
    module_.Dialogs().MessageBox(text, "", nlos::BoxButtons::Ok, nlos::BoxIcon::Error);
}
nlos::UserDialogs& FwUpdModuleFlashHost::Dialogs() { return module_.Dialogs(); }
int FwUpdModuleFlashHost::Mode() { return module_.mode; }

std::unique_ptr<nlos::InfoWindow> FwUpdModuleFlashHost::ShowInfo(std::string_view caption, std::string_view text) {
    return module_.Dialogs().ShowInfo(caption, text);
}

// Cancellation is asked of the module, while the other run flags are read straight from its
// fields.
bool FwUpdModuleFlashHost::CancelFlag() { return module_.IsCancelled(); }
bool FwUpdModuleFlashHost::ErrorFlag() { return module_.errorFlag; }
void FwUpdModuleFlashHost::SetErrorFlag() { module_.errorFlag = true; }
void FwUpdModuleFlashHost::SetLastError(int code) { module_.SetLastError(code); }
bool FwUpdModuleFlashHost::WaitForRebootFlag() { return module_.waitForRebootFlag; }
bool FwUpdModuleFlashHost::BankFlag() { return module_.bankFlag; }
int FwUpdModuleFlashHost::BankNumber() { return module_.bankNumber; }
int FwUpdModuleFlashHost::BankCode() { return module_.bankCode; }
void FwUpdModuleFlashHost::SetFactoryDefaultFlag() { module_.factoryDefaultFlag = true; }
void FwUpdModuleFlashHost::ClearFactoryDefaultFlag() { module_.factoryDefaultFlag = false; }
void FwUpdModuleFlashHost::SetPacketLength(int length) { module_.packetLength = length; }
void FwUpdModuleFlashHost::SetMaxTimeout(int ms) { module_.maximumTimeout = ms; }
void FwUpdModuleFlashHost::SetPackageNumber(int number) { module_.packageNumber = number; }
void FwUpdModuleFlashHost::SetPackageCount(int count) { module_.packageCount = count; }

const NLDM_FwUpdItemMap& FwUpdModuleFlashHost::Items() { return module_.items; }
// Returns a copy of the address, whereas Key hands out a reference into the module's options that
// stays valid only while the module does.
std::string FwUpdModuleFlashHost::TcpAddress() { return module_.options.tcpAddress; }
int FwUpdModuleFlashHost::TcpPort() { return module_.options.tcpPort; }
int FwUpdModuleFlashHost::SerialPort() { return module_.options.serialPort; }
// The option is stored as a number; any nonzero value counts as a given key.
bool FwUpdModuleFlashHost::KeyGiven() { return module_.options.keyGiven != 0; }
int FwUpdModuleFlashHost::KeyType() { return module_.options.keyType; }
const std::string& FwUpdModuleFlashHost::Key() { return module_.options.key; }
const NLDM_ReaderInfoRecord& FwUpdModuleFlashHost::ReaderInfo() { return module_.readerInfo; }
void FwUpdModuleFlashHost::SetReaderInfoByte(int position, unsigned char value) {
    // Positions outside the record's data array are ignored without notice: with a 64-byte record,
    // -1 and 64 change nothing, while 63 sets the last byte.
    if (position >= 0 && position < static_cast<int>(sizeof module_.readerInfo.data)) {
        module_.readerInfo.data[position] = value;
    }
}
// Dereferences the module's reader pointer, so a reader must be attached before the engine asks
// for it.
NLDM_ARLReaderModule& FwUpdModuleFlashHost::Reader() { return *module_.reader; }
