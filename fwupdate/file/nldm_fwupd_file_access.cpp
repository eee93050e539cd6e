#include "fwupdate/file/nldm_fwupd_file_access.h"

#include <unistd.h>

#include "platform/os/safe_read.h"
#include "platform/os/shown_text.h"

std::string FirmwareFileRefusal(const std::string& path) {
    std::string why;
    const int file = nlos::OpenFileToRead(path, nlos::kMaxFirmwareFileSize, nlos::ReadRule::kRegularFile, &why);
    // The name as written, its control characters escaped: they would act on
    // the terminal that shows the refusal.
    if (file < 0) return "cannot open " + nlos::ShownText(path) + ": " + why;
    ::close(file);
    return {};
}
