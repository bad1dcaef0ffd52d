#pragma once
// The three routines of one job kind, run by the job handler's pump: Start on the job's first
// step, Trigger on each later one (False: the job is done), End after the last trigger or when
// the job is removed out of turn.

#include "Lib/jobs/CJobStatusClass.h"

namespace qv {

class IJobRoutines {
public:
  virtual ~IJobRoutines() = default;
  virtual void Start(CJobStatusClass& job) = 0;
  virtual bool Trigger(CJobStatusClass& job) = 0;
  virtual void End(CJobStatusClass& job) = 0;
  // Whether RemoveJob runs End for a job removed out of turn (not finished).
  virtual bool EndsWhenRemoved() const { return true; }
};

}  // namespace qv
