// One synchronous HART transaction (command 3) through the communication wrapper and a
// communication DTM that answers at once from the event loop: request object, document, proxy
// queue, response queue, evaluation and storing, on the manual event loop.

#include <benchmark/benchmark.h>

#include "Lib/communication/tests/CommWrapperTestSupport.h"

namespace qv::testing {
namespace {

void BM_SyncTransactionThroughKernel(benchmark::State& state) {
  WrapperBench w;
  w.ConnectAndCheck();
  w.Dtm->AnswerDoc = ResponseDoc("0", "0", "0000002A");
  for (auto _ : state) {
    w.Bench.Kernel->ExecuteCommand(w.Command3, 0);
    w.Dtm->Requests.clear();
  }
  if (w.Wrapper->LastResult() != 0) state.SkipWithError("transaction failed");
}
BENCHMARK(BM_SyncTransactionThroughKernel);

}  // namespace
}  // namespace qv::testing
