#include "fwupdate/procedures/nldm_flash_module_host.h"

#include "fwupdate/procedures/nldm_flash_banks.h"
#include "fwupdate/procedures/nldm_flash_barcode.h"
#include "fwupdate/procedures/nldm_flash_bootloader.h"
#include "fwupdate/procedures/nldm_flash_peripherals.h"
#include "fwupdate/procedures/nldm_flash_procedures.h"
#include "fwupdate/procedures/nldm_flash_rfc.h"
#include "fwupdate/procedures/nldm_flash_rfc2.h"
#include "fwupdate/procedures/nldm_flash_wlan.h"
#include "fwupdate/procedures/nldm_flash_xmodem_rfc.h"
#include "fwupdate/engine/nldm_fwupd_module.h"
#include "fwupdate/engine/nldm_fwupd_procedures.h"

void FwUpdModuleFlashHost::NotifyText(std::string& text, bool newline) {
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
void FwUpdModuleFlashHost::MessageBoxOk(const std::string& text) {
    module_.Dialogs().MessageBox(text, "", nlos::BoxButtons::Ok, nlos::BoxIcon::Error);
}
nlos::UserDialogs& FwUpdModuleFlashHost::Dialogs() { return module_.Dialogs(); }
int FwUpdModuleFlashHost::Mode() { return module_.mode; }

std::unique_ptr<nlos::InfoWindow> FwUpdModuleFlashHost::ShowInfo(std::string_view caption, std::string_view text) {
    return module_.Dialogs().ShowInfo(caption, text);
}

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
std::string FwUpdModuleFlashHost::TcpAddress() { return module_.options.tcpAddress; }
int FwUpdModuleFlashHost::TcpPort() { return module_.options.tcpPort; }
int FwUpdModuleFlashHost::SerialPort() { return module_.options.serialPort; }
bool FwUpdModuleFlashHost::KeyGiven() { return module_.options.keyGiven != 0; }
int FwUpdModuleFlashHost::KeyType() { return module_.options.keyType; }
const std::string& FwUpdModuleFlashHost::Key() { return module_.options.key; }
const NLDM_ReaderInfoRecord& FwUpdModuleFlashHost::ReaderInfo() { return module_.readerInfo; }
void FwUpdModuleFlashHost::SetReaderInfoByte(int position, unsigned char value) {
    if (position >= 0 && position < static_cast<int>(sizeof module_.readerInfo.data)) {
        module_.readerInfo.data[position] = value;
    }
}
NLDM_ARLReaderModule& FwUpdModuleFlashHost::Reader() { return *module_.reader; }

namespace {

template <void (*Procedure)(FwUpdFlashHost&)>
int RunOnModule(NLDM_FwUpdModule* module) {
    FwUpdModuleFlashHost host(*module);
    Procedure(host);
    return 0;
}

}  // namespace

int NLDM_FwUpdModule::UpdateACC(NLDM_FwUpdModule* module) { return RunOnModule<&nlfl::UpdateACC>(module); }
int NLDM_FwUpdModule::UpdateACC_ARL_W620_1(NLDM_FwUpdModule* module) {
    return RunOnModule<&nlfl::UpdateACC_ARL_W620_1>(module);
}
int NLDM_FwUpdModule::UpdateACCPartitions_ARL_W620_1(NLDM_FwUpdModule* module) {
    return RunOnModule<&nlfl::UpdateACCPartitions_ARL_W620_1>(module);
}
int NLDM_FwUpdModule::UpdateFPGA_ARL_W620_2(NLDM_FwUpdModule* module) {
    return RunOnModule<&nlfl::UpdateFPGA_ARL_W620_2>(module);
}
int NLDM_FwUpdModule::UpdateFPGA_ARL_W620_1(NLDM_FwUpdModule* module) {
    return RunOnModule<&nlfl::UpdateFPGA_ARL_W620_1>(module);
}
int NLDM_FwUpdModule::UpdateKB_SFD35(NLDM_FwUpdModule* module) { return RunOnModule<&nlfl::UpdateKB_SFD35>(module); }
int NLDM_FwUpdModule::UpdateRFC_SFD26(NLDM_FwUpdModule* module) { return RunOnModule<&nlfl::UpdateRFC_SFD26>(module); }
int NLDM_FwUpdModule::UpdateRFC_SFD17(NLDM_FwUpdModule* module) { return RunOnModule<&nlfl::UpdateRFC_SFD17>(module); }
int NLDM_FwUpdModule::UpdateRFC_SFD29(NLDM_FwUpdModule* module) { return RunOnModule<&nlfl::UpdateRFC_SFD29>(module); }
int NLDM_FwUpdModule::UpdateRFC_ARL_ANT_GPC(NLDM_FwUpdModule* module) {
    return RunOnModule<&nlfl::UpdateRFC_ARL_ANT_GPC>(module);
}
int NLDM_FwUpdModule::UpdateRFC_ARL_W620_2(NLDM_FwUpdModule* module) {
    return RunOnModule<&nlfl::UpdateRFC_ARL_W620_2>(module);
}
int NLDM_FwUpdModule::UpdateRFC_ARL_W410(NLDM_FwUpdModule* module) {
    return RunOnModule<&nlfl::UpdateRFC_ARL_W410>(module);
}
int NLDM_FwUpdModule::UpdateBank_QDS_C2(NLDM_FwUpdModule* module) {
    return RunOnModule<&nlfl::UpdateBank_QDS_C2>(module);
}
int NLDM_FwUpdModule::UpdateRFC_ARL_E82(NLDM_FwUpdModule* module) {
    return RunOnModule<&nlfl::UpdateRFC_ARL_E82>(module);
}
int NLDM_FwUpdModule::UpdateRFC_ARL_E30(NLDM_FwUpdModule* module) {
    return RunOnModule<&nlfl::UpdateRFC_ARL_E30>(module);
}
int NLDM_FwUpdModule::UpdateRFC_ARL_H40(NLDM_FwUpdModule* module) {
    return RunOnModule<&nlfl::UpdateRFC_ARL_H40>(module);
}
int NLDM_FwUpdModule::UpdateRFC_ARL_H23(NLDM_FwUpdModule* module) {
    return RunOnModule<&nlfl::UpdateRFC_ARL_H23>(module);
}
int NLDM_FwUpdModule::UpdateRFC_DX26_19_X(NLDM_FwUpdModule* module) {
    return RunOnModule<&nlfl::UpdateRFC_DX26_19_X>(module);
}
int NLDM_FwUpdModule::UpdateRFC_XModem(NLDM_FwUpdModule* module) {
    return RunOnModule<&nlfl::UpdateRFC_XModem>(module);
}
int NLDM_FwUpdModule::UpdateBL_SFD35(NLDM_FwUpdModule* module) { return RunOnModule<&nlfl::UpdateBL_SFD35>(module); }
int NLDM_FwUpdModule::UpdateBL_SFD29(NLDM_FwUpdModule* module) { return RunOnModule<&nlfl::UpdateBL_SFD29>(module); }
int NLDM_FwUpdModule::UpdateBL_ARL_W620_2(NLDM_FwUpdModule* module) {
    return RunOnModule<&nlfl::UpdateBL_ARL_W620_2>(module);
}
int NLDM_FwUpdModule::UpdateBL_ARL_W410(NLDM_FwUpdModule* module) {
    return RunOnModule<&nlfl::UpdateBL_ARL_W410>(module);
}
int NLDM_FwUpdModule::UpdateBL_ARL_H40(NLDM_FwUpdModule* module) { return RunOnModule<&nlfl::UpdateBL_ARL_H40>(module); }
int NLDM_FwUpdModule::UpdateGPC_ARL_W620_1(NLDM_FwUpdModule* module) {
    return RunOnModule<&nlfl::UpdateGPC_ARL_W620_1>(module);
}
int NLDM_FwUpdModule::UpdateGPC_ARL_W620_2(NLDM_FwUpdModule* module) {
    return RunOnModule<&nlfl::UpdateGPC_ARL_W620_2>(module);
}
int NLDM_FwUpdModule::UpdateLEDC_ARL_W620_2(NLDM_FwUpdModule* module) {
    return RunOnModule<&nlfl::UpdateLEDC_ARL_W620_2>(module);
}
int NLDM_FwUpdModule::UpdateUPC_ARL_ANT_W6_19_K1(NLDM_FwUpdModule* module) {
    return RunOnModule<&nlfl::UpdateUPC_ARL_ANT_W6_19_K1>(module);
}
int NLDM_FwUpdModule::UpdateWLAN_Palmo_compact(NLDM_FwUpdModule* module) {
    return RunOnModule<&nlfl::UpdateWLAN_Palmo_compact>(module);
}
int NLDM_FwUpdModule::UpdateWLAN_ARL_H40(NLDM_FwUpdModule* module) {
    return RunOnModule<&nlfl::UpdateWLAN_ARL_H40>(module);
}
int NLDM_FwUpdModule::UpdateBC_Palmo_compact_vK(NLDM_FwUpdModule* module) {
    return RunOnModule<&nlfl::UpdateBC_Palmo_compact_vK>(module);
}

void RegisterFlashProcedures(FwUpdProcedureTable& table) {
    table.Set(FwUpdProcedure::UpdateACC, &NLDM_FwUpdModule::UpdateACC);
    table.Set(FwUpdProcedure::UpdateACC_ARL_W620_1, &NLDM_FwUpdModule::UpdateACC_ARL_W620_1);
    table.Set(FwUpdProcedure::UpdateACCPartitions_ARL_W620_1, &NLDM_FwUpdModule::UpdateACCPartitions_ARL_W620_1);
    table.Set(FwUpdProcedure::UpdateFPGA_ARL_W620_2, &NLDM_FwUpdModule::UpdateFPGA_ARL_W620_2);
    table.Set(FwUpdProcedure::UpdateFPGA_ARL_W620_1, &NLDM_FwUpdModule::UpdateFPGA_ARL_W620_1);
    table.Set(FwUpdProcedure::UpdateKB_SFD35, &NLDM_FwUpdModule::UpdateKB_SFD35);
    table.Set(FwUpdProcedure::UpdateRFC_SFD26, &NLDM_FwUpdModule::UpdateRFC_SFD26);
    table.Set(FwUpdProcedure::UpdateRFC_SFD17, &NLDM_FwUpdModule::UpdateRFC_SFD17);
    table.Set(FwUpdProcedure::UpdateRFC_SFD29, &NLDM_FwUpdModule::UpdateRFC_SFD29);
    table.Set(FwUpdProcedure::UpdateRFC_ARL_ANT_GPC, &NLDM_FwUpdModule::UpdateRFC_ARL_ANT_GPC);
    table.Set(FwUpdProcedure::UpdateRFC_ARL_W620_2, &NLDM_FwUpdModule::UpdateRFC_ARL_W620_2);
    table.Set(FwUpdProcedure::UpdateRFC_ARL_W410, &NLDM_FwUpdModule::UpdateRFC_ARL_W410);
    table.Set(FwUpdProcedure::UpdateBank_QDS_C2, &NLDM_FwUpdModule::UpdateBank_QDS_C2);
    table.Set(FwUpdProcedure::UpdateRFC_ARL_E82, &NLDM_FwUpdModule::UpdateRFC_ARL_E82);
    table.Set(FwUpdProcedure::UpdateRFC_ARL_E30, &NLDM_FwUpdModule::UpdateRFC_ARL_E30);
    table.Set(FwUpdProcedure::UpdateRFC_ARL_H40, &NLDM_FwUpdModule::UpdateRFC_ARL_H40);
    table.Set(FwUpdProcedure::UpdateRFC_ARL_H23, &NLDM_FwUpdModule::UpdateRFC_ARL_H23);
    table.Set(FwUpdProcedure::UpdateRFC_DX26_19_X, &NLDM_FwUpdModule::UpdateRFC_DX26_19_X);
    table.Set(FwUpdProcedure::UpdateRFC_XModem, &NLDM_FwUpdModule::UpdateRFC_XModem);
    table.Set(FwUpdProcedure::UpdateBL_SFD35, &NLDM_FwUpdModule::UpdateBL_SFD35);
    table.Set(FwUpdProcedure::UpdateBL_SFD29, &NLDM_FwUpdModule::UpdateBL_SFD29);
    table.Set(FwUpdProcedure::UpdateBL_ARL_W620_2, &NLDM_FwUpdModule::UpdateBL_ARL_W620_2);
    table.Set(FwUpdProcedure::UpdateBL_ARL_W410, &NLDM_FwUpdModule::UpdateBL_ARL_W410);
    table.Set(FwUpdProcedure::UpdateBL_ARL_H40, &NLDM_FwUpdModule::UpdateBL_ARL_H40);
    table.Set(FwUpdProcedure::UpdateGPC_ARL_W620_1, &NLDM_FwUpdModule::UpdateGPC_ARL_W620_1);
    table.Set(FwUpdProcedure::UpdateGPC_ARL_W620_2, &NLDM_FwUpdModule::UpdateGPC_ARL_W620_2);
    table.Set(FwUpdProcedure::UpdateLEDC_ARL_W620_2, &NLDM_FwUpdModule::UpdateLEDC_ARL_W620_2);
    table.Set(FwUpdProcedure::UpdateUPC_ARL_ANT_W6_19_K1, &NLDM_FwUpdModule::UpdateUPC_ARL_ANT_W6_19_K1);
    table.Set(FwUpdProcedure::UpdateWLAN_Palmo_compact, &NLDM_FwUpdModule::UpdateWLAN_Palmo_compact);
    table.Set(FwUpdProcedure::UpdateWLAN_ARL_H40, &NLDM_FwUpdModule::UpdateWLAN_ARL_H40);
    table.Set(FwUpdProcedure::UpdateBC_Palmo_compact_vK, &NLDM_FwUpdModule::UpdateBC_Palmo_compact_vK);
}
