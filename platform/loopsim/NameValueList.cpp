/*
 * Appends entries without looking for duplicates and searches from the front, so a repeated name
 * stays in the list but lookup gives its oldest value.
 */
#include "platform/loopsim/NameValueList.h"

namespace qv {

void NameValueList::Add(const Variant& value, const std::string& name, std::int32_t, std::int32_t) {
  entries_.push_back({name, value});
}

Variant NameValueList::Value(const std::string& name) const {
  for (const auto& entry : entries_) {
    if (entry.Name == name) return entry.Value;
  }
  return Variant();
}

}  // namespace qv
