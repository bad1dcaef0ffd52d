#pragma once
// DDArray: a DD array: label, help and its elements in DD order. A new array has no label, help
// or elements (an empty list).

#include <cstdint>
#include <memory>
#include <string>

#include "platform/fieldtypes/DDItem.h"

namespace qv {

class DDArrayElementList;

class DDArray final : public DDItem {
public:
  DDArray();
  ~DDArray() override;
  std::int32_t ItemKind() const noexcept override;

  // Never nullptr; setting nullptr installs an empty list.
  const std::shared_ptr<DDArrayElementList>& Elements() const noexcept { return elements_; }
  void SetElements(std::shared_ptr<DDArrayElementList> list);

  std::shared_ptr<DDArray> Copy() const;
  bool IsEqual(const DDItem& other) const override;
  // Level 0 "Array:name"; level 1 adds the element count; level 2 the indexes.
  std::string TraceText(std::int32_t level) const override;

private:
  DDArray(const DDArray& other);
  std::shared_ptr<DDItem> CloneItemImpl() const override;
  void TakeOverContent(const DDItem& other) override;

  std::shared_ptr<DDArrayElementList> elements_;
};

}  // namespace qv
