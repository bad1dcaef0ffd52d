#include "frame/host/session/ValueOfItsOwn.h"

namespace qv {

bool IsStatusItem(const std::string& name) { return name == "response_code" || name == "device_status"; }

bool IsValueOfItsOwn(const std::string& name) { return !name.starts_with("__KVX__") && !IsStatusItem(name); }

}  // namespace qv
