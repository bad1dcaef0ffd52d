#include "frame/host/commands/ReadFailure.h"

#include "interfaces/dd/CommResult.h"

namespace qv {

bool IsNoAnswerResult(std::int32_t lastResult) { return lastResult == kCommNoDevice || lastResult == kCommNoReply; }

bool IsNoAnswerError(std::int32_t errorCode) { return errorCode == 0x90; }

std::optional<ReadFailure> ReadFailureOf(std::int32_t lastResult, std::int32_t errorCode,
                                         const std::string& errorText) {
  if (lastResult >= 0 && errorCode == 0) return std::nullopt;
  if (IsNoAnswerResult(lastResult)) return ReadFailure{"the device did not answer", true};
  ReadFailure failure;
  failure.reason =
      lastResult < 0 ? "the command failed (result " + std::to_string(lastResult) + ")" : "the read failed";
  if (!errorText.empty()) failure.reason += ": " + errorText;
  failure.noAnswer = IsNoAnswerError(errorCode);
  return failure;
}

}  // namespace qv
