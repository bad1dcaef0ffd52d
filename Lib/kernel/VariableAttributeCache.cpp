#include "Lib/kernel/VariableAttributeCache.h"

#include <utility>

#include "platform/automation/Collection.h"
#include "platform/fieldtypes/DDTypeInfo.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv {

const ValueReadSet* VariableAttributeCache::Current(const std::string& variableName, const DDVariable& current,
                                                    const IDDWorkerDBInternalPtr& database) const {
  const auto found = computed_.find(Collection::FoldKey(variableName));
  if (found == computed_.end()) return nullptr;
  const auto& [variable, reads] = found->second;
  if (reads.Changed(database) || !reads.StillAvailable() || !current.IsEqual(*variable)) return nullptr;
  return &reads;
}

void VariableAttributeCache::Record(const std::string& variableName, DDVariablePtr before, const DDVariablePtr& after,
                                    ValueReadSet reads) {
  auto key = Collection::FoldKey(variableName);
  if (!before || !after || reads.Unknown() || !reads.AllAvailable() || !after->IsEqual(*before)) {
    computed_.erase(key);
    return;
  }
  // The copy taken before the computation is kept, with the type of the computed variable: its
  // entry lists are then shared with the database's variable rather than those it replaced.
  before->SetTypeInfo(after->TypeInfo()->Clone());
  computed_.insert_or_assign(std::move(key), Computed{std::move(before), std::move(reads)});
}

}  // namespace qv
