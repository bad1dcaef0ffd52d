// The whole road through the DTM library, the device data model, the communication wrapper, the
// HART communication DTM and the in-process simulated Q480: connecting with the identity check,
// and reading the identity, configuration and live values the frame host prints. The simulated
// transmitter answers at once, so the time per transaction is the time spent in our own code
// (the transmitter itself takes well under a microsecond per command). With real HART timing the
// same road is run on the manual loop's virtual clock, which gives the time a user waits. The
// real-time runs use the programs' own Qt loop, as dtmframe does: against the zero-latency
// transmitter, and over HART-IP to the loopback test server (which answers from its own thread).

#include <benchmark/benchmark.h>

#include <ctime>

#include <chrono>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <sstream>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define QV_IDENTITY_STEP_COLLECT() CALLGRIND_TOGGLE_COLLECT
#else
#define QV_IDENTITY_STEP_COLLECT()
#endif

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include "frame/commdtm/HartCommunicationDtm.h"
#include "frame/commdtm/HartIpMessage.h"
#include "frame/commdtm/HartIpTransport.h"
#include "frame/commdtm/SimulatedTransport.h"
#include "frame/commdtm/testing/HartIpTestServer.h"
#include "frame/host/console/ConsoleContainer.h"
#include "frame/host/commands/DeviceReadings.h"
#include "frame/host/session/OnlineDtm.h"
#include "frame/host/bench/BenchSetup.h"
#include "frame/simdevice/SimulatedQ480.h"
#include "interfaces/dtm/DtmRegistryKeys.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dd/IDDWorkerDB.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/com/ModuleRegistration.h"
#include "platform/eventloop/ManualEventLoop.h"
#include "platform/eventloop/QtEventLoop.h"
#include "platform/registry/RegistryHive.h"
#include "platform/hart/HartCodes.h"

namespace qv {
namespace {

// One road: a new DTM, connected and checked, optionally reading every value the
// frame host prints.
struct Road {
  explicit Road(const SimStartConfig& start, std::shared_ptr<EventLoop> eventLoop = nullptr)
      : device(std::make_shared<SimulatedQ480>(start)),
        scopedLoop(eventLoop ? std::move(eventLoop) : std::shared_ptr<EventLoop>(loop)) {
    gui->SetQuiet(true);
    session = std::make_unique<OnlineDtm>(gui);
    readings = std::make_unique<DeviceReadings>(*session);
  }
  bool Connect() { return Connect(std::make_shared<SimulatedTransport>(device)); }
  bool Connect(const std::shared_ptr<IHartTransport>& transport) {
    return session->Connect(HartCommunicationDtm::Create(transport)).outcome == OnlineDtm::Outcome::Connected;
  }
  void ReadAll() {
    benchmark::DoNotOptimize(readings->IdentityRows());
    benchmark::DoNotOptimize(readings->DynamicRows());
  }
  // Every value read from the device goes stale, so that the next read asks the device again.
  void MakeStale() {
    const auto db = session->Components()->DDWorkerDB();
    for (const char* name : kReadVariables) db->SetVariableAvailable(DDDefinition::Create(name, DDItemKind::Variable), false);
  }

  static constexpr const char* kReadVariables[] = {
      "manufacturer_id", "device_type",  "universal_revision", "transmitter_revision", "software_revision",
      "hardware_revision", "device_id", "tag", "descriptor", "message", "date", "final_assembly_number",
      "polling_address", "loopCurrent", "percentRange"};

