#include "fwupdate/engine/nldm_fwupd_options.h"

#include "datamodel/nldm_settings.h"
#include "platform/os/secret_hold.h"

NLDM_FwUpdOptions::~NLDM_FwUpdOptions() { nlos::WipeText(key); }

void NLDM_FwUpdOptions::Reset() {
    nlos::WipeText(key);
    *this = NLDM_FwUpdOptions();
    std::string key;
    if (nldm::ReadKeySetting(nldm::kSettingDefaultLoginKey, key) == 0) this->key = key;
    nlos::WipeText(key);
}
