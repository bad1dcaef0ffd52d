#pragma once
// FakeCommWrapper: a communication wrapper for kernel tests that answers at once from scripted
// replies. A reply gives the values of the reply items by position (1 the response code, 2 the
// device status, then the data) and the wrapper's result. A command without a script gets no
// answer (LastResult -4, no status). Emulating, it answers as the real wrapper does without a
// device: the first two reply variables become 0 and every reply variable available. Each
// transaction hands back its outcome as the real wrapper does: the result and status it left.
// Asynchronous transactions complete at once unless HoldAsync is set; then CompletePending ends
// them in order.

#include <algorithm>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "interfaces/dd/IDDCommWrapper.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/gui/IDDDTMGUI.h"
#include "interfaces/dd/IDDKernel.h"
#include "platform/fieldtypes/DDCommand.h"
#include "platform/fieldtypes/DDCommandRef.h"
#include "platform/fieldtypes/DDDataItem.h"
#include "platform/fieldtypes/DDDataItemList.h"
#include "platform/fieldtypes/DDTransaction.h"
#include "platform/fieldtypes/DDTransactionList.h"
#include "platform/fieldtypes/DDVariable.h"
#include "platform/hart/HartCodes.h"

namespace qv::testing {

class FakeCommWrapper : public IDDCommWrapper {
public:
  struct Reply {
    std::vector<Variant> values;  // by reply position from 1
    std::int32_t lastResult = 0;
  };
  struct Sent {
    std::int32_t number;
    std::int32_t transaction;
    std::vector<Variant> request;  // values of the request items
  };

  bool Emulating = false;
  bool HoldAsync = false;
  std::map<std::int32_t, Reply> Replies;  // by command number
  // Called after a reply has been filled in, before the wrapper returns (e.g. to change a script).
  std::function<void(std::int32_t)> AfterReply;
  // The status a scripted reply leaves in the wrapper, where it is not the reply's own.
  std::optional<StatusBytes> StatusAfterReply;
  std::vector<Sent> SentLog;
  bool Ended = false;  // what LinkEnded says
  std::deque<DDCommandRefPtr> Pending;

  void SetComponentModel(const IDDComponentsPtr& ComponentModel) override { model_ = ComponentModel; }
  IDDComponentsPtr ComponentModel() override { return model_.lock(); }

  TransactionOutcome ExecuteCommand(std::int16_t Number, const DDTransactionPtr& Transaction) override {
    return Answer(Number, Transaction);
  }

  bool AsyncExecuteCommand(DDCommandRefPtr& CommandRef) override {
    if (HoldAsync && !Emulating) {
      Pending.push_back(CommandRef);
      return false;
    }
    Finish(CommandRef);
    return false;
  }

  // Completes the oldest held asynchronous transaction; false when none is held.
  bool CompletePending() {
    if (Pending.empty()) return false;
    auto reference = Pending.front();
    Pending.pop_front();
    Finish(reference);
    return true;
  }

  TransactionOutcome TakeAsyncOutcome(const DDCommandRefPtr& CommandRef) override {
    const auto kept = std::find_if(asyncOutcomes_.begin(), asyncOutcomes_.end(),
                                   [&](const auto& entry) { return entry.first == CommandRef; });
    if (kept == asyncOutcomes_.end()) return TransactionOutcome{};
    const TransactionOutcome outcome = kept->second;
    asyncOutcomes_.erase(kept);
    return outcome;
  }

  std::int32_t LastResult() override { return lastResult_; }
  void SetLastResult(std::int32_t Value) override { lastResult_ = Value; }
  StatusBytes LastStatus() override { return lastStatus_; }
  std::vector<std::uint8_t> LastData() override { return {0, 0, 0}; }
  void Initialize() override {}
  bool Emulate() override { return Emulating; }
  bool LinkEnded() override { return Ended; }
  void SetTryUnanswered(bool) override {}
  void SetEmulate(bool Value) override { Emulating = Value; }
  void GetAddressInformation(std::int32_t& PolAddr, std::string& TagName, std::string& LongAddr) override {
    PolAddr = 0;
    TagName.clear();
    LongAddr.clear();
  }
  void SetAddressInformation(std::int32_t, const std::string&, const std::string&) override {}

  int CountSent(std::int32_t number) const {
    int count = 0;
    for (const auto& sent : SentLog) count += sent.number == number ? 1 : 0;
    return count;
  }

private:
  TransactionOutcome Answer(std::int32_t number, const DDTransactionPtr& transaction) {
    Sent sent{number, transaction->Number(), {}};
    for (const auto& item : *transaction->Request()) {
      sent.request.push_back(item->IsVariable() && item->Variable() ? item->Variable()->Value() : item->Value());
    }
    SentLog.push_back(sent);
    const auto& reply = *transaction->Reply();
    if (Emulating) {
      int position = 0;
      for (const auto& item : reply) {
        if (!item->IsVariable() || !item->Variable()) continue;
        if (++position <= 2) item->Variable()->SetValue(Variant(std::int32_t{0}));
        item->Variable()->SetAvailable(true);
      }
      return TransactionOutcome::Local();
    }
    const auto it = Replies.find(number);
    if (it == Replies.end()) {
      lastResult_ = kCommNoReply;
      lastStatus_ = {0, 0, 0};
      return {.result = kCommNoReply};
    }
    const auto& script = it->second;
    for (std::int32_t position = 1; position <= reply.Count(); ++position) {
      if (position > static_cast<std::int32_t>(script.values.size())) break;
      const auto& item = reply.Item(position);
      const Variant& value = script.values[static_cast<std::size_t>(position - 1)];
      if (value.IsEmpty()) continue;
      if (item->IsVariable()) {
        if (item->Variable()) {
          item->Variable()->SetValue(value);
          item->Variable()->SetAvailable(true);
        }
      }
    }
    const auto byteAt = [&](std::size_t index) -> std::uint8_t {
      if (index >= script.values.size() || script.values[index].IsEmpty()) return 0;
      return static_cast<std::uint8_t>(script.values[index].ToLong() & 0xFF);
    };
    const std::uint8_t first = byteAt(0);
    const std::uint8_t device = byteAt(1);
    lastStatus_ = StatusAfterReply.value_or(SplitReplyStatus(first, device));
    lastResult_ = script.lastResult;
    const TransactionOutcome outcome{.result = static_cast<CommResult>(lastResult_), .status = lastStatus_};
    if (AfterReply) AfterReply(number);
    return outcome;
  }

  void Finish(DDCommandRefPtr reference) {
    const auto command = reference->Command();
    const auto transaction = command->Transactions()->Find(reference->Transaction());
    TransactionOutcome outcome;
    if (transaction) {
      outcome = Answer(command->Number(), transaction);
      command->Transactions()->Add(transaction);
    }
    auto model = model_.lock();
    if (!model) return;
    auto kernel = model->DDKernel();
    if (!kernel) return;
    asyncOutcomes_.emplace_back(reference, outcome);
    kernel->AsyncExecuteCommandEnd(reference);
  }

  std::weak_ptr<IDDComponents> model_;
  std::vector<std::pair<DDCommandRefPtr, TransactionOutcome>> asyncOutcomes_;
  std::int32_t lastResult_ = kCommNothingExecuted;
  StatusBytes lastStatus_{0, 0, 0};
};

}  // namespace qv::testing
