#pragma once
// IResponseCodeAnswer: a GUI manager that reports a transaction's status as
// IDDDTMGUI.ResponseCodeError does and hands back what that report left, so that a caller judges
// its own transaction by it rather than by the wrapper's last result, which a later transaction
// may replace.

#include <cstdint>
#include <optional>

#include "interfaces/FieldTypesFwd.h"
#include "interfaces/dd/StatusBytes.h"
#include "platform/automation/Object.h"

namespace qv {

class IResponseCodeAnswer : public virtual Object {
public:
  ~IResponseCodeAnswer() override;

  // Reports as ResponseCodeError does and returns the user's answer to the message it showed,
  // which it stored as the communication wrapper's LastResult; none when no message was shown
  // (nothing to report, or an error handler took the report).
  virtual std::optional<std::int32_t> AnswerResponseCode(const StatusBytes& Status, const DDCommandRefPtr& Trans) = 0;
};

}  // namespace qv
