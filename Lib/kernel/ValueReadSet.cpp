#include "Lib/kernel/ValueReadSet.h"

#include <algorithm>

#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv {

void ValueReadSet::Add(const DDObjectPtr& entry) {
  const auto variable = entry ? entry->MakeVariable() : nullptr;
  if (!variable) {
    unknown_ = true;
    return;
  }
  if (!Knows(entry)) reads_.push_back(Read{entry, entry->ChangeStamp(), variable->Value(), variable->Available()});
}

void ValueReadSet::Merge(const ValueReadSet& other) {
  // Entries of another database say nothing about this one's values.
  if (other.unknown_ || (!other.reads_.empty() && !SameDatabase(other.database_))) unknown_ = true;
  for (const auto& read : other.reads_) {
    if (!Knows(read.entry)) reads_.push_back(read);
  }
}

bool ValueReadSet::AllAvailable() const noexcept {
  return std::all_of(reads_.begin(), reads_.end(), [](const Read& read) { return read.available; });
}

bool ValueReadSet::StillAvailable() const {
  return std::all_of(reads_.begin(), reads_.end(), [](const Read& read) {
    const auto variable = read.entry->MakeVariable();
    return variable && variable->Available();
  });
}

bool ValueReadSet::Knows(const DDObjectPtr& entry) const {
  return std::any_of(reads_.begin(), reads_.end(), [&](const Read& read) { return read.entry == entry; });
}

bool ValueReadSet::Holds(const Read& read) {
  if (read.entry->ChangeStamp() != read.stamp) return false;
  const auto variable = read.entry->MakeVariable();
  return variable && ValueEquals(variable->Value(), read.value);
}

bool ValueReadSet::Changed(const IDDWorkerDBInternalPtr& database) const {
  if (unknown_) return true;
  if (reads_.empty()) return false;
  if (!database || !SameDatabase(database)) return true;
  return !std::all_of(reads_.begin(), reads_.end(), Holds);
}

}  // namespace qv
