#include "Lib/kernel/ValueReadTracker.h"

#include <utility>

namespace qv {

ValueReadTracker::Scope::Scope(ValueReadTracker& tracker, const IDDWorkerDBInternalPtr& database) : tracker_(tracker) {
  tracker_.open_.emplace_back(database);
}

ValueReadTracker::Scope::~Scope() {
  if (open_) tracker_.Close();
}

ValueReadSet ValueReadTracker::Scope::Finish() {
  open_ = false;
  return tracker_.Close();
}

ValueReadSet ValueReadTracker::Close() {
  ValueReadSet reads = std::move(open_.back());
  open_.pop_back();
  if (!open_.empty()) open_.back().Merge(reads);
  return reads;
}

void ValueReadTracker::NoteVariable(const IDDWorkerDBInternalPtr& database, std::string_view name) {
  if (open_.empty()) return;
  open_.back().Add(database ? database->FindEntry(name) : nullptr);
}

void ValueReadTracker::NoteItem(const std::string& itemKey) {
  if (open_.empty()) return;
  if (const auto found = items_.find(itemKey); found != items_.end()) {
    open_.back().Merge(found->second);
  } else {
    open_.back().AddUnknown();
  }
}

void ValueReadTracker::NoteReads(const ValueReadSet& reads) {
  if (!open_.empty()) open_.back().Merge(reads);
}

void ValueReadTracker::RecordItem(std::string itemKey, ValueReadSet reads) {
  items_.insert_or_assign(std::move(itemKey), std::move(reads));
}

bool ValueReadTracker::ItemCurrent(const std::string& itemKey, const IDDWorkerDBInternalPtr& database) const {
  const auto found = items_.find(itemKey);
  if (found == items_.end()) return false;
  const auto& reads = found->second;
  return !reads.Unknown() && reads.AllAvailable() && !reads.Changed(database) && reads.StillAvailable();
}

}  // namespace qv
