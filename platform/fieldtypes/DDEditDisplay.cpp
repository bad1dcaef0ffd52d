#include "platform/fieldtypes/DDEditDisplay.h"

#include "platform/fieldtypes/FieldTypesUtil.h"

#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDEditDisplayItemList.h"
#include "platform/fieldtypes/DDItemList.h"

namespace qv {

DDEditDisplay::DDEditDisplay()
    : displayItems_(std::make_shared<DDEditDisplayItemList>()), editItems_(std::make_shared<DDEditDisplayItemList>()),
      preEditActions_(std::make_shared<DDItemList>()), postEditActions_(std::make_shared<DDItemList>()) {}
DDEditDisplay::~DDEditDisplay() = default;
DDEditDisplay::DDEditDisplay(const DDEditDisplay& other) : DDItem(other) { CopyContent(other); }

std::int32_t DDEditDisplay::ItemKind() const noexcept { return DDItemKind::EditDisplay; }

void DDEditDisplay::CopyContent(const DDEditDisplay& other) {
  displayItems_ = other.displayItems_->Clone();
  editItems_ = other.editItems_->Clone();
  preEditActions_ = other.preEditActions_->Copy();
  postEditActions_ = other.postEditActions_->Copy();
}

std::shared_ptr<DDItem> DDEditDisplay::CloneItemImpl() const { return Copy(); }
std::shared_ptr<DDEditDisplay> DDEditDisplay::Copy() const {
  return std::shared_ptr<DDEditDisplay>(new DDEditDisplay(*this));
}
void DDEditDisplay::TakeOverContent(const DDItem& other) { CopyContent(static_cast<const DDEditDisplay&>(other)); }

void DDEditDisplay::SetDisplayItems(std::shared_ptr<DDEditDisplayItemList> list) {
  displayItems_ = list ? std::move(list) : std::make_shared<DDEditDisplayItemList>();
}
void DDEditDisplay::SetEditItems(std::shared_ptr<DDEditDisplayItemList> list) {
  editItems_ = list ? std::move(list) : std::make_shared<DDEditDisplayItemList>();
}
void DDEditDisplay::SetPreEditActions(std::shared_ptr<DDItemList> list) {
  preEditActions_ = list ? std::move(list) : std::make_shared<DDItemList>();
}
void DDEditDisplay::SetPostEditActions(std::shared_ptr<DDItemList> list) {
  postEditActions_ = list ? std::move(list) : std::make_shared<DDItemList>();
}

bool DDEditDisplay::IsEqual(const DDItem& other) const {
  const auto* e = dynamic_cast<const DDEditDisplay*>(&other);
  return e && BaseEquals(other) && displayItems_->IsEqual(*e->displayItems_) && editItems_->IsEqual(*e->editItems_) &&
         preEditActions_->IsEqual(*e->preEditActions_) && postEditActions_->IsEqual(*e->postEditActions_);
}

std::string DDEditDisplay::TraceText(std::int32_t level) const {
  std::string text = Cat("EdDisp:", NameText());
  if (level >= 1) {
    text += Cat(" Display=", std::to_string(displayItems_->Count()), " Edit=", std::to_string(editItems_->Count()));
  }
  return text;
}

}  // namespace qv
