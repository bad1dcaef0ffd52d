#pragma once
// DDWriteAsOne: a write-as-one relation: its variables (items), the highlighted flag and the
// all-checked flag. A new relation has no items and both flags false.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/fieldtypes/DDItem.h"

namespace qv {

class DDWriteAsOneItemList;

class DDWriteAsOne final : public DDItem {
public:
  DDWriteAsOne();
  ~DDWriteAsOne() override;
  std::int32_t ItemKind() const noexcept override;

  // Never nullptr; setting nullptr installs an empty list.
  const std::shared_ptr<DDWriteAsOneItemList>& Items() const noexcept { return items_; }
  void SetItems(std::shared_ptr<DDWriteAsOneItemList> list);
  bool Highlighted() const noexcept { return highlighted_; }
  void SetHighlighted(bool value) noexcept { highlighted_ = value; }
  bool AllChecked() const noexcept { return allChecked_; }
  void SetAllChecked(bool value) noexcept { allChecked_ = value; }

  std::shared_ptr<DDWriteAsOne> Copy() const;
  bool IsEqual(const DDItem& other) const override;
  std::string TraceText(std::int32_t level) const override;

private:
  DDWriteAsOne(const DDWriteAsOne& other);
  std::shared_ptr<DDItem> CloneItemImpl() const override;
  void TakeOverContent(const DDItem& other) override;
  void CopyContent(const DDWriteAsOne& other);

  std::shared_ptr<DDWriteAsOneItemList> items_;
  bool highlighted_ = false;
  bool allChecked_ = false;
};

}  // namespace qv
