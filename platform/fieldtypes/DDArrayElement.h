#pragma once
// DDArrayElement: one element of a DD array: its index (16-bit signed in the DD), the definition
// of the item it stands for, and its description and help (multi-language texts).

#include <cstdint>
#include <memory>
#include <string>

#include "platform/automation/Object.h"

namespace qv {

class DDDefinition;

class DDArrayElement : public Object {
public:
  std::int32_t Index() const noexcept { return index_; }
  void SetIndex(std::int32_t index) noexcept { index_ = index; }
  const std::shared_ptr<DDDefinition>& Definition() const noexcept { return definition_; }
  void SetDefinition(std::shared_ptr<DDDefinition> definition) { definition_ = std::move(definition); }
  const std::string& Description() const noexcept { return description_; }
  void SetDescription(std::string text) { description_ = std::move(text); }
  const std::string& Help() const noexcept { return help_; }
  void SetHelp(std::string text) { help_ = std::move(text); }

  std::shared_ptr<DDArrayElement> Clone() const { return std::make_shared<DDArrayElement>(*this); }
  bool IsEqual(const DDArrayElement& other) const;

private:
  std::int32_t index_ = 0;
  std::shared_ptr<DDDefinition> definition_;
  std::string description_;
  std::string help_;
};

}  // namespace qv
