#include "platform/fieldtypes/DDItem.h"

#include "platform/fieldtypes/FieldTypesUtil.h"

#include <typeinfo>

#include "platform/com/errors/ComError.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDObject.h"

namespace qv {

DDItem::~DDItem() = default;

DDItem::DDItem(const DDItem& other)
    : qv::Object(), std::enable_shared_from_this<DDItem>(), definition_(other.definition_), label_(other.label_),
      help_(other.help_) {}

void DDItem::SetDefinition(std::shared_ptr<DDDefinition> definition) { definition_ = std::move(definition); }

std::shared_ptr<DDObject> DDItem::MakeObject() {
  if (auto entry = entry_.lock()) {
    if (entry->UntypedObject().get() == this) return entry;
  }
  auto self = weak_from_this().lock();
  if (!self) RaiseVbError(VbErrorCode::ObjectNotSet);
  return DDObject::Create(std::move(self));
}

void DDItem::TakeOver(const DDItem& other) {
  if (&other == this) return;
  if (typeid(other) != typeid(*this)) RaiseVbError(VbErrorCode::TypeMismatch);
  definition_ = other.definition_;
  label_ = other.label_;
  help_ = other.help_;
  TakeOverContent(other);
}

bool DDItem::IsEqual(const DDItem& other) const { return typeid(other) == typeid(*this) && BaseEquals(other); }

bool DDItem::BaseEquals(const DDItem& other) const {
  return DDDefinition::Same(definition_, other.definition_) && label_ == other.label_ && help_ == other.help_;
}

std::string DDItem::NameText() const { return definition_ ? definition_->Name() : std::string(); }

std::string DDItem::TraceText(std::int32_t /*level*/) const {
  return Cat(DDKindTraceWord(ItemKind()), ":", NameText());
}

}  // namespace qv
