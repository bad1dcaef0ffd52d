/*
 * Answers lookups for one configured array command: the entry is resolved through the kernel on
 * first use, then the wanted element and the transaction are checked, and a pending message is
 * traced last. Both public lookups go through Find, which fixes that order. The status gates the
 * path: until Initialize has run, a lookup returns nullptr. Failed checks can leave a pending
 * message, so one lookup traces at most one.
 */
#include "Lib/database/COptCommandData.h"

#include "interfaces/dd/IDDComponents.h"
#include "interfaces/gui/IDDDTMGUI.h"
#include "interfaces/dd/IDDDebugTracer.h"
#include "interfaces/dd/IDDKernel.h"
#include "interfaces/dd/IDDWorkerDB.h"
#include "platform/automation/Collection.h"
#include "platform/automation/Variant.h"
#include "platform/com/errors/ComError.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fieldtypes/DDArray.h"
#include "platform/fieldtypes/DDArrayElement.h"
#include "platform/fieldtypes/DDArrayElementList.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDCommand.h"
#include "platform/fieldtypes/DDCommandRef.h"
#include "platform/fieldtypes/DDDataItem.h"
#include "platform/fieldtypes/DDDataItemList.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDTransaction.h"
#include "platform/fieldtypes/DDTransactionList.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv {

void COptCommandData::Initialize(const std::string& strCommand, std::int32_t lTransNo, const std::string& strArray,
                                 const std::string& strArrayIndex) {
  if (status_ != New) return;
  command_ = DDDefinition::Create(strCommand, DDItemKind::Command);
  transaction_ = lTransNo;
  array_ = DDDefinition::Create(strArray, DDItemKind::Array);
  indexVariable_ = DDDefinition::Create(strArrayIndex, DDItemKind::Variable);
  status_ = Initialised;
}

DDCommandRefPtr COptCommandData::FindReadCommand(const IDDComponentsPtr& Comps, const DDDefinitionPtr& Definition) {
  return Find(Comps, Definition, false);
}

DDCommandRefPtr COptCommandData::FindWriteCommand(const IDDComponentsPtr& Comps, const DDDefinitionPtr& Definition) {
  return Find(Comps, Definition, true);
}

void COptCommandData::SetPending(std::string message) {
  message_ = std::move(message);
  messagePending_ = true;
}

// Find calls this only in Initialised, and both exits leave that state, so an entry that ends here
// is not resolved again. A missing container or kernel leaves the three pointers null and counts
// as unusable, just like a wrong name.
void COptCommandData::Resolve(const IDDComponentsPtr& Comps) {
  const auto kernel = Comps ? Comps->DDKernel() : nullptr;
  DDArrayPtr array;
  DDCommandPtr command;
  DDVariablePtr index;
  if (kernel) {
    TryStep([&] { array = kernel->GetArray(array_); });
    TryStep([&] { command = kernel->GetCommand(command_); });
    TryStep([&] { index = kernel->GetVariable(indexVariable_); });
  }
  if (!array || !command || !index) {
    SetPending(kWrongIdentifiers);
    status_ = Unusable;
    return;
  }
  // Names are folded so that lookups ignore letter case, and emplace keeps the first index when
  // two names fold alike. Elements without a definition have no name to search by and are left
  // out.
  for (const auto& element : *array->Elements()) {
    if (!element || !element->Definition()) continue;
    elementIndex_.emplace(Collection::FoldKey(element->Definition()->Name()),
                          static_cast<std::int16_t>(element->Index()));
  }
  // Any other operation leaves both flags false: the entry is then Resolved, yet answers no lookup
  // in either direction.
  reads_ = command->Operation() == DDOperation::Read;
  writes_ = command->Operation() == DDOperation::Write;
  status_ = Resolved;
}

DDCommandRefPtr COptCommandData::Lookup(const IDDComponentsPtr& Comps, const DDDefinitionPtr& Definition,
                                        bool forWrite) {
  if (status_ != Resolved || !(forWrite ? writes_ : reads_) || !Definition) return nullptr;
  const auto it = elementIndex_.find(Collection::FoldKey(Definition->Name()));
  if (it == elementIndex_.end()) return nullptr;

  // The index is written before the transaction is examined, so the index variable keeps it even
  // when a later check returns nullptr. For an element stored with index 3, the variable is given
  // 3.
  const bool written = TryStep([&] {
    const auto database = Comps ? Comps->DDWorkerDB() : nullptr;
    if (!database) RaiseVbError(VbErrorCode::ObjectNotSet, "COptCommandData");
    database->WriteValue(indexVariable_, Variant(it->second));
  });
  if (!written) return nullptr;

  DDCommandRefPtr reference;
  DDTransactionPtr transaction;
  // Comps needs no null test here, because the write above succeeds only with a container. A
  // failed fetch and an absent transaction end in the same message.
  const bool found = TryStep([&] {
    const auto kernel = Comps->DDKernel();
    if (!kernel) RaiseVbError(VbErrorCode::ObjectNotSet, "COptCommandData");
    reference = std::make_shared<DDCommandRef>(kernel->GetCommand(command_), transaction_);
    if (!reference->Command()) RaiseVbError(VbErrorCode::ObjectNotSet, "COptCommandData");
    transaction = reference->Command()->Transactions()->Find(transaction_);
  });
  if (!found || !transaction) {
    SetPending(kTransactionNotFound);
    return nullptr;
  }

  DDCommandRefPtr result;
  try {
    // A write must carry the variable in the request, a read must return it in the reply; a match
    // in the other list does not count.
    const auto& items = forWrite ? transaction->Request() : transaction->Reply();
    for (const auto& item : *items) {
      if (item->Kind() == DDDataItemKind::Variable && item->Definition() && item->Definition()->Compare(Definition)) {
        result = reference;
        break;
      }
    }
    if (!result) SetPending(kVariableNotInOperation);
  } catch (const ComError& error) {
    SetPending(error.Description());
  }
  return result;
}

void COptCommandData::TracePending(const IDDComponentsPtr& Comps) {
  if (!messagePending_) return;
  messagePending_ = false;
  TryStep([&] {
    const auto gui = Comps ? Comps->DDGUI() : nullptr;
    const auto tracer = gui ? gui->TraceObject() : nullptr;
    if (tracer) tracer->TraceText(-1, kTracePrefix + message_);
  });
}

DDCommandRefPtr COptCommandData::Find(const IDDComponentsPtr& Comps, const DDDefinitionPtr& Definition,
                                      bool forWrite) {
  // Drops any message of an earlier lookup. An unusable entry therefore traces its wrong
  // identifiers once, on the lookup that tried to resolve it, and stays silent afterwards.
  messagePending_ = false;
  if (status_ == Initialised) Resolve(Comps);
  auto result = Lookup(Comps, Definition, forWrite);
  TracePending(Comps);
  return result;
}

}  // namespace qv
