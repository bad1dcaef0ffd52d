#pragma once
// DDResponseCodeList: the response codes of a command or transaction, in the order of adding,
// looked up by value. Adding a code whose value is present replaces that code in its place.
// Positions count from 1.

#include <cstdint>
#include <memory>

#include "platform/fieldtypes/DDList.h"
#include "platform/fieldtypes/DDResponseCode.h"

namespace qv {

class DDResponseCodeList : public DDList<DDResponseCode> {
public:
  // nullptr raises 91.
  void Add(std::shared_ptr<DDResponseCode> code);
  // The code of that value, or nullptr.
  std::shared_ptr<DDResponseCode> Find(std::int32_t value) const;
  std::shared_ptr<DDResponseCodeList> Clone() const;
  bool IsEqual(const DDResponseCodeList& other) const;
};

}  // namespace qv
