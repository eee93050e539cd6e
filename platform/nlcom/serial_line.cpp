/*
 * Maps the offered baud rates and frame names onto termios speed constants and parity flags, and
 * builds a raw line setting from them. The two tables here hold the same entries as kBaudRates and
 * kFrames in the header.
 */
#include "platform/nlcom/serial_line.h"

namespace nlcom {

namespace {

struct BaudSpeed {
    unsigned baud;
    speed_t speed;
};

constexpr BaudSpeed kSpeeds[] = {
    {921600, B921600}, {460800, B460800}, {230400, B230400}, {115200, B115200}, {57600, B57600},
    {38400, B38400},   {19200, B19200},   {9600, B9600},     {4800, B4800},
};

struct FrameBits {
    const char* frame;
    tcflag_t parity;
};

constexpr FrameBits kFrameBits[] = {
    {"8N1", 0},
    {"8E1", PARENB},
    {"8O1", PARENB | PARODD},
};

}  // namespace

bool IsBaudRate(unsigned baud) {
    for (const BaudSpeed& entry : kSpeeds) {
        if (entry.baud == baud) return true;
    }
    return false;
}

bool IsFrame(const std::string& frame) {
    for (const FrameBits& entry : kFrameBits) {
        if (frame == entry.frame) return true;
    }
    return false;
}

bool MakeLineTermios(termios& t, unsigned baud, const std::string& frame) {
    const BaudSpeed* speed = nullptr;
    for (const BaudSpeed& entry : kSpeeds) {
        if (entry.baud == baud) speed = &entry;
    }
    const FrameBits* bits = nullptr;
    for (const FrameBits& entry : kFrameBits) {
        if (frame == entry.frame) bits = &entry;
    }
    if (!speed || !bits) return false;
    ::cfmakeraw(&t);
    // Clearing CSTOPB leaves one stop bit, CLOCAL ignores the modem lines and CREAD turns the
    // receiver on. For example, "8O1" adds PARENB | PARODD to these bits.
    t.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
    t.c_cflag |= CS8 | CLOCAL | CREAD | bits->parity;
    // With VMIN and VTIME both 0, read returns at once with whatever bytes are there, or 0 when
    // none are.
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    ::cfsetispeed(&t, speed->speed);
    ::cfsetospeed(&t, speed->speed);
    return true;
}

}  // namespace nlcom
