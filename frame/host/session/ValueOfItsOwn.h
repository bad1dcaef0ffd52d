#pragma once
// Which variables of the DTM's online model are values a user is told about: not the DTM's own
// items ("__KVX__...") nor the status every reply carries (response code, device status).

#include <string>

namespace qv {

bool IsValueOfItsOwn(const std::string& name);

}  // namespace qv
