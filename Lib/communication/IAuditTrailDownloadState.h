#pragma once
// IAuditTrailDownloadState: offered by the library's audit-trail manager beside IAuditTrailManager:
// whether a download job runs (no audit transactions are sent for the requests of a download).

#include "platform/automation/Object.h"

namespace qv {

class IAuditTrailDownloadState : public virtual Object {
public:
  ~IAuditTrailDownloadState() override;

  virtual bool DownloadRunning() = 0;
};

}  // namespace qv
