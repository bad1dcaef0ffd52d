// The device data model in the real kernel: InitializeDB (registration of every item and one run
// of every unit relation), then the first evaluation of the attributes of every registered item,
// without a device. Reports real and CPU time and the number of items evaluated.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "Lib/kernel/testing/KernelTestBench.h"
#include "devicemodel/framework/DDDataModel.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDObject.h"

namespace qv::testing {
namespace {

// A GUI manager that keeps no record of what is shown or reported.
class QuietGui : public FakeDTMGUI {
public:
  void ShowObject(const DDObjectPtr&) override {}
  void HideObject(const DDObjectPtr&) override {}
  void EvaluationError(const std::string&) override {}
};

std::unique_ptr<KernelTestBench> Offline() {
  auto bench = std::make_unique<KernelTestBench>();
  auto gui = std::make_shared<QuietGui>();
  gui->Tracer = nullptr;
  bench->Gui = gui;
  bench->Components->Gui = gui;
  gui->SetComponentModel(bench->Components);
  bench->Comm->Emulating = true;
  return bench;
}

// Evaluates the item the way the kernel's own users ask for it; returns whether it was one the
// kernel evaluates on demand.
bool Evaluate(IDDKernel& kernel, const DDDefinitionPtr& definition) {
  switch (definition->Kind()) {
    case DDItemKind::Variable:
      return kernel.GetVariable(definition) != nullptr;
    case DDItemKind::Command:
      return kernel.GetCommand(definition) != nullptr;
    case DDItemKind::Menu:
      return kernel.GetMenu(definition) != nullptr;
    case DDItemKind::EditDisplay:
      return kernel.GetEditDisplay(definition) != nullptr;
    case DDItemKind::Method:
      return kernel.GetMethod(definition) != nullptr;
    case DDItemKind::Array:
      return kernel.GetArray(definition) != nullptr;
    case DDItemKind::Collection:
      return kernel.GetCollection(definition) != nullptr;
    default:
      return false;
  }
}

void BM_InitializeDBAndFirstEvaluationOfEveryItem(benchmark::State& state) {
  std::size_t evaluated = 0;
  std::size_t registered = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto bench = Offline();
    state.ResumeTiming();
    bench->Kernel->InitializeDB(kDDDataModelProgId);
    std::vector<DDDefinitionPtr> definitions;
    for (const auto& entry : bench->Db->NewEnum()) definitions.push_back(entry->ObjectDefinition());
    evaluated = 0;
    for (const auto& definition : definitions) evaluated += Evaluate(*bench->Kernel, definition) ? 1 : 0;
    registered = definitions.size();
    if (!std::dynamic_pointer_cast<DDDataModel>(bench->Kernel->DataModel())) state.SkipWithError("not the device model");
    state.PauseTiming();
    bench.reset();
    state.ResumeTiming();
  }
  state.counters["items"] = static_cast<double>(registered);
  state.counters["evaluated"] = static_cast<double>(evaluated);
}
BENCHMARK(BM_InitializeDBAndFirstEvaluationOfEveryItem)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qv::testing

