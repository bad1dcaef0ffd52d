#pragma once
// DDEnumValueList: the enumeration values of a type, kept under their value as key, in the order
// of adding (positions from 1). Adding under a key that is present replaces that entry in its
// place.

#include <cstdint>
#include <memory>

#include "platform/fieldtypes/DDEnumValue.h"
#include "platform/fieldtypes/DDKeyedList.h"

namespace qv {

class DDEnumValueList : public DDKeyedList<DDEnumValue> {
public:
  // The entry under key; Invalid procedure call (5) when there is none.
  const std::shared_ptr<DDEnumValue>& ItemByValue(std::int32_t key) const { return ItemByKey(key); }
  void RemoveByValue(std::int32_t key) { RemoveKey(key); }

  std::shared_ptr<DDEnumValueList> Clone() const;
  bool IsEqual(const DDEnumValueList& other) const { return SameEntries(other); }
};

}  // namespace qv
