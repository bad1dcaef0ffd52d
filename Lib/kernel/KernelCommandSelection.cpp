// Read and write command selection: the optimisation table, then a direct pass and an array pass
// over the command list.

#include "Lib/database/COptCommandData.h"
#include "Lib/kernel/KernelInternal.h"

namespace qv {

using namespace kernel;

namespace {

// The depth counts from 0 and the tests use "greater than", so depths 0 to 8 are searched and a
// call at 9 gives up. This also ends the recursion for a collection that contains itself.
constexpr int kMaxNesting = 8;  // arrays of arrays (or collections) deeper than this are not searched

// Ignores whether the item is info or an index; callers test that themselves because the two
// matter differently in requests and replies.
bool RefersTo(const DDDataItemPtr& item, const DDDefinitionPtr& definition) {
  return item && item->IsVariable() && item->Definition() && item->Definition()->Compare(definition);
}

}  // namespace

// Passing a result back as Previous continues the search behind that command and transaction, so
// repeated calls walk through the alternatives.
DDCommandRefPtr CHARTKernel::FindReadCommand(const DDDefinitionPtr& Definition, const DDCommandRefPtr& Previous) {
  const auto frame = OpenTraceFrame("IDDKernel_FindReadCommand");
  WriteDefinitionLine(frame, Definition);
  if (frame.tracer) WriteTraceLine(frame, Previous ? "> Prev: " + Previous->TraceText(frame.level) : std::string("> Prev = Nothing"));
  auto result = SearchCommand(Definition, Previous, false);
  CloseTraceResult(frame, 3, [&] { return result ? "<Result = " + result->TraceText(frame.level) : std::string("<Result = Nothing "); });
  return result;
}

DDCommandRefPtr CHARTKernel::FindWriteCommand(const DDDefinitionPtr& Definition) {
  const auto frame = OpenTraceFrame("IDDKernel_FindWriteCommand");
  WriteDefinitionLine(frame, Definition);
  auto result = SearchCommand(Definition, nullptr, true);
  CloseTraceResult(frame, 3, [&] { return result ? "<Result = " + result->TraceText(frame.level) : std::string("<Result = Nothing "); });
  return result;
}

// A direct match anywhere in the list beats an array match: if command 1 fits only through an
// index and command 3 fits directly, command 3 is returned, because the first pass covers the
// whole list before the second begins.
DDCommandRefPtr CHARTKernel::SearchCommand(const DDDefinitionPtr& definition, const DDCommandRefPtr& previous,
                                           bool write) {
  const auto frame = OpenTraceFrame(write ? "CHARTKernel::FindWriteCommand" : "CHARTKernel::FindReadCommand");
  WriteDefinitionLine(frame, definition);
  if (!write) {
    if (frame.tracer) WriteTraceLine(frame, previous ? "> Prev: " + previous->TraceText(frame.level) : std::string("> Prev = Nothing"));
  }
  if (!definition) RaiseVbError(VbErrorCode::ObjectNotSet, kSource);
  const auto db = RequireDatabase();

  // Trying index values must leave the data set as clean as it was.
  const auto extension = std::dynamic_pointer_cast<IDataBaseExtension>(db);
  // Without the extension the flag cannot be reset, so the data set counts as dirty from the start
  // and finish leaves it alone.
  const bool wasDirty = extension ? extension->IsDirty() : true;
  // Returns below go through here. The dirty flag is cleared only if it was clear on entry, so
  // changes that were pending before the search stay marked.
  auto finish = [&](const DDCommandRefPtr& result, int exitNumber) {
    if (extension && !wasDirty && extension->IsDirty()) extension->SetIsDirty(false);
    CloseTraceResult(frame, exitNumber, [&] { return result ? "<Result: " + result->TraceText(frame.level) : std::string("<Result = Nothing "); });
    return result;
  };

  // The table is asked only for a first search; a continued one has to find its place in the
  // command list.
  if (!previous) {
    for (const auto& entry : arrayCommands_) {
      if (!entry) continue;
      auto reference = write ? entry->FindWriteCommand(componentModel_, definition)
                             : entry->FindReadCommand(componentModel_, definition);
      if (reference) return finish(reference, 1);
    }
  }

  // A previous reference without a command leaves this null; the loops then skip every command and
  // the result is nullptr.
  const DDDefinitionPtr previousCommand =
      previous && previous->Command() ? previous->Command()->Definition() : nullptr;
  const auto commands = commandList_->Items();
  for (int pass = 0; pass < 2; ++pass) {
    // Set anew for each pass, so the array pass also starts at the previous command and not at the
    // head of the list.
    bool skipping = previous != nullptr;
    for (const auto& commandDefinition : commands) {
      if (!commandDefinition) continue;
      bool isPrevious = false;
      if (skipping) {
        if (!previousCommand || !commandDefinition->Compare(previousCommand)) continue;
        skipping = false;
        isPrevious = true;
      }
      if (!write && db->IsCommandInRecursion(commandDefinition)) continue;
      // The previous reference's own command is reused, so its transaction number is looked up in
      // the command it belongs to.
      DDCommandPtr command = isPrevious ? previous->Command() : GetSafeCommand(commandDefinition);
      if (!command || command->Operation() != (write ? DDOperation::Write : DDOperation::Read)) continue;

      const auto transactions = command->Transactions()->Items();
      std::size_t start = 0;
      if (isPrevious) {
        std::size_t position = 0;
        bool found = false;
        for (; position < transactions.size(); ++position) {
          if (transactions[position] && transactions[position]->Number() == previous->Transaction()) {
            found = true;
            break;
          }
        }
        if (!found) break;  // the rest of this pass yields nothing
        // With transactions numbered 0, 1, 2 and a previous number of 1, the match is at position
        // 1 and the search resumes at position 2. For later commands start is 0 again.
        start = position + 1;
      }
      for (std::size_t position = start; position < transactions.size(); ++position) {
        DDTransactionPtr transaction = transactions[position];
        if (!transaction) continue;
        DDCommandRefPtr reference = pass == 0 ? DirectRule(command, transaction, definition, write)
                                              : ArrayRule(command, transaction, definition, write, 0);
        if (reference) {
          // The array rule may have replaced command with one evaluated under the tried index, and
          // that is the one the reference must carry.
          reference->SetCommand(command);
          return finish(reference, 2);
        }
      }
    }
  }
  return finish(nullptr, 3);
}

// For a write, the request must carry the variable as a non-info item. For a read, the reply must
// do so, and the request must not hold the same variable as info or index.
DDCommandRefPtr CHARTKernel::DirectRule(const DDCommandPtr& command, const DDTransactionPtr& transaction,
                                        const DDDefinitionPtr& definition, bool write) {
  if (!command || !transaction) return nullptr;
  if (write) {
    for (const auto& item : *transaction->Request()) {
      if (RefersTo(item, definition) && !item->IsInfo()) {
        return std::make_shared<DDCommandRef>(command, transaction->Number());
      }
    }
    return nullptr;
  }
  bool inReply = false;
  for (const auto& item : *transaction->Reply()) {
    if (RefersTo(item, definition) && !item->IsInfo()) {
      inReply = true;
      break;
    }
  }
  if (!inReply) return nullptr;
  // A variable the request carries as info or index is an input of the transaction, so seeing it
  // again in the reply does not count as reading it.
  for (const auto& item : *transaction->Request()) {
    if (RefersTo(item, definition) && (item->IsInfo() || item->IsIndex())) return nullptr;
  }
  return std::make_shared<DDCommandRef>(command, transaction->Number());
}

bool CHARTKernel::CollectionHolds(const DDDefinitionPtr& collection, const DDDefinitionPtr& definition, int depth) {
  if (depth > kMaxNesting) return false;
  DDCollectionPtr object;
  // A collection whose evaluation yields nothing leaves object null and counts as not holding the
  // definition.
  TryStep([&] { object = GetCollection(collection); });
  if (!object) return false;
  for (const auto& member : *object->Members()) {
    if (!member || !member->Definition()) continue;
    if (member->Definition()->Compare(definition)) return true;
    if (member->Definition()->Kind() == DDItemKind::Collection &&
        CollectionHolds(member->Definition(), definition, depth + 1)) {
      return true;
    }
  }
  return false;
}

// Finds an index value that makes the transaction reach the definition. If the request has an
// index variable over an array with 0 for X and 1 for Y, a search for Y tries index 1. command and
// transaction are references because a try may replace them.
DDCommandRefPtr CHARTKernel::ArrayRule(DDCommandPtr& command, DDTransactionPtr& transaction,
                                       const DDDefinitionPtr& definition, bool write, int depth) {
  if (depth > kMaxNesting || !transaction) return nullptr;
  // Copied, since ElementTry can swap transaction for one of a newly evaluated command while this
  // loop is running.
  const auto requestItems = transaction->Request()->Items();
  for (const auto& item : requestItems) {
    if (!item || !item->IsVariable() || !item->IsIndex() || !item->Definition()) continue;
    const auto indexVariable = GetVariable(item->Definition());
    if (indexVariable->TypeInfo()->TypeCode() != DDTypeCode::Index) continue;
    const auto array = indexVariable->TypeInfo()->IndexArray();
    if (!array) continue;
    const DDDefinitionPtr arrayDefinition = array->Definition();
    const auto elements = array->Elements()->Items();
    for (const auto& element : elements) {
      if (!element || !element->Definition()) continue;
      const auto& elementDefinition = element->Definition();
      const bool matches = elementDefinition->Compare(definition) ||
                           (elementDefinition->Kind() == DDItemKind::Collection &&
                            CollectionHolds(elementDefinition, definition, 0));
      if (!matches) continue;
      auto reference = ElementTry(command, transaction, arrayDefinition, element->Index(), item->Definition(),
                                  definition, write, depth);
      if (reference) return reference;
    }
  }
  return nullptr;
}

// Tests one index value by storing it, evaluating the command again and applying the direct rule
// to the result.
DDCommandRefPtr CHARTKernel::ElementTry(DDCommandPtr& command, DDTransactionPtr& transaction,
                                        const DDDefinitionPtr& arrayDef, std::int32_t index,
                                        const DDDefinitionPtr& indexVariable, const DDDefinitionPtr& definition,
                                        bool write, int depth) {
  const auto db = RequireDatabase();
  const bool soughtIsVariable = definition->Kind() == DDItemKind::Variable;
  // Copies of the request's info variables, written back at the end whether or not the try
  // succeeds, so values changed on the way are restored.
  std::vector<DDObjectPtr> remembered;
  if (soughtIsVariable) {
    for (const auto& item : *transaction->Request()) {
      if (item && item->IsVariable() && item->IsInfo() && item->Definition()) {
        if (auto entry = db->ReadObject(item->Definition())) remembered.push_back(entry->GetCopy());
      }
    }
  }

  const auto indexObject = GetVariable(indexVariable);
  indexObject->SetValue(Variant(static_cast<std::int16_t>(index)));
  // Needed before the command is evaluated, as a computation asks the device for a variable that
  // is not available.
  indexObject->SetAvailable(true);
  db->WriteObject(indexObject->MakeObject());

  DDCommandRefPtr reference;
  // The array may itself be an element of an outer array, so an index reaching it is sought first,
  // one level deeper.
  if (arrayDef) reference = ArrayRule(command, transaction, arrayDef, write, depth + 1);
  if (!reference) {
    if (soughtIsVariable) ChooseOtherIndexes(transaction, indexVariable, write);
    // The command's items can depend on the index just stored. The transaction is then looked up
    // by number, since the old pointer belongs to the earlier evaluation.
    if (auto evaluated = GetSafeCommand(command->Definition())) {
      command = evaluated;
      transaction = command->Transactions()->Find(transaction->Number());
    }
    if (transaction) reference = DirectRule(command, transaction, definition, write);
    if (reference) {
      const auto held = reference->Command()->Transactions()->Find(reference->Transaction());
      if (held) {
        // Index items in both request and reply get the tried variable, so the reference carries
        // the index it was found with.
        for (const auto* list : {&held->Request(), &held->Reply()}) {
          for (const auto& item : **list) {
            if (RefersTo(item, indexVariable)) item->SetVariable(indexObject);
          }
        }
        reference->Command()->Transactions()->Add(held);
      }
    }
  }
  for (const auto& entry : remembered) db->WriteObject(entry);
  return reference;
}

void CHARTKernel::StoreSearchIndex(const DDDefinitionPtr& indexVariable, std::int32_t index) {
  // Stored as the search's own choice: not marked to be written and never sent by a synchronous
  // database, unlike a value the user enters.
  const auto db = RequireDatabase();
  auto entry = db->ReadObject(indexVariable);
  // An entry that is missing or is not a variable is left untouched.
  if (!entry || !entry->MakeVariable()) return;
  entry->MakeVariable()->SetValue(Variant(static_cast<std::int16_t>(index)));
  entry->MakeVariable()->SetAvailable(true);
  db->WriteObject(entry);
}

// Points the request's other index variables at elements worth transferring: for a write those
// waiting to be written, for a read those not yet available. If J selects element 0, already
// available, and element 1 is not, a read moves J to 1.
void CHARTKernel::ChooseOtherIndexes(const DDTransactionPtr& transaction, const DDDefinitionPtr& indexVariable,
                                     bool write) {
  const auto db = RequireDatabase();
  DDDataSet chosen;
  auto eligible = [&](const DDDefinitionPtr& elementDefinition) {
    // Keeps two index variables from picking the same element: when J has taken element 0, K over
    // the same array moves on to another eligible one.
    if (chosen.Contains(elementDefinition)) return false;
    auto entry = db->ReadObject(elementDefinition);
    auto variable = entry ? entry->MakeVariable() : nullptr;
    if (!variable) return false;
    return write ? variable->ToBeWritten() : !variable->Available();
  };
  for (const auto& item : *transaction->Request()) {
    if (!item || !item->IsVariable() || !item->IsIndex() || !item->Definition()) continue;
    // The index under test must keep the value ElementTry gave it.
    if (item->Definition()->Compare(indexVariable)) continue;
    auto entry = db->ReadObject(item->Definition());
    auto variable = entry ? entry->MakeVariable() : nullptr;
    if (!variable || variable->TypeInfo()->TypeCode() != DDTypeCode::Index) continue;
    const auto array = variable->TypeInfo()->IndexArray();
    if (!array) continue;

    DDArrayElementPtr element;
    TryStep([&] {
      for (const auto& candidate : *array->Elements()) {
        if (candidate && ValueEquals(Variant(candidate->Index()), variable->Value())) {
          element = candidate;
          break;
        }
      }
    });
    // A current value that matches no element leaves this index variable as it is.
    if (!element || !element->Definition()) continue;
    // Only variables are judged this way; an index selecting a collection, for example, keeps its
    // value. If no candidate is eligible, the current choice stays too.
    if (element->Definition()->Kind() == DDItemKind::Variable && !eligible(element->Definition())) {
      for (const auto& candidate : *array->Elements()) {
        if (candidate && candidate->Definition() && candidate->Definition()->Kind() == DDItemKind::Variable &&
            eligible(candidate->Definition())) {
          StoreSearchIndex(item->Definition(), candidate->Index());
          element = candidate;
          break;
        }
      }
    }
    chosen.Add(element->Definition());
  }
}

}  // namespace qv
