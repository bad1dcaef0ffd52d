// The business object with the Q480 device model, created by its ProgID as a frame creates it:
// Environment and InitNew with both component models, and the data set saved and restored
// through IInternalFDT12Util. Real and CPU time per call.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "frame/host/bench/BenchSetup.h"
#include "frame/host/session/PumpUntil.h"
#include "interfaces/dtm/DtmRegistryKeys.h"
#include "platform/com/CreateObject.h"
#include "platform/com/ModuleRegistration.h"
#include "platform/eventloop/ManualEventLoop.h"
#include "platform/fdt/IDtm.h"
#include "platform/fdt/IInternalFDT12Util.h"
#include "platform/fdt/testing/FakeFrame.h"
#include "platform/registry/RegistryHive.h"

namespace qv {
namespace {

constexpr const char* kDeviceType =
    "<FDT xmlns=\"x-schema:DTMParameterSchema.xml\" xmlns:fdt=\"x-schema:FDTDataTypesSchema.xml\">"
    "<fdt:DtmDeviceType subDeviceType=\"TxDevDesc.Q480\"/></FDT>";
constexpr const char* kUserInfo =
    "<FDT><FDTUserInformation userLevel=\"planningEngineer\" projectName=\"P\" userName=\"U\"/></FDT>";

void RegisterOnce() {
  static const bool registered = [] {
    RegistryHive::SetDefault(RegistryHive::InMemory());
    RegisterModuleFile(QV_DTMCORELIB_PATH);
    RegisterModuleFile(QV_TXDEVDESC_PATH);
    RegistryHive::Default()->SetString(std::string(kDtmRegistryKey) + "\\TxDevDesc.DDDataModel", "Description", "Q480");
    return true;
  }();
  (void)registered;
}

std::shared_ptr<IDtm> NewInstance(const std::shared_ptr<testing::FakeFrame>& frame) {
  auto dtm = CreateObjectAs<IDtm>("DtmCoreLib.clsFDT12BusinessObject");
  dtm->Environment("Q480", frame);
  if (!dtm->InitNew(kDeviceType)) throw std::runtime_error("InitNew failed");
  return dtm;
}

// Released as a frame releases it: the release job takes the instance's models apart, which
// drops the references they hold to it (a business object merely forgotten keeps its models).
void Release(const std::shared_ptr<IDtm>& dtm, const testing::FakeFrame& frame) {
  const int before = frame.Count("OnPreparedToRelease");
  dtm->Config(kUserInfo);  // PrepareToRelease takes a configured instance
  if (dtm->PrepareToRelease()) PumpUntil([&] { return frame.Count("OnPreparedToRelease") > before; }, 5000);
}

void BM_InitNewWithBothModels(benchmark::State& state) {
  RegisterOnce();
  auto loop = std::make_shared<ManualEventLoop>();
  ScopedCurrentEventLoop scoped(loop);
  auto frame = std::make_shared<testing::FakeFrame>();
  for (auto _ : state) {
    auto dtm = NewInstance(frame);
    benchmark::DoNotOptimize(dtm);
    state.PauseTiming();
    Release(dtm, *frame);
    dtm.reset();
    state.ResumeTiming();
  }
  bench::ShowAim(state, "ms", 3);
}
BENCHMARK(BM_InitNewWithBothModels)->Unit(benchmark::kMillisecond);

void BM_GetPersistentData(benchmark::State& state) {
  RegisterOnce();
  auto loop = std::make_shared<ManualEventLoop>();
  ScopedCurrentEventLoop scoped(loop);
  auto frame = std::make_shared<testing::FakeFrame>();
  auto dtm = NewInstance(frame);
  auto persist = std::dynamic_pointer_cast<IInternalFDT12Util>(dtm);
  std::vector<std::uint8_t> bytes;
  for (auto _ : state) {
    persist->GetPersistentData(bytes);
    benchmark::DoNotOptimize(bytes);
  }
  Release(dtm, *frame);
  state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_GetPersistentData)->Unit(benchmark::kMillisecond);

void BM_SetPersistentData(benchmark::State& state) {
  RegisterOnce();
  auto loop = std::make_shared<ManualEventLoop>();
  ScopedCurrentEventLoop scoped(loop);
  auto frame = std::make_shared<testing::FakeFrame>();
  std::vector<std::uint8_t> bytes;
  const auto source = NewInstance(frame);
  std::dynamic_pointer_cast<IInternalFDT12Util>(source)->GetPersistentData(bytes);
  Release(source, *frame);
  for (auto _ : state) {
    state.PauseTiming();
    auto dtm = CreateObjectAs<IDtm>("DtmCoreLib.clsFDT12BusinessObject");
    state.ResumeTiming();
    std::dynamic_pointer_cast<IInternalFDT12Util>(dtm)->SetPersistentData(bytes);
    benchmark::DoNotOptimize(dtm);
  }
}
BENCHMARK(BM_SetPersistentData)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qv
