#pragma once
// DDArrayElementList: the elements of a DD array in DD order (not necessarily the order of their
// indexes). Positions count from 1; Add(element, 0, 0) appends.

#include <cstdint>
#include <memory>

#include "platform/fieldtypes/DDArrayElement.h"
#include "platform/fieldtypes/DDList.h"

namespace qv {

class DDArrayElementList : public DDList<DDArrayElement> {
public:
  // Inserts before position `before` (1 or more), else after position `after`, else appends.
  // nullptr raises 91.
  void Add(std::shared_ptr<DDArrayElement> element, std::int32_t before = 0, std::int32_t after = 0);
  // The first element in list order whose index equals index, or nullptr.
  std::shared_ptr<DDArrayElement> FindByIndex(std::int32_t index) const;
  std::shared_ptr<DDArrayElementList> Clone() const;
  bool IsEqual(const DDArrayElementList& other) const;
};

}  // namespace qv
