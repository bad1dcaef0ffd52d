#pragma once
// DDMethod: a DD method's label, help, class flags (DDMethodClassFlags, 0 to 10) and validity.
// A new method is valid and has all class flags false. Its body runs through the data model.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/fieldtypes/DDItem.h"

namespace qv {

class DDMethodClassFlags;

class DDMethod final : public DDItem {
public:
  DDMethod();
  ~DDMethod() override;
  std::int32_t ItemKind() const noexcept override;

  // Never nullptr; setting nullptr installs an all-false list.
  const std::shared_ptr<DDMethodClassFlags>& ClassFlags() const noexcept { return classFlags_; }
  void SetClassFlags(std::shared_ptr<DDMethodClassFlags> flags);
  bool Validity() const noexcept { return validity_; }
  void SetValidity(bool value) noexcept { validity_ = value; }

  std::shared_ptr<DDMethod> Copy() const;
  // Definition, label, help, validity and class flags compared.
  bool IsEqual(const DDItem& other) const override;
  // Level 0 "Meth:name"; level 1 adds the validity.
  std::string TraceText(std::int32_t level) const override;

private:
  DDMethod(const DDMethod& other);
  std::shared_ptr<DDItem> CloneItemImpl() const override;
  void TakeOverContent(const DDItem& other) override;
  void CopyContent(const DDMethod& other);

  std::shared_ptr<DDMethodClassFlags> classFlags_;
  bool validity_ = true;
};

}  // namespace qv
