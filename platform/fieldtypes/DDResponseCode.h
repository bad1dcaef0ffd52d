#pragma once
// DDResponseCode: one response code of a command or transaction: its value, its type (0 success,
// 1 miscellaneous warning, 2 data-entry warning, 3 data-entry error, 4 mode error, 5 process
// error, 6 miscellaneous error), and its description and help (multi-language texts).

#include <cstdint>
#include <memory>
#include <string>

#include "platform/automation/Object.h"

namespace qv {

class DDResponseCode : public Object {
public:
  std::int32_t Value() const noexcept { return value_; }
  void SetValue(std::int32_t value) noexcept { value_ = value; }
  std::int32_t Code() const noexcept { return value_; }        // alias of Value
  void SetCode(std::int32_t value) noexcept { value_ = value; }
  std::int32_t Type() const noexcept { return type_; }
  void SetType(std::int32_t type) noexcept { type_ = type; }
  std::int32_t CodeType() const noexcept { return type_; }     // alias of Type
  void SetCodeType(std::int32_t type) noexcept { type_ = type; }
  const std::string& Description() const noexcept { return description_; }
  void SetDescription(std::string text) { description_ = std::move(text); }
  const std::string& Help() const noexcept { return help_; }
  void SetHelp(std::string text) { help_ = std::move(text); }

  std::shared_ptr<DDResponseCode> Clone() const { return std::make_shared<DDResponseCode>(*this); }
  bool IsEqual(const DDResponseCode& other) const noexcept {
    return value_ == other.value_ && type_ == other.type_ && description_ == other.description_ && help_ == other.help_;
  }

private:
  std::int32_t value_ = 0;
  std::int32_t type_ = 0;
  std::string description_;
  std::string help_;
};

}  // namespace qv
