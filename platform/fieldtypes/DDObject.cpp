#include "platform/fieldtypes/DDObject.h"

#include "platform/fieldtypes/FieldTypesUtil.h"

#include <typeinfo>

#include "platform/fieldtypes/DDArray.h"
#include "platform/fieldtypes/DDCodes.h"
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

std::shared_ptr<DDObject> DDObject::GetCopy() const { return WithItem(item_ ? item_->CloneItem() : nullptr); }

std::shared_ptr<DDObject> DDObject::WithItem(std::shared_ptr<DDItem> item) const {
  auto entry = Create(std::move(item));
  entry->attributesAvailable_ = attributesAvailable_;
  entry->updateStamp_ = updateStamp_;
  entry->changeStamp_ = changeStamp_;
  return entry;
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

namespace {

// The item as its class: each kind code has one (final) class, so the code tells the class
// without a run-time type search.
template <class T>
std::shared_ptr<T> ItemAs(const std::shared_ptr<DDItem>& item, std::int32_t kind) {
  return item && item->ItemKind() == kind ? std::static_pointer_cast<T>(item) : nullptr;
}

}  // namespace

std::shared_ptr<DDVariable> DDObject::MakeVariable() const { return ItemAs<DDVariable>(item_, DDItemKind::Variable); }
std::shared_ptr<DDCommand> DDObject::Command() const { return ItemAs<DDCommand>(item_, DDItemKind::Command); }
std::shared_ptr<DDMenu> DDObject::Menu() const { return ItemAs<DDMenu>(item_, DDItemKind::Menu); }
std::shared_ptr<DDEditDisplay> DDObject::EditDisplay() const {
  return ItemAs<DDEditDisplay>(item_, DDItemKind::EditDisplay);
}
std::shared_ptr<DDMethod> DDObject::Method() const { return ItemAs<DDMethod>(item_, DDItemKind::Method); }
std::shared_ptr<DDRefreshRelation> DDObject::RefreshRelation() const {
  return ItemAs<DDRefreshRelation>(item_, DDItemKind::RefreshRelation);
}
std::shared_ptr<DDUnitRelation> DDObject::UnitRelation() const {
  return ItemAs<DDUnitRelation>(item_, DDItemKind::UnitRelation);
}
std::shared_ptr<DDWriteAsOne> DDObject::WriteAsOne() const { return ItemAs<DDWriteAsOne>(item_, DDItemKind::WriteAsOne); }
std::shared_ptr<DDArray> DDObject::Array() const { return ItemAs<DDArray>(item_, DDItemKind::Array); }
std::shared_ptr<DDCollection> DDObject::Collection() const { return ItemAs<DDCollection>(item_, DDItemKind::Collection); }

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
