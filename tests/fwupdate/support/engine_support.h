// The update module against the simulated reader in the same process, on the
// virtual clock: a reader of a type behind a serial port, a TCP host or a USB
// device id, a connected reader module, and the update module on it with a
// table of recording procedure stubs.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "fwupdate/engine/nldm_fwupd_module.h"
#include "platform/os/clock.h"
#include "platform/os/user_dialogs.h"
#include "reader/connection/nldm_arl_reader_module.h"
#include "sim/port_peer.h"
#include "sim/sim_reader.h"
#include "tests/fwupdate/support/fwfile_support.h"

namespace enginetest {

constexpr int kSerialPort = 203;
constexpr char kHost[] = "reader.test";
constexpr int kTcpPort = 10001;

enum class Link { Serial, Tcp, Usb };

// What the console callback received.
struct CallbackCall {
    int code;
    int kind;
    int current;
    int total;
    bool hasText;
    std::string text;
    bool operator==(const CallbackCall&) const = default;
};

void PrintTo(const CallbackCall& call, std::ostream* out);

struct ConsoleRecorder {
    static int Callback(void* user, int code, int kind, int current, int total, const char* text);
    // The texts of the text calls, joined.
    std::string Texts() const;
    std::vector<CallbackCall> calls;
};

// Message boxes answered by a script; everything shown is kept.
class RecordingDialogs : public nlos::UserDialogs {
public:
    nlos::BoxAnswer MessageBox(std::string_view text, std::string_view caption, nlos::BoxButtons buttons,
                               nlos::BoxIcon icon) override;
    std::unique_ptr<nlos::InfoWindow> ShowInfo(std::string_view caption, std::string_view text) override;
    void Beep(unsigned frequencyHz, unsigned durationMs) override;

    std::vector<std::string> boxes;
    std::vector<std::string> infos;
    std::vector<unsigned> beeps;
    nlos::BoxAnswer yesNoAnswer = nlos::BoxAnswer::No;
};

// What a procedure stub saw of the run state when it was called.
struct ProcedureCall {
    std::string procedure;
    int updateNumber;
    bool waitForReboot;
    bool bankFlag;
    int bankNumber;
    int bankCode;
    bool operator==(const ProcedureCall&) const = default;
};

// Enters a folder for the life of the object (the libraries write their
// logs into the current directory).
class CurrentDirectory {
public:
    explicit CurrentDirectory(const std::string& path);
    ~CurrentDirectory();

private:
    std::string previous_;
};

class EngineOnSim : public ::testing::Test {
protected:
    nlos::ScopedVirtualClock clock;
    fwtest::TempDir dir;
    CurrentDirectory cwd{dir.Path()};
    std::unique_ptr<nlsim::SimReader> sim;
    std::unique_ptr<nlport::Attachment> attachment;
    std::unique_ptr<NLDM_ARLReaderModule> reader = std::make_unique<NLDM_ARLReaderModule>();
    std::unique_ptr<NLDM_FwUpdModule> module;
    RecordingDialogs dialogs;
    ConsoleRecorder console;
    std::vector<ProcedureCall> calls;
    // The PC/SC name a USB reader answers (attached with the next Start).
    std::string usbPcscName;

    void TearDown() override;

    // A reader of the type (its defaults changed by change) on link, the
    // reader module connected to it, the update module on the reader.
    void Start(unsigned type, Link link = Link::Tcp, const std::function<void(nlsim::ReaderConfig&)>& change = {});
    // Reads the reader's information into the reader object and the
    // module's copy, as a start does.
    void ReadInfo();
    // Writes desc into the folder and returns its path.
    std::string WriteFile(const fwtest::FileDesc& desc, const std::string& name = "fw.vexa.fw.xml");
    // Loads desc into the module's model without a file (images as given).
    void Load(const fwtest::FileDesc& desc);
    // Every procedure of the table becomes a stub that records its call and
    // sets failWith as last error (with the error flag) when its procedure
    // is failing.
    void StubProcedures(const std::string& failing = "", int failWith = 0);
    std::vector<std::string> Called() const;
    std::string Log(const std::string& path) const { return fwtest::ReadFileBytes(path); }
    // Files of the folder, by name.
    std::vector<std::string> Files() const;
};

// A file of one reader type with the given controllers (code, image) and the
// least a version-2 file needs.
fwtest::FileDesc FileOf(unsigned readerType, const std::vector<NLDM_FwUpdItem>& controllers);

}  // namespace enginetest
