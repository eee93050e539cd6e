// Working modes and flags of an update start, the notice types of a running
// update and the kinds of the console callback.
#pragma once

#include <cstdint>

// Working modes: the low byte of the start flags.
enum : int {
    NLDM_FWUPD_MODE_SILENT = 1,    // the calling thread runs the update, nothing is shown
    NLDM_FWUPD_MODE_CONSOLE = 2,   // the calling thread runs it, notices go to the callback
    NLDM_FWUPD_MODE_FEEDBACK = 4,  // refused
    NLDM_FWUPD_MODE_WIZARD = 8,    // the wizard runs; notices go to its update page
};

// Flags of an update start, above the mode byte.
enum : std::uint32_t {
    NLDM_FWUPD_FLAG_NO_LOG = 0x100,           // no log files; library logs left alone
    NLDM_FWUPD_FLAG_THREAD = 0x200,           // run on a worker thread, return at once
    NLDM_FWUPD_FLAG_NO_SERIAL_PROBE = 0x400,  // no baud-rate search on a serial port
    NLDM_FWUPD_FLAG_KEEP_LOGS = 0x1000,       // console mode keeps the library logs
    NLDM_FWUPD_FLAG_EXPERT_MASK = 0xFF0000,   // any of these starts the wizard in expert mode
};
constexpr std::uint32_t NLDM_FWUPD_MODE_MASK = 0xFF;
constexpr std::uint32_t NLDM_FWUPD_FLAGS_MASK = 0xFF00;

// Types of a notice (the same numbers as the wizard's notice message).
enum : int {
    NLDM_FWUPD_NOTIFY_PROGRESS = 0,  // a text line; without text one more package sent
    NLDM_FWUPD_NOTIFY_RESET = 1,     // a procedure starts: reset the progress display
    NLDM_FWUPD_NOTIFY_RANGE = 2,     // the package count is known
    NLDM_FWUPD_NOTIFY_DONE = 3,      // the run ended without error
    NLDM_FWUPD_NOTIFY_ERROR = 4,     // the run ended with an error
    NLDM_FWUPD_NOTIFY_BUSY = 5,      // the busy tick "+" while a target flashes
};

// Kinds of a console callback call.
enum : int {
    NLDM_FWUPD_CB_TEXT = 0,      // code 0 or the message's code; text
    NLDM_FWUPD_CB_PROGRESS = 1,  // current = package number, total = package count
    NLDM_FWUPD_CB_RANGE = 2,     // total = package count
    NLDM_FWUPD_CB_DONE = 3,
    NLDM_FWUPD_CB_ERROR = 4,  // code = the last error, text = its text
};

// The console callback: (user data, code, kind, current, total, text); its
// result is ignored. text is null for the kinds without text. The user data
// is what the start entry was given (the application object).
using NLDM_FwUpdCallback = int (*)(void* userData, int code, int kind, int current, int total, const char* text);
