#pragma once
// ITransactionVerdictRecord: the kernel's own verdict on the last transaction of a component model
// that reached the device. A component container offers it beside IDDComponents; its kernel sets it
// as it judges a reply, before the reply's values are shown, and whoever watches the values shown
// (the frame's watches) reads it to tell an error this reply gave from one the model held before.

#include <cstdint>

#include "platform/automation/Object.h"

namespace qv {

// A transaction as the kernel judged its reply.
struct JudgedTransaction {
  std::int32_t command = -1;  // -1: none judged yet
  // The reply came whole (extra data bytes taken or not) and neither its response code nor a
  // communication error failed it: a reply cut short, one that could not be read or none at all
  // is an error, as a refusal is.
  bool answeredWithoutError = false;
};

class ITransactionVerdictRecord : public virtual Object {
public:
  ~ITransactionVerdictRecord() override;

  virtual void SetLastJudgedTransaction(const JudgedTransaction& Judged) = 0;
  virtual JudgedTransaction LastJudgedTransaction() = 0;
};

}  // namespace qv
