// The login with a key (host command 0xAE) as the application and the
// update procedures do it.
#pragma once

#include <string>

class NLDM_ARLReader;

// Fills the login's request fields (key type, key length, the key from its
// hexadecimal text), sends 0xAE, and wipes the key bytes from the request
// field again, so that the reader object keeps no copy of the key. The
// command's result: 0 logged in, a reader status or a negative error.
int NLDM_LoginWithKey(NLDM_ARLReader& reader, int keyType, const std::string& keyText);
