// The in-memory model of a firmware update file: the parser for the file's
// version, one item per controller element and the reader requirements.
// The update module builds on it and keeps its last error in the document
// base.
#pragma once

#include <memory>
#include <vector>

#include "datamodel/xml/nldm_xml_base.h"
#include "datamodel/xml_framework/nldm_xml_parser.h"
#include "fwupdate/file/nldm_fwupd_fileinfo.h"
#include "fwupdate/file/nldm_fwupd_item.h"

class NLDM_FwUpdBase : public NLDM_XMLBase {
public:
    NLDM_FwUpdBase();
    ~NLDM_FwUpdBase();

    // Frees every item and empties items and controllerCodes; fileInfo and
    // the parser stay.
    void ClearItems();

    // Makes parser an object of the class the file at path needs (version
    // 1.3 or 2.0, by a look at its first lines). A parser of that class is
    // kept with its settings. 0, -427 when neither version fits (everything
    // unchanged), -119 when no parser could be made.
    int CreateFileParser(const char* path);

    // CRC-16 (reflected polynomial 0x8408, no final xor) of length bytes
    // from start; start 0xFFFF checks images. length <= 0 returns start.
    static int CalcCrc16(const unsigned char* data, int length, int start);
    // CRC-16/XMODEM of one 128-byte block.
    static int CalcCrc16XModem(const unsigned char* block);

    // Writes the text of code into text: "OK" for 0, the update service's
    // texts for -449 .. -400 (0; -116 for the reserved codes). Any other
    // code leaves text as it was and returns -116. text must not be null
    // and needs NLDM_FWUPD_ERROR_TEXT_SIZE characters.
    static int GetErrorText(char* text, int code);

    std::unique_ptr<NLDM_XmlParser_Base> parser;
    NLDM_FwUpdItemMap items;
    // Controller code of each controller element in file order, repeats
    // included; the n-th occurrence of a code is the n-th item of that code.
    std::vector<int> controllerCodes;
    NLDM_FwUpdFileInfo fileInfo;
};

// Checks every image and partition image against its CRC-16 (preset 0xFFFF),
// in item order: 0, or -400 at the first that differs.
int CheckImageChecksums(const NLDM_FwUpdItemMap& items);
