#pragma once
// The standard HART command 38 "reset_configuration_change_flag" for a device model without its
// own: one transaction 0, no request, the reply items response_code and device_status, and the
// response codes 0, 6, 7 and 16.

#include "interfaces/FieldTypesFwd.h"

namespace qv::StandardCommand {

inline constexpr const char* kName = "reset_configuration_change_flag";

DDCommandPtr Compute(const DDCommandPtr& Command);

}  // namespace qv::StandardCommand
