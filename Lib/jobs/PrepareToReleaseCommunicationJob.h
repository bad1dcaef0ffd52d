#pragma once
// The PrepareToReleaseCommunication job (kind 7): sets the DTM state Going Offline unless the
// communication is only set, waits while a synchronous transaction, a user-interface lock or an
// online-state change is in progress, then ends the queued uploads and downloads and disconnects,
// until the communication wrapper has set CommunicationSet; then tells the frame. The wait is
// bounded: past the limit the frame is told why and the job ends.

#include "Lib/jobs/IJobRoutines.h"
#include "interfaces/InterfacesFwd.h"

namespace qv {

class CAsnycDataHandler;

class PrepareToReleaseCommunicationJob : public IJobRoutines {
public:
  explicit PrepareToReleaseCommunicationJob(CAsnycDataHandler& handler) : handler_(handler) {}
  void Start(CJobStatusClass& job) override;
  bool Trigger(CJobStatusClass& job) override;
  void End(CJobStatusClass& job) override;
  bool EndsWhenRemoved() const override { return false; }

  // False while the online state is PrepareDisconnect, Disconnecting or Connecting.
  static bool IsOnlineStateSettled(const IDDComponentsPtr& onlineModel);

private:
  CAsnycDataHandler& handler_;
};

}  // namespace qv
