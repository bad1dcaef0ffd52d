// An upload of the whole data set through the business object, as dtmframe's upload drives it,
// from the zero-latency simulated transmitter: the time is our own (CPU and wall). Besides the
// time, the HART transactions an upload sends against the read commands its menu needs (each
// command once), and the heap one DTM instance holds with both component models.

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdint>
#include <memory>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "frame/commdtm/HartCommunicationDtm.h"
#include "frame/commdtm/SimulatedTransport.h"
#include "frame/host/dataset/DataSetFile.h"
#include "frame/host/session/DtmInstance.h"
#include "frame/host/session/FdtFrame.h"
#include "frame/host/bench/BenchSetup.h"
#include "frame/simdevice/SimulatedQ480.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dd/IDDKernel.h"
#include "interfaces/dtm/IFdtModelProvider.h"
#include "platform/com/ModuleRegistration.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/eventloop/ManualEventLoop.h"
#include "platform/eventloop/QtEventLoop.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDCommand.h"
#include "platform/fieldtypes/DDCommandRef.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDMenu.h"
#include "platform/fieldtypes/DDMenuItem.h"
#include "platform/fieldtypes/DDMenuItemList.h"
#include "platform/fieldtypes/DDVariable.h"
#include "platform/registry/RegistryHive.h"

namespace qv {
namespace {

constexpr int kTimeoutMs = 600000;

// The heap in use now: small blocks of every arena and the mapped large ones.
std::int64_t HeapInUse() {
  const auto info = mallinfo2();
  return static_cast<std::int64_t>(info.uordblks + info.hblkhd);
}

// One DTM instance as dtmframe's upload makes it: new data set, configured, given the channel to
// the simulated transmitter.
struct UploadRoad {
  explicit UploadRoad(std::shared_ptr<EventLoop> eventLoop = nullptr)
      : scopedLoop(eventLoop ? std::move(eventLoop) : std::shared_ptr<EventLoop>(loop)) {
    dtm.StartNew();
    dtm.AssignCommunication(HartCommunicationDtm::Create(std::make_shared<SimulatedTransport>(device)));
  }
  bool Upload() { return dtm.Upload(kTimeoutMs); }

