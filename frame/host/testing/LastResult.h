#pragma once
// The result of the session's last transaction (IDDCommWrapper::LastResult), as tests check it.

#include <cstdint>

#include "frame/host/session/OnlineDtm.h"
#include "interfaces/dd/IDDCommWrapper.h"

namespace qv::testing {

inline std::int32_t LastResult(const OnlineDtm& session) { return session.CommWrapper()->LastResult(); }

}  // namespace qv::testing
