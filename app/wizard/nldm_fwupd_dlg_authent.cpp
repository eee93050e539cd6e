/*
 * Implements the reader login dialog. The user picks an AES key type and types the key as hex. A
 * list selection sets the key length in the reader's request fields and the number of hex
 * characters the key must have. Data exchange loads the key type from the reader and, when saving,
 * writes it back. Login checks the key, calls NLDM_LoginWithKey, and ends the dialog with IDOK on
 * success. Otherwise it shows the error code or the status byte. The reader pointer may be null,
 * and each use checks it. The key text is wiped when the dialog is destroyed.
 */
#include "app/wizard/nldm_fwupd_dlg_authent.h"

#include <cstdio>

#include "app/wizard/nldm_fwupd_templates.h"
#include "app/wizard/nldm_fwupd_wizard_ids.h"
#include "datamodel/nldm_convert.h"
#include "platform/os/secret_hold.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/ui_context.h"
#include "reader/connection/nldm_arl_reader_module.h"
#include "reader/nldm_key_login.h"
#include "reader/protocol/nldm_commands.h"
#include "reader/protocol/nldm_host_protocol.h"
#include "reader/protocol/nldm_port.h"
#include "reader/protocol/nldm_protocol_fields.h"

namespace {

// One row per list entry. bytes goes into the reader's key length field. chars is the hex length a
// key must have, two per byte. lengthText is shown beside the list.
struct KeyTypeRow {
    const char* listText;
    unsigned char bytes;
    const char* lengthText;
    int chars;
};
constexpr KeyTypeRow kKeyTypes[] = {
    {"AES 128 Bit", 16, "16", 32},
    {"AES 192 Bit", 24, "24", 48},
    {"AES 256 Bit", 32, "32", 64},
};
// Index 2 is "AES 256 Bit": 32 bytes and 64 hex characters.
constexpr int kDefaultKeyType = 2;
// A reader handle's state text (the library's buffer size).
constexpr std::size_t kStateTextSize = 1024;
// Port error of a reader without a port.
constexpr int kErrNoPort = -111;

// Any index outside 0 to 2 gives null. ApplyKeyType and the list handler then change nothing.
const KeyTypeRow* RowOf(int keyType) {
    return keyType >= 0 && keyType < static_cast<int>(std::size(kKeyTypes)) ? &kKeyTypes[keyType] : nullptr;
}

}  // namespace

NLDM_FwUpdDlgReaderAuthent::NLDM_FwUpdDlgReaderAuthent() : nlui::Dialog(ReaderAuthentTemplate()) {
    OnCommand(nlui::IDOK, nlui::BN_CLICKED, [this] { OnBnClickedLogin(); });
    OnCommand(IDC_FWUPD_KEY_TYPE, nlui::CBN_SELCHANGE, [this] { OnCbnSelchangeKeyType(); });
    OnCommand(IDC_FWUPD_KEY, nlui::EN_CHANGE, [this] { OnEnChangeKey(); });
    OnCommand(IDC_FWUPD_KEY, nlui::EN_KILLFOCUS, [this] { OnEnKillfocusKey(); });
}

NLDM_FwUpdDlgReaderAuthent::~NLDM_FwUpdDlgReaderAuthent() { nlos::WipeText(keyText); }

void NLDM_FwUpdDlgReaderAuthent::ApplyKeyType() {
    const KeyTypeRow* row = RowOf(keyType);
    if (!row) return;
    // Cuts an over-long key to the row's length. For example, 64 characters become the first 32
    // when AES 128 is chosen.
    if (keyText.size() > static_cast<std::size_t>(row->chars)) keyText.resize(static_cast<std::size_t>(row->chars));
    if (reader) reader->SetData(NLDM_FIELD_AUTH_KEY_LENGTH, row->bytes);
    expectedChars = row->chars;
}

void NLDM_FwUpdDlgReaderAuthent::DoDataExchange(nlui::DataExchange& dx) {
    // When loading, a key type the reader holds replaces keyType, but only if GetData returns 0.
    if (!dx.Saving()) {
        unsigned char type = static_cast<unsigned char>(keyType);
        if (reader && reader->GetData(NLDM_FIELD_AUTH_KEY_TYPE, &type) == 0) keyType = type;
        ApplyKeyType();
    }
    nlui::DDX_CBIndex(dx, IDC_FWUPD_KEY_TYPE, keyType);
    nlui::DDX_Text(dx, IDC_FWUPD_KEY, keyText);
    nlui::DDV_MaxChars(dx, keyText, expectedChars);
    // Saving clears the first request byte and stores the selected key type.
    if (dx.Saving() && reader) {
        reader->SetData(NLDM_FIELD_AUTH_BYTE0, static_cast<unsigned char>(0));
        reader->SetData(NLDM_FIELD_AUTH_KEY_TYPE, static_cast<unsigned char>(keyType));
    }
}

