// The reader's port as the update procedures use it: its kind, raw bytes
// to and from a bootloader terminal, the port's parameters, and closing it
// and opening it again around a restart of the reader.
//
// The port stays the reader module's: its handle is read from the module at
// every call, so that a port opened again is the one used next. Each
// operation goes to the port library of the port's kind (serial, USB or
// TCP/IP); the procedures do not choose the library themselves.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class FwUpdFlashHost;

// Calls attempt() until it succeeds: 1 s between attempts, false once a
// check after the pause finds the wall clock past the deadline.
bool RetryEverySecondUntil(std::int64_t deadline, const std::function<bool()>& attempt);

class FlashPort {
public:
    explicit FlashPort(FwUpdFlashHost& host) : host_(host) {}

    int Handle();
    // The kind of the port (NLDM_PORT_*, NLDM_PortTypeOfHandle).
    int Kind();

    // --- raw bytes, without the host protocol ---
    // On a serial port the library's host-protocol handling ("UseVEXA") is
    // off for the call only; a USB device is spoken to on its one
    // interface. On another port nothing is done and the result is 0.
    // Results are the port library's: a count of bytes or a negative code.
    int Exchange(const std::uint8_t* data, int length, std::uint8_t* reply, int size);
    int Write(const std::uint8_t* data, int length);
    int Read(std::uint8_t* buffer, int size);
    // An exchange with the serial line's "Timeout" set to timeout for it
    // (ms as text); a USB device's exchange keeps its own timeout.
    int ExchangeWithin(const std::uint8_t* data, int length, std::uint8_t* reply, int size, const char* timeout);
    // A read with the "Timeout" set to timeout: a serial line gets its
    // timeout back after the read, a USB device keeps the new one
    // (KeepsReadTimeout).
    int ReadWithin(std::uint8_t* buffer, int size, const char* timeout);
    bool KeepsReadTimeout();
    // Whether a result is the port library's timeout.
    bool IsTimeout(int result);

    // --- parameters, through the port library directly ---
    // (The flash-loader engine's port timeout, SetPortTimeout and
    // RestoreTimeout, goes through the reader module, which records its
    // failures; the terminal's settings here do not.)
    // The port's "Timeout" (ms as text) on a serial or USB port.
    void SetTimeout(const char* timeout);
    // A serial line's speed and frame (nothing on another port).
    void SetLine(const char* baud, const char* frame);
    // What a procedure changes and gives back: a serial line's speed, frame
    // and timeout; a USB device's timeout, kept only when it could be read.
    struct Settings {
        bool saved = false;
        std::string baud;
        std::string frame;
        std::string timeout;
    };
    Settings Save();
    void Restore(const Settings& settings);

    // --- closing and opening again around a restart ---
    // Reads the USB device id that the opens use (on a USB port).
    void ReadDeviceId();
    void SetDeviceId(std::uint32_t id) { deviceId_ = id; }
    // Closes the port: a serial port or a TCP/IP connection is closed and
    // the module keeps no port (a serial port's speed, frame and timeout
    // are read first, for the open); a USB device is closed. The kind is
    // kept for the opens.
    void Close();
    // Opens the port of the kind last used again until it is back and makes
    // it the reader's port: the serial port the update started on, with
    // the settings read at the close, or a TCP/IP connection to the
    // options' address (attempts 1 s apart, false when a check after a
    // pause finds the deadline past); a USB device by its id (1 s apart,
    // false when an open fails past the deadline). False on another port.
    bool ReopenUntil(std::int64_t deadline);
    // Opens the USB device again in a number of tries, each a 1 s pause and
    // an open; false when none worked (or on another port).
    bool ReopenTries(int tries);

private:
    // The kind of the port, or of the port last closed when the module has
    // none now.
    int LastKind();
    bool OpenUsb();

    FwUpdFlashHost& host_;
    std::uint32_t deviceId_ = 0;
    int closedKind_ = -1;
    // The serial settings read at the close, and whether each was read.
    static constexpr int kSerialKept = 3;
    std::string serialKept_[kSerialKept];
    bool serialRead_[kSerialKept] = {};
};
