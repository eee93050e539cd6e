#include "datamodel/nldm_base.h"

// Placeholder until the port-library binding lands: no library is bound, so
// every lookup gives null (the callers' "function missing" path).
struct NLDM_Base::Binding {};

NLDM_Base::NLDM_Base() = default;

NLDM_Base::~NLDM_Base() = default;

void* NLDM_Base::GetComFunction(unsigned int) { return nullptr; }
void* NLDM_Base::GetUsbFunction(unsigned int) { return nullptr; }
void* NLDM_Base::GetTcpFunction(unsigned int) { return nullptr; }
