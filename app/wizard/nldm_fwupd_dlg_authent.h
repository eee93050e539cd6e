// The reader login dialog: the user picks the key type and types the key as
// hexadecimal text; Login sends the authentication command through the
// reader object and ends the dialog with IDOK when the reader accepts it.
//
// The dialog keeps the key type and length in the reader's request fields
// of the command. The key edit is masked and starts empty; the key is put
// into the request field only for the moment of the login and wiped from it
// afterwards.
#pragma once

#include <string>

#include "platform/ui/dialog.h"

class NLDM_ARLReaderModule;

class NLDM_FwUpdDlgReaderAuthent : public nlui::Dialog {
public:
    NLDM_FwUpdDlgReaderAuthent();
    ~NLDM_FwUpdDlgReaderAuthent() override;
    void DoDataExchange(nlui::DataExchange& dx) override;
    bool OnInitDialog() override;
    void OnCbnSelchangeKeyType();
    void OnEnChangeKey();
    void OnEnKillfocusKey();
    // Checks the key that stands in the edit now and sends it.
    void OnBnClickedLogin();
    void ShowLoginError(int result);
    // Enter and the Login button both log in.
    void OnOK() override { OnBnClickedLogin(); }

    int keyType = 2;  // 0 AES-128, 1 AES-192, 2 AES-256
    std::string keyText;
    NLDM_ARLReaderModule* reader = nullptr;  // set by the caller
    int expectedChars = 64;

private:
    // Key length text, length field and expected characters for the key
    // type; the key text is cut to the expected characters.
    void ApplyKeyType();
    // Tells the user the key is no hexadecimal text and selects it.
    void RefuseNonHex();
};
