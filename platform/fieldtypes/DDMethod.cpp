#include "platform/fieldtypes/DDMethod.h"

#include "platform/fieldtypes/FieldTypesUtil.h"

#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDMethodClassFlags.h"

namespace qv {

DDMethod::DDMethod() : classFlags_(std::make_shared<DDMethodClassFlags>()) {}
DDMethod::~DDMethod() = default;
DDMethod::DDMethod(const DDMethod& other) : DDItem(other) { CopyContent(other); }

std::int32_t DDMethod::ItemKind() const noexcept { return DDItemKind::Method; }

void DDMethod::CopyContent(const DDMethod& other) {
  classFlags_ = other.classFlags_->Clone();
  validity_ = other.validity_;
}

std::shared_ptr<DDItem> DDMethod::CloneItemImpl() const { return Copy(); }
std::shared_ptr<DDMethod> DDMethod::Copy() const { return std::shared_ptr<DDMethod>(new DDMethod(*this)); }
void DDMethod::TakeOverContent(const DDItem& other) { CopyContent(static_cast<const DDMethod&>(other)); }

void DDMethod::SetClassFlags(std::shared_ptr<DDMethodClassFlags> flags) {
  classFlags_ = flags ? std::move(flags) : std::make_shared<DDMethodClassFlags>();
}

bool DDMethod::IsEqual(const DDItem& other) const {
  const auto* m = dynamic_cast<const DDMethod*>(&other);
  return m && BaseEquals(other) && validity_ == m->validity_ && classFlags_->SameFlags(*m->classFlags_);
}

std::string DDMethod::TraceText(std::int32_t level) const {
  std::string text = Cat("Meth:", NameText());
  if (level >= 1) text += std::string(" Valid=") + (validity_ ? "1" : "0");
  return text;
}

}  // namespace qv
