#include "platform/fieldtypes/DDObject.h"

#include "platform/fieldtypes/FieldTypesUtil.h"

#include <typeinfo>

#include "platform/fieldtypes/DDArray.h"
#include "platform/fieldtypes/DDCollection.h"
#include "platform/fieldtypes/DDCommand.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDEditDisplay.h"
#include "platform/fieldtypes/DDItem.h"
#include "platform/fieldtypes/DDMenu.h"
#include "platform/fieldtypes/DDMethod.h"
#include "platform/fieldtypes/DDRefreshRelation.h"
#include "platform/fieldtypes/DDUnitRelation.h"
#include "platform/fieldtypes/DDVariable.h"
#include "platform/fieldtypes/DDWriteAsOne.h"

namespace qv {

std::shared_ptr<DDObject> DDObject::Create(std::shared_ptr<DDItem> item) {
  auto entry = std::make_shared<DDObject>(std::move(item));
  entry->Bind();
  return entry;
}

void DDObject::Bind() {
  if (item_) item_->entry_ = weak_from_this();
}

std::shared_ptr<DDDefinition> DDObject::ObjectDefinition() const { return item_ ? item_->Definition() : nullptr; }

std::int32_t DDObject::Kind() const noexcept {
  if (!item_) return -1;
  if (const auto& def = item_->Definition()) return def->Kind();
  return item_->ItemKind();
}

std::shared_ptr<DDObject> DDObject::GetCopy() const {
  auto copy = Create(item_ ? item_->CloneItem() : nullptr);
  copy->attributesAvailable_ = attributesAvailable_;
  copy->updateStamp_ = updateStamp_;
  copy->changeStamp_ = changeStamp_;
  return copy;
}

void DDObject::CopyFrom(const DDObject& other) {
  if (&other == this) return;
  attributesAvailable_ = other.attributesAvailable_;
  updateStamp_ = other.updateStamp_;
  changeStamp_ = other.changeStamp_;
  if (!other.item_) {
    item_.reset();
    return;
  }
  if (item_ && typeid(*item_) == typeid(*other.item_)) {
    item_->TakeOver(*other.item_);
  } else {
    item_ = other.item_->CloneItem();
  }
  Bind();
}

void DDObject::SetUntypedObject(std::shared_ptr<DDItem> item) {
  item_ = std::move(item);
  Bind();
}

std::shared_ptr<DDVariable> DDObject::MakeVariable() const { return std::dynamic_pointer_cast<DDVariable>(item_); }
std::shared_ptr<DDCommand> DDObject::Command() const { return std::dynamic_pointer_cast<DDCommand>(item_); }
std::shared_ptr<DDMenu> DDObject::Menu() const { return std::dynamic_pointer_cast<DDMenu>(item_); }
std::shared_ptr<DDEditDisplay> DDObject::EditDisplay() const { return std::dynamic_pointer_cast<DDEditDisplay>(item_); }
std::shared_ptr<DDMethod> DDObject::Method() const { return std::dynamic_pointer_cast<DDMethod>(item_); }
std::shared_ptr<DDRefreshRelation> DDObject::RefreshRelation() const {
  return std::dynamic_pointer_cast<DDRefreshRelation>(item_);
}
std::shared_ptr<DDUnitRelation> DDObject::UnitRelation() const { return std::dynamic_pointer_cast<DDUnitRelation>(item_); }
std::shared_ptr<DDWriteAsOne> DDObject::WriteAsOne() const { return std::dynamic_pointer_cast<DDWriteAsOne>(item_); }
std::shared_ptr<DDArray> DDObject::Array() const { return std::dynamic_pointer_cast<DDArray>(item_); }
std::shared_ptr<DDCollection> DDObject::Collection() const { return std::dynamic_pointer_cast<DDCollection>(item_); }

bool DDObject::IsEqual(const DDObject& other) const {
  if (attributesAvailable_ != other.attributesAvailable_) return false;
  if (!item_ || !other.item_) return !item_ && !other.item_;
  return item_->IsEqual(*other.item_);
}

std::string DDObject::TraceText(std::int32_t level) const {
  std::string text = item_ ? item_->TraceText(level) : std::string("Obj:(none)");
  if (level >= 2) {
    text += Cat(" [Attr=", attributesAvailable_ ? "1" : "0", " Upd=", std::to_string(updateStamp_), " Chg=",
                std::to_string(changeStamp_), "]");
  }
  return text;
}

}  // namespace qv
