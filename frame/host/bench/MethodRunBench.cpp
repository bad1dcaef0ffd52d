// Device methods on the builtin library against the zero-latency simulated Q480, on the manual
// loop (a method's delays pass on its virtual clock): the library's own CPU per builtin call beyond
// the kernel's transaction, and whole scripted runs of the configuring methods. Real and CPU time;
// each figure is printed beside its aim and never fails.

#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>
#include <string>

#include "frame/host/commands/MethodRunner.h"
#include "frame/host/bench/BenchSetup.h"
#include "frame/host/bench/ConnectedDtm.h"
#include "interfaces/dd/IDDBuiltinLib.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dd/IDDKernel.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDLocalValue.h"

namespace qv {
namespace {

double ThreadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

using Connected = bench::ConnectedDtm;

// Builtin calls of a method body, each timed on the thread's CPU clock against the kernel's own
// exchange of the same command: the difference is the library's share per call.
void BM_BuiltinOwnShare(benchmark::State& state) {
  Connected c;
  if (!c.ok) {
    state.SkipWithError("not connected");
    return;
  }
  const auto kernel = c.session.Kernel();
  const auto lib = c.session.Components()->DDBuiltinLib(nullptr, "METHOD_configure_min_max");
  const auto command = kernel->GetCommand(DDDefinition::Create("read_min_max_configuration", DDItemKind::Command));
  auto status = std::make_shared<DDLocalValue>(3);
  lib->SendTrans(202, 1, status);  // the command lookup is cached from here on
  double builtin = 0.0;
  double exchange = 0.0;
  double value = 0.0;
  for (auto _ : state) {
    const double start = ThreadCpuSeconds();
    lib->SendTrans(202, 1, status);
    const double sent = ThreadCpuSeconds();
    kernel->ExecuteCommand(command, 1);
    const double exchanged = ThreadCpuSeconds();
    lib->Iassign("min_max_tracking_code_1", 2);
    benchmark::DoNotOptimize(lib->IvarValue("tracked_device_variable_2"));
    const double valued = ThreadCpuSeconds();
    builtin += sent - start;
    exchange += exchanged - sent;
    value += (valued - exchanged) / 2.0;
  }
  if (lib->IsAbort() || status->Element(0) != 0) state.SkipWithError("the exchange failed");
  const auto iterations = static_cast<double>(state.iterations());
  state.counters["own_send_cpu_us"] = (builtin - exchange) / iterations * 1e6;
  state.counters["value_call_cpu_us"] = value / iterations * 1e6;
  bench::ShowAim(state, "cpu_us", 50);
}
BENCHMARK(BM_BuiltinOwnShare)->Unit(benchmark::kMicrosecond);

// One whole scripted run of a method, answers and device state as given, again and again.
void RunScripted(benchmark::State& state, const char* method, const char* script) {
  Connected c;
  if (!c.ok) {
    state.SkipWithError("not connected");
    return;
  }
  std::string error;
  for (auto _ : state) {
    c.answers.clear();
    c.answers.str(script);
    if (!RunMethod(c.session, method, error) || LastMethodOutcome(c.session) != MethodOutcome::Completed) {
      state.SkipWithError(("the run did not complete: " + error).c_str());
      return;
    }
  }
  bench::ShowAim(state, "cpu_ms", 50);
}

// Tagging, variable mapping and analog output in one run; its pauses pass on the virtual clock.
void BM_GuidedConfigurationRun(benchmark::State& state) {
  RunScripted(state, "method_configure_device",
              "0\nTT-100\nA longer tag\n1\n\n0\n1\n5\n6\n\n2\n\n32\n0\n100\n2\n\n\n3\n");
}
BENCHMARK(BM_GuidedConfigurationRun)->Unit(benchmark::kMillisecond);

void BM_MinMaxConfigurationRun(benchmark::State& state) {
  RunScripted(state, "METHOD_configure_min_max", "0\n4\n0\n1\n2\n3\n5\n\n");
}
BENCHMARK(BM_MinMaxConfigurationRun)->Unit(benchmark::kMillisecond);

void BM_BurstMessageRun(benchmark::State& state) {
  RunScripted(state, "configure_message_2_method", "\n33\n\n\n\n\n0\n\n\n");
}
BENCHMARK(BM_BurstMessageRun)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qv
