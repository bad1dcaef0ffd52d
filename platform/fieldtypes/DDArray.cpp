/*
 * Copies, compares and traces a DD array. The constructor and SetElements keep elements_ non-null,
 * so the other methods use it unchecked.
 */
#include "platform/fieldtypes/DDArray.h"

#include "platform/fieldtypes/FieldTypesUtil.h"

#include "platform/fieldtypes/DDArrayElementList.h"
#include "platform/fieldtypes/DDCodes.h"

namespace qv {

DDArray::DDArray() : elements_(std::make_shared<DDArrayElementList>()) {}
DDArray::~DDArray() = default;
// The list is cloned, so changing the copy's list leaves the original's alone.
DDArray::DDArray(const DDArray& other) : DDItem(other), elements_(other.elements_->Clone()) {}

std::int32_t DDArray::ItemKind() const noexcept { return DDItemKind::Array; }

std::shared_ptr<DDItem> DDArray::CloneItemImpl() const { return Copy(); }
// Uses new because make_shared cannot reach the private copy constructor.
std::shared_ptr<DDArray> DDArray::Copy() const { return std::shared_ptr<DDArray>(new DDArray(*this)); }
// The cast is unchecked: other must be a DDArray.
void DDArray::TakeOverContent(const DDItem& other) { elements_ = static_cast<const DDArray&>(other).elements_->Clone(); }

void DDArray::SetElements(std::shared_ptr<DDArrayElementList> list) {
  elements_ = list ? std::move(list) : std::make_shared<DDArrayElementList>();
}

bool DDArray::IsEqual(const DDItem& other) const {
  // Another kind of item gives nullptr and so compares unequal.
  const auto* a = dynamic_cast<const DDArray*>(&other);
  return a && BaseEquals(other) && elements_->IsEqual(*a->elements_);
}

std::string DDArray::TraceText(std::int32_t level) const {
  std::string text = Cat("Array:", NameText());
  if (level >= 1) text += Cat(" Elements=", std::to_string(elements_->Count()));
  if (level >= 2) {
    text += " [";
    bool first = true;
    for (const auto& e : *elements_) {
      // Elements 0 and 5 give "[0,5]"; an empty list gives "[]".
      text += Cat(first ? "" : ",", std::to_string(e->Index()));
      first = false;
    }
    text += "]";
  }
  return text;
}

}  // namespace qv
