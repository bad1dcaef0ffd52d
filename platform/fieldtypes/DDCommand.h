#pragma once
// DDCommand: a HART command: number, operation (0 read, 1 write, 2 command), transactions,
// response codes and the in-recursion flag. A new command: number -1, operation -1 (neither a
// read nor a write), an empty transaction list and an empty response-code list.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/fieldtypes/DDItem.h"

namespace qv {

class DDResponseCodeList;
class DDTransactionList;

class DDCommand final : public DDItem {
public:
  DDCommand();
  ~DDCommand() override;
  std::int32_t ItemKind() const noexcept override;

  std::int32_t Number() const noexcept { return number_; }
  void SetNumber(std::int32_t number) noexcept { number_ = number; }
  std::int32_t Operation() const noexcept { return operation_; }
  void SetOperation(std::int32_t operation) noexcept { operation_ = operation; }

  // Never nullptr; setting nullptr installs an empty list.
  const std::shared_ptr<DDTransactionList>& Transactions() const noexcept { return transactions_; }
  void SetTransactions(std::shared_ptr<DDTransactionList> list);
  const std::shared_ptr<DDResponseCodeList>& ResponseCodes() const noexcept { return responseCodes_; }
  void SetResponseCodes(std::shared_ptr<DDResponseCodeList> list);

  bool InRecursion() const noexcept { return inRecursion_; }
  void SetInRecursion(bool value) noexcept { inRecursion_ = value; }

  std::shared_ptr<DDCommand> Copy() const;
  bool IsEqual(const DDItem& other) const override;
  // Level 0 "Cmd:name"; level 1 adds the number and operation; level 2 the transactions.
  std::string TraceText(std::int32_t level) const override;

private:
  DDCommand(const DDCommand& other);
  std::shared_ptr<DDItem> CloneItemImpl() const override;
  void TakeOverContent(const DDItem& other) override;
  void CopyContent(const DDCommand& other);

  std::int32_t number_ = -1;
  std::int32_t operation_ = -1;
  std::shared_ptr<DDTransactionList> transactions_;
  std::shared_ptr<DDResponseCodeList> responseCodes_;
  bool inRecursion_ = false;
};

}  // namespace qv
