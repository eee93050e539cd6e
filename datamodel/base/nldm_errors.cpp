/*
 * Maps data manager error codes to fixed English message texts. A static table pairs each code
 * with its text, and FindText scans it in order. GetLanguageErrorText copies the found text into
 * the caller's buffer. For a code the table lacks, it instead formats a fallback text that names
 * the code in decimal and hex. GetModuleErrorText wraps it for English and always reports success
 * for a non-null buffer. The language argument is never read, so every language gets the same
 * text.
 */
#include "datamodel/base/nldm_errors.h"

#include <cstdio>
#include <cstring>

namespace {

// One table row: an error code and its NUL-terminated message. The codes in kTexts are all
// distinct (0 plus distinct enum values), so the order of the rows never changes which text a
// lookup finds.
struct ErrorText {
    int code;
    const char* text;
};

// The texts are the system's own, spelling included.
constexpr ErrorText kTexts[] = {
    {0, "OK"},
    {NLDM_ERR_BLOCK_SIZE, "Error in Module NLDM: Block size in the access constant is incorrect"},
    {NLDM_ERR_BIT_BOUNDARY, "Error in Module NLDM: Bit boundary in the access constant is incorrect"},
    {NLDM_ERR_BYTE_BOUNDARY, "Error in Module NLDM: Byte boundary in the access constant is incorrect"},
    {NLDM_ERR_ARRAY_BOUNDARY, "Error in Module NLDM: Array boundary of a data container was exceeded"},
    {NLDM_ERR_BUFFER_LENGTH, "Error in Module NLDM: Length of the data buffer is insufficient"},
    {NLDM_ERR_PARAMETER, "Error in Module NLDM: Unknown transfer parameter or parameter value is out of valid range"},
    {NLDM_ERR_STRING_LENGTH, "Error in Module NLDM: Transferred string is too long"},
    {NLDM_ERR_ODD_STRING_LENGTH,
     "Error in Module NLDM: Transferred string contains an odd number of characters. Even number of characters expected"},
    {NLDM_ERR_NO_DATA, "Error in Module NLDM: No data in the protocol"},
    {NLDM_ERR_NO_READER_HANDLE, "Error in Module NLDM: No reader handle set"},
    {NLDM_ERR_NO_PORT_HANDLE, "Error in Module NLDM: No port handle set"},
    {NLDM_ERR_UNKNOWN_CONTROL_BYTE, "Error in Module NLDM: Unknown control byte"},
    {NLDM_ERR_UNKNOWN_MEM_ID, "Error in Module NLDM: Unknown memory ID"},
    {NLDM_ERR_UNKNOWN_POLL_MODE, "Error in Module NLDM: Unknown poll mode"},
    {NLDM_ERR_NO_TABLE_DATA, "Error in Module NLDM: No data in a table"},
    {NLDM_ERR_UNKNOWN_ERROR_CODE, "Error in Module NLDM: Unknown error code"},
    {NLDM_ERR_UNKNOWN_COMMAND, "Error in Module NLDM: Unknown ISO-Host command"},
    {NLDM_ERR_UNSUPPORTED, "Error in Module NLDM: No support for this parameter or function"},
    {NLDM_ERR_NO_MORE_MEM, "Error in Module NLDM: No more program memory available"},
    {NLDM_ERR_NO_READER_FOUND, "Error in Module NLDM: No reader found"},
    {NLDM_ERR_NULL_POINTER, "Error in Module NLDM: The transferred pointer is NULL"},
    {NLDM_ERR_UNKNOWN_READER_TYPE, "Error in Module NLDM: Unknown reader type"},
    {NLDM_ERR_UNSUPPORTED_READER_TYPE, "Error in Module NLDM: The Function doesn't support this reader type"},
    {NLDM_ERR_UNKNOWN_TABLE_ID, "Error in Module NLDM: Unknown table constant"},
    {NLDM_ERR_UNKNOWN_LANGUAGE, "Error in Module NLDM: Unknown language constant"},
    {NLDM_ERR_NO_TABLE_SIZE, "Error in Module NLDM: The table has the size 0"},
    {NLDM_ERR_SENDBUFFER_OVERFLOW, "Error in Module NLDM: The Sendbuffer is full"},
    {NLDM_ERR_VALUE_DIFF, "Error in Module NLDM: Data are not equal"},
    {NLDM_ERR_OPEN_FILE, "Error in Module NLDM: File open error"},
    {NLDM_ERR_SAVE_FILE, "Error in Module NLDM: File save error"},
    {NLDM_ERR_UNKNOWN_TRANSPONDER_TYPE, "Error in Module NLDM: Unknown transponder type"},
    {NLDM_ERR_READ_FILE, "Error in Module NLDM: File read error"},
    {NLDM_ERR_WRITE_FILE, "Error in Module NLDM: File write error"},
    {NLDM_ERR_UNKNOWN_EPC_TYPE, "Error in Module NLDM: Unknown EPC type"},
    {NLDM_ERR_UNSUPPORTED_PORT_DRIVER,
     "Error in Module NLDM: Function does not support the active communication driver"},
    {NLDM_ERR_UNKNOWN_ADDRESS_MODE, "Error in Module NLDM: Unknown address mode"},
    {NLDM_ERR_ALREADY_CONNECTED, "Error in Module NLDM: Reader object is already connected with a communication port"},
    {NLDM_ERR_NOT_CONNECTED, "Error in Module NLDM: Reader object is not connected with a communication port"},
    {NLDM_ERR_NO_MODULE_HANDLE, "Error in Module NLDM: No module handle found"},
    {NLDM_ERR_EMPTY_MODULE_LIST, "Error in Module NLDM: The module list is empty"},
    {NLDM_ERR_MODULE_NOT_IN_LIST, "Error in Module NLDM: Module not found in module list"},
    {NLDM_ERR_DIFFERENT_OBJECTS, "Error in Module NLDM: Runtime objects are different"},
    {NLDM_ERR_IDD_IS_NO_EPC, "Error in Module NLDM: IDD of transponder is not an EPC"},
    {NLDM_ERR_OLD_LIB_VERSION, "Error in Module NLDM: Old library version. Function call not possible."},
    {NLDM_ERR_WRONG_READER_TYPE, "Error in Module NLDM: Wrong reader type"},
    {NLDM_ERR_CHECKSUM, "Error in Module NLDM: Verification of file content terminates with checksum error"},
    {NLDM_ERR_CFG_BLOCK_NOT_READ, "Error in Module NLDM: The CFG-Block must be first read before write"},
    {NLDM_ERR_UNSUPPORTED_CONTROLLER_TYPE, "Error in Module NLDM: Function does not support this controller type"},
    {NLDM_ERR_VERSION_CONFLICT, "Error in Module NLDM: Version conflict with one or more dependent libraries"},
    {NLDM_ERR_PARAMETER_NOT_SUPPORTED, "Error in Module NLDM: Connected reader does not support this parameter"},
    {NLDM_ERR_TASK_STILL_RUNNING, "Error in Module NLDM: Asynchronous task is still running"},
    {NLDM_ERR_TAGHANDLER_TYPE_UNIDENTIFIED, "Error in Module NLDM: TagHandler type could not be identified"},
    {NLDM_ERR_IDD_LENGTH, "Error in Module NLDM: Value of IDD-Length is out of range"},
    {NLDM_ERR_IDD_FORMAT, "Error in Module NLDM: Value of IDD-Format is out of range"},
    {NLDM_ERR_UNKNOWN_TAGHANDLER_TYPE, "Error in Module NLDM: Unknown TagHandler type"},
    {NLDM_ERR_UNSUPPORTED_TRANSPONDER_TYPE,
     "Error in Module NLDM: Transponder type is not supported by the selected task"},
    {NLDM_ERR_PORT_IN_USE,
     "Error in Module NLDM: Another Reader object is already connected with this communication port"},
    {NLDM_ERR_TID_MISSING, "Error in Module NLDM: Inventory with return of UID = EPC + TID, but TID is missing"},
    {NLDM_ERR_TAGHANDLER_NOT_IN_LIST, "Error in Module NLDM: TagHandler not found in the TagList"},
    {NLDM_ERR_RESPONSE_LENGTH, "Error in Module NLDM: Wrong protcol response length"},
    {NLDM_ERR_XML_NOT_XML, "Error in Module NLDM_XML: File is not a XML document"},
    {NLDM_ERR_XML_NO_ROOT, "Error in Module NLDM_XML: File contains no element 'VEXA'"},
    {NLDM_ERR_XML_NO_CHILD, "Error in Module NLDM_XML: No sub-element found"},
    {NLDM_ERR_XML_ELEMENT_MISSING, "Error in Module NLDM_XML: Element not in the document"},
    {NLDM_ERR_XML_NOT_WELL_FORMED, "Error in Module NLDM_XML: XML document not well-formed"},
    {NLDM_ERR_XML_NO_CONTENT, "Error in Module NLDM_XML: No content of element found"},
    {NLDM_ERR_XML_NO_ATTRIBUTE, "Error in Module NLDM_XML: No attribute found"},
    {NLDM_ERR_XML_DOC_VERSION, "Error in Module NLDM_XML: Unvalid document version"},
    {NLDM_ERR_XML_READER_FAMILY, "Error in Module NLDM_XML: The Document is for another reader family"},
    {NLDM_ERR_XML_FILE_TYPE, "Error in Module NLDM_XML: The document is not a valid VEXA file type"},
    {NLDM_ERR_XML_CONTROLLER_TYPE, "Error in Module NLDM_XML: Wrong controller type"},
    {NLDM_ERR_XML_MEMORY_BANK_TYPE, "Error in Module NLDM_XML: Wrong memory bank type"},
};

// Linear scan over kTexts that returns the table's own static pointer, not a copy. Returns nullptr
// for any code the table lacks, for example -161, -999 or any positive reader status byte, since
// only 0 and the listed negatives are present.
const char* FindText(int code) {
    for (const auto& entry : kTexts)
        if (entry.code == code) return entry.text;
    return nullptr;
}

}  // namespace

