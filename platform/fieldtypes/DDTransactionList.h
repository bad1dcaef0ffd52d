#pragma once
// DDTransactionList: the transactions of a command in the order of adding (position 1 is the
// first added), found by number. Adding a transaction whose number is present replaces that
// transaction in its place, which also stores a changed transaction back.

#include <cstdint>
#include <memory>

#include "platform/fieldtypes/DDList.h"
#include "platform/fieldtypes/DDTransaction.h"

namespace qv {

class DDTransactionList : public DDList<DDTransaction> {
public:
  // nullptr raises 91.
  void Add(std::shared_ptr<DDTransaction> transaction);
  void Store(std::shared_ptr<DDTransaction> transaction) { Add(std::move(transaction)); }  // alias of Add
  // The transaction of that number, or nullptr.
  std::shared_ptr<DDTransaction> Find(std::int32_t number) const;
  std::shared_ptr<DDTransaction> Transaction(std::int32_t number) const { return Find(number); }
  std::shared_ptr<DDTransactionList> Clone() const;
  bool IsEqual(const DDTransactionList& other) const;
};

}  // namespace qv
