// Command execution: synchronous and asynchronous transactions, reply storage, response-code and
// communication-error evaluation.

#include <algorithm>
#include <set>

#include "Lib/common/API32Helpers.h"
#include "Lib/common/modDDPrintF.h"
#include "Lib/kernel/KernelInternal.h"
#include "interfaces/dd/CommResult.h"
#include "interfaces/dd/ReplyCutShortMark.h"
#include "interfaces/dd/LibraryItemNames.h"
#include "interfaces/gui/ObjectErrorKind.h"
#include "platform/fieldtypes/StoredValueMisfit.h"
#include "platform/hart/DelayedResponse.h"

namespace qv {

using namespace kernel;

namespace {

constexpr std::int32_t kResourceCommunicationError = 1100;
constexpr std::int32_t kResourceSpecificError = 1350;
constexpr std::int32_t kResourceCannotCommunicate = 1202;
constexpr std::int32_t kResourceNotEnoughBytes = 1012;
constexpr std::int32_t kResourceResponseCodes = 1700;
constexpr std::int32_t kListedError = 1048576;
constexpr std::int32_t kNoCommunication = 128;

DDTransactionPtr RequireTransaction(const DDCommandPtr& command, std::int32_t number) {
  if (!command) RaiseVbError(VbErrorCode::ObjectNotSet, kSource);
  auto transaction = command->Transactions()->Find(number);
  if (!transaction) {
    throw ComError(E_INVALIDARG, kSource,
                   "command \"" + (command->Definition() ? command->Definition()->Name() : std::string()) +
                       "\" has no transaction " + std::to_string(number));
  }
  return transaction;
}

// The error code and text a transaction's status gives its reply variables.
struct TransactionVerdict {
  std::int32_t code = 0;
  std::string text;
};

// The reply's variables proper (no info items), whose error the transaction's status sets.
DDDataSet ReplyVariablesOf(const DDTransactionPtr& transaction) {
  DDDataSet replyVariables;
  if (!transaction) return replyVariables;
  for (const auto& item : *transaction->Reply()) {
    if (item->IsVariable() && !item->IsInfo() && item->Definition() &&
        item->Definition()->Kind() == DDItemKind::Variable) {
      replyVariables.Add(item->Definition());
    }
  }
  return replyVariables;
}

// A response code: listed by the transaction or the command, or known by its number.
TransactionVerdict ResponseCodeVerdict(const DDCommandPtr& command, const DDTransactionPtr& transaction,
                                       std::int32_t responseCode) {
  DDResponseCodePtr listed;
  TryStep([&] {
    if (transaction) listed = transaction->ResponseCodes()->Find(responseCode);
    if (!listed) listed = command->ResponseCodes()->Find(responseCode);
  });
  if (listed) {
    const std::int32_t type = listed->Type();
    const bool success = type >= 0 && type <= 2;
    const std::int32_t failure = responseCode == HartResponseCode::Busy ? HartResponseCode::Busy : kListedError;
    return {success ? 0 : failure,
            listed->Help().empty() ? listed->Description() : listed->Description() + ":" + listed->Help()};
  }
  std::string text = GetResourceString(kResourceResponseCodes + responseCode);
  // A busy or delayed answer past the retries: what the device did.
  if (const auto unfinished = UnfinishedRequestText(static_cast<std::uint32_t>(responseCode));
      unfinished && text.empty()) {
    text = *unfinished;
  }
  if (text.empty()) text = GetResourceString(kResourceSpecificError);
  return {responseCode, text};
}

// A communication error summary: the text of its lowest bit set.
TransactionVerdict CommunicationErrorVerdict(std::uint8_t summary) {
  int bit = 0;
  while (bit < 7 && (summary & (1u << bit)) == 0) ++bit;
  if (bit < 7) return {summary, GetResourceString(kResourceCommunicationError + bit)};
  return {1, GetResourceString(kResourceCommunicationError)};
}

}  // namespace

std::uint8_t CHARTKernel::ItemByte(const DDDataItemPtr& item) {
  if (!item) return 0;
  Variant value;
  if (item->Kind() == DDDataItemKind::Variable) {
    if (!item->Variable()) return 0;
    value = item->Variable()->Value();
  } else if (item->Kind() == DDDataItemKind::Constant) {
    value = item->Value();
  } else {
    return 0;
  }
  const auto number = TryValue([&] { return value.ToLong(); });
  return number ? static_cast<std::uint8_t>(*number & 0xFF) : 0;
}

void CHARTKernel::ExecuteCommand(const DDCommandPtr& Command, std::int16_t TransactionNumber) {
  ExecuteTransaction(Command, TransactionNumber);
}

TransactionOutcome CHARTKernel::ExecuteCommandWithOutcome(const DDCommandPtr& Command, std::int16_t TransactionNumber) {
  return ExecuteTransaction(Command, TransactionNumber).value_or(TransactionOutcome::NothingSent());
}

std::optional<TransactionOutcome> CHARTKernel::ExecuteTransaction(const DDCommandPtr& Command,
                                                                  std::int16_t TransactionNumber) {
  const auto frame = OpenTraceFrame("IDDKernel_ExecuteCommand");
  if (frame.tracer)
    WriteTraceLine(frame, "> Cmd: " + (Command ? Command->TraceText(frame.level) : std::string("Nothing")));
  if (frame.tracer) WriteTraceLine(frame, "> Tno: " + std::to_string(TransactionNumber));
  BreakTraceStack(frame);

  const auto transaction = RequireTransaction(Command, TransactionNumber);
  UnsentItem unsent;
  if (!PrepareTransaction(Command, transaction, false, frame, &unsent)) {
    CloseTraceExit(frame, 1);
    if (unsent.name.empty()) return std::nullopt;
    // The caller learns that nothing was sent, and why.
    throw ComError(E_FAIL, kSource, RecordNotSent(Command, transaction, unsent));
  }

  const auto comm = Comm();
  if (!comm) throw ComError(E_UNEXPECTED, kSource, "the kernel has no communication wrapper");
  const TransactionOutcome outcome = comm->ExecuteCommand(static_cast<std::int16_t>(Command->Number()), transaction);

  std::uint8_t captured[2] = {0, 0};
  const auto& reply = *transaction->Reply();
  for (std::int32_t i = 1; i <= 2 && i <= reply.Count(); ++i) captured[i - 1] = ItemByte(reply.Item(i));

  CompleteTransaction(std::make_shared<DDCommandRef>(Command, TransactionNumber), transaction, outcome);

  // Post-actions and relations may have run other transactions sharing the status variables: the
  // transaction reports its own status again.
  if (const auto own = Command->Transactions()->Find(TransactionNumber)) {
    const auto db = RequireDatabase();
    const auto& ownReply = *own->Reply();
    for (std::int32_t i = 1; i <= 2 && i <= ownReply.Count(); ++i) {
      const auto& item = ownReply.Item(i);
      if (item->Kind() == DDDataItemKind::Variable) {
        if (!item->Variable() && item->Definition()) {
          if (auto entry = db->ReadObject(item->Definition())) item->SetVariable(entry->MakeVariable());
        }
        if (item->Variable()) item->Variable()->SetValue(Variant(captured[i - 1]));
      } else {
        item->SetValue(Variant(captured[i - 1]));
      }
    }
  }

  const std::string name = Command->Definition() ? Command->Definition()->Name() : std::string();
  if (frame.forwarded) TraceLevelText(frame, 1, "COMMAND " + name + " completed");
  if (frame.forwarded) TraceLevelText(frame, 2, "COMMAND " + name + " Result:" + transaction->TraceText(2));
  CloseTraceExit(frame, 2);
  return outcome;
}

void CHARTKernel::AsyncExecuteCommandStart(const DDCommandRefPtr& Reference) { StartTransaction(Reference); }

bool CHARTKernel::StartTransaction(const DDCommandRefPtr& Reference) {
  const auto frame = OpenTraceFrame("IDDKernel_AsyncExecuteCommandStart");
  if (frame.tracer)
    WriteTraceLine(frame, "> Trans: " + (Reference ? Reference->TraceText(frame.level) : std::string("Nothing")));
  BreakTraceStack(frame);
  if (!Reference) RaiseVbError(VbErrorCode::ObjectNotSet, kSource);

  const auto command = Reference->Command();
  const auto transaction = RequireTransaction(command, Reference->Transaction());
  UnsentItem unsent;
  if (!PrepareTransaction(command, transaction, true, frame, &unsent)) {
    CloseTraceExit(frame, 1);
    // No error travels back from here: the variables carry it to whoever waits.
    if (!unsent.name.empty()) RecordNotSent(command, transaction, unsent);
    // Nothing was sent and no end will come: whoever waits for the end of this transaction is
    // told now.
    if (const auto gui = Gui()) {
      Variant signal(Reference);
      gui->LifeSignal(LifeSignalKind::TransactionEnded, signal);
    }
    return false;
  }
  command->Transactions()->Add(transaction);

  const auto comm = Comm();
  if (!comm) throw ComError(E_UNEXPECTED, kSource, "the kernel has no communication wrapper");
  DDCommandRefPtr reference = Reference;
  comm->AsyncExecuteCommand(reference);
  CloseTraceExit(frame, 3);
  return true;
}

void CHARTKernel::AsyncExecuteCommandEnd(DDCommandRefPtr& Reference) {
  const auto frame = OpenTraceFrame("IDDKernel_AsyncExecuteCommandEnd");
  if (frame.tracer)
    WriteTraceLine(frame, "> Trans: " + (Reference ? Reference->TraceText(frame.level) : std::string("Nothing")));
  BreakTraceStack(frame);
  const auto comm = Comm();
  // Taken first: the wrapper keeps it only until then.
  const TransactionOutcome outcome = comm ? comm->TakeAsyncOutcome(Reference) : TransactionOutcome::Local();
  if (!Reference) RaiseVbError(VbErrorCode::ObjectNotSet, kSource);

  const auto command = Reference->Command();
  const auto transaction = RequireTransaction(command, Reference->Transaction());
  CompleteTransaction(Reference, transaction, outcome);
  command->Transactions()->Add(transaction);
  if (const auto gui = Gui()) {
    Variant signal(Reference);
    gui->LifeSignal(LifeSignalKind::TransactionEnded, signal);
    if (auto handedBack = signal.As<DDCommandRef>()) Reference = handedBack;
  }

  const std::string name = command->Definition() ? command->Definition()->Name() : std::string();
  if (frame.forwarded) TraceLevelText(frame, 1, "COMMAND " + name + " completed asynchroneous.");
  if (frame.forwarded) TraceLevelText(frame, 2, "COMMAND Result:" + Reference->TraceText(2));
  CloseTraceExit(frame, 1);
}

bool CHARTKernel::RequireRequestValue(const DDDataItemPtr& item, bool read) {
  // A device value that the item does not hold (an INFO item, or one marked available without a
  // value) is read from the device first; where no read gives it one, nothing goes out with a value
  // nobody set. An index and a variable local to the model are the command search's and the
  // method's to set.
  const auto& variable = item->Variable();
  if (!variable || !variable->Value().IsEmpty() || variable->IsLocal()) return true;
  if (variable->TypeInfo() && variable->TypeInfo()->TypeCode() == DDTypeCode::Index) return true;
  if (!read || variable->ToBeWritten()) {
    // Marked available, or to be written, without a value (a data set that does not keep it): no
    // one set a value, so the device is asked for it.
    const auto db = RequireDatabase();
    db->SetVariableToBeWritten(item->Definition(), false);
    db->SetVariableAvailable(item->Definition(), false);
    item->SetVariable(ReadVariable(item->Definition()));
  }
  return item->Variable() && !item->Variable()->Value().IsEmpty();
}

bool CHARTKernel::RequestReadFailed(const DDDataItemPtr& item) {
  const auto& variable = item->Variable();
  return variable && !variable->ToBeWritten() && variable->ErrorCode() != 0 && variable->ErrorText() != kCannotRead;
}

std::string CHARTKernel::RecordNotSent(const DDCommandPtr& command, const DDTransactionPtr& transaction,
                                       const UnsentItem& unsent) {
  const std::string& withoutValue = unsent.name;
  const auto& request = *transaction->Request();
  const auto named = std::find_if(request.begin(), request.end(), [&](const DDDataItemPtr& item) {
    return item->IsVariable() && item->Definition() && item->Definition()->Name() == withoutValue;
  });
  // An item whose read failed keeps that read's cause.
  const bool readFailed = unsent.misfit.empty() && named != request.end() && RequestReadFailed(*named);
  const std::string head = "Command " + std::to_string(command->Number()) + " was not sent: ";
  const std::string text =
      !unsent.misfit.empty()
          ? head + unsent.misfit
          : head + "its request item \"" + withoutValue +
                (readFailed ? "\" could not be read from the device: " + (*named)->Variable()->ErrorText()
                            : "\" holds no value, and no command read from the device gives it one");
  // The item and the values the transaction was to write carry the failure, as a reply would: with
  // the failed read's own code where a read failed, so that the device's cause is the one named.
  const std::int32_t code = !unsent.misfit.empty() ? kRequestValueUnsendableError
                            : readFailed           ? (*named)->Variable()->ErrorCode()
                                                   : kNoCommunication;
  const auto db = RequireDatabase();
  const auto gui = Gui();
  for (const auto& item : request) {
    if (!item->IsVariable() || !item->Definition() || !item->Variable()) continue;
    const bool written = !item->IsInfo() && !item->IsIndex() && item->Variable()->ToBeWritten();
    if (!written && (readFailed || item->Definition()->Name() != withoutValue)) continue;
    db->SetVariableError(item->Definition(), code, text);
    db->SetVariableAvailable(item->Definition(), true);
    if (gui) gui->ShowObject(db->ReadObject(item->Definition()));
  }
  // The values the reply was to bring name the device's cause where a read failed.
  MarkUnreadReply(transaction, code, readFailed ? (*named)->Variable()->ErrorText() : text);
  // The next try of the transaction outside any read of values reads it again; within one (every
  // ReadVariable, a window's refresh) it keeps its failure, as a value whose own read failed does.
  if (readFailed && readOperationDepth_ == 0) db->SetVariableAvailable((*named)->Definition(), false);
  return text;
}

void CHARTKernel::MarkUnreadReply(const DDTransactionPtr& transaction, std::int32_t code, const std::string& text) {
  const auto& request = *transaction->Request();
  const auto inRequest = [&](const DDDefinitionPtr& definition) {
    return std::any_of(request.begin(), request.end(), [&](const DDDataItemPtr& item) {
      return item->IsVariable() && item->Definition() && item->Definition()->Name() == definition->Name();
    });
  };
  const auto db = RequireDatabase();
  const auto gui = Gui();
  for (const auto& item : *transaction->Reply()) {
    if (!item->IsVariable() || !item->Definition() || inRequest(item->Definition())) continue;
    // The status every reply carries is no value the reply was to bring.
    const std::string& name = item->Definition()->Name();
    if (IsReplyStatusItemName(name)) continue;
    db->SetVariableError(item->Definition(), code, text);
    db->SetVariableAvailable(item->Definition(), true);
    if (gui) gui->ShowObject(db->ReadObject(item->Definition()));
  }
}

bool CHARTKernel::PrepareTransaction(const DDCommandPtr& command, const DDTransactionPtr& transaction, bool async,
                                     const TraceFrame& frame, UnsentItem* unsent) {
  const auto db = RequireDatabase();
  const auto gui = Gui();
  const auto& request = *transaction->Request();
  const auto& reply = *transaction->Reply();
  const auto comm = Comm();
  const bool online = comm && !comm->Emulate();
  std::set<const DDDataItem*> read;  // request items just read from the device

  for (const auto& item : request) {
    if (!item->IsVariable() || !item->Definition()) continue;
    if (!item->IsInfo() || !item->Variable()) item->SetVariable(GetVariable(item->Definition()));
    const auto variable = item->Variable();
    if (!variable->Validity()) {
      // A value the DD does not allow now never goes to the device: the transaction ends here.
      if (frame.tracer) WriteTraceLine(frame, "> Invalid request variable: " + item->Definition()->Name());
      if (gui) gui->ObjectError(variable->MakeObject(), ObjectErrorKind::NotValid);
      return false;
    }
    if (item->IsInfo() || variable->Available()) continue;
    bool sendAsIs = false;
    if (const auto unitDefinition = variable->UnitVariable()) {
      const auto unitVariable = GetVariable(unitDefinition);
      sendAsIs = unitVariable->ToBeWritten() && variable->UnitText() == GetVariableDisplayString(unitVariable);
    }
    if (!sendAsIs) {
      item->SetVariable(ReadVariable(item->Definition()));
      read.insert(item.get());
    }
  }

  for (const auto& item : reply) {
    if (!item->IsVariable() || !item->Definition()) continue;
    DDDataItemPtr requestItem;
    for (const auto& candidate : request) {
      if (candidate->IsVariable() && candidate->Definition() && candidate->Definition()->Compare(item->Definition())) {
        requestItem = candidate;
        break;
      }
    }
    if (requestItem) {
      item->SetVariable(requestItem->Variable() ? requestItem->Variable()->Copy() : nullptr);
      continue;
    }
    if (item->IsInfo() && item->Variable()) continue;
    if (async && db->IsVariableInRecursion(item->Definition())) {
      auto entry = db->ReadObject(item->Definition());
      item->SetVariable(entry ? entry->MakeVariable() : nullptr);
      continue;
    }
    const auto variable = GetVariable(item->Definition());
    item->SetVariable(variable);
    if (!variable->Validity()) {
      if (frame.tracer) WriteTraceLine(frame, "> Invalid reply variable: " + item->Definition()->Name());
      if (gui) gui->ObjectError(variable->MakeObject(), ObjectErrorKind::NotValidSilent);
    }
  }

  if (command->Operation() == DDOperation::Write) {
    ExecutePreWrites(transaction->Request());
  } else if (command->Operation() == DDOperation::Read) {
    ExecutePreReads(transaction->Reply());
  }

  for (const auto& item : request) {
    if (item->IsVariable() && !item->IsInfo() && item->Definition()) item->SetVariable(GetVariable(item->Definition()));
  }
  return !online || RequestValuesSendable(transaction, read, frame, unsent);
}

bool CHARTKernel::RequestValuesSendable(const DDTransactionPtr& transaction, const std::set<const DDDataItem*>& read,
                                        const TraceFrame& frame, UnsentItem* unsent) {
  const auto gui = Gui();
  const auto& request = *transaction->Request();
  for (const auto& item : request) {
    if (!item->IsVariable() || !item->Definition()) continue;
    // A value whose read for this request failed is the one the model held before: nobody read or
    // chose it.
    if (read.contains(item.get()) && RequestReadFailed(item)) {
      if (frame.tracer) WriteTraceLine(frame, "> Request variable not read: " + item->Definition()->Name());
      if (unsent) unsent->name = item->Definition()->Name();
      return false;
    }
    if (!RequireRequestValue(item, read.contains(item.get()))) {
      if (frame.tracer) WriteTraceLine(frame, "> Request variable without a value: " + item->Definition()->Name());
      // A read that failed just now keeps its cause: the value is not invalid, the device refused it.
      if (gui && item->Variable() && !RequestReadFailed(item)) {
        gui->ObjectError(item->Variable()->MakeObject(), ObjectErrorKind::NotValid);
      }
      if (unsent) unsent->name = item->Definition()->Name();
      return false;
    }
    // A value the request cannot carry fails the command here, never in the packing.
    if (std::string misfit = PackedValueMisfit(*item->Variable(), item->Variable()->Value()); !misfit.empty()) {
      if (frame.tracer) WriteTraceLine(frame, "> Request variable not sendable: " + item->Definition()->Name());
      if (unsent) *unsent = {item->Definition()->Name(), std::move(misfit)};
      return false;
    }
  }
  return true;
}

// Stores the request variables; a delivered transaction wrote those that were to be written: they
// are returned.
DDDataSet CHARTKernel::StoreRequestItems(const DDTransactionPtr& transaction, bool delivered) {
  const auto db = RequireDatabase();
  const auto gui = Gui();
  DDDataSet written;
  for (const auto& item : *transaction->Request()) {
    if (!item->IsVariable() || item->IsInfo() || !item->Variable() || !item->Definition()) continue;
    const auto& variable = item->Variable();
    if (variable->ToBeWritten() && !item->IsIndex() && delivered) {
      variable->SetToBeWritten(false);
      db->SetVariableToBeWritten(item->Definition(), false);
      written.Add(item->Definition());
    }
    const auto entry = variable->MakeObject();
    db->WriteObject(entry);
    if (gui) gui->ShowObject(entry);
  }
  return written;
}

// Stores the reply variables; a read leaves a value still to be written as it stands.
void CHARTKernel::StoreReplyItems(const DDCommandPtr& command, const DDTransactionPtr& transaction,
                                  const DDDataSet& written) {
  const auto db = RequireDatabase();
  for (const auto& item : transaction->Reply()->Items()) {
    if (!item->IsVariable() || item->IsInfo() || !item->Variable() || !item->Definition()) continue;
    bool store = true;
    if (command->Operation() == DDOperation::Read) {
      const auto stored = InspectEntry(item->Definition());
      store = !(stored && stored->MakeVariable() && stored->MakeVariable()->ToBeWritten());
    }
    // A reply copy of a request variable was taken while the request was still to be written.
    if (written.Contains(item->Definition())) item->Variable()->SetToBeWritten(false);
    if (store) db->WriteObject(item->Variable()->MakeObject());
  }
}

// Runs the relations of the reply variables that are available, then takes their values again.
void CHARTKernel::RelateReplyItems(const DDTransactionPtr& transaction) {
  const auto db = RequireDatabase();
  const auto gui = Gui();
  const auto replyItems = transaction->Reply()->Items();
  for (const auto& item : replyItems) {
    if (!item->IsVariable() || item->IsInfo() || !item->Variable() || !item->Definition()) continue;
    if (item->Variable()->Available()) ExecuteRelations(item->Definition());
  }
  for (const auto& item : replyItems) {
    if (!item->IsVariable() || item->IsInfo() || !item->Definition()) continue;
    db->SetVariableAvailable(item->Definition(), item->Variable() && item->Variable()->Available());
    const auto variable = GetVariable(item->Definition());
    item->SetVariable(variable);
    if (gui) gui->ShowObject(variable->MakeObject());
  }
}

void CHARTKernel::CompleteTransaction(const DDCommandRefPtr& reference, const DDTransactionPtr& transaction,
                                      const TransactionOutcome& outcome) {
  const auto& command = reference->Command();
  // A transaction the wrapper could not deliver, or answered itself without a device (the offline
  // data set), wrote nothing: its values stay to be written.
  const DDDataSet written = StoreRequestItems(transaction, outcome.Delivered());
  RecordReplyUnitTexts(transaction->Reply());
  StoreReplyItems(command, transaction, written);

  if (command->Operation() == DDOperation::Write) {
    ExecutePostWrites(transaction->Request());
  } else if (command->Operation() == DDOperation::Read) {
    ExecutePostReads(transaction->Reply());
  }

  // This transaction's own answer: post-actions and relations may send others meanwhile.
  const std::int32_t errorCode = EvaluateTransactionStatus(reference, outcome);
  if (errorCode != 0 && command->Operation() == DDOperation::Read) {
    RememberFailedRead(reference, transaction, outcome.result);
  }
  RelateReplyItems(transaction);
}

std::int32_t CHARTKernel::EvaluateTransactionStatus(const DDCommandRefPtr& reference,
                                                    const TransactionOutcome& outcome) {
  const auto& command = reference->Command();
  const StatusBytes& status = outcome.status;
  const bool undelivered = !outcome.answeredLocally && outcome.result != kCommSuccess;
  const auto transaction = command->Transactions()->Find(reference->Transaction());
  const DDDataSet replyVariables = ReplyVariablesOf(transaction);

  TransactionVerdict verdict;
  if (status[0] != 0) {
    verdict = ResponseCodeVerdict(command, transaction, status[0]);
  } else if (status[1] != 0) {
    verdict = CommunicationErrorVerdict(status[1]);
  } else if (undelivered) {
    verdict = {-1, GetResourceString(kResourceCannotCommunicate)};
  }
  // A refusal is judged by its response code, whatever bytes came with it: the values it lacks were
  // refused, not cut short.
  const bool refused = status[0] != 0 && verdict.code != 0;
  // A warning is no verdict on a reply that did not come whole: one cut short of its values fails
  // as one without the warning does.
  if (verdict.code == 0 && status[0] != 0 && undelivered) verdict = {-1, GetResourceString(kResourceCannotCommunicate)};
  // Told before the reply's values are shown, so that their watchers judge them by this reply.
  if (!outcome.answeredLocally) RecordJudgedTransaction({command->Number(), verdict.code == 0 && !undelivered});
  MarkReplyVariables(replyVariables, verdict.code, verdict.text, command->Operation(), refused);
  StoreLastCommunicationError(verdict.code != 0 ? verdict.text : std::string());
  return verdict.code;
}

void CHARTKernel::MarkReplyVariables(const DDDataSet& replyVariables, std::int32_t code, const std::string& text,
                                     std::int32_t operation, bool refused) {
  const auto db = RequireDatabase();
  // A reply cut short of some of its values fails the others for that cause too; a value being
  // written may have been taken all the same.
  bool cutShort = false;
  if (code == -1 && operation == DDOperation::Write) {
    for (const auto& definition : replyVariables) {
      const auto entry = InspectEntry(definition);
      const auto variable = entry ? entry->MakeVariable() : nullptr;
      cutShort = cutShort || (variable && variable->ErrorCode() == kReplyNotEnoughBytesError);
    }
  }
  for (const auto& definition : replyVariables) {
    const auto entry = InspectEntry(definition);
    const auto variable = entry ? entry->MakeVariable() : nullptr;
    if (!variable) continue;
    if (code == -1) {
      if (variable->ErrorCode() == 0 && cutShort) {
        db->SetVariableError(
            definition, kReplyNotEnoughBytesError,
            variable->ToBeWritten() ? kReplyCutShortWriteText : GetResourceString(kResourceNotEnoughBytes));
        db->SetVariableAvailable(definition, true);
      } else if (variable->ErrorCode() == 0) {
        db->SetVariableError(definition, kNoCommunication, text);
        db->SetVariableAvailable(definition, true);
      }
      continue;
    }
    if (variable->ErrorText().empty() ||
        (refused && IsReplyCutShortMark(variable->ErrorCode(), variable->ErrorText()))) {
      db->SetVariableError(definition, code, text);
    } else if (code == 0 && variable->Validity()) {
      // A successful transaction replaces the error of an earlier one.
      db->SetVariableError(definition, 0, text);
    }
    db->SetVariableAvailable(definition, true);
  }
  if (const auto gui = Gui()) {
    for (const auto& definition : replyVariables) gui->ShowObject(db->ReadObject(definition));
  }
}

void CHARTKernel::RecordJudgedTransaction(const JudgedTransaction& judged) {
  if (const auto record = std::dynamic_pointer_cast<ITransactionVerdictRecord>(componentModel_))
    TryStep([&] { record->SetLastJudgedTransaction(judged); });
}

void CHARTKernel::StoreLastCommunicationError(const std::string& errorText) {
  // The library's own record of the last communication error: stored when it changes, without
  // computing attributes (which would make every other item's attributes count as outdated).
  const auto lastError = VariableDefinition(LibraryItem::LastCommunicationError);
  if (const auto entry = InspectEntry(lastError)) {
    const auto stored = entry->MakeVariable();
    if (stored && (!stored->Value().IsString() || stored->Value().AsString() != errorText))
      RequireDatabase()->WriteValue(lastError, Variant(errorText));
  }
}

void CHARTKernel::RecordReplyUnitTexts(const DDDataItemListPtr& reply) {
  for (const auto& item : *reply) {
    if (!item->IsVariable() || !item->Variable() || !item->Variable()->UnitVariable()) continue;
    const auto& unitDefinition = item->Variable()->UnitVariable();
    for (const auto& unitItem : *reply) {
      if (unitItem->IsVariable() && unitItem->Definition() && unitItem->Definition()->Compare(unitDefinition)) {
        if (unitItem->Variable()) item->Variable()->SetUnitText(GetVariableDisplayString(unitItem->Variable()));
        break;
      }
    }
  }
}

}  // namespace qv
