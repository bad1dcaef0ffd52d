#pragma once
// Whether a read of a value from the device failed, from what the read left behind: the last
// transaction's result and the error the device reported for the variable.

#include <cstdint>
#include <optional>
#include <string>

namespace qv {

struct ReadFailure {
  std::string reason;     // what the row shows instead of the value
  bool noAnswer = false;  // the device did not answer at all
};

// Whether a transaction's last result means that it reached no device.
bool IsNoAnswerResult(std::int32_t lastResult);
// Whether the error a value carries is the channel's failure of the exchange (no answer in time,
// the connection lost: communication status 0x90), not an answer of the device.
bool IsNoAnswerError(std::int32_t errorCode);

// Why a read failed, or nothing when it succeeded. It failed when the last result is below 0, and
// also when the device reported an error for the variable (errorCode not 0) while the last result
// is still 0 or more, as for a reply short of the variable's bytes under a non-zero response code.
// It got no answer when the last result or the variable's error says so.
// errorText is the variable's error text in the display language ("" when it has none).
std::optional<ReadFailure> ReadFailureOf(std::int32_t lastResult, std::int32_t errorCode, const std::string& errorText);

}  // namespace qv
