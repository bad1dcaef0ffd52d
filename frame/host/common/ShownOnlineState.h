#pragma once
// The online state in an object the GUI manager shows.

#include <cstdint>
#include <optional>

#include "interfaces/FieldTypesFwd.h"

namespace qv {

// The online state an object shown by the GUI manager carries, when it is "__KVX__DTMOnlineState".
std::optional<std::int32_t> ShownOnlineState(const DDObjectPtr& object);

}  // namespace qv
