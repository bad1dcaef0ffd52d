#pragma once
// The error a value carries when the reply to its command was cut short of it.

#include <cstdint>
#include <string_view>

#include "interfaces/dd/CommResult.h"

namespace qv {

// Whether a value's error is the mark of a reply cut short of it (the wrapper's, or the kernel's for
// a value being written), not a response code the command lists under the same number.
inline bool IsReplyCutShortMark(std::int32_t errorCode, std::string_view errorText) {
  return errorCode == kReplyNotEnoughBytesError &&
         (errorText.empty() || errorText.starts_with(kReplyNotEnoughBytesText) || errorText == kReplyCutShortWriteText);
}

}  // namespace qv
