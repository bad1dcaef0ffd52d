#pragma once
// The refresh job (kind 5): marks every device variable of the online model as not read, so that
// the views read them from the device again; a refresh started by the frame is reported finished.

#include "Lib/jobs/IJobRoutines.h"

namespace qv {

class CAsnycDataHandler;

class RefreshJob : public IJobRoutines {
public:
  explicit RefreshJob(CAsnycDataHandler& handler) : handler_(handler) {}
  void Start(CJobStatusClass& job) override;
  bool Trigger(CJobStatusClass& job) override;
  void End(CJobStatusClass& job) override;

private:
  CAsnycDataHandler& handler_;
};

}  // namespace qv
