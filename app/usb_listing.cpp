#include "app/usb_listing.h"

#include <cstdio>

#include "platform/nlusb.h"

namespace {

// Room of the USB library's texts.
constexpr std::size_t kUsbTextSize = 256;

}  // namespace

int ListUsbDevices(std::string& text) {
    const int result = NLUSB_Scan(NLUSB_SCAN_ALL, 0);
    if (result < 0) {
        char error[kUsbTextSize] = "";
        NLUSB_GetErrorText(result, error);
        text.append("Connection Error\n").append(error);
        return result;
    }
    // The list size is asked again for each entry, as the list may change.
    for (int index = 0; index < NLUSB_GetScanListSize(); ++index) {
        char idText[kUsbTextSize] = "";
        char name[kUsbTextSize] = "";
        if (NLUSB_GetScanListPara(index, "Device-ID", idText) != 0) continue;
        if (NLUSB_GetScanListPara(index, "DeviceName", name) != 0) continue;
        unsigned long id = 0;
        std::sscanf(idText, "%lx", &id);
        char line[2 * kUsbTextSize];
        std::snprintf(line, sizeof line, "DeviceID=%u DeviceName=%s\n", static_cast<unsigned>(id), name);
        text += line;
    }
    return result;
}