  std::shared_ptr<ManualEventLoop> loop = std::make_shared<ManualEventLoop>();
  std::shared_ptr<SimulatedQ480> device;
  ScopedCurrentEventLoop scopedLoop;
  std::ostringstream console;
  std::shared_ptr<ConsoleContainer> gui = std::make_shared<ConsoleContainer>(&console);
  std::unique_ptr<OnlineDtm> session;
  std::unique_ptr<DeviceReadings> readings;
};

void ReportPerTransaction(benchmark::State& state, std::uint64_t transactions) {
  state.counters["transactions"] = benchmark::Counter(static_cast<double>(transactions), benchmark::Counter::kAvgIterations);
  state.counters["per_transaction"] = benchmark::Counter(
      static_cast<double>(transactions), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The steady re-read's aims per transaction: CPU time, and wall time on the programs' loop.
void ShowReadAims(benchmark::State& state) {
  bench::ShowAim(state, "cpu_us_per_transaction", 100);
  bench::ShowAim(state, "wall_us_per_transaction", 200);
}

// One steady re-read: every value made stale, then read again. Kept out of line so that callgrind
// can count just this (--toggle-collect='*ReadAgainOnce*'; its calls are the iterations).
[[gnu::noinline]] void ReadAgainOnce(Road& road) {
  road.MakeStale();
  road.ReadAll();
}

// Reads every value again, made stale first, once per iteration; transactionsSoFar counts what
// reached the device.
void ReadAgainPerIteration(benchmark::State& state, Road& road, const std::function<std::uint64_t()>& transactionsSoFar) {
  road.ReadAll();
  std::uint64_t transactions = 0;
  for (auto _ : state) {
    const auto before = transactionsSoFar();
    ReadAgainOnce(road);
    transactions += transactionsSoFar() - before;
  }
  ReportPerTransaction(state, transactions);
  ShowReadAims(state);
}

// Building the component model, connecting and the identity check.
void BM_ConnectAndIdentityCheck(benchmark::State& state) {
  bench::RegisterModulesOnce();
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

// A transport that notes the identity step: from the moment the communication DTM's command 13
// (the tag it reads while connecting) hands its reply back, to the DTM's own identity command 0,
// the next command on the wire. In between run the connect response and the DTM's connect
// handling up to its identity check, all on this process's loop. Under callgrind with
// --collect-atstart=no the instructions of just this interval are counted.
class IdentityStepClock : public IHartTransport {
public:
  using Clock = std::chrono::steady_clock;
  explicit IdentityStepClock(std::shared_ptr<IHartTransport> inner) : inner_(std::move(inner)) {}
  void Open(OpenHandler done) override { inner_->Open(std::move(done)); }
  void Transact(const HartAddress& address, std::uint8_t command, std::vector<std::uint8_t> data,
                ReplyHandler done) override {
    if (tagReplied_ && !identitySent_ && command == HartCommand::ReadUniqueIdentifier) {
      identitySent_ = Clock::now();
      identitySentCpu_ = std::clock();
      QV_IDENTITY_STEP_COLLECT();
    }
    if (command == HartCommand::ReadTagDescriptorDate && !tagReplied_) {
      done = [this, done = std::move(done)](const HartTransactionResult& result) {
        tagReplied_ = Clock::now();
        tagRepliedCpu_ = std::clock();
        QV_IDENTITY_STEP_COLLECT();
        done(result);
      };
    }
    inner_->Transact(address, command, std::move(data), std::move(done));
  }
  void Close() override { inner_->Close(); }
  void Resume(OpenHandler done) override { inner_->Resume(std::move(done)); }
  bool IsOpen() const override { return inner_->IsOpen(); }
  std::string Description() const override { return inner_->Description(); }
  int NextRequestTimeoutMs() const override { return inner_->NextRequestTimeoutMs(); }
  int RequestAfterNoAnswerTimeoutMs() const override { return inner_->RequestAfterNoAnswerTimeoutMs(); }

  bool Measured() const { return tagReplied_ && identitySent_; }
  double WallUs() const { return std::chrono::duration<double, std::micro>(*identitySent_ - *tagReplied_).count(); }
  // The process's CPU time (over HART-IP that includes the loopback server's thread).
  double CpuUs() const { return 1e6 * static_cast<double>(identitySentCpu_ - tagRepliedCpu_) / CLOCKS_PER_SEC; }

private:
  std::shared_ptr<IHartTransport> inner_;
  std::optional<Clock::time_point> tagReplied_, identitySent_;
  std::clock_t tagRepliedCpu_ = 0, identitySentCpu_ = 0;
};

// The DTM's own time in the identity step (see IdentityStepClock), over the zero-latency
// transport and over HART-IP to the loopback server.
void OwnTimeBeforeIdentityCommand(benchmark::State& state, bool hartIp) {
  bench::RegisterModulesOnce();
  double wallUs = 0, cpuUs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto road = std::make_unique<Road>(SimStartConfig{}, bench::RealTimeLoop());
    std::unique_ptr<HartIpTestServer> server;
    std::shared_ptr<IHartTransport> inner = std::make_shared<SimulatedTransport>(road->device);
    if (hartIp) {
      server = std::make_unique<HartIpTestServer>(road->device);
      server->StartThread();
      HartIpTransportOptions options;
      options.port = server->Port();
      inner = std::make_shared<HartIpTransport>(options);
    }
    const auto clock = std::make_shared<IdentityStepClock>(inner);
    state.ResumeTiming();
    if (!road->Connect(clock)) {
      state.SkipWithError("not connected");
    } else if (!clock->Measured()) {
      state.SkipWithError("no command 13 followed by the identity command");
    } else {
      wallUs += clock->WallUs();
      cpuUs += clock->CpuUs();
    }
    state.PauseTiming();
    road.reset();
    if (server) server->StopThread();
    state.ResumeTiming();
  }
  state.counters["own_wall_us"] = benchmark::Counter(wallUs, benchmark::Counter::kAvgIterations);
  state.counters["own_cpu_us"] = benchmark::Counter(cpuUs, benchmark::Counter::kAvgIterations);
  bench::ShowAim(state, "own_us", 500);
}
void BM_OwnTimeBeforeIdentityCommand(benchmark::State& state) { OwnTimeBeforeIdentityCommand(state, false); }
BENCHMARK(BM_OwnTimeBeforeIdentityCommand)->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_OwnTimeBeforeIdentityCommandOverHartIp(benchmark::State& state) { OwnTimeBeforeIdentityCommand(state, true); }
BENCHMARK(BM_OwnTimeBeforeIdentityCommandOverHartIp)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first reading of the identity, configuration and live values after connecting: besides
// the transactions, the kernel computes the attributes of the variables and of the commands it
// considers on the way.
void BM_FirstReadOfUniversalVariables(benchmark::State& state) {
  bench::RegisterModulesOnce();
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
  bench::RegisterModulesOnce();
  SetOptimisations(state.range(0));
  Road road(SimStartConfig{});
  if (!road.Connect()) state.SkipWithError("not connected");
  ReadAgainPerIteration(state, road, [&] { return road.device->TransactionCount(); });
  SetOptimisations(0);
}
BENCHMARK(BM_ReadUniversalVariables)->Unit(benchmark::kMicrosecond)->Arg(0)->Arg(1)->Arg(2);

// The same road with real HART timing (1200 bit/s): the virtual time a user waits.
void BM_WholeRoadWithHartTiming(benchmark::State& state) {
  bench::RegisterModulesOnce();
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

// dtmframe's road in real time against the zero-latency transmitter: connect, identity check and
// every read it prints.
void BM_WholeRoadRealTime(benchmark::State& state) {
  bench::RegisterModulesOnce();
  const auto loop = bench::RealTimeLoop();
  std::uint64_t transactions = 0;
  for (auto _ : state) {
    Road road(SimStartConfig{}, loop);
    if (!road.Connect()) state.SkipWithError("not connected");
    road.ReadAll();
    transactions += road.device->TransactionCount();
  }
  ReportPerTransaction(state, transactions);
}
BENCHMARK(BM_WholeRoadRealTime)->Unit(benchmark::kMillisecond)->UseRealTime();

// The steady reads again in real time (per transaction: wall time per transaction).
void BM_ReadUniversalVariablesRealTime(benchmark::State& state) {
  bench::RegisterModulesOnce();
  Road road(SimStartConfig{}, bench::RealTimeLoop());
  if (!road.Connect()) state.SkipWithError("not connected");
  ReadAgainPerIteration(state, road, [&] { return road.device->TransactionCount(); });
}
BENCHMARK(BM_ReadUniversalVariablesRealTime)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The loopback server's own round trip: one token-passing PDU (command 1) on a blocking socket.
void BM_HartIpServerRoundTrip(benchmark::State& state) {
  HartIpTestServer server(std::make_shared<SimulatedQ480>());
  server.StartThread();
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(server.Port());
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const int one = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) state.SkipWithError("no connection");
  std::uint16_t sequence = 0;
  const auto exchange = [&](std::uint8_t id, const std::vector<std::uint8_t>& body) {
    const auto message = EncodeHartIpMessage(HartIpMessageType::Request, id, 0, ++sequence, body);
    if (send(fd, message.data(), message.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(message.size())) return false;
    std::vector<std::uint8_t> in;
    std::uint8_t chunk[512];
    for (;;) {
      if (DecodeHartIpMessage(in).state == HartIpDecodeState::Complete) return true;
      const ssize_t got = recv(fd, chunk, sizeof chunk, 0);
      if (got <= 0) return false;
      in.insert(in.end(), chunk, chunk + got);
    }
  };
  if (!exchange(HartIpMessageId::SessionInitiate, HartIpSessionInitiateBody(kHartIpPrimaryMaster, 60000)))
    state.SkipWithError("no session");
  const auto pdu = EncodeHartRequest(server.Device()->UniqueAddress(), 1, {});
  for (auto _ : state) {
    if (!exchange(HartIpMessageId::TokenPassingPdu, pdu)) state.SkipWithError("no answer");
  }
  close(fd);
  server.StopThread();
}
BENCHMARK(BM_HartIpServerRoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime();

// One HART transaction (command 1) through the HART-IP transport on the programs' loop to the
// loopback server, in real time: compare with the server's own round trip above.
void BM_HartIpTransportTransaction(benchmark::State& state) {
  ScopedCurrentEventLoop scoped(bench::RealTimeLoop());
  EventLoop& loop = EventLoop::Current();
  HartIpTestServer server(std::make_shared<SimulatedQ480>());
  server.StartThread();
  HartIpTransportOptions options;
  options.port = server.Port();
  auto transport = std::make_shared<HartIpTransport>(options);
  std::optional<bool> opened;
  transport->Open([&](bool ok, const std::string&) { opened = ok; });
  while (!opened) loop.WaitForEvents(10);
  if (!*opened) state.SkipWithError("no session");
  const HartAddress address = server.Device()->UniqueAddress();
  for (auto _ : state) {
    std::optional<HartTransactionResult> result;
    transport->Transact(address, 1, {}, [&](const HartTransactionResult& r) { result = r; });
    while (!result) loop.WaitForEvents(10);
    if (result->status != HartTransportStatus::Answered) state.SkipWithError("no answer");
  }
  transport->Close();
  server.StopThread();
}
BENCHMARK(BM_HartIpTransportTransaction)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same reads through the DTM over HART-IP to the loopback server, in real time.
void BM_ReadUniversalVariablesOverHartIp(benchmark::State& state) {
  bench::RegisterModulesOnce();
  Road road(SimStartConfig{}, bench::RealTimeLoop());
  HartIpTestServer server(road.device);
  server.StartThread();
  HartIpTransportOptions options;
  options.port = server.Port();
  if (!road.Connect(std::make_shared<HartIpTransport>(options))) state.SkipWithError("not connected");
  // The device is the server thread's: count what the server passed on.
  ReadAgainPerIteration(state, road, [&] { return static_cast<std::uint64_t>(server.PduCount()); });
  road.readings.reset();
  road.session.reset();
  server.StopThread();
}
BENCHMARK(BM_ReadUniversalVariablesOverHartIp)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
}  // namespace qv
