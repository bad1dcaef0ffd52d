#pragma once
// IVariableWriteOutcome: a write of one variable that reports how that write ended. A kernel offers
// it beside IDDKernel.WriteVariable, which reports nothing: the outcome comes from that call's own
// command and the variable's state when it returns, never from another transaction that ran while
// the write waited for the device.

#include <cstdint>
#include <optional>
#include <string>

#include "interfaces/FieldTypesFwd.h"
#include "platform/automation/Object.h"

namespace qv {

class Variant;

struct VariableWriteOutcome {
  enum class Result {
    Written,     // stored, and taken by the device where the variable has a write command
    Refused,     // the device answered the write with a response code that refuses it
    NotWritten,  // not taken or not sent: access denied, value not accepted, no command, no answer
  };
  Result result = Result::Written;
  // Why it was not written: the refusing response code's description (all its languages), else
  // the error the write left on the variable.
  std::string text{};
  // The user's answer to the message the write's own status showed; none when no message was
  // shown (nothing to report, an error handler took it, or the write left no status).
  std::optional<std::int32_t> messageAnswer{};
  // The result of the write's own command (a CommResult), nothing executed when none was sent;
  // none when the kernel below could not tell.
  std::optional<std::int32_t> commResult{};

  bool Failed() const { return result != Result::Written; }
};

class IVariableWriteOutcome : public virtual Object {
public:
  ~IVariableWriteOutcome() override;

  // Writes as IDDKernel.WriteVariable does and returns how this write ended. Failures of the
  // kernel are ComError, as there.
  virtual VariableWriteOutcome WriteVariableWithOutcome(const DDDefinitionPtr& Definition, const Variant& Value) = 0;
};

}  // namespace qv
