#pragma once
// DDObjectList: a list of database entries (DDObject) in the order of adding, looked up by the
// entries' definitions. Positions count from 1.

#include <cstdint>
#include <memory>

#include "platform/fieldtypes/DDList.h"
#include "platform/fieldtypes/DDObject.h"

namespace qv {

class DDDefinition;

class DDObjectList : public DDList<DDObject> {
public:
  // Appends the entry; nullptr raises 91.
  void Add(std::shared_ptr<DDObject> entry);
  // True when an entry with a definition naming the same item as entry's is in the list.
  bool Contains(const std::shared_ptr<DDObject>& entry) const;
  // The first entry whose definition names the same item, or nullptr.
  std::shared_ptr<DDObject> Find(const std::shared_ptr<DDDefinition>& definition) const;
  // Removes the entries whose definition names the same item as entry's; true when one was removed.
  bool Remove(const std::shared_ptr<DDObject>& entry);
  bool Remove(const std::shared_ptr<DDDefinition>& definition);
  using DDList::Remove;  // by position
};

}  // namespace qv
