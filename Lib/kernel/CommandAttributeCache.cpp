/*
 * Stores a copy of a computed command under its folded name together with the values it read, and
 * returns another copy when Find hits. SetMode decides how strictly those reads are tested.
 */
#include "Lib/kernel/CommandAttributeCache.h"

#include <utility>

#include "platform/automation/Collection.h"
#include "platform/fieldtypes/DDCommand.h"

namespace qv {

void CommandAttributeCache::SetMode(AttributeReuse mode) {
  mode_ = mode;
  // Reuse switched on again later therefore starts with an empty map.
  if (mode_ == AttributeReuse::Never) computed_.clear();
}

DDCommandPtr CommandAttributeCache::Find(const std::string& commandName, const IDDWorkerDBInternalPtr& database) const {
  if (mode_ == AttributeReuse::Never) return nullptr;
  const auto found = computed_.find(Collection::FoldKey(commandName));
  if (found == computed_.end()) return nullptr;
  const auto& reads = found->second.reads;
  if (mode_ == AttributeReuse::WhenUnchanged && (reads.Changed(database) || !reads.StillAvailable())) return nullptr;
  return found->second.command->Copy();
}

void CommandAttributeCache::Record(const std::string& commandName, const DDCommandPtr& command, ValueReadSet reads) {
  if (mode_ == AttributeReuse::Never || !command) return;
  auto key = Collection::FoldKey(commandName);
  // An older entry goes too, so Find cannot return an earlier result once the newest one is unfit
  // to keep.
  if (reads.Unknown() || !reads.AllAvailable()) {
    computed_.erase(key);
    return;
  }
  computed_.insert_or_assign(std::move(key), Computed{command->Copy(), std::move(reads)});
}

}  // namespace qv
