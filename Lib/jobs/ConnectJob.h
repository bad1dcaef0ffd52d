#pragma once
// The connect job (kind 3, "CONNECT") and the reconnect job (kind 4): make the online model's
// communication wrapper connect (the reconnect disconnects first), wait while the connect request
// is pending, then let the device description validate the device. A reconnect started by the
// frame tells it whether the device is connected again.

#include "Lib/jobs/IJobRoutines.h"
#include "interfaces/InterfacesFwd.h"

namespace qv {

class CAsnycDataHandler;

class ConnectJob : public IJobRoutines {
public:
  explicit ConnectJob(CAsnycDataHandler& handler) : handler_(handler) {}
  void Start(CJobStatusClass& job) override;
  bool Trigger(CJobStatusClass& job) override;
  void End(CJobStatusClass& job) override;

  // The device description's verdict on the connected device; a rejected device is disconnected.
  static bool ValidateDevice(const IDDComponentsPtr& model);

protected:
  // True when the end found the device connected and accepted.
  bool lastConnected_ = false;
  CAsnycDataHandler& handler_;
};

class ReconnectJob : public ConnectJob {
public:
  using ConnectJob::ConnectJob;
  void Start(CJobStatusClass& job) override;
  void End(CJobStatusClass& job) override;
};

}  // namespace qv
