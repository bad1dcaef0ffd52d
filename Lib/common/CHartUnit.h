#pragma once
// One HART engineering unit of a model's unit table: code, multi-language name and help, and the
// factor and offset to the base unit of its family (base = value / factor - offset).

#include <cstdint>
#include <memory>
#include <string>

#include "platform/automation/Object.h"

namespace qv {

class CHartUnit : public Object {
public:
  CHartUnit() = default;

  void Initialize(const std::int32_t& code, const double& factor, const double& offset, const std::string& Name,
                  const std::string& Help);

  std::int32_t code() const { return code_; }
  double factor() const { return factor_; }
  double offset() const { return offset_; }
  const std::string& Name() const { return name_; }
  const std::string& Help() const { return help_; }

private:
  std::int32_t code_ = 0;
  double factor_ = 0.0;
  double offset_ = 0.0;
  std::string name_;
  std::string help_;
};

using CHartUnitPtr = std::shared_ptr<CHartUnit>;

}  // namespace qv
