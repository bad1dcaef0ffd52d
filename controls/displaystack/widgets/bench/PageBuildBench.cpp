// Building a page of parameter items as the page builder does, without widgets and with them.

#include <benchmark/benchmark.h>

#include <QApplication>

#include "controls/displaystack/DisplayStackModel.h"
#include "controls/displaystack/widgets/KVXDisplay.h"
#include "controls/displaystack/widgets/KVXDisplayStack.h"
#include "interfaces/displaystack/IParameterEditor.h"
#include "interfaces/testing/widgets/OffscreenApplication.h"

namespace qv {
namespace {

// Adds number items that differ in name, caption and value, then lays the page out once. The
// values grow by 1.5 an item, so from item 67 (100.5) on they lie above the 100 in the rule.
void FillPage(IDisplay& page, int items) {
  for (int i = 1; i <= items; ++i) {
    auto item = page.Items()->AddParameter("var_" + std::to_string(i) + "^I" + std::to_string(i), kParameterItemKind);
    auto editor = std::dynamic_pointer_cast<IParameterEditor>(item->Control());
    editor->SetLabelCaption("Variable " + std::to_string(i));
    editor->SetValueKind(vkReal);
    editor->SetValueRule(" 0.. 100");
    editor->SetValueFormat("0.00");
    editor->SetUnitText("degC");
    editor->SetShowUnit(true);
    item->SetParamValue(Variant(i * 1.5));
  }
  page.Layout(true, 1, true, 8.05f);
  page.SetRedraw(true);
}

void BM_BuildPageHeadless(benchmark::State& state) {
  for (auto _ : state) {
    auto stack = std::make_shared<DisplayStackModel>();
    FillPage(*stack->AddPage("root_menu", "Root", false), static_cast<int>(state.range(0)));
    // Keeps the compiler from dropping the work. The stack is released at the end of the pass, so
    // its destruction is timed too.
    benchmark::DoNotOptimize(stack);
  }
}
BENCHMARK(BM_BuildPageHeadless)->Arg(20)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_BuildPageWidgets(benchmark::State& state) {
  // Qt needs an application object before the first widget; calling this ahead of the loop keeps
  // its cost out of the timing.
  testing::OffscreenApplication();
  for (auto _ : state) {
    auto stack = std::make_shared<KVXDisplayStack>();
    stack->Widget()->show();
    FillPage(*stack->AddPage("root_menu", "Root", false), static_cast<int>(state.range(0)));
    // Building the view and handling the pending events here brings deferred work into the
    // measured pass.
    std::static_pointer_cast<KVXDisplay>(stack->PageModel(1))->View()->EnsureBuilt();
    QApplication::processEvents();
    delete stack->Widget();
  }
}
BENCHMARK(BM_BuildPageWidgets)->Arg(20)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qv
