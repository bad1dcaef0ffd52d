#include "platform/fieldtypes/DDMenu.h"

#include "platform/fieldtypes/FieldTypesUtil.h"

#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDMenuItemList.h"

namespace qv {

DDMenu::DDMenu() : items_(std::make_shared<DDMenuItemList>()) {}
DDMenu::~DDMenu() = default;
DDMenu::DDMenu(const DDMenu& other) : DDItem(other) { CopyContent(other); }

std::int32_t DDMenu::ItemKind() const noexcept { return DDItemKind::Menu; }

void DDMenu::CopyContent(const DDMenu& other) {
  items_ = other.items_->Clone();
  style_ = other.style_;
  readOnly_ = other.readOnly_;
  review_ = other.review_;
}

std::shared_ptr<DDItem> DDMenu::CloneItemImpl() const { return Copy(); }
std::shared_ptr<DDMenu> DDMenu::Copy() const { return std::shared_ptr<DDMenu>(new DDMenu(*this)); }
void DDMenu::TakeOverContent(const DDItem& other) { CopyContent(static_cast<const DDMenu&>(other)); }

void DDMenu::SetItems(std::shared_ptr<DDMenuItemList> list) {
  items_ = list ? std::move(list) : std::make_shared<DDMenuItemList>();
}

bool DDMenu::IsEqual(const DDItem& other) const {
  const auto* m = dynamic_cast<const DDMenu*>(&other);
  return m && BaseEquals(other) && style_ == m->style_ && readOnly_ == m->readOnly_ && review_ == m->review_ &&
         items_->IsEqual(*m->items_);
}

std::string DDMenu::TraceText(std::int32_t level) const {
  std::string text = Cat("Menu:", NameText());
  if (level >= 1) text += Cat(" Items=", std::to_string(items_->Count()));
  if (level >= 2) {
    for (const auto& item : *items_) text += Cat(" ", item->TraceText(0));
  }
  return text;
}

}  // namespace qv
