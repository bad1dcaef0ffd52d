#pragma once
// DDDataSet: a set of definitions in the order of adding (refresh and observed sets, dependency
// sets). Each item is held once: adding a definition that names an item already in the set
// (DDDefinition::Compare) changes nothing. Contains is a hashed lookup. Positions count from 1.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>

#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDList.h"

namespace qv {

class DDDataSet : public DDList<DDDefinition> {
public:
  // Adds the definition unless the set holds the item already; true when it was added.
  // nullptr raises 91.
  bool Add(std::shared_ptr<DDDefinition> definition);
  // The second add operation: the same as Add.
  bool AddDefinition(std::shared_ptr<DDDefinition> definition) { return Add(std::move(definition)); }
  bool Contains(const std::shared_ptr<DDDefinition>& definition) const;
  bool Contains(const std::string& name, std::int32_t kind) const;
  // Removes the definition naming the same item; true when there was one.
  bool Remove(const std::shared_ptr<DDDefinition>& definition);
  void Remove(std::int32_t position);
  void Clear() noexcept {
    DDList::Clear();
    keys_.clear();
  }

  std::shared_ptr<DDDataSet> Copy() const;
  std::shared_ptr<DDDataSet> Clone() const { return Copy(); }
  std::string TraceText(std::int32_t level) const;

private:
  std::unordered_set<std::string> keys_;
};

}  // namespace qv
