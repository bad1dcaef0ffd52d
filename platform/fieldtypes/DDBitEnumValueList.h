#pragma once
// DDBitEnumValueList: the bits of a bit-enumeration type, kept under their mask as key, in the order
// of adding (positions from 1). Adding under a key that is present replaces that entry in its
// place.

#include <cstdint>
#include <memory>

#include "platform/fieldtypes/DDBitEnumValue.h"
#include "platform/fieldtypes/DDKeyedList.h"

namespace qv {

class DDBitEnumValueList : public DDKeyedList<DDBitEnumValue> {
public:
  // The entry under key; Invalid procedure call (5) when there is none.
  const std::shared_ptr<DDBitEnumValue>& ItemByMask(std::int32_t key) const { return ItemByKey(key); }
  void RemoveByMask(std::int32_t key) { RemoveKey(key); }

  std::shared_ptr<DDBitEnumValueList> Clone() const;
  bool IsEqual(const DDBitEnumValueList& other) const { return SameEntries(other); }
};

}  // namespace qv
