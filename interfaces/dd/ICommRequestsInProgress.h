#pragma once
// ICommRequestsInProgress: whether the communication wrapper still waits for the end of a request
// it sent to the device (its reply, error or abort not yet taken).

#include "platform/automation/Object.h"

namespace qv {

class ICommRequestsInProgress : public virtual Object {
public:
  ~ICommRequestsInProgress() override;

  virtual bool RequestsInProgress() = 0;
};

}  // namespace qv
