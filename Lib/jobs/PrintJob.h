#pragma once
// The internal print job (kind 6): hands a print request of the DTM's own user interface to the
// frame (IDtmEvents::OnPrint with the job's invoke identifier) at its first step, after the call
// that queued it has returned. A failed hand-over is shown as an evaluation error of the offline
// model; the job ends at its next step either way.

#include "Lib/jobs/IJobRoutines.h"

namespace qv {

class CAsnycDataHandler;

class PrintJob : public IJobRoutines {
public:
  explicit PrintJob(CAsnycDataHandler& handler) : handler_(handler) {}
  void Start(CJobStatusClass& job) override;
  bool Trigger(CJobStatusClass& job) override;
  void End(CJobStatusClass& job) override;

private:
  CAsnycDataHandler& handler_;
};

}  // namespace qv
