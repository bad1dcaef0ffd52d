// Reading the Q480 layout with its texts (aim: under 30 ms) and the queries the controls ask most
// (aim: under 5 us each).

#include <benchmark/benchmark.h>

#include <filesystem>

#include "layoutmodel/GuiXmlModel.h"

namespace qv::layout {
namespace {

// Layout and texts are looked for in the folder of the first schema file, so the schema list must
// not be empty and the documents have to lie beside the schemas.
std::string Deployed() { return std::filesystem::path(LayoutSchemaFiles().front()).parent_path().string(); }

void BM_LoadQ480Layout(benchmark::State& state) {
  for (auto _ : state) {
    // Each pass needs its own model, because a second Initialize adds to what the model already
    // holds. The measured time therefore includes building and destroying the model.
    GuiXmlModel model;
    if (model.Initialize(Deployed(), "Q480Layout.xml", "Q480Texts.xml", "de", 1, nullptr) != S_OK)
      state.SkipWithError("the Q480 layout did not load");
  }
}
BENCHMARK(BM_LoadQ480Layout)->Unit(benchmark::kMillisecond);

// The first caller loads the model and the later ones share it. The benchmarks call this before
// their loops, so the load stays out of the measured time.
GuiXmlModel& Loaded() {
  static GuiXmlModel model;
  static const bool loaded = model.Initialize(Deployed(), "Q480Layout.xml", "Q480Texts.xml", "en", 1, nullptr) == S_OK;
  (void)loaded;
  return model;
}

void BM_GetParameterInfo(benchmark::State& state) {
  auto& model = Loaded();
  std::string value, label, tip, topic, ref;
  std::int32_t conditional = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(model.GetParameterInfo("sensor1_damping_value", "", "", PAR_VARIABLE, value, label,
                                                    conditional, tip, topic, ref));
}
BENCHMARK(BM_GetParameterInfo);

void BM_GetDisplayItems(benchmark::State& state) {
  auto& model = Loaded();
  std::string image;
  std::int32_t rwro = 0;
  for (auto _ : state) {
    // A fresh Variant in each pass makes the time include building and releasing the result table.
    Variant items;
    benchmark::DoNotOptimize(model.GetDisplayItems("modSetup", "dispIdentification", image, items, rwro));
  }
}
BENCHMARK(BM_GetDisplayItems);

void BM_GetParameterEnumItems(benchmark::State& state) {
  auto& model = Loaded();
  for (auto _ : state) {
    Variant items;
    benchmark::DoNotOptimize(model.GetParameterEnumItems("sensor1_digital_units", PAR_VARIABLE, items));
  }
}
BENCHMARK(BM_GetParameterEnumItems);

void BM_GetItemInfo(benchmark::State& state) {
  auto& model = Loaded();
  std::string label, display;
  std::int32_t conditional = 0, icon = 0, type = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(
        model.GetItemInfo("modSetup", "menuSetup", "tag", label, conditional, icon, display, type));
}
BENCHMARK(BM_GetItemInfo);

}  // namespace
}  // namespace qv::layout
