#pragma once
// ValueReadSet: the variables an evaluation read, each with the change stamp its database entry
// had at the read. Values read again unchanged give the same result, so the evaluation's result
// stays current while no read entry's stamp has moved.

#include <cstdint>
#include <memory>
#include <vector>

#include "Lib/database/IDDWorkerDBInternal.h"
#include "interfaces/FieldTypesFwd.h"

namespace qv {

class ValueReadSet {
public:
  ValueReadSet() = default;
  explicit ValueReadSet(const IDDWorkerDBInternalPtr& database);

  // A read of a variable's stored entry; a later read of the same entry keeps the first stamp.
  // nullptr: a read that cannot be followed.
  void Add(const DDObjectPtr& entry);
  // A read whose variables are not known.
  void AddUnknown() noexcept { unknown_ = true; }
  void Merge(const ValueReadSet& other);

  // Nothing read: the result does not depend on values.
  bool Empty() const noexcept { return !unknown_ && reads_.empty(); }
  // Whether a value read may have changed since, in `database` (another database: yes).
  bool Changed(const IDDWorkerDBInternalPtr& database) const;

private:
  struct Read {
    DDObjectPtr entry;
    std::int32_t stamp = 0;
  };
  std::weak_ptr<IDDWorkerDBInternal> database_;
  // The database's counter restarts when the reads began: stamps from before a restart say nothing.
  std::int32_t restarts_ = 0;
  std::vector<Read> reads_;
  bool unknown_ = false;
};

}  // namespace qv
