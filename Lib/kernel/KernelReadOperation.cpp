// Read operations: within one, a read transaction that failed is not sent again for the other
// variables of its reply. Only transactions without request variables are remembered: their
// request is the same every time, so a second attempt in the same operation would ask the same.

#include "Lib/kernel/KernelInternal.h"

namespace qv {

namespace {

bool HasRequestVariables(const DDTransactionPtr& transaction) {
  if (!transaction || !transaction->Request()) return false;
  for (const auto& item : *transaction->Request()) {
    if (item && item->IsVariable()) return true;
  }
  return false;
}

}  // namespace

void CHARTKernel::BeginReadOperation() { ++readOperationDepth_; }

void CHARTKernel::EndReadOperation() {
  if (readOperationDepth_ > 0 && --readOperationDepth_ == 0) failedReads_.clear();
}

void CHARTKernel::BeginValuesAtHand() { ++valuesAtHandDepth_; }

void CHARTKernel::EndValuesAtHand() {
  if (valuesAtHandDepth_ > 0) --valuesAtHandDepth_;
}

void CHARTKernel::RememberFailedRead(const DDCommandRefPtr& reference, const DDTransactionPtr& transaction,
                                     std::int32_t result) {
  if (readOperationDepth_ == 0 || !reference || !reference->Command() || HasRequestVariables(transaction)) return;
  failedReads_[{reference->Command()->Number(), reference->Transaction()}] = result;
}

bool CHARTKernel::SkipFailedRead(const DDCommandRefPtr& reference, bool async) {
  if (readOperationDepth_ == 0 || !reference || !reference->Command()) return false;
  const auto found = failedReads_.find({reference->Command()->Number(), reference->Transaction()});
  if (found == failedReads_.end()) return false;
  if (const auto comm = Comm()) comm->SetLastResult(found->second);
  // Whoever waits for the end of an asynchronous read is told now: nothing goes out.
  if (const auto gui = Gui(); gui && async) {
    Variant signal(reference);
    gui->LifeSignal(LifeSignalKind::TransactionEnded, signal);
  }
  return true;
}

}  // namespace qv
