// The second page: finds the reader on the port the user chose (serial port
// with bus address, USB, or TCP/IP), reads its information (logging in when
// the reader demands it), identifies it by the reader master database,
// lists it, refuses reader and port pairs this program cannot update, and
// copies the reader information into the update module.
#pragma once

#include <cstdint>
#include <string>

#include "app/wizard/nldm_fwupd_base_dialog.h"
#include "platform/os/user_dialogs.h"

class NLRD_XmlParser_ReaderMasterDatabase;

class NLDM_FwUpdDlgDetect : public NLDM_FwUpdBaseDialog {
public:
    explicit NLDM_FwUpdDlgDetect(NLDM_FwUpdMainDialog* mainDialog);
    void DoDataExchange(nlui::DataExchange& dx) override;
    // Sets the options' bus address and TCP port to their first-start
    // values (255 and 10001); the frame reads the module's options before
    // it creates the pages, so these win over the module's reset values.
    // Fills the list columns and the COM port list.
    bool OnInitDialog() override;
    // Starts the start timer and empties the reader list.
    void OnActivatePage() override;
    // A page left before its start timer ran does not search.
    void OnLeavePage() override;

    // The start timer: settings, master database, then the automatic search.
    void OnTimerFired(unsigned id);
    // Lists a reader that is still connected, else sets the controls from
    // the options.
    nlui::LRESULT OnStartSearch(nlui::WPARAM, nlui::LPARAM);
    void OnBnClickedDetect();
    // Library logs as the options say, a serial port's baud search, the
    // reader information; true when a reader answered.
    bool ConnectReader();
    // The reader information, with the login dialog when the reader demands
    // it; true when a record was read and copied into the module.
    bool ReadReaderInfo();
    // Refusals by type and port, name and family, the list row, Next.
    void IdentifyReader();

    void OnBnClickedRadioCom();
    void OnBnClickedRadioUsb();
    void OnBnClickedRadioTcp();
    void OnCbnSelchangeComPort();
    void OnEnChangeBusAddress();
    void OnBnClickedMore();
    void OnNMClickReaderList();

    int portType = 0;  // 0 serial, 1 USB, 2 TCP/IP
    std::uint8_t busAddress = 0;
    unsigned tcpPort = 0;
    std::string comText;
    NLRD_XmlParser_ReaderMasterDatabase* masterDatabase = nullptr;

private:
    // The port controls for a port type (COM list, bus address and More...
    // for serial; address and port for TCP/IP; none for USB).
    void EnablePortControls(int type);
    // Selects text in the COM list ("-" when it is not there).
    void SelectComPort(const std::string& text);
    // No reader is listed any more (a port control changed, a search
    // starts): the list is emptied and Next disabled.
    void ClearReaders();
    void EnableNext(bool enable);
    // A search failed: Next disabled and the busy line gone before the box.
    void ShowFailure(const std::string& message, nlos::BoxIcon icon = nlos::BoxIcon::Error);
    void NoReaderDetected();
    void CopyReaderInfoToModule();
    // Reads the master database beside the program; 0 or the failure's code.
    int ReadMasterDatabase(const std::string& path);
    // ShowFailure with the reader object's text for code in format's "%s".
    void ShowError(const char* format, int code);
    // A USB Detect: every device on the bus is opened and identified.
    void DetectUsb();

    // The last read of the reader information asked for a login and got
    // none that worked.
    bool loginRefused_ = false;
    // The reader listed alone by the last Detect on a serial port or TCP/IP
    // may be taken (Next while its row is chosen).
    bool listedReaderTakeable_ = false;
};
