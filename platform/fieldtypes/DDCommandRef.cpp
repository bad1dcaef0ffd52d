/*
 * Resolves a response code against the referenced command and judges from the entry's type whether
 * a write was refused. RefusesWrite builds on ListedResponseCode, so a reference without a command
 * refuses every code.
 */
#include "platform/fieldtypes/DDCommandRef.h"

#include "platform/fieldtypes/FieldTypesUtil.h"

#include "platform/fieldtypes/DDCommand.h"
#include "platform/fieldtypes/DDResponseCode.h"
#include "platform/fieldtypes/DDResponseCodeList.h"
#include "platform/fieldtypes/DDTransaction.h"
#include "platform/fieldtypes/DDTransactionList.h"

namespace qv {

std::shared_ptr<DDResponseCode> DDCommandRef::ListedResponseCode(std::int32_t code) const {
  if (!command_) return nullptr;
  const auto& transactions = command_->Transactions();
  const auto transaction = transactions ? transactions->Find(transaction_) : nullptr;
  if (transaction && transaction->ResponseCodes()) {
    // A code in both lists takes the transaction's entry; an unknown transaction number or a
    // missing entry falls through to the command's list.
    if (auto listed = transaction->ResponseCodes()->Find(code)) return listed;
  }
  return command_->ResponseCodes() ? command_->ResponseCodes()->Find(code) : nullptr;
}

bool DDCommandRef::RefusesWrite(std::int32_t code) const {
  const auto listed = ListedResponseCode(code);
  // Types 0, 1 and 2 accept the value, while -1 or 3 refuses it. Code 0 has no special treatment:
  // unlisted, it is refused as well.
  return !listed || listed->Type() < 0 || listed->Type() > 2;
}

std::string DDCommandRef::TraceText(std::int32_t level) const {
  return Cat("CmdRef:", command_ ? command_->TraceText(level) : std::string("Nothing"), "/",
             std::to_string(transaction_));
}

}  // namespace qv
