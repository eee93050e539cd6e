// Root of the data-manager classes: the object's last error and the run-time
// binding of the serial-port, USB and TCP/IP libraries.
//
// A library is loaded only when one of its functions is first asked for;
// callers ask by function number (serial 1000.., USB 1100.., TCP 1200..) and
// cast the untyped entry point to the function's own signature.
#pragma once

class NLDM_Base {
public:
    NLDM_Base();
    virtual ~NLDM_Base();
    NLDM_Base(const NLDM_Base&) = delete;
    NLDM_Base& operator=(const NLDM_Base&) = delete;

    void* GetComFunction(unsigned int number);
    void* GetUsbFunction(unsigned int number);
    void* GetTcpFunction(unsigned int number);

protected:
    int m_lastError = 0;

private:
    struct Binding;
    Binding* m_com = nullptr;
    Binding* m_usb = nullptr;
    Binding* m_tcp = nullptr;
};
