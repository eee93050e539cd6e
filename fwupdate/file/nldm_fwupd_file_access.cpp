#include "fwupdate/file/nldm_fwupd_file_access.h"

#include <unistd.h>

#include "platform/os/safe_read.h"

std::string FirmwareFileRefusal(const std::string& path) {
    std::string why;
    const int file = nlos::OpenFileToRead(path, nlos::kMaxFirmwareFileSize, nlos::ReadRule::kRegularFile, &why);
    if (file < 0) return "cannot open " + path + ": " + why;
    ::close(file);
    return {};
}
