/*
 * Evaluates DD items on request: it reads the stored entry, returns it if its attributes are
 * current, and otherwise runs the loaded data model and then the standard one over it and stores
 * the result. The models receive this kernel and may ask it for further items, so evaluations nest
 * and share the current owner, the evaluation counter, the count of reads not sent and the read
 * tracker. Recorded reads let a stale item be taken over without computing it again. The component
 * model must be set first, since the database and the GUI are reached through it.
 */
#include "Lib/kernel/CHARTKernel.h"

#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "Lib/common/IDeferredTraceSource.h"
#include "Lib/common/IDeferredTraceText.h"
#include "Lib/common/ITraceForwarding.h"
#include "Lib/common/modDDPrintF.h"
#include "Lib/database/IDDWorkerDBInternal.h"
#include "Lib/database/COptCommandData.h"
#include "Lib/kernel/CEmptyErrorHandler.h"
#include "Lib/kernel/KernelInternal.h"
#include "Lib/kernel/KernelServices.h"
#include "platform/com/ClassRegistry.h"
#include "platform/com/CreateObject.h"
#include "platform/com/errors/ScopeGuards.h"
#include "interfaces/gui/ObjectErrorKind.h"

QV_REGISTER_CLASS(qv::CHARTKernel::kProgId, qv::CHARTKernel::kClsid, qv::CHARTKernel)

