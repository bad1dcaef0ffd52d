// Time per HART transaction through the communication DTM and the in-process simulated
// transmitter (zero latency): request document in, device, response document out.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "frame/commdtm/HartCommunicationDtm.h"
#include "frame/commdtm/SimulatedTransport.h"
#include "frame/simdevice/SimulatedQ480.h"
#include "platform/eventloop/ManualEventLoop.h"
#include "platform/fdt/FdtTypes.h"
#include "platform/fdt/IFdtCommunicationEvents.h"

namespace qv {
namespace {

// Counts callbacks and response bytes. Connect responses count as answers too, so the total
// includes the one that precedes the measured transactions.
class CountingEvents : public IFdtCommunicationEvents {
public:
  void OnAbort(const std::string&) override {}
  void OnConnectResponse(const std::string&, const std::string&) override { ++answers; }
  void OnDisconnectResponse(const std::string&, const std::string&) override { ++answers; }
  void OnTransactionResponse(const std::string&, const std::string& response) override {
    ++answers;
    bytes += response.size();
  }
  long answers = 0;
  long bytes = 0;
};

const std::string kHead =
    "<?xml version=\"1.0\"?><FDT xmlns=\"x-schema:FDTHARTCommunicationSchema.xml\" "
    "xmlns:fdt=\"x-schema:FDTDataTypesSchema.xml\">";

// The baseline without DTM, documents or event loop: what the device alone takes for command 3.
void BM_SimulatedDeviceCommand3(benchmark::State& state) {
  SimulatedQ480 device;
  for (auto _ : state) benchmark::DoNotOptimize(device.Handle(3, {}));
}
BENCHMARK(BM_SimulatedDeviceCommand3);

// Connects once outside the measured loop, then times one request document per iteration. An empty
// data string leaves the CommunicationData element out; otherwise data is the hexadecimal byte
// array, two digits a byte.
void Transactions(benchmark::State& state, int command, const std::string& data) {
  auto loop = std::make_shared<ManualEventLoop>();
  // The loop has to be current before the transport is made, since SimulatedTransport takes the
  // current loop in its constructor.
  ScopedCurrentEventLoop scope(loop);
  auto dtm = HartCommunicationDtm::Create(std::make_shared<SimulatedTransport>());
  auto events = std::make_shared<CountingEvents>();
  dtm->ConnectRequest(events, "c", std::string(FdtProtocol::Hart),
                      kHead + "<ConnectRequest fdt:tag=\"\"><ShortAddress shortAddress=\"0\"/></ConnectRequest></FDT>");
  // Runs the posted open and what follows from it, so that the connect is done before the request
  // is built with the communication reference.
  loop->RunUntilIdle();
  const std::string tail = data.empty() ? " /></FDT>"
                                        : " ><fdt:CommunicationData byteArray=\"" + data +
                                              "\"/></DataExchangeRequest></FDT>";
  const std::string request = kHead + "<DataExchangeRequest commandNumber=\"" + std::to_string(command) +
                              "\" communicationReference=\"" + dtm->CommunicationReference() + "\"" + tail;
  for (auto _ : state) {
    dtm->TransactionRequest("t", request);
    // The reply is posted to the loop, not given inside TransactionRequest; draining the loop here
    // keeps the whole exchange inside the iteration and leaves nothing pending for the next.
    loop->RunUntilIdle();
  }
  state.counters["answers"] = static_cast<double>(events->answers);
}

void BM_TransactionReadDynamicVariables(benchmark::State& state) { Transactions(state, 3, ""); }
BENCHMARK(BM_TransactionReadDynamicVariables);

void BM_TransactionWriteTagDescriptorDate(benchmark::State& state) {
  // Tag, descriptor and date 15.03.2024: 21 bytes.
  Transactions(state, 18, "5114B0C31820" "820820820820820820820820" "0F037C");
}
BENCHMARK(BM_TransactionWriteTagDescriptorDate);

}  // namespace
}  // namespace qv
