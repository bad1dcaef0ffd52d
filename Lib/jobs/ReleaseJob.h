#pragma once
// The release job (kind 2, "PrepareToRelease"): closes the running ActiveX functions one close
// request per step, has the frame save a modified data set and waits until it is saved, then
// sets the DTM state Zombie, takes the business object apart and tells the frame it is prepared
// to release. Each wait is bounded: past the limit the frame is told and the release goes on.

#include "Lib/jobs/IJobRoutines.h"

namespace qv {

class CAsnycDataHandler;

class ReleaseJob : public IJobRoutines {
public:
  explicit ReleaseJob(CAsnycDataHandler& handler) : handler_(handler) {}
  void Start(CJobStatusClass& job) override;
  bool Trigger(CJobStatusClass& job) override;
  void End(CJobStatusClass& job) override;
  bool EndsWhenRemoved() const override { return false; }

private:
  // True while the job must wait for the frame's save.
  bool WaitForSave(CJobStatusClass& job);
  CAsnycDataHandler& handler_;
};

}  // namespace qv
