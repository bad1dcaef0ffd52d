#pragma once
// The two menu labels that sum up the device's state from current variable values, each read
// anew through the kernel.

#include <string>

#include "interfaces/InterfacesFwd.h"

namespace qv {

// Polled or burst, from the first burst message's mode.
std::string CommStatusLabel(const IDDKernelPtr& Kernel);
// Failed, maintenance, advisory or good, from the status bytes: the first test that passes wins;
// every operand of a test is read before it is decided, and later tests are not read.
std::string DeviceStatusLabel(const IDDKernelPtr& Kernel);

}  // namespace qv
