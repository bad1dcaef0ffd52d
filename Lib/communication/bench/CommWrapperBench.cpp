// One synchronous HART transaction (command 3) through the communication wrapper and a
// communication DTM that answers at once from the event loop: request object, document, proxy
// queue, response queue, evaluation and storing, on the manual event loop. Without a tracer, as
// the frame host runs it; with a recording tracer, whose lines are dropped after each transaction.

#include <benchmark/benchmark.h>

#include "Lib/communication/tests/CommWrapperTestSupport.h"

namespace qv::testing {
namespace {

void SyncTransactions(benchmark::State& state, bool traced) {
  WrapperBench w(/*retryVariable=*/true);  // the standard retry count, as every online model has it
  w.ConnectAndCheck();
  w.Dtm->AnswerDoc = ResponseDoc("0", "0", "0000002A");
  const auto tracer = w.Gui->Tracer;
  if (!traced) w.Gui->Tracer = nullptr;
  for (auto _ : state) {
    w.Bench.Kernel->ExecuteCommand(w.Command3, 0);
    w.Dtm->Requests.clear();
    w.Gui->LifeSignals.clear();
    tracer->Lines.clear();
  }
  if (w.Wrapper->LastResult() != 0) state.SkipWithError("transaction failed");
}

void BM_SyncTransactionThroughKernel(benchmark::State& state) { SyncTransactions(state, false); }
void BM_SyncTransactionThroughKernelTraced(benchmark::State& state) { SyncTransactions(state, true); }
BENCHMARK(BM_SyncTransactionThroughKernel);
BENCHMARK(BM_SyncTransactionThroughKernelTraced);

}  // namespace
}  // namespace qv::testing
