// Port kinds of the reader object, the protocol frames and the bits of a
// port handle that tell its kind.
#pragma once

// Port type of the reader module.
enum : int {
    NLDM_PORT_NONE = 255,
    NLDM_PORT_SERIAL = 0,
    NLDM_PORT_USB = 1,
    NLDM_PORT_TCP = 2,
    NLDM_PORT_PI = 4,
};

// Protocol frame of the host-protocol library ("FRAMESUPPORT").
enum : int {
    NLDM_FRAME_STANDARD = 1,
    NLDM_FRAME_ADVANCED = 2,
};

// A port handle carries its kind in its bits; a positive handle with none of
// them is a serial port, 0 or a negative value is no port.
enum : int {
    NLDM_PORTHND_USB = 0x10000000,
    NLDM_PORTHND_TCP = 0x20000000,
    NLDM_PORTHND_PI = 0x40000000,
};

// The port type that a port handle stands for.
constexpr int NLDM_PortTypeOfHandle(int portHandle) {
    if (portHandle <= 0) return NLDM_PORT_NONE;
    if (portHandle <= 0x0FFFFFFF) return NLDM_PORT_SERIAL;
    if (portHandle & NLDM_PORTHND_USB) return NLDM_PORT_USB;
    if (portHandle & NLDM_PORTHND_TCP) return NLDM_PORT_TCP;
    return NLDM_PORT_PI;
}
