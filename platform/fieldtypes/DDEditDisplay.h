#pragma once
// DDEditDisplay: a DD edit display: label, help, its display items and edit items, and its
// pre-edit and post-edit action lists. A new edit display has empty lists.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/fieldtypes/DDItem.h"

namespace qv {

class DDEditDisplayItemList;
class DDItemList;

class DDEditDisplay final : public DDItem {
public:
  DDEditDisplay();
  ~DDEditDisplay() override;
  std::int32_t ItemKind() const noexcept override;

  // All never nullptr; setting nullptr installs an empty list.
  const std::shared_ptr<DDEditDisplayItemList>& DisplayItems() const noexcept { return displayItems_; }
  void SetDisplayItems(std::shared_ptr<DDEditDisplayItemList> list);
  const std::shared_ptr<DDEditDisplayItemList>& EditItems() const noexcept { return editItems_; }
  void SetEditItems(std::shared_ptr<DDEditDisplayItemList> list);
  const std::shared_ptr<DDItemList>& PreEditActions() const noexcept { return preEditActions_; }
  void SetPreEditActions(std::shared_ptr<DDItemList> list);
  const std::shared_ptr<DDItemList>& PostEditActions() const noexcept { return postEditActions_; }
  void SetPostEditActions(std::shared_ptr<DDItemList> list);

  std::shared_ptr<DDEditDisplay> Copy() const;
  bool IsEqual(const DDItem& other) const override;
  std::string TraceText(std::int32_t level) const override;

private:
  DDEditDisplay(const DDEditDisplay& other);
  std::shared_ptr<DDItem> CloneItemImpl() const override;
  void TakeOverContent(const DDItem& other) override;
  void CopyContent(const DDEditDisplay& other);

  std::shared_ptr<DDEditDisplayItemList> displayItems_;
  std::shared_ptr<DDEditDisplayItemList> editItems_;
  std::shared_ptr<DDItemList> preEditActions_;
  std::shared_ptr<DDItemList> postEditActions_;
};

}  // namespace qv
