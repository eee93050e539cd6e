/*
 * Implements the engine fixture's helpers. A recorder keeps the console callbacks and a dialog
 * stub keeps the boxes, windows and beeps. A guard switches the working directory for its
 * lifetime. EngineOnSim builds a simulated reader, attaches it on the chosen link, connects the
 * reader module and creates the update module with the flash dispatch table and the recording
 * dialogs. Start has to run before ReadInfo, Load or StubProcedures, because those use the module
 * it creates. StubProcedures swaps every procedure for a recorder that writes into calls, which
 * Called reads back.
 */
#include "tests/fwupdate/support/engine_support.h"
#include "fwupdate/procedures/nldm_flash_dispatch.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>

namespace enginetest {

// Used by gtest to print mismatching calls; the text part appears only when the callback got a
// non-null pointer, so a null text and an empty one print differently.
void PrintTo(const CallbackCall& call, std::ostream* out) {
    *out << "{code " << call.code << ", kind " << call.kind << ", " << call.current << "/" << call.total;
    if (call.hasText) *out << ", \"" << call.text << "\"";
    *out << "}";
}

// user must be the ConsoleRecorder given at registration; a null text is stored as "" with hasText
// false, and the callback always answers 0.
int ConsoleRecorder::Callback(void* user, int code, int kind, int current, int total, const char* text) {
    auto* recorder = static_cast<ConsoleRecorder*>(user);
    recorder->calls.push_back({code, kind, current, total, text != nullptr, text ? text : ""});
    return 0;
}

// Only calls of kind NLDM_FWUPD_CB_TEXT contribute, joined without separators, so "a" then "b"
// gives "ab".
std::string ConsoleRecorder::Texts() const {
    std::string texts;
    for (const auto& call : calls) {
        if (call.kind == NLDM_FWUPD_CB_TEXT) texts += call.text;
    }
    return texts;
}

nlos::BoxAnswer RecordingDialogs::MessageBox(std::string_view text, std::string_view, nlos::BoxButtons buttons,
                                             nlos::BoxIcon) {
    boxes.emplace_back(text);
    // An Ok-only box answers Ok; any other button set gets yesNoAnswer, which is No unless the
    // test changed it.
    return buttons == nlos::BoxButtons::Ok ? nlos::BoxAnswer::Ok : yesNoAnswer;
}

std::unique_ptr<nlos::InfoWindow> RecordingDialogs::ShowInfo(std::string_view, std::string_view text) {
    infos.emplace_back(text);
    // Only the text is kept; the caller gets a plain base InfoWindow.
    return std::make_unique<nlos::InfoWindow>();
}

void RecordingDialogs::Beep(unsigned frequencyHz, unsigned durationMs) {
    beeps.push_back(frequencyHz);
    // Only the frequency is recorded, and the base behaviour still runs.
    UserDialogs::Beep(frequencyHz, durationMs);
}

CurrentDirectory::CurrentDirectory(const std::string& path) {
    char buffer[4096] = {};
    // If getcwd fails, for example for a path longer than the buffer, previous_ stays empty and
    // the destructor does not change back.
    if (getcwd(buffer, sizeof buffer)) previous_ = buffer;
    // A failed chdir fails the test but the object is still built.
    EXPECT_EQ(chdir(path.c_str()), 0) << path;
}

CurrentDirectory::~CurrentDirectory() {
    if (!previous_.empty()) {
        EXPECT_EQ(chdir(previous_.c_str()), 0);
    }
}

void EngineOnSim::TearDown() {
    // The module was built on reader.get(), so it goes before the reader is disconnected.
    module.reset();
    if (reader && reader->IsConnected()) reader->DisConnect();
}

void EngineOnSim::Start(unsigned type, Link link, const std::function<void(nlsim::ReaderConfig&)>& change) {
    // A test may start over with another reader.
    module.reset();
    // Disconnecting first lets a second Start connect the same reader module again.
    if (reader->IsConnected()) reader->DisConnect();
    // Released in reverse order of creation, since the attachment was made from *sim.
    attachment.reset();
    sim.reset();
    // Only the stub records are cleared; console and dialogs keep what earlier runs recorded.
    calls.clear();
    nlsim::ReaderConfig config = nlsim::DefaultConfig(type);
    if (change) change(config);
    sim = std::make_unique<nlsim::SimReader>(std::move(config));
    switch (link) {
    case Link::Serial:
        attachment = nlsim::AttachSerial(*sim, kSerialPort);
        // An ASSERT here returns from Start alone, leaving module null, so the test must not go on
        // using it.
        ASSERT_TRUE(attachment);
        ASSERT_EQ(reader->ConnectCOMM(kSerialPort), 0);
        break;
    case Link::Tcp:
        attachment = nlsim::AttachTcp(*sim, kHost, kTcpPort);
        ASSERT_TRUE(attachment);
        ASSERT_EQ(reader->ConnectTCP(kHost, kTcpPort), 0);
        break;
    case Link::Usb:
        // With no PC/SC name the simulator's own USB attachment is used; otherwise a peer on the
        // simulator is attached under that name.
        attachment = usbPcscName.empty()
                         ? nlsim::AttachUsb(*sim)
                         : nlport::AttachUsb(sim->Config().deviceId,
                                             std::make_shared<nlsim::ReaderPeer>(*sim, nlsim::PortKind::Usb),
                                             "USB Reader", usbPcscName);
        ASSERT_TRUE(attachment);
        ASSERT_EQ(reader->ConnectUSB(sim->Config().deviceId), 0);
        break;
    }
    // The module is made only once the reader is connected.
    module = std::make_unique<NLDM_FwUpdModule>(reader.get(), FwUpdDispatchTable());
    module->SetDialogs(&dialogs);
}

void EngineOnSim::ReadInfo() {
    const NLDM_ReaderInfoRecord* info = reader->ReadReaderInfo(NLDM_FRAME_STANDARD);
    ASSERT_NE(info, nullptr);
    // The module gets its own copy of the record.
    module->readerInfo = *info;
}

std::string EngineOnSim::WriteFile(const fwtest::FileDesc& desc, const std::string& name) {
    return fwtest::SaveFile(dir, name, fwtest::WriteFileText(desc));
}

void EngineOnSim::Load(const fwtest::FileDesc& desc) { fwtest::FillModel(desc, *module); }

void EngineOnSim::StubProcedures(const std::string& failing, int failWith) {
    for (const std::string& procedure : module->Procedures().Names()) {
        // procedure, failing and failWith are captured by value, so each stub keeps its own name
        // after the loop.
        module->Procedures().Set(procedure, [this, procedure, failing, failWith](NLDM_FwUpdModule* m) {
            calls.push_back(
                {procedure, m->updateNumber, m->waitForRebootFlag, m->bankFlag, m->bankNumber, m->bankCode});
            // Only the stub whose name equals failing reports an error.
            if (procedure == failing) {
                m->errorFlag = true;
                m->SetLastError(failWith);
            }
            // Every stub returns 0, a failing one too; the failure shows only through the error
            // flag and the last error.
            return 0;
        });
    }
}

std::vector<std::string> EngineOnSim::Called() const {
    std::vector<std::string> called;
    for (const auto& call : calls) called.push_back(call.procedure);
    return called;
}

std::vector<std::string> EngineOnSim::Files() const {
    std::vector<std::string> names;
    // Sorting makes the list independent of the order the directory is read in.
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

fwtest::FileDesc FileOf(unsigned readerType, const std::vector<NLDM_FwUpdItem>& controllers) {
    fwtest::FileDesc desc;
    // Version 2 with the minimal information for that version and reader type.
    desc.version = 2;
    desc.info = fwtest::MinimalInfo(2, readerType);
    desc.controllers = controllers;
    return desc;
}

}  // namespace enginetest
