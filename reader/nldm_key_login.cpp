#include "reader/nldm_key_login.h"

#include <array>

#include "reader/nldm_arl_reader.h"
#include "reader/protocol/nldm_commands.h"
#include "reader/protocol/nldm_protocol_fields.h"

namespace {

// Bytes of the key field in the reader object's request memory.
constexpr int kKeyFieldSize = 32;

}  // namespace

int NLDM_LoginWithKey(NLDM_ARLReader& reader, int keyType, const std::string& keyText) {
    reader.SetData(NLDM_FIELD_AUTH_BYTE0, static_cast<unsigned char>(0));
    reader.SetData(NLDM_FIELD_AUTH_KEY_TYPE, static_cast<unsigned char>(keyType));
    reader.SetData(NLDM_FIELD_AUTH_KEY_LENGTH, static_cast<unsigned char>(keyText.size() / 2));
    // The text form without a copy of the key text.
    reader.SetData(NLDM_FIELD_AUTH_KEY, keyText.c_str(), static_cast<int>(keyText.size()));
    const int result = reader.SendProtocol(NLDM_CMD_READER_AUTHENT);
    const std::array<unsigned char, kKeyFieldSize> zeros{};
    reader.SetData(NLDM_FIELD_AUTH_KEY, zeros.data(), kKeyFieldSize);
    return result;
}
