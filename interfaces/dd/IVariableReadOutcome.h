#pragma once
// IVariableReadOutcome: a read of one variable that reports the outcome of the command that read
// sent. A kernel offers it beside IDDKernel.ReadVariable: the outcome is that read's own, never
// the wrapper's last result, which another transaction may have left.

#include <memory>

#include "interfaces/FieldTypesFwd.h"
#include "interfaces/InterfacesFwd.h"
#include "interfaces/dd/IDDKernel.h"
#include "interfaces/dd/TransactionOutcome.h"
#include "platform/automation/Object.h"

namespace qv {

struct VariableReadOutcome {
  DDVariablePtr variable{};
  // The outcome of the read's own command; nothing sent when the read sent none (a value the
  // model holds, a variable no command reads, emulation).
  TransactionOutcome transaction = TransactionOutcome::NothingSent();
};

class IVariableReadOutcome : public virtual Object {
public:
  ~IVariableReadOutcome() override;

  // Reads as IDDKernel.ReadVariable does and returns the variable with its read's own outcome.
  // Failures of the kernel are ComError, as there.
  virtual VariableReadOutcome ReadVariableWithOutcome(const DDDefinitionPtr& Definition) = 0;
};

// Reads through the kernel's IVariableReadOutcome; a kernel without one reads and cannot tell,
// which reads as nothing sent.
inline VariableReadOutcome ReadVariableWithOutcome(const IDDKernelPtr& kernel, const DDDefinitionPtr& definition) {
  if (const auto reader = std::dynamic_pointer_cast<IVariableReadOutcome>(kernel)) {
    return reader->ReadVariableWithOutcome(definition);
  }
  return {kernel->ReadVariable(definition)};
}

}  // namespace qv
