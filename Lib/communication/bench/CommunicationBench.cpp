// Library work of one HART transaction: packing and unpacking of command 3 and command 9 replies,
// and building and evaluating one DataExchange document pair.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "Lib/communication/CCommunicationObject.h"
#include "Lib/communication/CHartDataExchange.h"
#include "Lib/communication/ICommunicationHost.h"
#include "platform/automation/Collection.h"
#include "platform/automation/Variant.h"
#include "platform/bytebuffer/ByteBuffer.h"
#include "platform/eventloop/EventLoop.h"
#include "platform/eventloop/ManualEventLoop.h"
#include "platform/fieldtypes/DDDataItem.h"
#include "platform/fieldtypes/DDDataItemList.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDTransaction.h"
#include "platform/fieldtypes/DDTypeInfo.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv {
namespace {

// A host with no wrapper behind it: status and result are kept so that a run can be checked at its
// end, while DDL errors and the last data are dropped and there is no component model.
class BenchHost : public ICommunicationHost {
public:
  StatusBytes status{0, 0, 0};
  std::int32_t result = 0;
  void ReportDDLError(std::int32_t, std::int16_t, const CollectionPtr&) override {}
  StatusBytes LastStatus() override { return status; }
  void SetLastStatus(const StatusBytes& s) override { status = s; }
  std::int32_t LastResult() override { return result; }
  void SetLastResult(std::int32_t v) override { result = v; }
  void SetLastData(const std::vector<std::uint8_t>&) override {}
  std::string CommunicationReference() override { return "CR-1"; }
  IDDComponentsPtr ComponentModel() override { return nullptr; }
};

DDDataItemPtr Item(const std::string& name, std::int32_t type, std::int32_t size, Variant value = Variant()) {
  auto var = std::make_shared<DDVariable>();
  var->SetDefinition(DDDefinition::Create(name, 0));
  var->MutableTypeInfo()->SetTypeCode(type);
  var->MutableTypeInfo()->SetSize(size);
  var->SetValue(std::move(value));
  auto item = std::make_shared<DDDataItem>();
  item->SetKind(1);
  item->SetDefinition(var->Definition());
  // Bound here already: SetDataItemValue would otherwise look for the variable in the database,
  // and BenchHost offers no component model to reach one.
  item->SetVariable(var);
  return item;
}

// Command 3: loop current, then unit and value of four dynamic variables.
std::shared_ptr<DDTransaction> Command3() {
  auto t = std::make_shared<DDTransaction>();
  // The status items come first, because the evaluation writes response code and device status
  // into the reply's first two items.
  t->Reply()->Add(Item("response_code", 3, 1, Variant(0)));
  t->Reply()->Add(Item("device_status", 5, 1, Variant(0)));
  t->Reply()->Add(Item("loop_current", 0, 4, Variant(12.0f)));
  // Four pairs of sizes 1 and 4. With the two status items and the loop current the sizes add up
  // to 2 + 4 + 4 * 5 = 26.
  for (int i = 0; i < 4; ++i) {
    t->Reply()->Add(Item("unit" + std::to_string(i), 4, 1, Variant(32)));
    t->Reply()->Add(Item("value" + std::to_string(i), 0, 4, Variant(21.5f + i)));
  }
  return t;
}

// Command 9: four device-variable slots (code, classification, unit, value, status) and a time.
std::shared_ptr<DDTransaction> Command9() {
  auto t = std::make_shared<DDTransaction>();
  for (int i = 0; i < 4; ++i) t->Request()->Add(Item("slot" + std::to_string(i), 6, 1, Variant(i)));
  t->Reply()->Add(Item("response_code", 3, 1, Variant(0)));
  t->Reply()->Add(Item("device_status", 5, 1, Variant(0)));
  t->Reply()->Add(Item("extended_status", 5, 1, Variant(0)));
  // Five items per slot with sizes 1, 1, 1, 4 and 1. Three status items, four slots and the time
  // add up to 3 + 4 * 8 + 4 = 39.
  for (int i = 0; i < 4; ++i) {
    const std::string n = std::to_string(i);
    t->Reply()->Add(Item("code" + n, 6, 1, Variant(i)));
    t->Reply()->Add(Item("class" + n, 4, 1, Variant(64)));
    t->Reply()->Add(Item("unit" + n, 4, 1, Variant(32)));
    t->Reply()->Add(Item("value" + n, 0, 4, Variant(20.0f + i)));
    t->Reply()->Add(Item("status" + n, 5, 1, Variant(0xC0)));
  }
  t->Reply()->Add(Item("time", 15, 4, Variant(123456)));
  return t;
}

// Takes the builder and not a finished transaction, so each run starts from fresh items; building
// them stays outside the timed loop.
void PackAndUnpack(benchmark::State& state, std::shared_ptr<DDTransaction> (*make)()) {
  auto loop = std::make_shared<ManualEventLoop>();
  ScopedCurrentEventLoop scope(loop);
  auto host = std::make_shared<BenchHost>();
  auto transaction = make();
  CCommunicationObject request;
  request.InitializeSync(nullptr, "ID", 0, 3, transaction);
  request.ComParent = host;
  for (auto _ : state) {
    // One iteration covers both directions: the items' current values are packed into reply bytes,
    // which are then read back.
    request.PackReply();
    benchmark::DoNotOptimize(request.ReadReply());
  }
}

void BM_Command3PackUnpack(benchmark::State& state) { PackAndUnpack(state, Command3); }
void BM_Command9PackUnpack(benchmark::State& state) { PackAndUnpack(state, Command9); }
BENCHMARK(BM_Command3PackUnpack);
BENCHMARK(BM_Command9PackUnpack);

void BM_DataExchangeDocumentPair(benchmark::State& state) {
  auto loop = std::make_shared<ManualEventLoop>();
  ScopedCurrentEventLoop scope(loop);
  auto host = std::make_shared<BenchHost>();
  // The exchange holds its host only weakly, so the local host pointer has to live through the
  // whole loop.
  CHartDataExchange exchange(host);
  auto transaction = Command9();
  const std::string response =
      "<?xml version=\"1.0\"?><FDT xmlns=\"x-schema:FDTHARTCommunicationSchema.xml\" "
      "xmlns:fdt=\"x-schema:FDTDataTypesSchema.xml\"><DataExchangeResponse><Status deviceStatus=\"0\">"
      "<CommandResponse value=\"0\"/></Status><fdt:CommunicationData byteArray=\""
      "00004020415C0000C0014020415E0000C00240204160000000C003402041620000C00001E240\"/>"
      "</DataExchangeResponse></FDT>";
  for (auto _ : state) {
    // Each document pair gets a new request object, while the transaction and its items are shared
    // by all iterations.
    CCommunicationObject request;
    request.InitializeSync(nullptr, "ID", 0, 9, transaction);
    request.ComParent = host;
    benchmark::DoNotOptimize(exchange.BuildDataExchangeRequest(request));
    benchmark::DoNotOptimize(exchange.PostExecuteCommand(request, response));
  }
  // PostExecuteCommand publishes its outcome to the host, so this tests the last iteration; -1 or
  // -4 there marks the run as failed.
  if (host->result != 0) state.SkipWithError("the response was not taken over");
}
BENCHMARK(BM_DataExchangeDocumentPair);

}  // namespace
}  // namespace qv
