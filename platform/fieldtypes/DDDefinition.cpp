#include "platform/fieldtypes/DDDefinition.h"

#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/FieldTypesUtil.h"

namespace qv {

DDDefinition::DDDefinition(std::string name, std::int32_t kind) : name_(std::move(name)), kind_(kind) {}

std::shared_ptr<DDDefinition> DDDefinition::Create(std::string name, std::int32_t kind) {
  return std::make_shared<DDDefinition>(std::move(name), kind);
}

void DDDefinition::Init(std::string name, std::int32_t kind) {
  name_ = std::move(name);
  kind_ = kind;
}

bool DDDefinition::Compare(const DDDefinition* other) const noexcept {
  if (!other) return false;
  return kind_ == other->kind_ && EqualsNoCase(name_, other->name_);
}

bool DDDefinition::Same(const std::shared_ptr<DDDefinition>& a, const std::shared_ptr<DDDefinition>& b) noexcept {
  if (!a || !b) return !a && !b;
  return a->Compare(b.get());
}

std::shared_ptr<DDDefinition> DDDefinition::Copy() const { return std::make_shared<DDDefinition>(name_, kind_); }

std::string DDDefinition::TraceText(std::int32_t level) const {
  if (level <= 0) return name_;
  std::string text = Cat(DDKindTraceWord(kind_), ":", name_);
  if (level >= 2) text += Cat("(", std::to_string(kind_), ")");
  return text;
}

std::string DDDefinition::LookupKey() const { return Cat(std::to_string(kind_), ":", LowerAscii(name_)); }

}  // namespace qv
