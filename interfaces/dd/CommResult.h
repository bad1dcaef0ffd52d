#pragma once
// The values of IDDCommWrapper::LastResult (the builtins' transaction results BI_...), written by
// the communication wrapper and read by the kernel, the builtins, the jobs and the frame.

#include <cstdint>

namespace qv {

enum CommResult : std::int32_t {
  kCommNothingExecuted = 100,  // no transaction yet
  kCommConnectAccepted = 1,    // a connect request was accepted
  kCommSuccess = 0,            // a reply was read (BI_SUCCESS)
  kCommFailed = -1,            // the command failed (BI_ERROR)
  kCommAborted = -2,           // an abort answer (BI_ABORT)
  kCommNoDevice = -3,          // the connection was lost (BI_NO_DEVICE)
  kCommNoReply = -4,           // no valid reply, or the request could not be sent (BI_COMM_ERR)
  // Answers of a message the GUI manager showed, stored as the result; a write goes on after them.
  kCommMessageAnswer5 = -5,
  kCommMessageAnswer6 = -6,
};

}  // namespace qv
