#pragma once
// ICommBusinessObject: what the communication wrapper asks of the business object besides its DTM
// state: ending or aborting the queued online jobs and forwarding the communication DTM's events.

#include <memory>

#include "platform/automation/Object.h"

namespace qv {

class IFdtCommunicationEvents;

class ICommBusinessObject : public virtual Object {
public:
  ~ICommBusinessObject() override;

  // Ends and removes every queued upload and download job.
  virtual void CancelOnlineJobs() = 0;
  // Marks every queued online job as aborted.
  virtual void AbortOnlineJobs() = 0;
  // The object the business object forwards the communication DTM's events to (nullptr: none).
  virtual void SetCommEventSink(const std::shared_ptr<IFdtCommunicationEvents>& Sink) = 0;
};

}  // namespace qv
