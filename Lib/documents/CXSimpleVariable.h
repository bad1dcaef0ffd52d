#pragma once
// CXSimpleVariable: one name and one value.

#include <string>

#include "platform/automation/Object.h"
#include "platform/automation/Variant.h"

namespace qv {

class CXSimpleVariable : public Object {
public:
  const std::string& Name() const noexcept { return name_; }
  void SetName(const std::string& newname) { name_ = newname; }
  Variant Value() const { return value_; }
  void SetValue(const Variant& nval) { value_ = nval; }

private:
  std::string name_;
  Variant value_;
};

}  // namespace qv
