/*
 * The flush runs whether or not settling succeeded, and its outcome does not alter the returned
 * result.
 */
#include "frame/host/console/SettledOutput.h"

#include "frame/host/console/InterruptRequest.h"
#include "platform/cli/CommandLineTool.h"

namespace qv {

bool SettleThePrintedOutput(std::ostream& err) {
  const bool settled = InterruptRequest::Settle();
  FlushStandardOutput("dtmframe", err);
  return settled;
}

}  // namespace qv
