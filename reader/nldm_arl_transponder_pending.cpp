// The reply parser of the transponder command 0xB0 is not built yet: an
// inventory that reaches it (the inventory notification) is recorded as not
// supported and stores no records.
#include "datamodel/nldm_errors.h"
#include "reader/nldm_arl_reader.h"

int NLDM_ARLReader::Parse_0xB0_Reply(const unsigned char*, int, int) { return NLDM_ERR_UNSUPPORTED; }
