#pragma once
// COptCommandData: one array command of the optimisation file: a command and transaction that
// reads or writes the elements of a DD array, selected through an index variable. Resolved through
// the kernel on its first lookup (status 1 -> 2, or 3 when an identifier is unusable, for good);
// a resolved entry answers for the variables that are elements of its array.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "interfaces/FieldTypesFwd.h"
#include "interfaces/InterfacesFwd.h"
#include "platform/automation/Object.h"

namespace qv {

class COptCommandData : public Object {
public:
  enum Status : std::int16_t { New = 0, Initialised = 1, Resolved = 2, Unusable = 3 };

  static constexpr const char* kWrongIdentifiers =
      "Wrong Identifiers: Identifiers not found or referencing the wrong type";
  static constexpr const char* kTransactionNotFound = "Referenced Transaction not found";
  static constexpr const char* kVariableNotInOperation =
      "Transaction found, but searched variable not part of the operation";
  static constexpr const char* kTracePrefix = "Command Optimization: ";

  // Only in status 0: keeps the command (kind 1), transaction, array (kind 8) and index variable
  // (kind 0) and moves to status 1.
  void Initialize(const std::string& strCommand, std::int32_t lTransNo, const std::string& strArray,
                  const std::string& strArrayIndex);

  // The command and transaction that reads (writes) the element given by Definition, with the
  // element's index written into the index variable; nullptr when this entry does not serve it.
  DDCommandRefPtr FindReadCommand(const IDDComponentsPtr& Comps, const DDDefinitionPtr& Definition);
  DDCommandRefPtr FindWriteCommand(const IDDComponentsPtr& Comps, const DDDefinitionPtr& Definition);

  Status CurrentStatus() const noexcept { return status_; }
  const DDDefinitionPtr& Command() const noexcept { return command_; }
  std::int32_t TransactionNumber() const noexcept { return transaction_; }
  const DDDefinitionPtr& Array() const noexcept { return array_; }
  const DDDefinitionPtr& IndexVariable() const noexcept { return indexVariable_; }
  bool Reads() const noexcept { return reads_; }
  bool Writes() const noexcept { return writes_; }
  const std::string& Message() const noexcept { return message_; }

private:
  DDCommandRefPtr Find(const IDDComponentsPtr& Comps, const DDDefinitionPtr& Definition, bool forWrite);
  void Resolve(const IDDComponentsPtr& Comps);
  DDCommandRefPtr Lookup(const IDDComponentsPtr& Comps, const DDDefinitionPtr& Definition, bool forWrite);
  void SetPending(std::string message);
  void TracePending(const IDDComponentsPtr& Comps);

  Status status_ = New;
  DDDefinitionPtr command_;
  std::int32_t transaction_ = 0;
  DDDefinitionPtr array_;
  DDDefinitionPtr indexVariable_;
  std::unordered_map<std::string, std::int16_t> elementIndex_;  // folded element name -> index
  bool reads_ = false;
  bool writes_ = false;
  std::string message_;
  bool messagePending_ = false;
};

using COptCommandDataPtr = std::shared_ptr<COptCommandData>;

}  // namespace qv
