#pragma once
// DDMenu: a DD menu: label, help, style, its entries, and the read-only and review flags the
// kernel and the views set. A new menu has an empty entry list, style 0 and both flags false.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/fieldtypes/DDItem.h"

namespace qv {

class DDMenuItemList;

class DDMenu final : public DDItem {
public:
  DDMenu();
  ~DDMenu() override;
  std::int32_t ItemKind() const noexcept override;

  // Never nullptr; setting nullptr installs an empty list.
  const std::shared_ptr<DDMenuItemList>& Items() const noexcept { return items_; }
  void SetItems(std::shared_ptr<DDMenuItemList> list);
  std::int32_t Style() const noexcept { return style_; }
  void SetStyle(std::int32_t style) noexcept { style_ = style; }
  bool ReadOnly() const noexcept { return readOnly_; }
  void SetReadOnly(bool value) noexcept { readOnly_ = value; }
  bool Review() const noexcept { return review_; }
  void SetReview(bool value) noexcept { review_ = value; }

  std::shared_ptr<DDMenu> Copy() const;
  bool IsEqual(const DDItem& other) const override;
  // Level 0 "Menu:name"; level 1 adds the entry count; level 2 the entries.
  std::string TraceText(std::int32_t level) const override;

private:
  DDMenu(const DDMenu& other);
  std::shared_ptr<DDItem> CloneItemImpl() const override;
  void TakeOverContent(const DDItem& other) override;
  void CopyContent(const DDMenu& other);

  std::shared_ptr<DDMenuItemList> items_;
  std::int32_t style_ = 0;
  bool readOnly_ = false;
  bool review_ = false;
};

}  // namespace qv
