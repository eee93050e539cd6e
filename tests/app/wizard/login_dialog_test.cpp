// The reader login dialog against a simulated reader that demands a key:
// its refusals before anything is sent, the key-type switch, the key taken
// from the edit at Login and at Enter, a rejected and an accepted login,
// and the error texts by cause.
#include <gtest/gtest.h>
#include <sys/prctl.h>

#include "app/wizard/nldm_fwupd_dlg_authent.h"
#include "app/wizard/nldm_fwupd_wizard_ids.h"
#include "datamodel/nldm_reader_types.h"
#include "platform/os/secret_hold.h"
#include "platform/ui/user_input.h"
#include "reader/protocol/nldm_protocol_fields.h"
#include "tests/app/wizard/wizard_support.h"

namespace {

using nlui::UserClick;
using nlui::UserType;

// The 32 hex digits match the bytes of config.key pair by pair, so typing this with key type 0 is
// the login the simulated reader accepts.
constexpr const char* kKey128 = "00112233445566778899AABBCCDDEEFF";

// Fixture for the login dialog: a W620 simulated reader that holds a 16-byte key of type 0,
// reached over TCP and left locked, so each test starts before any login.
class LoginDialog : public WizardTest {
protected:
    void SetUp() override {
        WizardTest::SetUp();
        nlsim::ReaderConfig config = nlsim::DefaultConfig(NLDM_RT_ARL_W620_2);
        config.key = nlsim::Bytes{0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77,
                                  0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF};
        config.keyType = 0;
        Attach(config, nlsim::PortKind::Tcp);
        ASSERT_EQ(reader.ConnectTCP(kHost, kTcpPort), 0);
        // This null read is the baseline: after an accepted login the same call returns non-null.
        ASSERT_EQ(reader.ReadReaderInfo(1), nullptr);  // locked: status 0x19
    }
    // Runs the dialog with step as the user; its result.
    int Run(const std::function<void(nlui::Dialog&)>& step) {
        // The dialog lives only inside Run. The step is queued on the backend and runs while
        // DoModal is open. keyType and keyText are copied out before the dialog is destroyed, so
        // tests can check them after Run returns.
        NLDM_FwUpdDlgReaderAuthent dialog;
        dialog.reader = &reader;
        backend.Then([&] { step(dialog); });
        const int result = dialog.DoModal();
        // No pending steps means the step ran to its end inside the modal loop rather than being
        // left queued when the dialog closed.
        EXPECT_EQ(backend.PendingSteps(), 0u);
        lastKeyType = dialog.keyType;
        lastKeyText = dialog.keyText;
        return result;
    }
    std::string KeyField() {
        std::string hex;
        reader.GetData(NLDM_FIELD_AUTH_KEY, hex);
        return hex;
    }
    std::string LastSent() {
        // The buffer is zeroed so that, with nothing logged, the result is an empty string rather
        // than stray bytes.
        char sent[1024] = {};
        reader.GetLastProtocol("SENDSTR", sent);
        return sent;
    }
    // -1 marks that no Run has finished yet.
    int lastKeyType = -1;
    std::string lastKeyText;
};

TEST_F(LoginDialog, KeysThatCannotBeRightAreRefusedBeforeAnythingIsSent) {
    struct Case {
        int keyType;
        std::string key;
        const char* message;
    } cases[] = {
        {2, std::string(63, 'A'), "Key length must be even number of chars"},
        {2, std::string(62, 'A'), "Key has not enough chars.\n64 chars expected to build a valid authent key"},
        {1, std::string(32, 'A'), "Key has not enough chars.\n48 chars expected to build a valid authent key"},
        {0, "0011223344556677889G", "No Hex String"},
    };
    // The sent text, box count and beep count are taken before each case, so its checks see only
    // what that case caused.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const std::string sentBefore = LastSent();
        const std::size_t boxesBefore = BoxTexts().size();
        const int beepsBefore = backend.beeps;
        const int result = Run([&](nlui::Dialog& dialog) {
            // Each case fails on the first check it meets. With type 2, 63 chars fails on odd
            // length before any length check. 62 chars is even but short of 64. Type 0 with a 'G'
            // fails on hex.
            nlui::UserSelectItem(dialog, IDC_FWUPD_KEY_TYPE, c.keyType);
            UserType(dialog, IDC_FWUPD_KEY, c.key);
            UserClick(dialog, nlui::IDOK);
            EXPECT_FALSE(dialog.Ended());
            // The text stays as typed, the reader saw nothing.
            EXPECT_EQ(dialog.Item(IDC_FWUPD_KEY).GetWindowText(), c.key);
            UserClick(dialog, nlui::IDCANCEL);
        });
        EXPECT_EQ(result, nlui::IDCANCEL);
        EXPECT_EQ(LastSent(), sentBefore);
        const std::vector<std::string> boxes = BoxTexts();
        ASSERT_GT(boxes.size(), boxesBefore);
        EXPECT_EQ(boxes.back(), c.message);
        // Only the hex case checks exact counts, since the bad character already raises a box
        // while it is typed.
        if (std::string(c.message) == "No Hex String") {
            // Once while typing, once at Login; each with the warning sound.
            EXPECT_EQ(boxes.size(), boxesBefore + 2);
            EXPECT_EQ(backend.beeps, beepsBefore + 2);
            EXPECT_EQ(backend.Boxes().back().icon, nlui::BoxIcon::Warning);
        }
    }
}

