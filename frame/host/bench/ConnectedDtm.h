#pragma once
// A DTM connected to the zero-latency simulated Q480 on the manual loop (a method's delays pass on
// its virtual clock), with a console whose answers a benchmark scripts.

#include <memory>
#include <sstream>

#include "frame/commdtm/HartCommunicationDtm.h"
#include "frame/commdtm/SimulatedTransport.h"
#include "frame/host/console/MethodConsoleContainer.h"
#include "frame/host/session/OnlineDtm.h"
#include "frame/host/bench/BenchSetup.h"
#include "frame/simdevice/SimulatedQ480.h"
#include "platform/eventloop/ManualEventLoop.h"

namespace qv::bench {

struct ConnectedDtm {
  ConnectedDtm() {
    ok = session.Connect(HartCommunicationDtm::Create(std::make_shared<SimulatedTransport>(device))).outcome ==
         OnlineDtm::Outcome::Connected;
  }
  bool registered = RegisterModulesOnce();
  std::shared_ptr<ManualEventLoop> loop = std::make_shared<ManualEventLoop>();
  ScopedCurrentEventLoop scopedLoop{loop};
  std::shared_ptr<SimulatedQ480> device = std::make_shared<SimulatedQ480>();
  std::istringstream answers;
  std::ostringstream console;
  std::shared_ptr<MethodConsoleContainer> gui = std::make_shared<MethodConsoleContainer>(answers, &console);
  OnlineDtm session{gui};
  bool ok = false;
};

}  // namespace qv::bench
