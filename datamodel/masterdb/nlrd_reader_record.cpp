/*
 * Resets a reader record to its initial values, and empties its controller map, whose unique
 * pointers free the controllers and their banks.
 */
#include "datamodel/masterdb/nlrd_reader_record.h"

#include <cstring>

void NLRD_ReaderRecord::Init() {
    hasSerial = hasUsb = hasTcp = supportQsw = false;
    classNumber = 0;
    typeNumber = 0;
    frameSupport = 1;
    preferredInterface = NLRD_COMM_SERIAL;
    status = NLRD_STATUS_FINAL;
    for (char* text : {name, family, member, subMember, shortName, manual}) std::memset(text, 0, NLRD_RECORD_TEXT_SIZE);
    controllers.clear();
}

void NLRD_ReaderRecord::Free() { controllers.clear(); }
