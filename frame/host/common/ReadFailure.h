#pragma once
// Whether a read of a value from the device failed, from what the read left behind: the last
// transaction's result and the error the device reported for the variable; and the cause of a
// failed request, as every subcommand names it and decides its exit code by it.

#include <cstdint>
#include <optional>
#include <string>

namespace qv {

// Why a request after the connect failed.
enum class RequestCause {
  NoAnswer,            // the device stopped answering
  Refused,             // a response code without the values
  Busy,                // busy (or a delayed-response conflict) past the retries
  CommunicationError,  // a communication error summary instead of a response code
  CutShort,            // the reply was shorter than its values
  EndlessDelay,        // a delayed response that never ended
  DelayedResultLost,   // the device lost its delayed result (response code 35) every time
  ReplyNotTaken,       // a reply came that the channel could not take (another device's, a server's refusal)
  Failed,              // any other failure the DTM reported
  OutsideLimits,       // values the device took lie outside the limits it gave for them (the text says which)
  WarningNoValues,     // a warning the command lists, answered without the values it brings
  Cancelled,           // a Ctrl-C cut the request on the wire or kept it from being sent
};

struct ReadFailure {
  std::string reason;     // what the row shows instead of the value
  bool noAnswer = false;  // the device did not answer at all
};

// Whether a transaction's last result means that it reached no device.
bool IsNoAnswerResult(std::int32_t lastResult);
// Whether the error a value carries is the channel's failure of the exchange (no answer in time,
// the connection lost: communication status 0x90; a request the channel would not send or the
// Ctrl-C cancelled), not an answer of the device.
bool IsNoAnswerError(std::int32_t errorCode);

// Why a read failed, or nothing when it succeeded. It failed when the last result is below 0, and
// also when the device reported an error for the variable (errorCode not 0) while the last result
// is still 0 or more, as for a reply short of the variable's bytes under a non-zero response code.
// It got no answer when the last result or the variable's error says so, unless the variable's
// error is the mark of a request the Ctrl-C cancelled.
// errorText is the variable's error text in the display language ("" when it has none).
std::optional<ReadFailure> ReadFailureOf(std::int32_t lastResult, std::int32_t errorCode, const std::string& errorText);

// The cause of a failed request from the error its value carries (0: none; its text in English)
// and the last result.
RequestCause RequestCauseOf(std::int32_t lastResult, std::int32_t errorCode, const std::string& errorText = {});
// The cause in words, with what the device said: "the device stayed busy", "the device refused it
// (response code 16: Access restricted)", "the reply was cut short", ...
std::string RequestCauseText(RequestCause cause, std::int32_t errorCode, const std::string& errorText);
// "command N: <cause>", the form every subcommand names a failed request in.
std::string FailedCommandText(std::int32_t command, RequestCause cause, std::int32_t errorCode,
                              const std::string& errorText);
// The exit code of a run that a failed request ended: 3 when the device stopped answering, 1 for a
// Ctrl-C, else 5 for a read (the device answered, values could not be read) and 1 for a write.
int RequestExitCode(RequestCause cause, bool write);

}  // namespace qv
