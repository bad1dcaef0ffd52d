/*
 * Sets a unit's code, scaling and texts together; until then they are zero or empty.
 */
#include "Lib/common/CHartUnit.h"

namespace qv {

void CHartUnit::Initialize(const std::int32_t& code, const double& factor, const double& offset,
                           const std::string& Name, const std::string& Help) {
  code_ = code;
  factor_ = factor;
  offset_ = offset;
  name_ = Name;
  help_ = Help;
}

}  // namespace qv
