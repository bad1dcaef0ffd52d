// Refresh and unit relations: the relations a changed variable runs, with recursion guards,
// pending contexts and static relations.

#include "Lib/database/IDDWorkerDBInternal.h"
#include "Lib/database/DatabaseNames.h"
#include "Lib/kernel/KernelInternal.h"
#include "platform/com/errors/ScopeGuards.h"

namespace qv {

using namespace kernel;

void CHARTKernel::ExecuteRelations(const DDDefinitionPtr& Definition) {
  const auto frame = OpenTraceFrame("IDDKernel_ExecuteRelations");
  WriteDefinitionLine(frame, Definition);
  if (disableRefreshRelations_ && disableUnitRelations_) {
    CloseTraceFrame(frame, "IDDKernel_ExecuteRelation: Exit(2)");
    return;
  }
  // Held, not walked in place: registering static relations changes the list while it is walked.
  const auto relations = Definition
                             ? relationMembership_.RelationsOf(*relationList_, Definition->Name(), DatabaseInternal())
                             : relationList_->Items();
  if (optimizeStaticRelations_ && Definition) {
    if (const auto set = StaticRelations(Definition->Name())) {
      const auto statics = set->Items();
      for (const auto& relation : statics) RunRelation(relation, Definition);
    }
  }
  for (const auto& relation : relations) RunRelation(relation, Definition);
  CloseTraceFrame(frame, "IDDKernel_ExecuteRelation: Exit(1)");
}

void CHARTKernel::ConvertUnitDependents(const DDDefinitionPtr& unitVariable) {
  if (disableUnitRelations_) return;
  const auto relations = relationMembership_.RelationsOf(*relationList_, unitVariable->Name(), DatabaseInternal());
  for (const auto& relation : relations) {
    if (relation && relation->Kind() == DDItemKind::UnitRelation) ExecuteUnit(relation, unitVariable);
  }
}

void CHARTKernel::RunRelation(const DDDefinitionPtr& relation, const DDDefinitionPtr& context) {
  if (!relation) return;
  if (relation->Kind() == DDItemKind::RefreshRelation) {
    ExecuteRefresh(relation, context);
  } else if (relation->Kind() == DDItemKind::UnitRelation) {
    ExecuteUnit(relation, context);
  }
}

void CHARTKernel::AddPendingContext(const DDDefinitionPtr& relation, const DDDefinitionPtr& context) {
  auto& contexts = pendingContexts_[Collection::FoldKey(relation->Name())];
  for (const auto& present : contexts) {
    if (SameName(present->Name(), context->Name())) return;
  }
  contexts.push_back(context);
}

std::vector<DDDefinitionPtr> CHARTKernel::GetPendingContexts(const DDDefinitionPtr& relation) const {
  const auto it = pendingContexts_.find(Collection::FoldKey(relation->Name()));
  return it == pendingContexts_.end() ? std::vector<DDDefinitionPtr>{} : it->second;
}

void CHARTKernel::RemovePendingContexts(const DDDefinitionPtr& relation) {
  pendingContexts_.erase(Collection::FoldKey(relation->Name()));
}

namespace {

void AddName(std::unordered_set<std::string>& names, const DDDefinitionPtr& variable) {
  if (variable) names.insert(Collection::FoldKey(variable->Name()));
}

void AddNames(std::unordered_set<std::string>& names, const std::shared_ptr<DDDefinitionList>& variables) {
  if (!variables) return;
  for (const auto& variable : *variables) AddName(names, variable);
}

// The variables a relation names (folded).
std::unordered_set<std::string> NamedVariables(const DDRefreshRelation& relation) {
  std::unordered_set<std::string> names;
  AddNames(names, relation.WatchList());
  AddNames(names, relation.UpdateList());
  return names;
}

std::unordered_set<std::string> NamedVariables(const DDUnitRelation& relation) {
  std::unordered_set<std::string> names;
  AddName(names, relation.UnitVariable());
  AddNames(names, relation.UpdateList());
  return names;
}

}  // namespace

template <class R, class Compute>
std::shared_ptr<R> CHARTKernel::ComputeSpecifier(const DDDefinitionPtr& relation, const DDObjectPtr& entry,
                                                 std::shared_ptr<R> item, Compute compute) {
  if (ReusesAttributes()) {
    const auto kept = relationMembership_.Current(relation->Name(), DatabaseInternal());
    if (auto same = std::dynamic_pointer_cast<R>(kept.relation)) {
      valueReads_.NoteReads(*kept.reads);  // they count for the computations around this one
      return same;
    }
  }
  const std::int32_t counter = evaluationCounter_;
  const std::int64_t readsNotSent = readsNotSent_;
  const auto owner = currentOwner_;
  currentOwner_ = relation;
  relationMembership_.BeginComputing(relation->Name());
  const ScopeExit endComputing([&] { relationMembership_.EndComputing(relation->Name()); });
  ValueReadTracker::Scope reads(valueReads_, DatabaseInternal());
  {
    const ScopeExit restoreOwner([&] { currentOwner_ = owner; });
    if (dataModel_) {
      auto computed = compute(*dataModel_, item);
      if (computed) item = computed;
    }
  }
  if (autoDetectStaticObjects_ && item && evaluationCounter_ == counter) {
    if (item != entry->UntypedObject()) entry->SetUntypedObject(item);
    RecordStaticObject(entry);
  }
  if (standardDataModel_) {
    auto computed = compute(*standardDataModel_, item);
    if (computed) item = computed;
  }
  if (item && readsNotSent_ == readsNotSent) {
    relationMembership_.Record(relation->Name(), item, reads.Finish(), NamedVariables(*item));
  } else {
    relationMembership_.RecordUnknown(relation->Name());
  }
  return item;
}

void CHARTKernel::ExecuteRefresh(const DDDefinitionPtr& Relation, const DDDefinitionPtr& ObjectDef) {
  const auto frame = OpenTraceFrame("IDDKernel_ExecuteRefresh");
  WriteDefinitionLine(frame, Relation);
  if (frame.tracer) WriteTraceLine(frame, "> Context: " + (ObjectDef ? ObjectDef->TraceText(frame.level) : std::string("Nothing")));
  if (!Relation || !ObjectDef) RaiseVbError(VbErrorCode::ObjectNotSet, "IDDKernel_ExecuteRefresh");
  if (disableRefreshRelations_) {
    CloseTraceExit(frame, 3);
    return;
  }
  const auto db = RequireDatabase();
  if (db->IsRefreshInRecursion(Relation)) {
    AddPendingContext(Relation, ObjectDef);
    CloseTraceExit(frame, 1);
    return;
  }

  db->SetRefreshInRecursion(Relation, true);
  {
    // The guard is cleared on every exit, so that the relation keeps working after an error.
    const ScopeFailure clearGuard([&] {
      TryStep([&] { db->SetRefreshInRecursion(Relation, false); });
      RemovePendingContexts(Relation);
    });
    const auto entry = RequireEntry(Relation, "IDDKernel_ExecuteRefresh");
    auto relation = entry->RefreshRelation();
    if (!entry->AttributesAvailable()) {
      relation = ComputeSpecifier(Relation, entry, relation, [&](IDDDataModel& model, DDRefreshRelationPtr& item) {
        return model.ComputeRefreshSpecifier(Self(), componentModel_, Relation->Name(), item);
      });
    }
    db->SetRefreshInRecursion(Relation, false);
    if (relation) {
      DDDefinitionPtr cause;
      if (relation->WatchList()->Contains(ObjectDef)) {
        cause = ObjectDef;
      } else {
        for (const auto& pending : GetPendingContexts(Relation)) {
          if (relation->WatchList()->Contains(pending)) {
            cause = pending;
            break;
          }
        }
      }
      if (cause) {
        const auto targets = relation->UpdateList()->Items();
        for (const auto& target : targets) db->SetRefresh(target, cause);
      }
    }
    RemovePendingContexts(Relation);
  }
  CloseTraceExit(frame, 2);
}

void CHARTKernel::ExecuteUnit(const DDDefinitionPtr& Relation, const DDDefinitionPtr& ObjectDef) {
  const auto frame = OpenTraceFrame("IDDKernel_ExecuteUnit");
  WriteDefinitionLine(frame, Relation);
  if (ObjectDef) WriteTraceLine(frame, "> Context: " + ObjectDef->TraceText(frame.level));
  if (!Relation) RaiseVbError(VbErrorCode::ObjectNotSet, "IDDKernel_ExecuteUnit");
  if (disableUnitRelations_) {
    CloseTraceExit(frame, 3);
    return;
  }
  const auto db = RequireDatabase();
  if (db->IsUnitInRecursion(Relation)) {
    if (ObjectDef) AddPendingContext(Relation, ObjectDef);
    CloseTraceExit(frame, 1);
    return;
  }

  const auto entry = RequireEntry(Relation, "IDDKernel_ExecuteUnit");
  auto relation = entry->UnitRelation();
  if (!relation) throw ComError(E_INVALIDARG, kSource, "\"" + Relation->Name() + "\" is not a unit relation");
  const DDDefinitionPtr oldUnit = relation->UnitVariable() ? relation->UnitVariable()->Copy() : nullptr;

  db->SetUnitInRecursion(Relation, true);
  {
    const ScopeFailure clearGuard([&] {
      TryStep([&] { db->SetUnitInRecursion(Relation, false); });
      RemovePendingContexts(Relation);
    });
    if (!entry->AttributesAvailable()) {
      relation = ComputeSpecifier(Relation, entry, relation, [&](IDDDataModel& model, DDUnitRelationPtr& item) {
        return model.ComputeUnitSpecifier(Self(), componentModel_, Relation->Name(), item);
      });
    }
    db->SetUnitInRecursion(Relation, false);

    const DDDefinitionPtr newUnit = relation->UnitVariable();
    const auto dependents = relation->UpdateList()->Items();
    auto setAll = [&](const DDDefinitionPtr& unit) {
      for (const auto& dependent : dependents) db->SetUnit(dependent, unit);
    };
    const bool changedUnit = !DDDefinition::Same(oldUnit, newUnit);
    auto worker = DatabaseInternal();
    if (!ObjectDef) {
      setAll(newUnit);
    } else if (oldUnit && ObjectDef->Compare(oldUnit) && changedUnit) {
      setAll(newUnit);
    } else if (newUnit && ObjectDef->Compare(newUnit)) {
      setAll(ObjectDef);
    } else if (worker && changedUnit && worker->HasConditionalDependency(Relation, ObjectDef)) {
      setAll(newUnit);
    } else {
      for (const auto& pending : GetPendingContexts(Relation)) {
        if (!newUnit || !pending->Compare(newUnit)) continue;
        RemovePendingContexts(Relation);
        const auto unitEntry = db->ReadObject(newUnit);
        if (unitEntry && unitEntry->MakeVariable() && unitEntry->MakeVariable()->Available()) {
          setAll(newUnit);
        } else {
          ModelKernel()->ReadVariable(newUnit);
        }
      }
    }

    RemovePendingContexts(Relation);
    if (relation != entry->UnitRelation()) entry->SetUntypedObject(relation);
    entry->SetAttributesAvailable(false);
    db->WriteObject(entry);
  }
  CloseTraceExit(frame, 2);
}

}  // namespace qv