// The dialog opens on type 2 with length 32. Switching type cuts the typed text to twice the byte
// length: 64 'B' becomes 48 at type 1 (24 bytes) and 32 at type 0 (16 bytes). Going back to type 2
// keeps 32, because the cut text is not restored. Each switch also sets the reader's key length
// field.
TEST_F(LoginDialog, OpensMaskedAndEmptyAndTheKeyTypeSetsLengthAndCut) {
    Run([&](nlui::Dialog& dialog) {
        nlui::Control& key = dialog.Item(IDC_FWUPD_KEY);
        EXPECT_TRUE(key.Style() & nlui::kStylePassword);
        EXPECT_EQ(key.GetWindowText(), "");
        EXPECT_EQ(dialog.Item(IDC_FWUPD_KEY_TYPE).GetCurSel(), 2);
        EXPECT_EQ(dialog.Item(IDC_FWUPD_KEY_LENGTH).GetWindowText(), "32");
        UserType(dialog, IDC_FWUPD_KEY, std::string(64, 'B'));
        const struct {
            int type;
            const char* length;
            std::size_t chars;
        } steps[] = {{1, "24", 48}, {0, "16", 32}, {2, "32", 32}};
        for (const auto& step : steps) {
            nlui::UserSelectItem(dialog, IDC_FWUPD_KEY_TYPE, step.type);
            EXPECT_EQ(dialog.Item(IDC_FWUPD_KEY_LENGTH).GetWindowText(), step.length);
            EXPECT_EQ(key.GetWindowText(), std::string(step.chars, 'B'));
            unsigned char length = 0;
            reader.GetData(NLDM_FIELD_AUTH_KEY_LENGTH, &length);
            EXPECT_EQ(length, std::stoi(step.length));
        }
        UserClick(dialog, nlui::IDCANCEL);
    });
}

TEST_F(LoginDialog, RejectedKeyKeepsTheDialogAndTheKeyInTheEditIsWhatEnterSends) {
    // Setting the process dumpable first means the later ProcessDumpable false shows the login
    // cleared it, rather than it being off from the start.
    prctl(PR_SET_DUMPABLE, 1, 0, 0, 0);
    const int result = Run([&](nlui::Dialog& dialog) {
        nlui::UserSelectItem(dialog, IDC_FWUPD_KEY_TYPE, 0);
        UserType(dialog, IDC_FWUPD_KEY, std::string(32, 'F'));
        UserClick(dialog, nlui::IDOK);
        EXPECT_FALSE(dialog.Ended());
        const std::string box = BoxTexts().back();
        // rfind with position 0 returns 0 only when the box text starts with this prefix.
        EXPECT_EQ(box.rfind("Statusbyte:...0x19\n\n", 0), 0u) << box;
        // Unlike the refusals in the first test, this rejected key did reach the reader.
        EXPECT_NE(LastSent().find("AE"), std::string::npos) << LastSent();
        // Enter in the edit: no loss of focus, the new text is sent.
        UserType(dialog, IDC_FWUPD_KEY, kKey128);
        nlui::UserEnter(dialog);
        EXPECT_TRUE(dialog.Ended());
    });
    EXPECT_EQ(result, nlui::IDOK);
    EXPECT_EQ(lastKeyType, 0);
    EXPECT_EQ(lastKeyText, kKey128);
    // The key does not stay in the reader's request memory, and the
    // process that held it leaves no core file.
    EXPECT_EQ(KeyField(), std::string(64, '0'));
    EXPECT_FALSE(nlos::ProcessDumpable());
    // The info read that failed in SetUp now succeeds, so the login took effect.
    EXPECT_NE(reader.ReadReaderInfo(1), nullptr);
}

// Both calls pass -111. The text depends on the reader state instead: with no reader it is an
// internal error; with a disconnected reader it is the error code plus the communication-mode
// cause.
TEST_F(LoginDialog, ErrorTextsNameTheCause) {
    NLDM_FwUpdDlgReaderAuthent dialog;
    dialog.ShowLoginError(-111);
    EXPECT_EQ(BoxTexts().back(), "Internal Error:\n\nNo Reader-Handle found");

    dialog.reader = &reader;
    reader.DisConnect();
    dialog.ShowLoginError(-111);
    const std::string text = BoxTexts().back();
    EXPECT_EQ(text.rfind("Errorcode:...-111\n\n", 0), 0u) << text;
    // The 30 characters are the two newlines plus the 28 of "Undefined Communication Mode".
    EXPECT_EQ(text.substr(text.size() - 30), "\n\nUndefined Communication Mode");
}

}  // namespace
