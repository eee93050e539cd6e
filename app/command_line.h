// The command line of the program: the parser, the parameter checks and the
// help text.
#pragma once

#include <string>

#include "fwupdate/engine/nldm_fwupd_options.h"

// What the command line sets besides the update options.
struct NLDM_CommandLine {
    // NLDM_FWUPD_MODE_SILENT, _CONSOLE or _WIZARD once "-mode" is given.
    int modeWord = 0;
    std::string firmwareFile;
    std::string logName;
    bool modeGiven = false;
    bool portTypeGiven = false;
    bool portValuesGiven = false;
    bool fileGiven = false;
    bool logGiven = false;
    bool noLogGiven = false;
    bool helpGiven = false;
    bool listAllGiven = false;
    // Why the parser refused the command line: "Parameter Error: ...\n".
    std::string refusal;
};

// Result of ParseArguments for a malformed argument.
constexpr int kArgumentsMalformed = -2;

// Longest firmware file and log name, and longest value of an option with
// several fields; longer ones are refused, never cut.
constexpr std::size_t kMaxFileNameLength = 511;
constexpr std::size_t kMaxFieldsValueLength = 511;

// Where the login key may come from instead of the command line, which other
// users can read: "-password AES256" without a key field takes the key text
// from this environment variable.
constexpr const char* kKeyEnvironmentVariable = "VEXA_FW_UPDATE_KEY";

// Reads argv[1..argc-1] into line and options (which the caller has reset).
// Option names are compared whole and case-sensitively; anything else is
// skipped. An option's value is the next argument unless it begins with '-'
// (for the numbers of "-serial" and "-seriallog": with '-' and a letter, so
// that "-1" is a value and refused, not skipped; for "-usb": unless it is an
// option of the program, so that "-AA62" is refused too); "-seriallog"
// also takes its level joined by ':', as the help shows it. An argument that
// no option takes is skipped, except a value (no minus and letter) that may
// be meant as the device id of "-usb": one anywhere when "-usb" took no id,
// one after the id it took (a second id). That is refused, or a reader that
// nobody named would be flashed.
// Every number must be decimal digits only (no sign, no blank) and lie in its
// field's range (no wrapping). The address of "-tcp" is four such numbers
// from 0 to 255 joined by dots, as the wizard reads it, and is kept in its
// one text ("192.168.001.010" as "192.168.1.10").
// Values with several fields are split at runs of ':'. A later option of the
// same name overwrites an earlier one, except that a second port option is
// refused. Returns 0, or kArgumentsMalformed at the first malformed argument
// with the reason in line.refusal; a refusal that names a value names it as
// written (a refused address of "-tcp" the whole value where its first field
// is not plainly the address), its control characters escaped. The key
// text of "-password" is blotted out of argv once it is read.
int ParseArguments(NLDM_CommandLine& line, NLDM_FwUpdOptions& options, int argc, char** argv);

// The message of the first parameter check that fails ("Parameter Error:
// ...\n"), or nullptr when the command line is complete for its mode.
const char* CheckParameters(const NLDM_CommandLine& line);

// The twelve lines of "-help".
const char* HelpText();
