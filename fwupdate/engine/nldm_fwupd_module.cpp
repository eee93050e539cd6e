/*
 * Implements the module's plumbing outside the procedures: error-text lookup, option copies,
 * cancellation, dialog choice, the worker thread's lifecycle and reads of the reader's port
 * parameters. Cancel, Pause and the worker share cancelFlag and cancelEvent, so a cancel both
 * marks the run and wakes a running pause. StartWorker and CancelAndJoinWorker manage the one
 * std::thread, so only one run holds it at a time.
 */
#include "fwupdate/engine/nldm_fwupd_module.h"

#include <cstring>
#include <system_error>

#include "datamodel/base/nldm_errors.h"
#include "reader/connection/nldm_arl_reader_module.h"

namespace {

// Room for a port parameter's text.
constexpr int kPortTextSize = 256;

}  // namespace

NLDM_FwUpdModule::NLDM_FwUpdModule(NLDM_ARLReaderModule* readerModule, FwUpdDispatchRows dispatch)
    : reader(readerModule), dispatchRows(dispatch), procedures(ProceduresOf(dispatch)) {
    readerInfo.Clear();
    options.Reset();
}

NLDM_FwUpdModule::~NLDM_FwUpdModule() { CancelAndJoinWorker(); }

int NLDM_FwUpdModule::GetErrorText(char* text, int code) {
    if (!text) return NLDM_ERR_NULL_POINTER;
    if (code == 0 || (code >= NLDM_FWUPD_ERR_FIRST && code <= NLDM_FWUPD_ERR_LAST))
        return NLDM_FwUpdBase::GetErrorText(text, code);
    if (!reader) {
        // Without a reader the data manager's own texts stand in.
        return GetLanguageErrorText(0, text, code);
    }
    return reader->GetErrorText(text, code);
}

std::string NLDM_FwUpdModule::ErrorText(int code) {
    // Zeroed so that a failed lookup yields an empty string.
    char text[NLDM_FWUPD_ERROR_TEXT_SIZE] = {};
    GetErrorText(text, code);
    return text;
}

void NLDM_FwUpdModule::GetOptions(NLDM_FwUpdOptions& out) const { out = options; }

void NLDM_FwUpdModule::SetOptions(const NLDM_FwUpdOptions& in) {
    if (&in != &options) options = in;
}

void NLDM_FwUpdModule::Cancel() {
    cancelFlag.store(true);
    cancelEvent.Set();
}

bool NLDM_FwUpdModule::Pause(std::uint64_t ms) {
    if (IsCancelled()) return false;
    // Wait returns true when the event is set, so a timeout, meaning the whole pause passed, gives
    // true here.
    return !cancelEvent.Wait(ms);
}

nlos::UserDialogs& NLDM_FwUpdModule::Dialogs() {
    if (dialogsOverride) return *dialogsOverride;
    // Wizard mode with no mainDialog yet falls through to the silent dialogs.
    if (mode == NLDM_FWUPD_MODE_WIZARD && mainDialog) return mainDialog->Dialogs();
    if (mode == NLDM_FWUPD_MODE_CONSOLE) return consoleDialogs;
    return silentDialogs;
}

int NLDM_FwUpdModule::StartWorker() {
    if (worker.joinable()) {
        // A finished worker is joined before the thread object is reused; assigning to a joinable
        // std::thread calls std::terminate.
        if (!workerDone.IsSet()) return NLDM_ERR_TASK_STILL_RUNNING;
        worker.join();
    }
    cancelFlag.store(false);
    cancelEvent.Reset();
    errorFlag = false;
    busyFlag = true;
    runningFlag = true;
    workerDone.Reset();
    try {
        worker = std::thread([this] {
            UpdateThreadProc(this);
            // Set only after the run, so WaitForWorker returns true once UpdateThreadProc has
            // ended.
            workerDone.Set();
        });
    } catch (const std::system_error&) {
        busyFlag = false;
        runningFlag = false;
        // The done event is set on this failure too, so a waiter does not block on a worker that
        // never started.
        workerDone.Set();
        return NLDM_FWUPD_ERR_THREAD_START;
    }
    return 0;
}

bool NLDM_FwUpdModule::WaitForWorker(std::uint64_t timeoutMs) { return workerDone.Wait(timeoutMs); }

void NLDM_FwUpdModule::CancelAndJoinWorker() {
    if (!worker.joinable()) return;
    Cancel();
    worker.join();
}

int NLDM_FwUpdModule::PortHandle() const {
    if (!reader) return 0;
    return reader->GetPortHnd();
}

std::string NLDM_FwUpdModule::PortText(const char* name) const {
    if (!reader) return {};
    char text[kPortTextSize] = {};
    if (reader->GetPortPara(name, text) != 0) return {};
    // Terminated again in case the reader filled the whole buffer.
    text[kPortTextSize - 1] = '\0';
    return text;
}

int NLDM_FwUpdModule::FailWithMessage(int code, std::string message) {
    SetLastMessage(message, code);
    WriteLog(message, true);
    return SetLastError(code);
}

const NLDM_ReaderInfoRecord& NLDM_FwUpdModule::ReaderRecord() const { return reader->GetReaderInfoRecord(); }