bool NLDM_FwUpdDlgReaderAuthent::OnInitDialog() {
    // The key typed here lives in this process's memory: from now on it
    // leaves no core file.
    nlos::HoldSecrets();
    nlui::Control& list = Item(IDC_FWUPD_KEY_TYPE);
    for (const KeyTypeRow& row : kKeyTypes) list.AddString(row.listText);
    Item(IDC_FWUPD_KEY_LENGTH).SetWindowText(kKeyTypes[kDefaultKeyType].lengthText);
    if (reader) {
        reader->SetData(NLDM_FIELD_AUTH_KEY_LENGTH, kKeyTypes[kDefaultKeyType].bytes);
        reader->SetData(NLDM_FIELD_AUTH_KEY_TYPE, static_cast<unsigned char>(kDefaultKeyType));
    }
    // The reader fields are written first, so this load takes key type 2 from the reader. The save
    // that follows reads the controls back.
    nlui::Dialog::OnInitDialog();  // load direction
    UpdateData(true);
    return true;
}

// Reads the new selection, shows its length, and cuts the key. It then loads the cut key into the
// edit and reads it back.
void NLDM_FwUpdDlgReaderAuthent::OnCbnSelchangeKeyType() {
    UpdateData(true);
    if (const KeyTypeRow* row = RowOf(keyType)) Item(IDC_FWUPD_KEY_LENGTH).SetWindowText(row->lengthText);
    ApplyKeyType();
    UpdateData(false);
    UpdateData(true);
}

void NLDM_FwUpdDlgReaderAuthent::RefuseNonHex() {
    nlui::Ui().MessageBeep();
    nlui::AfxMessageBox("No Hex String", nlui::BoxIcon::Warning);
    // Selects the whole key, so the next typing replaces it.
    Item(IDC_FWUPD_KEY).SetSel(0, -1);
}

void NLDM_FwUpdDlgReaderAuthent::OnEnChangeKey() {
    if (!IsHexStr(Item(IDC_FWUPD_KEY).GetWindowText())) RefuseNonHex();
}

// The save and load on leaving the edit apply the character limit and show the key as stored.
void NLDM_FwUpdDlgReaderAuthent::OnEnKillfocusKey() {
    UpdateData(true);
    UpdateData(false);
}

void NLDM_FwUpdDlgReaderAuthent::OnBnClickedLogin() {
    // The key as it stands in the edit now: Enter gives the edit no loss
    // of focus before it presses Login.
    if (!UpdateData(true)) return;
    if (!IsHexStr(keyText)) {
        RefuseNonHex();
        return;
    }
    // Oddness is checked before length. For AES 128, 31 characters get the even-number message,
    // while 30 get the length message. The length message follows for any length other than
    // expectedChars.
    if (keyText.size() % 2 != 0) {
        nlui::AfxMessageBox("Key length must be even number of chars", nlui::BoxIcon::Warning);
        return;
    }
    if (keyText.size() != static_cast<std::size_t>(expectedChars)) {
        char text[128];
        std::snprintf(text, sizeof text, "Key has not enough chars.\n%d chars expected to build a valid authent key",
                      expectedChars);
        nlui::AfxMessageBox(text, nlui::BoxIcon::Warning);
        return;
    }
    if (!reader) {
        // With no reader, ShowLoginError shows the missing-handle box.
        ShowLoginError(0);
        return;
    }
    // The request field keeps no copy of the key after the login.
    const int result = NLDM_LoginWithKey(*reader, keyType, keyText);
    if (result == 0) {
        EndDialog(nlui::IDOK);
        return;
    }
    ShowLoginError(result);
}

void NLDM_FwUpdDlgReaderAuthent::ShowLoginError(int result) {
    if (!reader || reader->GetReaderHnd() <= 0) {
        nlui::AfxMessageBox("Internal Error:\n\nNo Reader-Handle found", nlui::BoxIcon::Error);
        return;
    }
    std::string text;
    // Negative results are library errors and get the library's text. Positive ones are reader
    // status bytes: for example, 130 is shown as "0x82", followed by the last state text.
    if (result < 0) {
        char error[256] = {};
        reader->GetErrorText(error, result);
        error[sizeof error - 1] = '\0';
        text = "Errorcode:..." + std::to_string(result) + "\n\n" + error;
        // The hint follows the port type of the reader's port handle.
        if (result == kErrNoPort) {
            const char* hint = "Undefined Communication Mode";
            switch (NLDM_PortTypeOfHandle(reader->GetPortHnd())) {
            case NLDM_PORT_SERIAL: hint = "Please select a serial Port"; break;
            case NLDM_PORT_USB: hint = "Please select a USB-Reader"; break;
            case NLDM_PORT_TCP: hint = "Please connect a TCP/IP Reader-Server"; break;
            default: break;
            }
            text += std::string("\n\n") + hint;
        }
    } else {
        char status[16];
        std::snprintf(status, sizeof status, "0x%02X", static_cast<unsigned>(result));
        char state[kStateTextSize] = {};
        nldm::HostProtocol().NLARL_GetLastState(reader->GetReaderHnd(), state);
        state[kStateTextSize - 1] = '\0';
        text = std::string("Statusbyte:...") + status + "\n\n" + state;
    }
    nlui::AfxMessageBox(text, nlui::BoxIcon::Error);
}
