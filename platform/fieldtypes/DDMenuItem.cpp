#include "platform/fieldtypes/DDMenuItem.h"

#include "platform/fieldtypes/FieldTypesUtil.h"

#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDMenuItemQualifiers.h"
#include "platform/fieldtypes/DDObject.h"

namespace qv {

DDMenuItem::DDMenuItem() : qualifiers_(std::make_shared<DDMenuItemQualifiers>()) {}
DDMenuItem::~DDMenuItem() = default;

DDMenuItem::DDMenuItem(const DDMenuItem& other)
    : qv::Object(), definition_(other.definition_), qualifiers_(other.qualifiers_->Clone()), object_(other.object_) {}

bool DDMenuItem::Qualifier(std::int32_t code) const { return qualifiers_->Item(code); }
void DDMenuItem::SetQualifier(std::int32_t code, bool value) { qualifiers_->SetItem(code, value); }

bool DDMenuItem::IsEqual(const DDMenuItem& other) const {
  return DDDefinition::Same(definition_, other.definition_) && qualifiers_->SameFlags(*other.qualifiers_);
}

std::string DDMenuItem::TraceText(std::int32_t level) const {
  std::string text = definition_ ? definition_->TraceText(level > 0 ? 1 : 0) : std::string("Nothing");
  if (level >= 1) text += Cat(" Q=", std::to_string(qualifiers_->Bits()));
  return text;
}

}  // namespace qv
