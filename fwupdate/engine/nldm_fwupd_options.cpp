#include "fwupdate/engine/nldm_fwupd_options.h"

#include "datamodel/nldm_settings.h"

void NLDM_FwUpdOptions::Reset() {
    *this = NLDM_FwUpdOptions();
    std::string key;
    if (nldm::ReadKeySetting(nldm::kSettingDefaultLoginKey, key) == 0) this->key = key;
}
