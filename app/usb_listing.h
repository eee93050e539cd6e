// "-usb listall": the devices on the USB bus.
#pragma once

#include <string>

// Scans the bus (a full scan) and appends to text one line
// "DeviceID=<id in decimal> DeviceName=<name>\n" per device; an entry whose
// id or name cannot be read is skipped. When the scan fails, text gets
// "Connection Error\n" and the USB library's text of the code instead.
// Returns the scan's result.
int ListUsbDevices(std::string& text);
