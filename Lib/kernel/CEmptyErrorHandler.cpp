/*
 * Answers each error with 1 and remembers a negative object ItemIndex as critical until the flag
 * is set back from outside.
 */
#include "Lib/kernel/CEmptyErrorHandler.h"

namespace qv {

std::int32_t CEmptyErrorHandler::ObjectError(const DDObjectPtr&, std::int32_t ItemIndex) {
  if (ItemIndex < 0) criticalErrors_ = true;
  return 1;
}

std::int32_t CEmptyErrorHandler::ResponseCodeError(const StatusBytes&, const DDCommandRefPtr&) { return 1; }

std::int32_t CEmptyErrorHandler::EvaluationError(const std::string&) { return 1; }

}  // namespace qv
