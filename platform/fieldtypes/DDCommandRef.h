#pragma once
// DDCommandRef: the result of a command search: a command and a transaction number.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/automation/Object.h"

namespace qv {

class DDCommand;
class DDResponseCode;

class DDCommandRef : public Object {
public:
  DDCommandRef() = default;
  DDCommandRef(std::shared_ptr<DDCommand> command, std::int32_t transaction)
      : command_(std::move(command)), transaction_(transaction) {}

  const std::shared_ptr<DDCommand>& Command() const noexcept { return command_; }
  void SetCommand(std::shared_ptr<DDCommand> command) { command_ = std::move(command); }
  std::int32_t Transaction() const noexcept { return transaction_; }
  void SetTransaction(std::int32_t number) noexcept { transaction_ = number; }
  std::int32_t TransactionNumber() const noexcept { return transaction_; }  // alias of Transaction
  void SetTransactionNumber(std::int32_t number) noexcept { transaction_ = number; }

  // The entry of a response code: the transaction's list first, then the command's; none when
  // neither lists it.
  std::shared_ptr<DDResponseCode> ListedResponseCode(std::int32_t code) const;
  // Whether a write answered with the code was refused: the code is listed with an error type, or
  // not listed at all. Success and warning types (0 to 2) took the value.
  bool RefusesWrite(std::int32_t code) const;

  // "CmdRef:<command trace text>/<transaction>"
  std::string TraceText(std::int32_t level) const;

private:
  std::shared_ptr<DDCommand> command_;
  std::int32_t transaction_ = 0;
};

}  // namespace qv
