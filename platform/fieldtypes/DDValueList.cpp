/*
 * Keeps an ordered list of Variants in one vector and turns positions counted from 1 into vector
 * indexes from 0. Reading, replacing and removing check the position first, while adding accepts
 * positions past the end. Searching and comparing both rest on SameValue.
 */
#include "platform/fieldtypes/DDValueList.h"

#include "platform/com/errors/ComError.h"
#include "platform/fieldtypes/FieldTypesUtil.h"

namespace qv {

void DDValueList::Add(Variant value, std::int32_t before, std::int32_t after) {
  if (before < 0 || after < 0) RaiseVbError(VbErrorCode::InvalidProcedureCall);
  const auto count = Count();
  std::int32_t index = count;
  // A positive before wins when both are given. With three values, before 2 gives index 1, after 2
  // gives index 2, and before 9 gives 3, the end.
  if (before > 0) {
    index = before <= count ? before - 1 : count;
  } else if (after > 0) {
    index = after <= count ? after : count;
  }
  values_.insert(values_.begin() + index, std::move(value));
}

const Variant& DDValueList::Item(std::int32_t position) const {
  CheckPosition(position, Count());
  return values_[static_cast<std::size_t>(position - 1)];
}

void DDValueList::SetItem(std::int32_t position, Variant value) {
  CheckPosition(position, Count());
  values_[static_cast<std::size_t>(position - 1)] = std::move(value);
}

void DDValueList::Remove(std::int32_t position) {
  CheckPosition(position, Count());
  values_.erase(values_.begin() + (position - 1));
}

bool DDValueList::Contains(const Variant& value) const {
  for (const auto& v : values_) {
    if (SameValue(v, value)) return true;
  }
  return false;
}

bool DDValueList::IsEqual(const DDValueList& other) const {
  // Equal sizes are needed before the loop, which uses this list's index on the other one.
  if (values_.size() != other.values_.size()) return false;
  for (std::size_t i = 0; i < values_.size(); ++i) {
    if (!SameValue(values_[i], other.values_[i])) return false;
  }
  return true;
}

std::string DDValueList::TraceText(std::int32_t level) const {
  std::string text = Cat("Values(", std::to_string(values_.size()), ")");
  if (level >= 1 && !values_.empty()) {
    text += ":";
    for (std::size_t i = 0; i < values_.size(); ++i) text += Cat(i ? "," : "", TraceValueText(values_[i]));
  }
  return text;
}

}  // namespace qv
