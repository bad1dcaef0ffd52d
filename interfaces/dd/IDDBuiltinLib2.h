#pragma once
// IDDBuiltinLib2: the builtin library's numbered library functions and unit registration.

#include <cstdint>
#include <string>

#include "platform/automation/Object.h"
#include "platform/automation/Variant.h"

namespace qv {

class IDDBuiltinLib2 : public virtual Object {
public:
  ~IDDBuiltinLib2() override;

  // Runs the one-argument library function ID (mathematics, methods, dates); Empty when unknown.
  virtual Variant Func1(std::int32_t ID, const Variant& par) = 0;
  // Runs the two-argument library function ID (rounding, texts, messages, dates); Empty when unknown.
  virtual Variant Func2(std::int32_t ID, const Variant& par1, const Variant& par2) = 0;
  // Enters a HART engineering unit into the database's unit table.
  virtual void AddUnit(std::int32_t ID, double factor, double offset, const std::string& Name,
                       const std::string& Help) = 0;
};

}  // namespace qv
