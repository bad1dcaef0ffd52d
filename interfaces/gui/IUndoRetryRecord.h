#pragma once
// IUndoRetryRecord: an undo (an abort method putting the device back) that sends until the device
// confirms it: what it puts back, the tries it has left, the seconds they may take at most and
// whether a try went unconfirmed already. A component container offers it beside IDDComponents;
// the method sets it when its tries begin and after each, and clears it when it ends, and a
// console reads it to tell a user who presses Ctrl-C. A
// user who asks again stops the retries: the console sets the stop, which stays for the run, and
// the undo sends no more and counts as not confirmed. An undo that sends once is set with one try
// left, not retrying: it is not told, and a Ctrl-C waits for its try. A watcher learns at once
// when an undo's step begins, so that a Ctrl-C from then on is answered as one during its tries.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/automation/Object.h"

namespace qv {

class IUndoRetryRecord : public virtual Object {
public:
  ~IUndoRetryRecord() override = default;

  virtual void SetUndoRetry(const std::string& Restores, std::int32_t TriesLeft, std::int32_t SecondsLeft,
                            bool Retrying) = 0;
  virtual void ClearUndoRetry() = 0;
  // Called each time SetUndoRetry marks an undo's step (empty: nothing is called).
  virtual void WatchUndoRetry(std::function<void()> Marked) = 0;
  // Empty while no undo retries.
  virtual std::string UndoRestores() = 0;
  virtual std::int32_t UndoTriesLeft() = 0;
  virtual std::int32_t UndoSecondsLeft() = 0;
  // A try went unconfirmed: the undo sends again.
  virtual bool UndoRetrying() = 0;
  // The undo runs on its own, not as an abort method of another run: a cancel ends it once its
  // try out has ended, as a device that did not answer does. Cleared with the rest.
  virtual void SetUndoEndsAtCancel(bool Ends) = 0;
  virtual bool UndoEndsAtCancel() = 0;
  // The last try got no answer at all (not a refusal, not a busy device). Cleared with the rest.
  virtual void SetUndoUnanswered(bool Unanswered) = 0;
  virtual bool UndoUnanswered() = 0;
  // The user asked to stop retrying: every later undo of the model stops too.
  virtual void StopUndoRetry() = 0;
  virtual bool UndoRetryStopped() = 0;
};

}  // namespace qv
