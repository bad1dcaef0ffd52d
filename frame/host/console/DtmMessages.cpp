/*
 * Writes each message at once or queues it while held, then filters the queue by substring against
 * the text already said. The progress display is finished before each line written here.
 */
#include "frame/host/console/DtmMessages.h"

#include <ostream>
#include <utility>

#include "frame/host/common/ReadableDtmMessage.h"
#include "frame/host/console/TerminalProgress.h"
#include "platform/com/errors/ComError.h"

namespace qv {

void DtmMessages::Add(const std::string& message) {
  if (ended_ || (said_ && said_(message))) return;
  if (holding_) {
    kept_.push_back(message);
  } else {
    Show(message);
  }
}

void DtmMessages::Show(const std::string& message) {
  progress_.Finish();
  err_ << "dtmframe: the DTM says: " << ReadableDtmMessage(message) << "\n";
}

void DtmMessages::Release(const std::string& line) {
  progress_.Finish();
  err_ << "dtmframe: " << line << "\n";
  ReleaseBeside(line);
}

int DtmMessages::HoldAround(const std::function<int()>& work) {
  Hold();
  try {
    const int exitCode = work();
    ReleaseBeside({});
    return exitCode;
  } catch (const ComError& error) {
    ReleaseBeside(error.Description());
    throw;
  }
}

void DtmMessages::ReleaseBeside(const std::string& text) {
  holding_ = false;
  for (const auto& message : std::exchange(kept_, {})) {
    // Looked for both as it came and in its readable form, since the text may quote either.
    const bool carried =
        text.find(message) != std::string::npos || text.find(ReadableDtmMessage(message)) != std::string::npos;
    if (!carried) Show(message);
  }
}

void DtmMessages::Drop() {
  holding_ = false;
  kept_.clear();
}

void DtmMessages::EndWith(const std::string& line) {
  Drop();
  // The queue is dropped first, so Release writes only this line; ended_ then makes Add ignore
  // whatever comes later.
  Release(line);
  ended_ = true;
}

}  // namespace qv
