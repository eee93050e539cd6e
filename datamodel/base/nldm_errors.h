// Error codes of the data manager and its XML documents.
//
// 0 is success, a positive value is a reader status byte, a negative value an
// error code. The data manager owns -999 .. -100; the port libraries, the
// host-protocol library and the update service have their own ranges.
#pragma once

enum : int {
    NLDM_ERR_BLOCK_SIZE = -101,
    NLDM_ERR_BIT_BOUNDARY = -102,
    NLDM_ERR_BYTE_BOUNDARY = -103,
    NLDM_ERR_ARRAY_BOUNDARY = -104,
    NLDM_ERR_BUFFER_LENGTH = -105,
    NLDM_ERR_PARAMETER = -106,
    NLDM_ERR_STRING_LENGTH = -107,
    NLDM_ERR_ODD_STRING_LENGTH = -108,
    NLDM_ERR_NO_DATA = -109,
    NLDM_ERR_NO_READER_HANDLE = -110,
    NLDM_ERR_NO_PORT_HANDLE = -111,
    NLDM_ERR_UNKNOWN_CONTROL_BYTE = -112,
    NLDM_ERR_UNKNOWN_MEM_ID = -113,
    NLDM_ERR_UNKNOWN_POLL_MODE = -114,
    NLDM_ERR_NO_TABLE_DATA = -115,
    NLDM_ERR_UNKNOWN_ERROR_CODE = -116,
    NLDM_ERR_UNKNOWN_COMMAND = -117,
    NLDM_ERR_UNSUPPORTED = -118,
    NLDM_ERR_NO_MORE_MEM = -119,
    NLDM_ERR_NO_READER_FOUND = -120,
    NLDM_ERR_NULL_POINTER = -121,
    NLDM_ERR_UNKNOWN_READER_TYPE = -122,
    NLDM_ERR_UNSUPPORTED_READER_TYPE = -123,
    NLDM_ERR_UNKNOWN_TABLE_ID = -124,
    NLDM_ERR_UNKNOWN_LANGUAGE = -125,
    NLDM_ERR_NO_TABLE_SIZE = -126,
    NLDM_ERR_SENDBUFFER_OVERFLOW = -127,
    NLDM_ERR_VALUE_DIFF = -128,
    NLDM_ERR_OPEN_FILE = -129,
    NLDM_ERR_SAVE_FILE = -130,
    NLDM_ERR_UNKNOWN_TRANSPONDER_TYPE = -131,
    NLDM_ERR_READ_FILE = -132,
    NLDM_ERR_WRITE_FILE = -133,
    NLDM_ERR_UNKNOWN_EPC_TYPE = -134,
    NLDM_ERR_UNSUPPORTED_PORT_DRIVER = -135,
    NLDM_ERR_UNKNOWN_ADDRESS_MODE = -136,
    NLDM_ERR_ALREADY_CONNECTED = -137,
    NLDM_ERR_NOT_CONNECTED = -138,
    NLDM_ERR_NO_MODULE_HANDLE = -139,
    NLDM_ERR_EMPTY_MODULE_LIST = -140,
    NLDM_ERR_MODULE_NOT_IN_LIST = -141,
    NLDM_ERR_DIFFERENT_OBJECTS = -142,
    NLDM_ERR_IDD_IS_NO_EPC = -143,
    NLDM_ERR_OLD_LIB_VERSION = -144,
    NLDM_ERR_WRONG_READER_TYPE = -145,
    NLDM_ERR_CHECKSUM = -146,
    NLDM_ERR_CFG_BLOCK_NOT_READ = -147,
    NLDM_ERR_UNSUPPORTED_CONTROLLER_TYPE = -148,
    NLDM_ERR_VERSION_CONFLICT = -149,
    NLDM_ERR_PARAMETER_NOT_SUPPORTED = -150,
    NLDM_ERR_TASK_STILL_RUNNING = -151,
    NLDM_ERR_TAGHANDLER_TYPE_UNIDENTIFIED = -152,
    NLDM_ERR_IDD_LENGTH = -153,
    NLDM_ERR_IDD_FORMAT = -154,
    NLDM_ERR_UNKNOWN_TAGHANDLER_TYPE = -155,
    NLDM_ERR_UNSUPPORTED_TRANSPONDER_TYPE = -156,
    NLDM_ERR_PORT_IN_USE = -157,
    NLDM_ERR_TID_MISSING = -158,
    NLDM_ERR_TAGHANDLER_NOT_IN_LIST = -159,
    NLDM_ERR_RESPONSE_LENGTH = -160,
    NLDM_ERR_XML_NOT_XML = -200,
    NLDM_ERR_XML_NO_ROOT = -201,
    NLDM_ERR_XML_NO_CHILD = -202,
    NLDM_ERR_XML_ELEMENT_MISSING = -203,
    NLDM_ERR_XML_NOT_WELL_FORMED = -204,
    NLDM_ERR_XML_NO_CONTENT = -205,
    NLDM_ERR_XML_NO_ATTRIBUTE = -206,
    NLDM_ERR_XML_DOC_VERSION = -207,
    NLDM_ERR_XML_READER_FAMILY = -208,
    NLDM_ERR_XML_FILE_TYPE = -209,
    NLDM_ERR_XML_CONTROLLER_TYPE = -210,
    NLDM_ERR_XML_MEMORY_BANK_TYPE = -211,
};

// Language constant of English, the only language of the texts.
constexpr int NLDM_LANGUAGE_ENGLISH = 9;

// Room a caller must give GetModuleErrorText: the longest text and its
// terminator (the reader object passes 256 bytes).
constexpr int NLDM_ERROR_TEXT_MIN_SIZE = 114;

// Writes the text of code into out (with terminator); 0, also for a code
// without a text of its own; -121 and nothing written when out is null.
int GetModuleErrorText(char* out, int code);

// Writes the English text of code for any language (0 = the module
// language); 0, or -116 for a code without a text of its own (the text for
// an unknown code is written then). out must not be null: -121 if it is.
int GetLanguageErrorText(int language, char* out, int code);
