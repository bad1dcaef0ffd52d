#pragma once
// DDBitEnumValue: one bit of a bit enumeration: its mask, description and help, a reference (the
// definition of an action method), its own class flags and its status classes. Reference,
// ClassFlags and StatusClasses may be nothing.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/automation/Object.h"

namespace qv {

class DDClassFlags;
class DDDefinition;
class DDStatusClassFlags;

class DDBitEnumValue : public Object {
public:
  std::int32_t Mask() const noexcept { return mask_; }
  void SetMask(std::int32_t mask) noexcept { mask_ = mask; }
  const std::string& Description() const noexcept { return description_; }
  void SetDescription(std::string text) { description_ = std::move(text); }
  const std::string& Help() const noexcept { return help_; }
  void SetHelp(std::string text) { help_ = std::move(text); }

  const std::shared_ptr<DDDefinition>& Reference() const noexcept { return reference_; }
  void SetReference(std::shared_ptr<DDDefinition> reference) { reference_ = std::move(reference); }
  const std::shared_ptr<DDClassFlags>& ClassFlags() const noexcept { return classFlags_; }
  void SetClassFlags(std::shared_ptr<DDClassFlags> flags) { classFlags_ = std::move(flags); }
  const std::shared_ptr<DDStatusClassFlags>& StatusClasses() const noexcept { return statusClasses_; }
  void SetStatusClasses(std::shared_ptr<DDStatusClassFlags> classes) { statusClasses_ = std::move(classes); }

  // Deep copy (the reference definition shared).
  std::shared_ptr<DDBitEnumValue> Clone() const;
  bool IsEqual(const DDBitEnumValue& other) const;

private:
  std::int32_t mask_ = 0;
  std::string description_;
  std::string help_;
  std::shared_ptr<DDDefinition> reference_;
  std::shared_ptr<DDClassFlags> classFlags_;
  std::shared_ptr<DDStatusClassFlags> statusClasses_;
};

}  // namespace qv
