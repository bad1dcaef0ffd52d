#pragma once
// ValueReadSet: the variables an evaluation read, each with the change stamp its database entry
// had, the value it held and whether it was available at the read. Values read again unchanged
// give the same result, so the evaluation's result stays current while every read entry keeps its
// stamp and its value (the value is compared too: some changes, such as a unit conversion in
// place, leave the stamp).

#include <cstdint>
#include <memory>
#include <vector>

#include "Lib/database/IDDWorkerDBInternal.h"
#include "interfaces/FieldTypesFwd.h"
#include "platform/automation/Variant.h"

namespace qv {

class ValueReadSet {
public:
  ValueReadSet() = default;
  explicit ValueReadSet(const IDDWorkerDBInternalPtr& database) : database_(database) {}

  // A read of a variable's stored entry; a later read of the same entry keeps the first one.
  // nullptr: a read that cannot be followed.
  void Add(const DDObjectPtr& entry);
  // A read whose variables are not known.
  void AddUnknown() noexcept { unknown_ = true; }
  void Merge(const ValueReadSet& other);

  // Nothing read: the result does not depend on values.
  bool Empty() const noexcept { return !unknown_ && reads_.empty(); }
  // Something was read that cannot be followed.
  bool Unknown() const noexcept { return unknown_; }
  // Every variable read was available at its read (none would have been asked of the device).
  bool AllAvailable() const noexcept;
  // Every variable read is available now.
  bool StillAvailable() const;
  // Whether a value read may have changed since, in `database` (another database: yes).
  bool Changed(const IDDWorkerDBInternalPtr& database) const;

private:
  struct Read {
    DDObjectPtr entry;
    std::int32_t stamp = 0;
    Variant value;
    bool available = false;
  };
  bool SameDatabase(const std::weak_ptr<IDDWorkerDBInternal>& other) const noexcept {
    return !database_.owner_before(other) && !other.owner_before(database_);
  }
  bool Knows(const DDObjectPtr& entry) const;  // the entry was read already
  static bool Holds(const Read& read);

  std::weak_ptr<IDDWorkerDBInternal> database_;
  std::vector<Read> reads_;
  bool unknown_ = false;
};

}  // namespace qv
