#include "Lib/kernel/ValueReadSet.h"

#include <algorithm>

#include "platform/fieldtypes/DDObject.h"

namespace qv {

ValueReadSet::ValueReadSet(const IDDWorkerDBInternalPtr& database)
    : database_(database), restarts_(database ? database->ChangeCounterRestarts() : 0) {}

void ValueReadSet::Add(const DDObjectPtr& entry) {
  if (!entry) {
    unknown_ = true;
    return;
  }
  const bool known = std::any_of(reads_.begin(), reads_.end(), [&](const Read& read) { return read.entry == entry; });
  if (!known) reads_.push_back(Read{entry, entry->ChangeStamp()});
}

void ValueReadSet::Merge(const ValueReadSet& other) {
  const bool sameDatabase = !database_.owner_before(other.database_) && !other.database_.owner_before(database_);
  // Stamps of another database, or from before a restart of the counter, say nothing.
  if (other.unknown_ || (!other.reads_.empty() && (!sameDatabase || other.restarts_ != restarts_))) unknown_ = true;
  for (const auto& read : other.reads_) {
    const bool known = std::any_of(reads_.begin(), reads_.end(), [&](const Read& mine) { return mine.entry == read.entry; });
    if (!known) reads_.push_back(read);
  }
}

bool ValueReadSet::Changed(const IDDWorkerDBInternalPtr& database) const {
  if (unknown_) return true;
  if (reads_.empty()) return false;
  if (database_.owner_before(database) || database.owner_before(database_) || !database) return true;
  if (database->ChangeCounterRestarts() != restarts_) return true;
  return std::any_of(reads_.begin(), reads_.end(), [](const Read& read) { return read.entry->ChangeStamp() != read.stamp; });
}

}  // namespace qv
