/*
 * The guard swaps the recorder into the manager's handler slot and out again, while the recorder's
 * callbacks pass their calls on to the handler found there. Only response codes are recorded.
 */
#include "controls/sdkbridge/WriteRefusalRecorder.h"

#include "interfaces/gui/IDDDTMGUI.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fieldtypes/DDCommandRef.h"
#include "platform/fieldtypes/DDResponseCode.h"

namespace qv::sdkbridge {

WriteRefusalRecorder::Scope::Scope(const IDDDTMGUIPtr& gui) : gui_(gui) {
  // The old handler is read before the slot is overwritten; read afterwards, the recorder would
  // get itself as next_.
  recorder_ = std::make_shared<WriteRefusalRecorder>(gui_ ? gui_->ErrorHandler() : nullptr);
  if (gui_) gui_->SetErrorHandler(recorder_);
}

WriteRefusalRecorder::Scope::~Scope() {
  if (gui_) TryStep([&] { gui_->SetErrorHandler(recorder_->next_); });
}

std::int32_t WriteRefusalRecorder::ObjectError(const DDObjectPtr& Obj, std::int32_t ItemIndex) {
  return next_ ? next_->ObjectError(Obj, ItemIndex) : 0;
}

std::int32_t WriteRefusalRecorder::ResponseCodeError(const StatusBytes& Status, const DDCommandRefPtr& Trans) {
  const std::int32_t code = Status[0];
  // Without a command, a non-zero code counts as a refusal; with one, the command decides.
  // Unlisted code 7 reads "Response code 7".
  if (code != 0 && !refused_ && (!Trans || Trans->RefusesWrite(code))) {
    refused_ = true;
    const auto listed = Trans ? Trans->ListedResponseCode(code) : nullptr;
    reason_ =
        listed && !listed->Description().empty() ? listed->Description() : "Response code " + std::to_string(code);
  }
  return next_ ? next_->ResponseCodeError(Status, Trans) : 0;
}

std::int32_t WriteRefusalRecorder::EvaluationError(const std::string& ErrorMessage) {
  return next_ ? next_->EvaluationError(ErrorMessage) : 0;
}

}  // namespace qv::sdkbridge
