#pragma once
// ICommandExecuteOutcome: an execution of one command transaction that reports how that
// transaction ended. A kernel offers it beside IDDKernel.ExecuteCommand, which reports nothing: the
// outcome is the transaction's own, never the wrapper's last result, which the relations and reads
// that ran after it may already have replaced.

#include <cstdint>
#include <memory>

#include "interfaces/FieldTypesFwd.h"
#include "interfaces/InterfacesFwd.h"
#include "interfaces/dd/IDDKernel.h"
#include "interfaces/dd/TransactionOutcome.h"
#include "platform/automation/Object.h"

namespace qv {

class ICommandExecuteOutcome : public virtual Object {
public:
  ~ICommandExecuteOutcome() override;

  // Executes as IDDKernel.ExecuteCommand does and returns the transaction's own outcome;
  // TransactionOutcome::NothingSent() when nothing was sent. Failures of the kernel are ComError,
  // as there.
  virtual TransactionOutcome ExecuteCommandWithOutcome(const DDCommandPtr& Command, std::int16_t TransactionNumber) = 0;
};

// Executes through the kernel's ICommandExecuteOutcome; a kernel without one executes and cannot
// tell, which reads as nothing sent.
inline TransactionOutcome ExecuteCommandWithOutcome(const IDDKernelPtr& kernel, const DDCommandPtr& command,
                                                    std::int16_t transactionNumber) {
  if (const auto executor = std::dynamic_pointer_cast<ICommandExecuteOutcome>(kernel)) {
    return executor->ExecuteCommandWithOutcome(command, transactionNumber);
  }
  kernel->ExecuteCommand(command, transactionNumber);
  return TransactionOutcome::NothingSent();
}

}  // namespace qv
