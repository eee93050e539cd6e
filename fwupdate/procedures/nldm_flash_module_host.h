// The update module as the host of the flash-loader engine, and the form in
// which the module runs a procedure of the engine.
#pragma once

#include "fwupdate/procedures/nldm_flash_host.h"

class NLDM_FwUpdModule;

class FwUpdModuleFlashHost final : public FwUpdFlashHost {
public:
    explicit FwUpdModuleFlashHost(NLDM_FwUpdModule& module) : module_(module) {}

    void NotifyText(std::string& text, bool newline) override;
    void NotifyBusy(std::string& text) override;
    void NotifyReset() override;
    void NotifyRange() override;
    void NotifyProgress() override;
    void NotifyRangeText(std::string& text, bool newline) override;
    void WriteLog(std::string& text, bool newline) override;
    std::string ErrorText(int code) override;
    void MessageBoxOk(const std::string& text) override;
    nlos::UserDialogs& Dialogs() override;
    int Mode() override;
    std::unique_ptr<nlos::InfoWindow> ShowInfo(std::string_view caption, std::string_view text) override;

    bool CancelFlag() override;
    bool ErrorFlag() override;
    void SetErrorFlag() override;
    void SetLastError(int code) override;
    bool WaitForRebootFlag() override;
    bool BankFlag() override;
    int BankNumber() override;
    int BankCode() override;
    void SetFactoryDefaultFlag() override;
    void ClearFactoryDefaultFlag() override;
    void SetPacketLength(int length) override;
    void SetMaxTimeout(int ms) override;
    void SetPackageNumber(int number) override;
    void SetPackageCount(int count) override;

    const NLDM_FwUpdItemMap& Items() override;
    std::string TcpAddress() override;
    int TcpPort() override;
    int SerialPort() override;
    bool KeyGiven() override;
    int KeyType() override;
    const std::string& Key() override;
    const NLDM_ReaderInfoRecord& ReaderInfo() override;
    void SetReaderInfoByte(int position, unsigned char value) override;
    NLDM_ARLReaderModule& Reader() override;

private:
    NLDM_FwUpdModule& module_;
};

// Runs a procedure of the flash-loader engine on the module, as the module's
// operation of the same name: 0, the outcome in the module's last error and
// error flag.
template <void (*Procedure)(FwUpdFlashHost&)>
int RunOnModule(NLDM_FwUpdModule* module) {
    FwUpdModuleFlashHost host(*module);
    Procedure(host);
    return 0;
}
