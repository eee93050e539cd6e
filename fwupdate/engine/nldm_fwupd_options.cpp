#include "fwupdate/engine/nldm_fwupd_options.h"

#include "datamodel/base/nldm_settings.h"
#include "platform/os/secret_hold.h"

NLDM_FwUpdOptions::~NLDM_FwUpdOptions() { nlos::WipeText(key); }

void NLDM_FwUpdOptions::Reset() {
    nlos::WipeText(key);
    *this = NLDM_FwUpdOptions();
    std::string defaultKey;
    if (nldm::ReadKeySetting(nldm::kSettingDefaultLoginKey, defaultKey) == 0 && !defaultKey.empty()) {
        // The default key is a secret like one given on the command line: from
        // here on the process leaves no core file.
        nlos::HoldSecrets();
        this->key = defaultKey;
    }
    nlos::WipeText(defaultKey);
}
