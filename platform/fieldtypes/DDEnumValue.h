#pragma once
// DDEnumValue: one value of an enumeration: its value, description and help (multi-language
// texts stored whole).

#include <cstdint>
#include <memory>
#include <string>

#include "platform/automation/Object.h"

namespace qv {

class DDEnumValue : public Object {
public:
  std::int32_t Value() const noexcept { return value_; }
  void SetValue(std::int32_t value) noexcept { value_ = value; }
  const std::string& Description() const noexcept { return description_; }
  void SetDescription(std::string text) { description_ = std::move(text); }
  const std::string& Help() const noexcept { return help_; }
  void SetHelp(std::string text) { help_ = std::move(text); }

  std::shared_ptr<DDEnumValue> Clone() const { return std::make_shared<DDEnumValue>(*this); }
  bool IsEqual(const DDEnumValue& other) const noexcept {
    return value_ == other.value_ && description_ == other.description_ && help_ == other.help_;
  }

private:
  std::int32_t value_ = 0;
  std::string description_;
  std::string help_;
};

}  // namespace qv
