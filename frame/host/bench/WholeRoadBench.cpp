// The whole road through the DTM library, the device data model, the communication wrapper, the
// HART communication DTM and the in-process simulated Q480: connecting with the identity check,
// and reading the identity, configuration and live values the frame host prints. The simulated
// transmitter answers at once, so the time per transaction is the time spent in our own code
// (the transmitter itself takes well under a microsecond per command). With real HART timing the
// same road is run on the manual loop's virtual clock, which gives the time a user waits.

#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>

#include "frame/commdtm/HartCommunicationDtm.h"
#include "frame/commdtm/SimulatedTransport.h"
#include "frame/host/ConsoleGui.h"
#include "frame/host/DeviceSession.h"
#include "frame/host/OnlineComponentModel.h"
#include "frame/simdevice/SimulatedQ480.h"
#include "interfaces/DtmRegistryKeys.h"
#include "interfaces/IDDComponents.h"
#include "interfaces/IDDWorkerDB.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/com/ModuleRegistration.h"
#include "platform/eventloop/ManualEventLoop.h"
#include "platform/registry/RegistryHive.h"

namespace qv {
namespace {

void RegisterOnce() {
  static const bool registered = [] {
    RegistryHive::SetDefault(RegistryHive::InMemory());
    RegisterModuleFile(QV_DTMCORELIB_PATH);
    RegisterModuleFile(QV_TXDEVDESC_PATH);
    return true;
  }();
  (void)registered;
}

// One road: a new component model, connected and checked, optionally reading every value the
// frame host prints.
struct Road {
  explicit Road(const SimStartConfig& start) : device(std::make_shared<SimulatedQ480>(start)) {
    gui->SetQuiet(true);
    session = std::make_unique<DeviceSession>(gui);
  }
  bool Connect() {
    return session->Connect(HartCommunicationDtm::Create(std::make_shared<SimulatedTransport>(device))).outcome ==
           DeviceSession::Outcome::Connected;
  }
  void ReadAll() {
    benchmark::DoNotOptimize(session->IdentityRows());
    benchmark::DoNotOptimize(session->DynamicRows());
  }
  // Every value read from the device goes stale, so that the next read asks the device again.
  void MakeStale() {
    const auto db = session->Model().Components()->DDWorkerDB();
    for (const char* name : kReadVariables) db->SetVariableAvailable(DDDefinition::Create(name, DDItemKind::Variable), false);
  }

  static constexpr const char* kReadVariables[] = {
      "manufacturer_id", "device_type",  "universal_revision", "transmitter_revision", "software_revision",
      "hardware_revision", "device_id", "tag", "descriptor", "message", "date", "final_assembly_number",
      "polling_address", "loopCurrent", "percentRange"};

  std::shared_ptr<ManualEventLoop> loop = std::make_shared<ManualEventLoop>();
  ScopedCurrentEventLoop scopedLoop{loop};
  std::shared_ptr<SimulatedQ480> device;
  std::ostringstream console;
  std::shared_ptr<ConsoleGui> gui = std::make_shared<ConsoleGui>(&console);
  std::unique_ptr<DeviceSession> session;
};

void ReportPerTransaction(benchmark::State& state, std::uint64_t transactions) {
  state.counters["transactions"] = benchmark::Counter(static_cast<double>(transactions), benchmark::Counter::kAvgIterations);
  state.counters["per_transaction"] = benchmark::Counter(
      static_cast<double>(transactions), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Building the component model, connecting and the identity check.
void BM_ConnectAndIdentityCheck(benchmark::State& state) {
  RegisterOnce();
  std::uint64_t transactions = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto road = std::make_unique<Road>(SimStartConfig{});
    state.ResumeTiming();
    if (!road->Connect()) state.SkipWithError("not connected");
    transactions += road->device->TransactionCount();
    state.PauseTiming();
    road.reset();
    state.ResumeTiming();
  }
  ReportPerTransaction(state, transactions);
}
BENCHMARK(BM_ConnectAndIdentityCheck)->Unit(benchmark::kMillisecond);

// The first reading of the identity, configuration and live values after connecting: besides
// the transactions, the kernel computes the attributes of the variables and of the commands it
// considers on the way.
void BM_FirstReadOfUniversalVariables(benchmark::State& state) {
  RegisterOnce();
  std::uint64_t transactions = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto road = std::make_unique<Road>(SimStartConfig{});
    if (!road->Connect()) state.SkipWithError("not connected");
    const auto before = road->device->TransactionCount();
    state.ResumeTiming();
    road->ReadAll();
    transactions += road->device->TransactionCount() - before;
    state.PauseTiming();
    road.reset();
    state.ResumeTiming();
  }
  ReportPerTransaction(state, transactions);
}
BENCHMARK(BM_FirstReadOfUniversalVariables)->Unit(benchmark::kMillisecond);

// The kernel's optional optimisations (level 1): items whose attributes read no variable are kept
// as static, and static relations only run for the variables that trigger them; (level 2) also an
// item's attributes are computed again only when a variable they read has changed.
void SetOptimisations(std::int64_t level) {
  RegistryHive::Default()->SetDword(kDtmRegistryKey, "AutoDetectStaticObjects", level >= 1 ? 1 : 0);
  RegistryHive::Default()->SetDword(kDtmRegistryKey, "OptimizeStaticRelations", level >= 1 ? 1 : 0);
  RegistryHive::Default()->SetDword(kDtmRegistryKey, "DetectConditionalObjects", level >= 2 ? 1 : 0);
}

// Reading them again from the device, attributes computed: the steady cost of each transaction
// (argument: the level of the kernel's optional optimisations).
void BM_ReadUniversalVariables(benchmark::State& state) {
  RegisterOnce();
  SetOptimisations(state.range(0));
  Road road(SimStartConfig{});
  if (!road.Connect()) state.SkipWithError("not connected");
  road.ReadAll();
  std::uint64_t transactions = 0;
  for (auto _ : state) {
    road.MakeStale();
    const auto before = road.device->TransactionCount();
    road.ReadAll();
    transactions += road.device->TransactionCount() - before;
  }
  ReportPerTransaction(state, transactions);
  SetOptimisations(0);
}
BENCHMARK(BM_ReadUniversalVariables)->Unit(benchmark::kMicrosecond)->Arg(0)->Arg(1)->Arg(2);

// The same road with real HART timing (1200 bit/s): the virtual time a user waits.
void BM_WholeRoadWithHartTiming(benchmark::State& state) {
  RegisterOnce();
  SimStartConfig start;
  start.timing.enabled = true;
  double connectMs = 0, readMs = 0;
  std::uint64_t transactions = 0;
  for (auto _ : state) {
    Road road(start);
    if (!road.Connect()) state.SkipWithError("not connected");
    const auto connected = road.loop->Now();
    road.ReadAll();
    connectMs += static_cast<double>(connected);
    readMs += static_cast<double>(road.loop->Now() - connected);
    transactions += road.device->TransactionCount();
  }
  state.counters["hart_connect_ms"] = benchmark::Counter(connectMs, benchmark::Counter::kAvgIterations);
  state.counters["hart_read_ms"] = benchmark::Counter(readMs, benchmark::Counter::kAvgIterations);
  state.counters["transactions"] = benchmark::Counter(static_cast<double>(transactions), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WholeRoadWithHartTiming)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace qv