// The language is ignored, so passing 0 or NLDM_LANGUAGE_ENGLISH gives identical output. Out is
// checked for null before anything else, so nothing is written in that case.
int GetLanguageErrorText(int /*language*/, char* out, int code) {
    if (out == nullptr) return NLDM_ERR_NULL_POINTER;
    if (const char* text = FindText(code)) {
        // Copies strlen + 1 bytes so the terminator comes along. No capacity is passed in, so out
        // must already hold the longest table text plus its terminator, which is what
        // NLDM_ERROR_TEXT_MIN_SIZE records.
        std::memcpy(out, text, std::strlen(text) + 1);
        return 0;
    }
    // The fallback is bounded at NLDM_ERROR_TEXT_MIN_SIZE and truncated there if longer. The code
    // is printed as signed decimal and as its 32-bit unsigned pattern. For example, 5 gives "(5 |
    // 0x00000005)" and -300 gives "(-300 | 0xFFFFFED4)".
    std::snprintf(out, NLDM_ERROR_TEXT_MIN_SIZE, "Error in Module NLDM: unknown error code (%d | 0x%08X)", code,
                  static_cast<unsigned>(code));
    // Out already holds the fallback text here, so callers that only print still have a message.
    // Callers can check for -116 to tell an unlisted code apart from a listed one.
    return NLDM_ERR_UNKNOWN_ERROR_CODE;
}

// Same lookup as GetLanguageErrorText, but the caller cannot learn whether the code was listed.
// Both the table text and the fallback text come back with 0.
int GetModuleErrorText(char* out, int code) {
    if (out == nullptr) return NLDM_ERR_NULL_POINTER;
    // The result of GetLanguageErrorText is dropped. Out was checked above, so -121 cannot arise
    // here, and -116 for an unlisted code turns into the 0 below. The fallback text is still
    // written in that case.
    GetLanguageErrorText(NLDM_LANGUAGE_ENGLISH, out, code);
    return 0;
}
