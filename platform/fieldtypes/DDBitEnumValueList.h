#pragma once
// DDBitEnumValueList: the bits of a bit-enumeration type, kept under their mask as key, in the order
// of adding (positions from 1). Adding under a key that is present replaces that entry in its
// place.

#include <cstdint>
#include <memory>

#include "platform/fieldtypes/DDBitEnumValue.h"
#include "platform/fieldtypes/DDList.h"

namespace qv {

class DDBitEnumValueList : public DDList<DDBitEnumValue> {
public:
  // Adds entry under key; an entry already under key is replaced in its place. nullptr raises 91.
  void Add(std::int32_t key, std::shared_ptr<DDBitEnumValue> entry);
  // Adds entry under key at a position from 1 (beyond the end appends); an entry already under
  // key is removed first.
  void Insert(std::int32_t position, std::int32_t key, std::shared_ptr<DDBitEnumValue> entry);
  // The entry under key; Invalid procedure call (5) when there is none.
  const std::shared_ptr<DDBitEnumValue>& ItemByMask(std::int32_t key) const;
  // The entry under key, or nullptr.
  std::shared_ptr<DDBitEnumValue> Find(std::int32_t key) const;
  bool Contains(std::int32_t key) const { return IndexOf(key) >= 0; }
  // The key of the entry at a position from 1.
  std::int32_t KeyAt(std::int32_t position) const;
  void RemoveByMask(std::int32_t key);
  void Clear() noexcept {
    DDList::Clear();
    keys_.clear();
  }

  std::shared_ptr<DDBitEnumValueList> Clone() const;
  bool IsEqual(const DDBitEnumValueList& other) const;

private:
  std::int32_t IndexOf(std::int32_t key) const;
  std::vector<std::int32_t> keys_;  // parallel to items_
};

}  // namespace qv
