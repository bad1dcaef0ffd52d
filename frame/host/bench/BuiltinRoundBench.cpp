// One builtin round of a DD method: Send of a command through the builtin library, the kernel,
// the communication wrapper, the HART communication DTM and the zero-latency simulated Q480, and
// the reply's status back in the method's status local. Real and CPU time per round.

#include <benchmark/benchmark.h>

#include <memory>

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

using Connected = bench::ConnectedDtm;

void BM_BuiltinSendRound(benchmark::State& state) {
  Connected c;
  if (!c.ok) {
    state.SkipWithError("not connected");
    return;
  }
  auto& session = c.session;
  const auto lib = session.Components()->DDBuiltinLib(nullptr, "transmitter_loop_test");
  auto status = std::make_shared<DDLocalValue>(3);
  const auto command = static_cast<std::int16_t>(state.range(0));
  lib->Send(command, status);  // the command lookup is cached from here on
  for (auto _ : state) benchmark::DoNotOptimize(lib->Send(command, status));
  if (lib->IsAbort() || lib->BiRc() != 0) state.SkipWithError("the exchange failed");
}
BENCHMARK(BM_BuiltinSendRound)->Arg(1)->Arg(40)->Unit(benchmark::kMicrosecond);

// The same exchange through the kernel alone: the difference to the round above is the builtin
// library's own share.
void BM_KernelExchangeOnly(benchmark::State& state) {
  Connected c;
  if (!c.ok) {
    state.SkipWithError("not connected");
    return;
  }
  const auto kernel = c.session.Kernel();
  const auto command = kernel->GetCommand(
      DDDefinition::Create(state.range(0) == 1 ? "read_pv" : "enter_exit_fixed_pv_current_mode", DDItemKind::Command));
  kernel->ExecuteCommand(command, 0);  // the first exchange computes the attributes it needs
  for (auto _ : state) kernel->ExecuteCommand(command, 0);
  if (state.range(0) == 1) bench::ShowAim(state, "cpu_us", 100);
}
BENCHMARK(BM_KernelExchangeOnly)->Arg(1)->Arg(40)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qv
