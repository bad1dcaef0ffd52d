// A whole scripted sensor input trim (both points, three verification passes each, the calibrator
// question at the end) against the zero-latency simulated Q480, its waits on the manual loop's
// virtual clock: the CPU time of one run.

#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <string>

#include "frame/commdtm/HartCommunicationDtm.h"
#include "frame/commdtm/SimulatedTransport.h"
#include "frame/host/console/MethodConsoleContainer.h"
#include "frame/host/commands/MethodRunner.h"
#include "frame/host/session/OnlineDtm.h"
#include "frame/host/bench/BenchSetup.h"
#include "frame/simdevice/SimulatedQ480.h"
#include "platform/eventloop/ManualEventLoop.h"

namespace qv {
namespace {

// Sensor 1, the calibrator switched on, both points one degree either side of the reading, the
// calibrator switched off again.
std::string TrimAnswers(double reading) {
  return "0\n\n0\n\n\n\n2\n\n" + std::to_string(reading - 1.0) + "\n\n" + std::to_string(reading + 1.0) + "\n0\n\n";
}

void BM_SensorInputTrim(benchmark::State& state) {
  bench::RegisterModulesOnce();
  const auto loop = std::make_shared<ManualEventLoop>();
  ScopedCurrentEventLoop scopedLoop{loop};
  for (auto _ : state) {
    state.PauseTiming();
    const auto device = std::make_shared<SimulatedQ480>();
    std::istringstream answers(TrimAnswers(device->State().Sensor1()));
    std::ostringstream console;
    auto session = std::make_unique<OnlineDtm>(std::make_shared<MethodConsoleContainer>(answers, &console));
    if (session->Connect(HartCommunicationDtm::Create(std::make_shared<SimulatedTransport>(device))).outcome !=
        OnlineDtm::Outcome::Connected) {
      state.SkipWithError("not connected");
      return;
    }
    state.ResumeTiming();
    std::string error;
    if (!RunMethod(*session, "METHOD_sensor_input_trim", error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    state.PauseTiming();
    if (device->CommandCount(143) != 1 || device->State().configuration.calibratorMode != 0) {
      state.SkipWithError("the trim did not complete");
      return;
    }
    session.reset();
    state.ResumeTiming();
  }
  bench::ShowAim(state, "cpu_ms", 50);
}
BENCHMARK(BM_SensorInputTrim)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace qv
