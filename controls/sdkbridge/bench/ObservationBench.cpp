// An observed value from its change in the parameter database to a control's sink: the bridge
// finds the enabled registrations of the shown object, posts the attribute and the loop delivers it
// (aim: under 50 us of CPU).

#include <benchmark/benchmark.h>

#include "controls/sdkbridge/BridgeObservation.h"
#include "controls/sdkbridge/SDKManagerBridge.h"
#include "platform/automation/Conversions.h"
#include "platform/eventloop/ManualEventLoop.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv::sdkbridge {
namespace {

// A control's sink: the value shown as text.
class TextSink : public ISDKObserverCallback {
public:
  HRESULT OnChange(std::int32_t, const Variant& value) override {
    text = CStr(value);
    return S_OK;
  }
  std::string text;
};

void BM_ChangedValueToControl(benchmark::State& state) {
  auto loop = std::make_shared<ManualEventLoop>();
  ScopedCurrentEventLoop scope(loop);
  auto bridge = std::make_shared<SDKManagerBridge>();
  auto sink = std::make_shared<TextSink>();
  // A display's worth of observations, one of them of the changed variable.
  for (int i = 0; i < 20; ++i) {
    const std::string name = i == 7 ? "digital_value" : "variable_" + std::to_string(i);
    auto item = std::make_shared<BridgeItem>(bridge, name, true);
    const auto cookie = bridge->AddRegistration({item, SDKAttribute::Value, 0, sink, false});
    bridge->SetEnabled(cookie, true);
  }
  loop->RunUntilIdle();
  auto variable = std::make_shared<DDVariable>();
  variable->SetDefinition(DDDefinition::Create("digital_value", DDItemKind::Variable));
  const auto object = variable->MakeObject();
  double value = 0;
  for (auto _ : state) {
    variable->SetValue(Variant(value += 0.5));
    bridge->ObjectShown(true, object);
    loop->RunUntilIdle();
  }
  if (sink->text.empty()) state.SkipWithError("nothing delivered");
}
BENCHMARK(BM_ChangedValueToControl)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qv::sdkbridge
