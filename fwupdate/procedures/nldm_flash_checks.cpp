// The update checks after a flash-loader update: the reader is asked for
// its configuration block 1 (host command 0x80, or 0x8A where the reader
// reads its configuration by layout); status 0x10 says the reader's
// configuration is back at its factory defaults, which the run notes at its
// end.
#include "fwupdate/engine/nldm_fwupd_text.h"
#include "fwupdate/file/nldm_fwupd_errors.h"
#include "fwupdate/procedures/nldm_flash_engine.h"
#include "reader/connection/nldm_arl_reader_module.h"
#include "reader/protocol/nldm_commands.h"
#include "reader/protocol/nldm_protocol_fields.h"
#include "reader/protocol/nldm_status.h"

namespace {

// Configuration block 1, from the EEPROM.
constexpr unsigned char kCheckBlock = 1;
// 0x8A: the reader's own configuration blocks (layout 2), one block.
constexpr unsigned char kConfigurationLayout = 2;
constexpr unsigned char kConfigurationByte2 = 1;
constexpr std::uint32_t kConfigurationFirstBlock = kCheckBlock;
constexpr unsigned char kConfigurationBlockCount = 1;

int ReadConfBlock(NLDM_ARLReader& reader) {
    reader.SetData(NLDM_FIELD_CONF_READ_ADDRESS, kCheckBlock);
    return reader.SendProtocol(NLDM_CMD_READ_CONF_BLOCK);
}

int ReadConfiguration(NLDM_ARLReader& reader) {
    reader.SetData(NLDM_FIELD_READ_CFG_LOCATION, static_cast<unsigned char>(0));
    reader.SetData(NLDM_FIELD_READ_CFG_LOCATION_BIT, true);
    reader.SetData(NLDM_FIELD_READ_CFG_LAYOUT, kConfigurationLayout);
    reader.SetData(NLDM_FIELD_READ_CFG_BYTE2, kConfigurationByte2);
    reader.SetData(NLDM_FIELD_READ_CFG_VALUE4, kConfigurationFirstBlock);
    reader.SetData(NLDM_FIELD_READ_CFG_BYTE5, kConfigurationBlockCount);
    return reader.SendProtocol(NLDM_CMD_READ_CONFIGURATION);
}

}  // namespace

bool FlashEngine::UpdateCheck(FlashUpdateCheck check) {
    NLDM_ARLReader& reader = host_.Reader();
    int result = 0;
    switch (check) {
    case FlashUpdateCheck::None: return true;
    case FlashUpdateCheck::ConfBlock: result = ReadConfBlock(reader); break;
    case FlashUpdateCheck::Configuration: result = ReadConfiguration(reader); break;
    case FlashUpdateCheck::ConfBlockStrict:
        Text(" Check of update message...");
        Log(false);
        result = ReadConfBlock(reader);
        break;
    }
    if (result == NLDM_STATUS_EEPROM_ERROR) host_.SetFactoryDefaultFlag();
    if (check != FlashUpdateCheck::ConfBlockStrict || result == NLDM_STATUS_OK || result == NLDM_STATUS_EEPROM_ERROR) {
        return true;
    }
    Text(result > 0 ? FormatText("failed with return value 0x%02X", result)
                    : FormatText("failed with return value %d", result));
    Log();
    // A reader status is never left as a positive last error: the run would
    // take it for no error at all.
    Fail(result > 0 ? NLDM_FWUPD_ERR_RESET : result);
    return false;
}
