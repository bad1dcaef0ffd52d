// Kernel benchmarks: a synthetic device model of 800 variables and 100 read commands (ten reply
// items each) behind a communication wrapper that answers at once.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "Lib/kernel/testing/KernelTestBench.h"

namespace qv::testing {
namespace {

constexpr int kVariables = 800;
constexpr int kCommands = 100;
constexpr int kPerCommand = kVariables / kCommands;  // + response code and device status = 10 items

std::string VarName(int i) { return "var" + std::to_string(i); }

// A GUI manager that keeps no record of what is shown, so that long runs do not grow.
class QuietGui : public FakeDTMGUI {
public:
  void ShowObject(const DDObjectPtr&) override {}
  void HideObject(const DDObjectPtr&) override {}
  void LifeSignal(LifeSignalKind::Kind, Variant&) override {}
};

std::unique_ptr<KernelTestBench> MakeBench() {
  auto bench = std::make_unique<KernelTestBench>();
  auto gui = std::make_shared<QuietGui>();
  gui->Tracer = nullptr;  // no trace object: tracing is off
  bench->Gui = gui;
  bench->Components->Gui = gui;
  gui->SetComponentModel(bench->Components);

  using M = TestDataModel;
  auto& d = *bench->Device;
  d.AddVariable("response_code", DDTypeCode::Unsigned, Variant(std::int32_t{0}));
  d.AddVariable("device_status", DDTypeCode::Unsigned, Variant(std::int32_t{0}));
  for (int i = 0; i < kVariables; ++i) d.AddVariable(VarName(i), DDTypeCode::Float, Variant(0.0f));
  for (int c = 0; c < kCommands; ++c) {
    auto command = d.AddCommand("cmd" + std::to_string(c), 128 + c, DDOperation::Read);
    std::vector<DDDataItemPtr> reply{M::VarItem("response_code"), M::VarItem("device_status")};
    FakeCommWrapper::Reply script{{Variant(0), Variant(0)}, 0};
    for (int k = 0; k < kPerCommand; ++k) {
      reply.push_back(M::VarItem(VarName(c * kPerCommand + k)));
      script.values.emplace_back(static_cast<double>(c + k) / 4.0);
    }
    M::AddTransaction(command, 0, {}, std::move(reply));
    bench->Comm->Replies[128 + c] = std::move(script);
  }
  return bench;
}

void BM_InitializeDB(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto bench = MakeBench();
    state.ResumeTiming();
    bench->Load();
    state.PauseTiming();
    bench.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_InitializeDB)->Unit(benchmark::kMillisecond);

void BM_FirstEvaluationOfEveryVariable(benchmark::State& state) {
  std::vector<DDDefinitionPtr> definitions;
  for (int i = 0; i < kVariables; ++i) definitions.push_back(KernelTestBench::Var(VarName(i)));
  for (auto _ : state) {
    state.PauseTiming();
    auto bench = MakeBench();
    bench->Load();
    state.ResumeTiming();
    for (const auto& definition : definitions) benchmark::DoNotOptimize(bench->Kernel->GetVariable(definition));
    state.PauseTiming();
    bench.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kVariables);
}
BENCHMARK(BM_FirstEvaluationOfEveryVariable)->Unit(benchmark::kMillisecond);

void BM_ReadVariableCurrent(benchmark::State& state) {
  auto bench = MakeBench();
  bench->Load();
  const auto definition = KernelTestBench::Var(VarName(421));
  bench->Kernel->ReadVariable(definition);
  for (auto _ : state) benchmark::DoNotOptimize(bench->Kernel->ReadVariable(definition));
}
BENCHMARK(BM_ReadVariableCurrent)->Unit(benchmark::kMicrosecond);

// The variable of the first command and of the last: the search evaluates every command up to
// its hit (evaluated once, then taken from the database).
void BM_FindReadCommand(benchmark::State& state) {
  auto bench = MakeBench();
  bench->Load();
  const auto definition = KernelTestBench::Var(VarName(static_cast<int>(state.range(0))));
  bench->Kernel->FindReadCommand(definition, nullptr);
  for (auto _ : state) benchmark::DoNotOptimize(bench->Kernel->FindReadCommand(definition, nullptr));
}
BENCHMARK(BM_FindReadCommand)->Arg(0)->Arg(kVariables - 1)->Unit(benchmark::kMicrosecond);

void BM_ExecuteCommandTenReplyItems(benchmark::State& state) {
  auto bench = MakeBench();
  bench->Load();
  const auto command = bench->Kernel->GetCommand(KernelTestBench::Def("cmd52", DDItemKind::Command));
  bench->Kernel->ExecuteCommand(command, 0);
  for (auto _ : state) {
    bench->Kernel->ExecuteCommand(command, 0);
    if (bench->Comm->SentLog.size() > 4096) bench->Comm->SentLog.clear();
  }
}
BENCHMARK(BM_ExecuteCommandTenReplyItems)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qv::testing