namespace qv {

using namespace kernel;

namespace {

// A read that the attribute computation started may have stored the variable's value meanwhile:
// the evaluated variable takes that value and the read's error over what it held before.
void KeepValueStoredMeanwhile(const DDObjectPtr& before, bool availableBefore, const DDObjectPtr& stored,
                              DDVariable& variable) {
  const auto storedVariable = stored ? stored->MakeVariable() : nullptr;
  if (!storedVariable) return;
  // Either sign is enough to show a store: another change stamp or another availability. With both
  // unchanged the evaluated variable keeps what the models gave it.
  if (stored->ChangeStamp() == before->ChangeStamp() && storedVariable->Available() == availableBefore) return;
  variable.SetValue(storedVariable->Value());
  variable.SetAvailable(storedVariable->Available());
  variable.SetValueValid(storedVariable->ValueValid());
  variable.SetToBeWritten(storedVariable->ToBeWritten());
  variable.SetTimeStamp(storedVariable->TimeStamp());
  variable.SetErrorCode(storedVariable->ErrorCode());
  variable.SetErrorText(storedVariable->ErrorText());
  // The stamps move along with the value, so the entry written back later carries the stamps that
  // belong to the value it holds.
  before->SetChangeStamp(stored->ChangeStamp());
  before->SetUpdateStamp(stored->UpdateStamp());
}

}  // namespace

// The standard model exists from the start, while the loaded one arrives through InitializeDB or
// SetDataModel. The two lists start empty and are handed to both models, which fill them during
// InitializeDB.
CHARTKernel::CHARTKernel()
    : standardDataModel_(CreateStandardDataModel()), commandList_(std::make_shared<DDItemList>()),
      relationList_(std::make_shared<DDItemList>()) {}

CHARTKernel::~CHARTKernel() = default;

// ---------------------------------------------------------------------------------------------
// Component model, data models, settings

void CHARTKernel::SetComponentModel(const IDDComponentsPtr& ComponentModel) { componentModel_ = ComponentModel; }

IDDComponentsPtr CHARTKernel::ComponentModel() { return componentModel_; }

void CHARTKernel::SetDataModel(const IDDDataModelPtr& DataModel) { dataModel_ = DataModel; }

IDDDataModelPtr CHARTKernel::DataModel() { return dataModel_; }

// The flag is kept even without a database; one that is attached and has the internal services
// gets it at once.
void CHARTKernel::SetDetectConditionalObjects(bool Value) {
  detectConditionalObjects_ = Value;
  if (auto db = DatabaseInternal()) db->SetDetectConditionalObjects(Value);
}

void CHARTKernel::SetArrayCommands(std::vector<std::shared_ptr<COptCommandData>> ArrayCommands) {
  arrayCommands_ = std::move(ArrayCommands);
}

const std::vector<std::shared_ptr<COptCommandData>>& CHARTKernel::ArrayCommands() const { return arrayCommands_; }

// The name is folded just as in AddStaticRelation, so both reach the same key. Null means that no
// static relation is filed under the variable.
DDDataSetPtr CHARTKernel::StaticRelations(const std::string& VariableName) const {
  const auto it = staticRelations_.find(Collection::FoldKey(VariableName));
  return it == staticRelations_.end() ? nullptr : it->second;
}

// The database is asked from the component model at each call and not kept, so a change there
// takes effect at once.
IDDWorkerDBPtr CHARTKernel::Database() const { return componentModel_ ? componentModel_->DDWorkerDB() : nullptr; }

IDDWorkerDBInternalPtr CHARTKernel::DatabaseInternal() const { return databaseServices_.Of(Database()); }

IDDWorkerDBPtr CHARTKernel::RequireDatabase() const {
  auto db = Database();
  if (!db) throw ComError(E_UNEXPECTED, kSource, "the kernel has no parameter database");
  return db;
}

IDDDTMGUIPtr CHARTKernel::Gui() const { return componentModel_ ? componentModel_->DDGUI() : nullptr; }

IDDCommWrapperPtr CHARTKernel::Comm() const { return componentModel_ ? componentModel_->HARTComm() : nullptr; }

// shared_from_this needs a shared_ptr that already owns the kernel, so this cannot be used from
// the constructor.
IDDKernelPtr CHARTKernel::Self() { return shared_from_this(); }

// The component model may name another kernel object than this one; that one is preferred, and
// this kernel stands in when there is none.
IDDKernelPtr CHARTKernel::ModelKernel() {
  IDDKernelPtr kernel = componentModel_ ? componentModel_->DDKernel() : nullptr;
  return kernel ? kernel : Self();
}

DDObjectPtr CHARTKernel::RequireEntry(const DDDefinitionPtr& definition, const char* source, bool inspect) {
  const auto db = RequireDatabase();
  return RequireEntry(definition, source, db, inspect ? databaseServices_.Of(db) : nullptr, inspect);
}

DDObjectPtr CHARTKernel::RequireEntry(const DDDefinitionPtr& definition, const char* source, const IDDWorkerDBPtr& db,
                                      const IDDWorkerDBInternalPtr& internal, bool inspect) {
  if (!definition) RaiseVbError(VbErrorCode::ObjectNotSet, source);
  // Inspecting goes through the internal services to the stored entry itself, so the caller must
  // copy it before changing it. Without those services the ordinary read is used.
  auto entry = inspect && internal ? internal->ReadStoredObject(definition) : db->ReadObject(definition);
  if (!entry) throw ComError(E_INVALIDARG, source, "unknown DD item \"" + definition->Name() + "\"");
  return entry;
}

// An unknown item gives a null entry here, while RequireEntry throws for it.
DDObjectPtr CHARTKernel::InspectEntry(const DDDefinitionPtr& definition) {
  if (const auto internal = DatabaseInternal()) return internal->ReadStoredObject(definition);
  return RequireDatabase()->ReadObject(definition);
}

// The counter is compared for equality before and after a computation, so its size has no meaning
// and it may wrap. With a limit of L it climbs to L + 1 and then restarts at 0.
void CHARTKernel::AdvanceEvaluationCounter() noexcept {
  evaluationCounter_ = evaluationCounter_ > kEvaluationCounterLimit ? 0 : evaluationCounter_ + 1;
}

// The collection is built at the first call and returned from then on. Without the internal
// services it is gathered by walking the database, with each definition keyed by its name.
const std::shared_ptr<Collection>& CHARTKernel::GetAllVariables() {
  if (!allVariables_) {
    if (auto db = DatabaseInternal()) {
      allVariables_ = db->GetDefinitionsByKind(DDItemKind::Variable);
    } else {
      auto list = std::make_shared<Collection>();
      if (auto base = Database()) {
        for (const auto& entry : base->NewEnum()) {
          if (entry && entry->Kind() == DDItemKind::Variable) {
            auto definition = entry->ObjectDefinition();
            list->Add(Variant(definition), Variant(definition->Name()));
          }
        }
      }
      allVariables_ = list;
    }
  }
  return allVariables_;
}

namespace {

// The parts joined in one allocation (trace texts are built for every kernel operation).
template <class... Parts>
std::string JoinedText(const Parts&... parts) {
  std::string text;
  // The lengths are measured up to the terminating zero, so each part must be a C string; callers
  // pass the c_str() of a std::string. At least one part is needed, as a fold over + has no value
  // for an empty pack.
  text.reserve((std::char_traits<char>::length(parts) + ...));
  (text.append(parts), ...);
  return text;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Trace protocol

void CHARTKernel::FollowTraceGui(const IDDDTMGUIPtr& gui) {
  // The address alone is not enough: a new GUI may be created where a destroyed one was. The weak
  // pointer exposes that case, and the cached source and forwarding answer are then set up again.
  if (gui.get() == traceGui_ && !traceGuiAlive_.expired()) return;
  traceGui_ = gui.get();
  traceGuiAlive_ = gui;
  traceSource_ = dynamic_cast<IDeferredTraceSource*>(gui.get());
  guiForwardsTrace_.reset();
}

bool CHARTKernel::TraceForwarded(const IDDDebugTracerPtr& tracer) {
  // The answer is worked out once for each GUI followed and kept, since this is asked at every
  // frame; FollowTraceGui clears it when the GUI changes.
  if (!guiForwardsTrace_) guiForwardsTrace_ = ForwardsToExternalTracer(tracer.get());
  return *guiForwardsTrace_;
}

CHARTKernel::TraceFrame CHARTKernel::OpenTraceFrame(const char* name) {
  TraceFrame frame;
  frame.name = name;
  const auto gui = Gui();
  // Without a GUI the frame has no tracer, and the writing and closing functions then do nothing,
  // so callers need no test of their own.
  if (!gui) return frame;
  FollowTraceGui(gui);
  IDeferredTraceText* deferring = nullptr;
  if (traceSource_) {
    auto trace = traceSource_->DeferringTraceObject();
    frame.tracer = std::move(trace.tracer);
    deferring = trace.deferred;
  } else {
    frame.tracer = gui->TraceObject();
  }
  if (frame.tracer) {
    frame.level = frame.tracer->TraceInfoLevel();
    frame.forwarded = TraceForwarded(frame.tracer);
    // Text may be put off only while nobody outside takes it. A forwarded trace needs the finished
    // text at once, so its frame leaves deferred null.
    if (!frame.forwarded) frame.deferred = deferring;
    if (frame.deferred) {
      frame.deferred->AddNamedStack(name);
    } else {
      frame.tracer->AddStack(JoinedText("[ ", name));
    }
  }
  return frame;
}

void CHARTKernel::WriteTraceLine(const TraceFrame& frame, const std::string& text) {
  if (frame.tracer) frame.tracer->TraceStack(text);
}

void CHARTKernel::WriteDefinitionLine(const TraceFrame& frame, const DDDefinitionPtr& definition) {
  if (!frame.tracer) return;
  // The deferring tracer gets the definition and the level instead of a text, which saves building
  // a string that may not be wanted.
  if (frame.deferred) {
    frame.deferred->TraceDefinition(definition, frame.level);
    return;
  }
  frame.tracer->TraceStack("> Def: " + (definition ? definition->TraceText(frame.level) : std::string("Nothing")));
}

void CHARTKernel::BreakTraceStack(const TraceFrame& frame) {
  if (frame.tracer) frame.tracer->TraceStack("");
}

void CHARTKernel::CloseTraceFrame(const TraceFrame& frame, const std::string& text) {
  if (frame.tracer) frame.tracer->ReleaseStack("] " + text);
}

void CHARTKernel::CloseTraceExit(const TraceFrame& frame, int exitNumber) {
  if (!frame.tracer) return;
  // The exit text is built for a forwarded trace alone; otherwise the stack is released with an
  // empty text. The first exit of GetVariable gives "] IDDKernel_GetVariable: Exit(1)".
  if (!frame.forwarded) {
    frame.tracer->ReleaseStack(std::string());
    return;
  }
  frame.tracer->ReleaseStack(JoinedText("] ", frame.name, ": Exit(", std::to_string(exitNumber).c_str(), ")"));
}

void CHARTKernel::TraceLevelText(const TraceFrame& frame, std::int32_t level, const std::string& text) {
  if (frame.tracer) frame.tracer->TraceText(level, text);
}

std::string CHARTKernel::VariableTrace(const DDVariablePtr& variable, std::int32_t level) {
  if (!variable) return "Nothing";
  // From level 1 on a password is traced through a copy that holds its display text in place of
  // the value, so the variable handed to the caller stays unchanged.
  if (level >= 1 && variable->TypeInfo()->TypeCode() == DDTypeCode::Password) {
    auto masked = variable->Copy();
    masked->SetValue(Variant(ValueTrace(variable, variable->Value())));
    return masked->TraceText(level);
  }
  return variable->TraceText(level);
}

std::string CHARTKernel::ObjectTrace(const DDObjectPtr& object, std::int32_t level) {
  if (!object) return "Nothing";
  if (auto variable = object->MakeVariable()) return VariableTrace(variable, level);
  return object->TraceText(level);
}

std::string CHARTKernel::ValueTrace(const DDVariablePtr& variable, const Variant& value) {
  if (variable && variable->TypeInfo()->TypeCode() == DDTypeCode::Password) {
    Variant copy = value;
    // If the display text of a password cannot be made, the result is empty. Other values fall
    // back to the name of their type.
    auto text = TryValue([&] { return GetValueDisplayString(copy, variable->TypeInfo()); });
    return text ? *text : std::string();
  }
  auto text = TryValue([&] { return value.ToString(); });
  return text ? *text : value.TypeName();
}

// ---------------------------------------------------------------------------------------------
// Loading the database

void CHARTKernel::InitializeDB(const std::string& DataModelClass) {
  dataModel_ = CreateObjectAs<IDDDataModel>(DataModelClass);
  const auto cm = componentModel_;
  // The loaded model goes before the standard one, and both add to the same command and relation
  // lists. The loaded one may be null and is then skipped.
  for (const auto& model : {dataModel_, standardDataModel_}) {
    if (!model) continue;
    model->InitVariables(cm, commandList_, relationList_);
    model->InitCommands(cm, commandList_, relationList_);
    model->InitMenus(cm, commandList_, relationList_);
    model->InitEditDisplays(cm, commandList_, relationList_);
    model->InitMethods(cm, commandList_, relationList_);
    model->InitRelations(cm, commandList_, relationList_);
    model->InitArrays(cm, commandList_, relationList_);
    model->InitCollections(cm, commandList_, relationList_);
  }

  const auto gui = Gui();
  IDDErrorHandlerPtr previous;
  if (gui) {
    previous = gui->ErrorHandler();
    // Evaluating the unit relations can run into cycles that are of no interest while loading, so
    // a handler that shows nothing takes the errors. The previous one is put back on both the
    // normal and the failing path.
    auto silent = std::make_shared<CEmptyErrorHandler>();
    silent->SetRaiseCriticalErrors(true);
    gui->SetErrorHandler(silent);
  }
  // With the flag already set, a variable met again inside its own evaluation is returned as it
  // stands, and GetVariableCore does not start another round of resolving.
  recursionResolve_ = true;
  {
    // This guard acts only when an exception leaves the block; the normal path resets the same
    // state below. TryStep keeps a second exception from escaping while the first one unwinds the
    // stack.
    const ScopeFailure restore([&] {
      recursionResolve_ = false;
      if (gui) TryStep([&] { gui->SetErrorHandler(previous); });
    });
    const auto relations = relationList_->Items();  // the unit relations may leave the list
    for (const auto& relation : relations) {
      if (relation && relation->Kind() == DDItemKind::UnitRelation) ExecuteUnit(relation, nullptr);
    }
  }
  recursionResolve_ = false;
  if (gui) gui->SetErrorHandler(previous);

  // A null definition addresses all variables, so no value counts as available once loading is
  // over.
  RequireDatabase()->SetVariableAvailable(nullptr, false);
}

// ---------------------------------------------------------------------------------------------
// Item evaluation

template <class T>
std::shared_ptr<T> CHARTKernel::EvaluateItem(const DDDefinitionPtr& definition, const ItemEvaluation<T>& steps) {
  // The item kinds that come this way have no recursion flag; variables and commands, which have
  // one, are evaluated by GetVariableCore and GetCommand. The steps supply what differs between
  // the kinds, such as how to take the item out of its entry and which model function computes it.
  const auto frame = OpenTraceFrame(steps.traceName);
  WriteDefinitionLine(frame, definition);
  BreakTraceStack(frame);

  const auto entry = RequireEntry(definition, steps.traceName);
  std::shared_ptr<T> item = steps.take(entry);
  // Arrays and collections lead relations to their variables: the values they read count for
  // the relations that reach through them.
  constexpr bool followsReads = std::is_same_v<T, DDArray> || std::is_same_v<T, DDCollection>;
  if (entry->AttributesAvailable()) {
    if constexpr (followsReads) {
      // An outer evaluation that records its reads must learn of this item even when nothing is
      // computed, or it would miss a later change that reaches it through the item.
      if (valueReads_.Recording()) valueReads_.NoteItem(Collection::FoldKey(definition->Name()));
    }
    if (steps.onAvailable) steps.onAvailable(item);
    CloseTraceResult(frame, 1, [&] { return "<Result: " + ObjectTrace(entry, frame.level); });
    return item;
  }
  if constexpr (followsReads) {
    // Stale by another change only: the entry still holds what computing it again would give.
    if (ReusesAttributes() && item &&
        valueReads_.ItemCurrent(Collection::FoldKey(definition->Name()), DatabaseInternal())) {
      if (valueReads_.Recording()) valueReads_.NoteItem(Collection::FoldKey(definition->Name()));
      entry->SetAttributesAvailable(true);
      RequireDatabase()->WriteObject(entry);
      CloseTraceResult(frame, 2, [&] { return "<Result: " + ObjectTrace(entry, frame.level); });
      return item;
    }
  }

  // These are snapshots to compare with after the models have run. Nested evaluations change the
  // same members, so it is the difference that counts and not the value.
  const std::int32_t counter = evaluationCounter_;
  const std::int64_t readsNotSent = readsNotSent_;
  const auto owner = currentOwner_;
  currentOwner_ = definition;
  std::optional<ValueReadTracker::Scope> reads;
  if constexpr (followsReads) reads.emplace(valueReads_, DatabaseInternal());
  {
    const ScopeExit restoreOwner([&] { currentOwner_ = owner; });
    if (dataModel_) {
      auto computed = steps.compute(*dataModel_, Self(), componentModel_, definition->Name(), item);
      // A null result means that the model has nothing of its own to give, and the item from
      // before stays in use. The standard model then works on whatever the loaded one left.
      if (computed) item = computed;
    }
  }
  // An unchanged counter means that nothing advanced it while the loaded model computed, so the
  // item is taken as static. The test comes before the standard model runs, whose own activity
  // therefore has no influence.
  if (autoDetectStaticObjects_ && item && evaluationCounter_ == counter) RecordStaticObject(entry);
  if (standardDataModel_) {
    auto computed = steps.compute(*standardDataModel_, Self(), componentModel_, definition->Name(), item);
    if (computed) item = computed;
  }
  // Built without a value it read: built again when next asked for.
  const bool builtAtHand = readsNotSent_ != readsNotSent;
  if (reads && !builtAtHand) valueReads_.RecordItem(Collection::FoldKey(definition->Name()), reads->Finish());
  if (steps.beforeStore) steps.beforeStore(item);
  // A model may change the item in place or return a new object; the entry needs to be pointed at
  // the item only in the second case.
  if (item && item != steps.take(entry)) entry->SetUntypedObject(item);
  // If readsNotSent_ was 4 before the models ran and is 5 now, a value was missing. The item is
  // still stored and returned, but its attributes stay unavailable, so the next request computes
  // it again.
  entry->SetAttributesAvailable(!builtAtHand);
  RequireDatabase()->WriteObject(entry);
  if (steps.afterStore) steps.afterStore(entry, item);

  if (frame.forwarded) TraceLevelText(frame, 1, steps.word + definition->Name() + " calculated");
  if (frame.forwarded) TraceLevelText(frame, 2, steps.word + definition->Name() + "=" + ObjectTrace(entry, 2));
  CloseTraceResult(frame, 2, [&] { return "<Result: " + ObjectTrace(entry, frame.level); });
  return item;
}

// The template's body is in a source file, so each item type used elsewhere needs its
// instantiation here; without it the program does not link.
template std::shared_ptr<DDMenu> CHARTKernel::EvaluateItem(const DDDefinitionPtr&, const ItemEvaluation<DDMenu>&);
template std::shared_ptr<DDEditDisplay> CHARTKernel::EvaluateItem(const DDDefinitionPtr&,
                                                                  const ItemEvaluation<DDEditDisplay>&);
template std::shared_ptr<DDMethod> CHARTKernel::EvaluateItem(const DDDefinitionPtr&, const ItemEvaluation<DDMethod>&);
template std::shared_ptr<DDWriteAsOne> CHARTKernel::EvaluateItem(const DDDefinitionPtr&,
                                                                 const ItemEvaluation<DDWriteAsOne>&);
template std::shared_ptr<DDArray> CHARTKernel::EvaluateItem(const DDDefinitionPtr&, const ItemEvaluation<DDArray>&);
template std::shared_ptr<DDCollection> CHARTKernel::EvaluateItem(const DDDefinitionPtr&,
                                                                 const ItemEvaluation<DDCollection>&);

DDVariablePtr CHARTKernel::GetVariable(const DDDefinitionPtr& Definition) { return GetVariableCore(Definition); }

// The caller gets a variable apart from the stored one, so changing it does not touch the
// database. When attributes must be computed, the order is models, value stored meanwhile, unit,
// database and then GUI, each step working on what the one before left.
DDVariablePtr CHARTKernel::GetVariableCore(const DDDefinitionPtr& definition) {
  const auto frame = OpenTraceFrame("IDDKernel_GetVariable");
  WriteDefinitionLine(frame, definition);
  BreakTraceStack(frame);

  const auto db = RequireDatabase();
  const auto internal = databaseServices_.Of(db);
  // The stored entry is kept to see what a read during the attribute computation stores (without
  // the database's internal services it is a copy, read again then); the evaluation works on a copy.
  const auto stored = RequireEntry(definition, "IDDKernel_GetVariable", db, internal, true);
  auto entry = stored->GetCopy();
  DDVariablePtr variable = entry->MakeVariable();
  if (!variable) throw ComError(E_INVALIDARG, kSource, "\"" + definition->Name() + "\" is not a variable");
  // The note is made before the first exit, so an outer computation also depends on variables that
  // needed no work.
  if (valueReads_.Recording()) valueReads_.NoteVariable(internal, definition->Name());
  if (entry->AttributesAvailable()) {
    CloseTraceResult(frame, 1, [&] { return "<Result: " + VariableTrace(variable, frame.level); });
    return variable;
  }

  const bool availableBefore = variable->Available();
  bool resolving = false;  // this evaluation set the recursion-resolve flag
  // Suppose a reads b and b reads a. The second request for a finds it in recursion and computes
  // it once more with the resolve flag set; a third one, reached through b again, reports the
  // cycle and returns a as it is. That ends the chain.
  if (variable->InRecursion()) {
    if (recursionResolve_) {
      // A handler that raises is ignored here, since the caller still needs a variable back for
      // the cycle to unwind.
      if (auto gui = Gui()) TryStep([&] { gui->ObjectError(entry, ObjectErrorKind::CyclicVariable); });
      CloseTraceResult(frame, 2, [&] { return "<Result: " + VariableTrace(variable, frame.level); });
      return variable;
    }
    recursionResolve_ = true;
    resolving = true;
  }
  // While a cycle is being resolved every step's failure is ignored.
  auto step = [&](auto&& action) {
    if (resolving) {
      TryStep(action);
    } else {
      action();
    }
  };

  // A variable as its last computation left it, whose read values are unchanged, is not computed
  // again; otherwise the computation's reads are followed.
  const bool reusable = ReusesAttributes() && !resolving;
  const ValueReadSet* kept =
      reusable ? variableAttributes_.Current(definition->Name(), *variable, internal) : nullptr;
  const std::int64_t readsNotSent = readsNotSent_;
  std::optional<ValueReadTracker::Scope> reads;
  DDVariablePtr before;
  // The models may change the variable in place, so its state from before must be copied now. It
  // is recorded together with the result and the reads.
  if (reusable && !kept) {
    reads.emplace(valueReads_, internal);
    before = variable->Copy();
  }
  {
    const ScopeExit endResolve([&] {
      if (resolving) recursionResolve_ = false;
    });
    // The flag has to be in the database and not just in this working copy, because a nested
    // request reads its own entry from there.
    step([&] { db->SetVariableInRecursion(definition, true); });
    if (kept) {
      // With the computation skipped, its former reads are reported all the same, so that an outer
      // recording still learns what this variable depends on.
      valueReads_.NoteReads(*kept);
    } else {
      const std::int32_t counter = evaluationCounter_;
      const auto owner = currentOwner_;
      currentOwner_ = definition;
      {
        const ScopeExit restoreOwner([&] { currentOwner_ = owner; });
        step([&] {
          if (dataModel_) {
            auto computed = dataModel_->ComputeVarAttrs(Self(), componentModel_, definition->Name(), variable);
            if (computed) variable = computed;
          }
        });
      }
      step([&] {
        if (autoDetectStaticObjects_ && variable && evaluationCounter_ == counter) RecordStaticObject(entry);
      });
      step([&] {
        if (standardDataModel_) {
          auto computed = standardDataModel_->ComputeVarAttrs(Self(), componentModel_, definition->Name(), variable);
          if (computed) variable = computed;
        }
      });
    }
    step([&] { db->SetVariableInRecursion(definition, false); });
    // The working copy may have been taken while the stored flag was set, as happens when a cycle
    // is resolved. Writing it back with the flag would mark the variable as in recursion again.
    variable->SetInRecursion(false);
    step([&] { KeepValueStoredMeanwhile(entry, availableBefore, internal ? stored : db->ReadObject(definition), *variable); });
    step([&] {
      if (const auto unitDefinition = variable->UnitVariable()) {
        // The unit is a variable too and goes through the same evaluation. Its displayed value
        // becomes the unit text, and if it is not available this variable is not either, even when
        // its own value has been read.
        const auto unitVariable = GetVariable(unitDefinition);
        if (!unitVariable->Available()) variable->SetAvailable(false);
        variable->SetUnitText(GetVariableDisplayString(unitVariable));
      }
    });
    // The comparison comes after the unit was fetched, so a read that was not sent for the unit's
    // sake also keeps this result out of the database.
    const bool builtAtHand = readsNotSent_ != readsNotSent;
    if (reads && !builtAtHand)
      variableAttributes_.Record(definition->Name(), std::move(before), variable, reads->Finish());
    if (variable != entry->MakeVariable()) entry->SetUntypedObject(variable);
    entry->SetAttributesAvailable(true);
    // Built without a value it read: the database keeps what it had; the next request builds it again.
    if (!builtAtHand) step([&] { db->WriteObject(entry); });
    step([&] {
      if (auto gui = Gui()) {
        if (variable->Validity()) {
          gui->ShowObject(entry);
        } else {
          gui->HideObject(entry);
        }
      }
    });
  }

  if (frame.forwarded) TraceLevelText(frame, 1, "VARIABLE " + definition->Name() + " calculated");
  if (frame.forwarded) TraceLevelText(frame, 2, "VARIABLE " + definition->Name() + "=" + VariableTrace(variable, 2));
  CloseTraceResult(frame, 3, [&] { return "<Result: " + VariableTrace(variable, frame.level); });
  return variable;
}

DDCommandPtr CHARTKernel::GetCommand(const DDDefinitionPtr& Definition) {
  const auto frame = OpenTraceFrame("IDDKernel_GetCommand");
  WriteDefinitionLine(frame, Definition);
  BreakTraceStack(frame);

  const auto db = RequireDatabase();
  const auto stored = RequireEntry(Definition, "IDDKernel_GetCommand", true);
  // The stored entry is inspected without a copy, so on the first exit the caller shares the
  // command object with the database, unlike the copy that GetVariable returns.
  if (!stored->Command()) throw ComError(E_INVALIDARG, kSource, "\"" + Definition->Name() + "\" is not a command");
  if (stored->AttributesAvailable()) {
    const DDCommandPtr command = stored->Command();
    CloseTraceResult(frame, 1, [&] { return "<Result: " + command->TraceText(frame.level); });
    return command;
  }

  // Kept attributes stand in for a computation only where nothing follows what it reads; the
  // database takes its copy of them without a copy of the stored command made first.
  const bool reusable = ReusesAttributes() && !valueReads_.Recording();
  // A command in recursion passes by the kept attributes, so that the cycle below is still
  // reported.
  if (reusable && !stored->Command()->InRecursion()) {
    if (auto kept = commandAttributes_.Find(Definition->Name(), DatabaseInternal())) {
      const auto entry = stored->WithItem(kept);
      entry->SetAttributesAvailable(true);
      db->WriteObject(entry);
      CloseTraceResult(frame, 3, [&] { return "<Result: " + kept->TraceText(frame.level); });
      return kept;
    }
  }

  const auto entry = stored->GetCopy();
  DDCommandPtr command = entry->Command();
  if (command->InRecursion()) {
    if (auto gui = Gui()) gui->ObjectError(entry, ObjectErrorKind::CyclicCommand);  // raises unless a handler takes it
    CloseTraceResult(frame, 2, [&] { return "<Result: " + command->TraceText(frame.level); });
    return command;
  }

  // The flag is set before the models run, so a request for the same command from within its own
  // computation is recognised as a cycle. The working copy is cleared of it before it is stored.
  db->SetCommandInRecursion(Definition, true);
  const std::int32_t counter = evaluationCounter_;
  const std::int64_t readsNotSent = readsNotSent_;
  const auto owner = currentOwner_;
  currentOwner_ = Definition;
  std::optional<ValueReadTracker::Scope> reads;
  if (reusable) reads.emplace(valueReads_, DatabaseInternal());
  {
    const ScopeExit restoreOwner([&] { currentOwner_ = owner; });
    if (dataModel_) {
      auto computed = dataModel_->ComputeCmdAttrs(Self(), componentModel_, Definition->Name(), command);
      if (computed) command = computed;
    }
  }
  if (autoDetectStaticObjects_ && command && evaluationCounter_ == counter) RecordStaticObject(entry);
  if (standardDataModel_) {
    auto computed = standardDataModel_->ComputeCmdAttrs(Self(), componentModel_, Definition->Name(), command);
    if (computed) command = computed;
  }
  command->SetInRecursion(false);
  // The replies are marked before the command is recorded, so kept attributes that stand in later
  // already carry the marks.
  MarkInfoReplies(command);
  const bool builtAtHand = readsNotSent_ != readsNotSent;
  if (reads && !builtAtHand) commandAttributes_.Record(Definition->Name(), command, reads->Finish());
  if (command != entry->Command()) entry->SetUntypedObject(command);
  entry->SetAttributesAvailable(!builtAtHand);
  db->WriteObject(entry);

  if (frame.forwarded) TraceLevelText(frame, 1, "COMMAND " + Definition->Name() + " calculated");
  if (frame.forwarded) TraceLevelText(frame, 2, "COMMAND " + Definition->Name() + "=" + command->TraceText(2));
  CloseTraceResult(frame, 3, [&] { return "<Result: " + command->TraceText(frame.level); });
  return command;
}

void CHARTKernel::MarkInfoReplies(const DDCommandPtr& command) {
  for (const auto& transaction : *command->Transactions()) {
    if (!transaction) continue;
    // The set is made anew for each transaction, so a request marks just its own reply. If a
    // request holds a as info and b without it, and the reply holds a, b and c, then only a is
    // marked in the reply.
    DDDataSet info;
    for (const auto& item : *transaction->Request()) {
      if (item && item->IsVariable() && item->IsInfo() && item->Definition()) info.Add(item->Definition());
    }
    if (info.Empty()) continue;
    for (const auto& item : *transaction->Reply()) {
      if (item && item->IsVariable() && item->Definition() && info.Contains(item->Definition())) item->SetIsInfo(true);
    }
  }
}

// Gives null where GetCommand would throw and also where a cycle turned up, even if a command came
// back. Nothing is shown to the user meanwhile, as a silent handler takes the errors.
DDCommandPtr CHARTKernel::GetSafeCommand(const DDDefinitionPtr& Definition) {
  const auto gui = Gui();
  IDDErrorHandlerPtr previous;
  std::shared_ptr<CEmptyErrorHandler> silent;
  if (gui) {
    previous = gui->ErrorHandler();
    silent = std::make_shared<CEmptyErrorHandler>();
    silent->SetRaiseCriticalErrors(true);
    gui->SetErrorHandler(silent);
  }
  DDCommandPtr result;
  // The failure stops here, so the lines below run in either case and the previous handler is put
  // back.
  TryStep([&] { result = GetCommand(Definition); });
  if (silent && silent->CriticalErrors()) {
    result = nullptr;
    // When such calls nest, the inner handler has taken the error and the outer one knows nothing
    // of it. Passing the flag on makes the outer call give null as well.
    if (auto enclosing = std::dynamic_pointer_cast<CEmptyErrorHandler>(previous)) enclosing->SetCriticalErrors(true);
  }
  if (gui) gui->SetErrorHandler(previous);
  return result;
}

// ---------------------------------------------------------------------------------------------
// Static objects

void CHARTKernel::RecordStaticObject(const DDObjectPtr& entry) {
  if (!entry) return;
  const auto definition = entry->ObjectDefinition();
  if (!definition) return;
  auto db = DatabaseInternal();
  if (!db) return;
  // An item is recorded once; a repeated evaluation ends here and does not file its relations
  // again.
  if (db->IsStaticObject(definition)) return;
  db->StaticObjects()->Add(Variant(definition->Name()), Variant(definition->Name()));
  if (!optimizeStaticRelations_) return;
  if (definition->Kind() != DDItemKind::RefreshRelation && definition->Kind() != DDItemKind::UnitRelation) return;
  // A static relation leaves the general list and is found through its trigger variables instead.
  // A refresh relation that watches a and b is filed under both names, so StaticRelations gives it
  // for either one.
  relationList_->RemoveAll(definition);
  if (auto refresh = entry->RefreshRelation()) {
    for (const auto& trigger : *refresh->WatchList()) AddStaticRelation(trigger, definition);
  } else if (auto unit = entry->UnitRelation()) {
    if (unit->UnitVariable() && !unit->UnitVariable()->Name().empty())
      AddStaticRelation(unit->UnitVariable(), definition);
  }
}

void CHARTKernel::AddStaticRelation(const DDDefinitionPtr& variable, const DDDefinitionPtr& relation) {
  if (!variable || !relation) return;
  // The subscript creates an empty slot for a new name and the reference lets the next line fill
  // it, so the map needs one lookup.
  auto& set = staticRelations_[Collection::FoldKey(variable->Name())];
  if (!set) set = std::make_shared<DDDataSet>();
  set->Add(relation);  // a set holds each relation once
}

// ---------------------------------------------------------------------------------------------
// Other operations

DDItemListPtr CHARTKernel::Commands() { return commandList_->Copy(); }

DDVariablePtr CHARTKernel::CalculateVariableType(const DDDefinitionPtr& Definition) { return GetVariable(Definition); }

// Asking for validity evaluates the variable in full when its attributes are stale, with all the
// effects of GetVariable on the database and the GUI. An unknown name throws instead of giving
// false.
bool CHARTKernel::GetVariableValidity(const DDDefinitionPtr& Definition) { return GetVariable(Definition)->Validity(); }

bool CHARTKernel::GetMethodValidity(const DDDefinitionPtr& Definition) { return GetMethod(Definition)->Validity(); }

}  // namespace qv