  std::shared_ptr<ManualEventLoop> loop = std::make_shared<ManualEventLoop>();
  ScopedCurrentEventLoop scopedLoop;
  std::shared_ptr<SimulatedQ480> device = std::make_shared<SimulatedQ480>();
  std::shared_ptr<FdtFrame> frame = std::make_shared<FdtFrame>("", "", FdtFrame::Handlers{});
  DtmInstance dtm{DtmInstance::Settings{}, frame};
};

// The read commands the upload menu's device variables need, each once: by command number, and by
// command and transaction (a command read with other request data is another read).
std::pair<std::size_t, std::size_t> ReadCommandsOfTheUploadMenu(DtmInstance& dtm) {
  const auto model = dtm.As<IFdtModelProvider>()->OnlineComponentsObject();
  const auto kernel = model->DDKernel();
  const auto menu = kernel->GetMenu(DDDefinition::Create("upload_variables", DDItemKind::Menu));
  std::set<std::int32_t> commands;
  std::set<std::pair<std::int32_t, std::int32_t>> transactions;
  for (const auto& item : menu->Items()->Items()) {
    if (!item || !item->Definition() || item->Definition()->Kind() != DDItemKind::Variable) continue;
    const auto variable = kernel->GetVariable(item->Definition());
    if (!variable || variable->IsLocal() || !variable->Handling(DDHandling::Read)) continue;
    const auto command = TryValue([&] { return kernel->FindReadCommand(item->Definition(), nullptr); }).value_or(nullptr);
    if (!command || !command->Command()) continue;
    commands.insert(command->Command()->Number());
    transactions.emplace(command->Command()->Number(), command->Transaction());
  }
  return {commands.size(), transactions.size()};
}

// The transactions the device handled so far, per command number.
std::map<int, std::uint64_t> SentPerCommand(const SimulatedQ480& device) {
  std::map<int, std::uint64_t> sent;
  for (int command = 0; command < 256; ++command) sent[command] = device.CommandCount(static_cast<std::uint16_t>(command));
  return sent;
}

void ReportTransactions(benchmark::State& state, std::uint64_t transactions, UploadRoad& road) {
  state.counters["transactions"] = benchmark::Counter(static_cast<double>(transactions), benchmark::Counter::kAvgIterations);
  const auto [commands, commandTransactions] = ReadCommandsOfTheUploadMenu(road.dtm);
  state.counters["menu_read_commands"] = static_cast<double>(commands);
  state.counters["menu_read_transactions"] = static_cast<double>(commandTransactions);
}

// dtmframe's upload on a new instance: the connect with its identity check, then every variable
// of the upload menu read and copied into the data set.
void BM_UploadNewInstance(benchmark::State& state) {
  bench::RegisterModulesOnce();
  std::uint64_t transactions = 0;
  std::unique_ptr<UploadRoad> road;
  for (auto _ : state) {
    state.PauseTiming();
    road.reset();  // its loop stays current until it is gone
    road = std::make_unique<UploadRoad>();
    state.ResumeTiming();
    if (!road->Upload()) state.SkipWithError("the upload failed");
    transactions += road->device->TransactionCount();
  }
  ReportTransactions(state, transactions, *road);
}
BENCHMARK(BM_UploadNewInstance)->Unit(benchmark::kMillisecond);

// The upload again on the connected instance: the upload's own work and transactions.
void BM_UploadAgain(benchmark::State& state) {
  bench::RegisterModulesOnce();
  UploadRoad road;
  if (!road.Upload()) state.SkipWithError("the first upload failed");
  std::uint64_t transactions = 0;
  std::map<int, std::uint64_t> before;
  for (auto _ : state) {
    state.PauseTiming();
    before = SentPerCommand(*road.device);
    const auto sentBefore = road.device->TransactionCount();
    state.ResumeTiming();
    if (!road.Upload()) state.SkipWithError("the upload failed");
    transactions += road.device->TransactionCount() - sentBefore;
  }
  ReportTransactions(state, transactions, road);
  bench::ShowAim(state, "ms", 5);
  // What one upload sent, command:count.
  std::string sent;
  for (const auto& [command, count] : SentPerCommand(*road.device)) {
    const auto times = count - before[command];
    if (times > 0) sent += std::to_string(command) + ":" + std::to_string(times) + " ";
  }
  state.SetLabel(sent);
}
BENCHMARK(BM_UploadAgain)->Unit(benchmark::kMillisecond);

// The upload again in real time on the programs' loop: wall time a user waits.
void BM_UploadAgainRealTime(benchmark::State& state) {
  bench::RegisterModulesOnce();
  UploadRoad road(bench::RealTimeLoop());
  if (!road.Upload()) state.SkipWithError("the first upload failed");
  for (auto _ : state) {
    if (!road.Upload()) state.SkipWithError("the upload failed");
  }
  bench::ShowAim(state, "ms", 5);
}
BENCHMARK(BM_UploadAgainRealTime)->Unit(benchmark::kMillisecond)->UseRealTime();

// The uploaded data set saved (GetPersistentData) and restored into a new instance as dtmframe
// restores it (its device class checked, SetPersistentData, Environment, which builds the models,
// checks the records and puts them in, and Config). SetPersistentData alone only reads the bag;
// the models take it at Environment.
void BM_GetUploadedDataSet(benchmark::State& state) {
  bench::RegisterModulesOnce();
  UploadRoad road;
  if (!road.Upload()) state.SkipWithError("the upload failed");
  std::vector<std::uint8_t> bytes;
  for (auto _ : state) bytes = road.dtm.DataSet();
  state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_GetUploadedDataSet)->Unit(benchmark::kMillisecond);

void BM_RestoreUploadedDataSet(benchmark::State& state) {
  bench::RegisterModulesOnce();
  std::vector<std::uint8_t> bytes;
  {
    UploadRoad road;
    if (!road.Upload()) state.SkipWithError("the upload failed");
    bytes = road.dtm.DataSet();
  }
  const auto loop = std::make_shared<ManualEventLoop>();
  const ScopedCurrentEventLoop scopedLoop(loop);
  for (auto _ : state) {
    state.PauseTiming();
    // A frame of its own: each release is awaited on its own frame.
    DtmInstance dtm(DtmInstance::Settings{}, std::make_shared<FdtFrame>("", "", FdtFrame::Handlers{}));
    state.ResumeTiming();
    dtm.StartRestored(bytes, DeviceClassCheck("restored.ds"));
    state.PauseTiming();
    dtm.Release();
    state.ResumeTiming();
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_RestoreUploadedDataSet)->Unit(benchmark::kMillisecond);

// The heap one instance holds with both component models: new, then connected and uploaded. The
// first instance also loads the modules and builds their shared tables; the second shows what
// each further instance costs.
void BM_InstanceHeap(benchmark::State& state) {
  bench::RegisterModulesOnce();
  std::int64_t firstNew = 0, nextNew = 0, nextUploaded = 0;
  for (auto _ : state) {
    const auto start = HeapInUse();
    UploadRoad first;
    firstNew = HeapInUse() - start;
    const auto before = HeapInUse();
    UploadRoad next;
    nextNew = HeapInUse() - before;
    if (!next.Upload()) state.SkipWithError("the upload failed");
    nextUploaded = HeapInUse() - before;
  }
  state.counters["first_new_MB"] = static_cast<double>(firstNew) / 1e6;
  state.counters["next_new_MB"] = static_cast<double>(nextNew) / 1e6;
  state.counters["next_uploaded_MB"] = static_cast<double>(nextUploaded) / 1e6;
}
BENCHMARK(BM_InstanceHeap)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace qv
