/*
 * Holds the entries in a vector, with an index from folded name to position. Reads pass through
 * CheckedEntry, which settles whether an entry's attributes are still current, by its update stamp
 * against the change counter or, with conditional detection on, by the variables it depends on.
 * WriteValue changes one value in place and StoreObject copies a whole object over its entry; both
 * move the counter on a change, so entries stamped earlier read as out of date. An entry has to be
 * added before either can reach it. The two availability times live both as members and as
 * entries, and ApplyAvailabilityTimes keeps the two in step.
 */
#include "Lib/database/CDDWorkerDB.h"

#include <cmath>
#include <utility>

#include "Lib/common/CStdCodeParams.h"
#include "Lib/database/CDDSiStorManager.h"
#include "Lib/database/DatabaseNames.h"
#include "interfaces/dd/IDDCommWrapper.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dd/LibraryItemNames.h"
#include "interfaces/gui/IDDDTMGUI.h"
#include "interfaces/dd/IDDKernel.h"
#include "platform/automation/Collection.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/Variant.h"
#include "platform/com/ClassRegistry.h"
#include "platform/com/errors/ComError.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDataItem.h"
#include "platform/fieldtypes/DDDataItemList.h"
#include "platform/fieldtypes/DDDataSet.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDTypeInfo.h"
#include "platform/fieldtypes/DDValueList.h"
#include "platform/fieldtypes/DDVariable.h"

QV_REGISTER_CLASS(qv::CDDWorkerDB::kProgId, qv::CDDWorkerDB::kClsid, qv::CDDWorkerDB)

namespace qv {

namespace {

constexpr const char* kSource = "CDDWorkerDB";

// A value held as a 4- or 8-byte floating-point number that is infinite or not a number.
bool IsNaNOrInfValue(const Variant& value) {
  // Other kinds, text included, are answered without asking for a floating-point value.
  const int vt = value.VarType();
  if (vt != VT_R4 && vt != VT_R8) return false;
  return !std::isfinite(value.RealValue());
}

// "a <> b" of the original: a comparison with Null is never true.
bool ValuesDiffer(const Variant& a, const Variant& b) {
  // Holds for both sides: Null written over an available 5 counts as no difference, so WriteValue
  // leaves the 5 in place.
  if (a.IsNull() || b.IsNull()) return false;
  // Empty equals 0 and "" by the runtime's rules, but a value written where none was is kept.
  if (a.IsEmpty() != b.IsEmpty()) return true;
  return !ValueEquals(a, b);
}

}  // namespace

// These three lists are used without a null test, so they must exist from the start. The
// dependency maps begin as nullptr and are tested before use.
CDDWorkerDB::CDDWorkerDB()
    : defaultValues_(std::make_shared<Collection>()),
      sectionDefaults_(std::make_shared<Collection>()),
      staticObjects_(std::make_shared<Collection>()) {}

CDDWorkerDB::~CDDWorkerDB() = default;

// ---------------------------------------------------------------------------------------------
// Entry lookup

CDDWorkerDB::Entry* CDDWorkerDB::Find(std::string_view name) {
  // as_const selects the const overload; without it this would call itself without end. Casting
  // const away is sound because this object is not const here.
  return const_cast<Entry*>(std::as_const(*this).Find(name));
}

const CDDWorkerDB::Entry* CDDWorkerDB::Find(std::string_view name) const {
  // The keys of index_ are folded, so a name with letters to fold must be folded first or it would
  // be missed. The result points into entries_ and is invalid once an added entry makes the vector
  // grow.
  const auto it = Collection::NeedsFolding(name) ? index_.find(Collection::FoldKey(name)) : index_.find(name);
  return it == index_.end() ? nullptr : &entries_[it->second];
}

// Neither counts as a read nor refreshes the attributes' state, unlike ReadStoredObject.
DDObjectPtr CDDWorkerDB::FindEntry(std::string_view name) const {
  const Entry* entry = Find(name);
  return entry ? entry->object : nullptr;
}

// A missing definition and an unknown name raise different errors, 91 and 5, so a caller can tell
// them apart.
CDDWorkerDB::Entry& CDDWorkerDB::Require(const DDDefinitionPtr& definition, const char* source) {
  if (!definition) RaiseVbError(VbErrorCode::ObjectNotSet, source);
  Entry* entry = Find(definition->Name());
  if (!entry) RaiseVbError(VbErrorCode::InvalidProcedureCall, source);
  return *entry;
}

// An entry that exists but is no variable raises the same error as a missing definition. Setters
// called on the result are meant to act on the stored entry.
DDVariablePtr CDDWorkerDB::RequireVariable(const DDDefinitionPtr& definition, const char* source) {
  auto variable = Require(definition, source).object->MakeVariable();
  if (!variable) RaiseVbError(VbErrorCode::ObjectNotSet, source);
  return variable;
}

IDDDTMGUIPtr CDDWorkerDB::Gui() const { return componentModel_ ? componentModel_->DDGUI() : nullptr; }

// Unlike Gui, this raises when the model or its extension is missing, so the result can be used
// without a test.
IDDKernelPtr CDDWorkerDB::KernelFacade() const {
  if (!componentModel_) RaiseVbError(VbErrorCode::ObjectNotSet, kSource);
  auto kernel = componentModel_->DDKernelExtension();
  if (!kernel) RaiseVbError(VbErrorCode::ObjectNotSet, kSource);
  return kernel;
}

void CDDWorkerDB::ShowObject(const DDObjectPtr& entry) {
  if (!entry) return;
  if (auto gui = Gui()) gui->ShowObject(entry);
}

// ---------------------------------------------------------------------------------------------
// Component model, change counter

void CDDWorkerDB::SetComponentModel(const IDDComponentsPtr& ComponentModel) {
  componentModel_ = ComponentModel;
  if (componentModel_) {
    // Clearing the model, or having no settings, keeps the value read last.
    if (const auto& settings = StdCodeParams()) disableUnitRecalculation_ = settings->PrmDisableUnitRecalculation();
  }
}

IDDComponentsPtr CDDWorkerDB::ComponentModel() { return componentModel_; }

void CDDWorkerDB::MarkChanged() {
  // The counter can reach 2000000001 before the next call restarts it, still below the 32-bit
  // maximum. After the restart it is 1 and every stamp is 0, so no entry passes for current, and
  // the saved counter of 0 makes IsDirty answer true.
  if (changeCounter_ > kChangeCounterLimit) {
    changeCounter_ = 1;
    for (auto& entry : entries_) {
      entry.object->SetUpdateStamp(0);
      entry.object->SetChangeStamp(0);
    }
    savedChangeCounter_ = 0;
    return;
  }
  ++changeCounter_;
}

// ---------------------------------------------------------------------------------------------
// Adding, reading and storing entries

void CDDWorkerDB::AddObject(const DDObjectPtr& Obj) {
  if (!Obj) RaiseVbError(VbErrorCode::ObjectNotSet, kSource);
  const auto definition = Obj->ObjectDefinition();
  if (!definition) RaiseVbError(VbErrorCode::ObjectNotSet, kSource);
  const std::string& name = definition->Name();

  // The INI default becomes both default and present value before the object is entered. A failure
  // here is ignored and the object is still added.
  if (auto variable = Obj->MakeVariable()) {
    if (defaultValues_->Exists(name)) {
      TryStep([&] {
        variable->SetDefaultValue(defaultValues_->Item(Variant(name)));
        variable->SetValue(variable->DefaultValue());
        variable->SetAvailable(true);
        variable->SetDynAvailTime(dynAvailTime_);
        variable->SetStaticAvailTime(staticAvailTime_);
      });
    }
  }

  auto folded = Collection::FoldKey(name);
  if (index_.count(folded) != 0) return;  // the first entry of a name stays
  // The size before push_back is the position the new entry takes: 0 for the first one. Positions
  // stay valid because entries are only appended.
  index_.emplace(std::move(folded), entries_.size());
  entries_.push_back(Entry{Obj, name});

  // Comes after the push so that an added availability time entry finds itself among the variables
  // it updates.
  TryStep([&] { ApplyAvailabilityTimes(Obj); });
}

DDObjectPtr CDDWorkerDB::ReadObject(const DDDefinitionPtr& Definition) {
  const DDObjectPtr entry = ReadStoredObject(Definition);
  // A non-variable with current attributes is handed out as the entry itself. A variable, or an
  // entry still to be computed, is copied, so changes to it reach the database only through a
  // write. A failed copy gives nullptr.
  if (!entry || (entry->AttributesAvailable() && !entry->MakeVariable())) return entry;
  return TryValue([&] { return entry->GetCopy(); }).value_or(nullptr);
}

DDObjectPtr CDDWorkerDB::ReadStoredObject(const DDDefinitionPtr& Definition) {
  // Counted before the lookup, so a read without a definition or of an unknown name counts too.
  CountRead();
  if (!Definition) return nullptr;
  return TryValue([&]() -> DDObjectPtr {
           const Entry* found = Find(Definition->Name());
           return found ? CheckedEntry(*found) : nullptr;
         })
      .value_or(nullptr);
}

void CDDWorkerDB::CountRead() {
  // The counter is raised first: reads 1 to 25 pass and the 26th sends the signal.
  if (++readCounter_ > kReadsPerLifeSignal) {
    TryStep([&] {
      if (auto gui = Gui()) {
        Variant nothing;
        gui->LifeSignal(LifeSignalKind::DatabaseBusy, nothing);
      }
    });
    // Outside the ignored step, so a failing GUI call still starts a new count.
    readCounter_ = 0;
  }
}

// The entry after the checks of its attributes' state that every read makes.
DDObjectPtr CDDWorkerDB::CheckedEntry(const Entry& found) {
  const DDObjectPtr entry = found.object;
  const std::string& name = found.name;

  // With detection on, stamps are not consulted: only an unavailable variable among the recorded
  // dependencies withdraws the attributes. An item without recorded dependencies keeps its state.
  if (detectConditionalObjects_) {
    if (conditionalDependencies_) {
      const auto it = conditionalDependencies_->find(Collection::FoldKey(name));
      if (it != conditionalDependencies_->end()) {
        // Own reference to the set: the erase below destroys the map's one while the loop still
        // stands on the set.
        const auto set = it->second;
        for (const auto& dependency : *set) {
          const auto variable = RequireVariable(dependency, kSource);
          if (!variable->Available()) {
            entry->SetAttributesAvailable(false);
            conditionalDependencies_->erase(Collection::FoldKey(name));
            break;
          }
        }
      }
    }
  } else if (!staticObjects_->Exists(name)) {
    // A variable of no type was never computed, also when a stamp (a refresh relation's) says that
    // nothing changed since it was stored: the kernel computes it before anything reads its bytes.
    const auto variable = entry->MakeVariable();
    const bool computed = !variable || variable->TypeInfo()->TypeCode() != DDTypeCode::Unknown;
    // An entry stored at counter 7 is current until some change makes it 8. Static objects skip
    // this test and keep their flag.
    entry->SetAttributesAvailable(computed && entry->UpdateStamp() == changeCounter_);
  }
  return entry;
}

void CDDWorkerDB::SetDeviceVariablesAvailable(bool Available) {
  // By position: a life signal of a read may run other code meanwhile.
  for (std::size_t position = 0; position < entries_.size(); ++position) {
    if (entries_[position].object->Kind() != DDItemKind::Variable) continue;
    // Only withdrawing spares local variables; making available reaches them as well.
    if (!Available) {
      // Read as ReadStoredObject reads it; a local variable keeps its availability.
      CountRead();
      if (position >= entries_.size()) break;
      // Taken only after CountRead, whose signal may have led to added entries and moved the
      // vector's contents.
      const Entry& found = entries_[position];
      // A check that fails yields nullptr, and the variable is then marked unavailable below like
      // a device variable.
      const DDObjectPtr checked = TryValue([&] { return CheckedEntry(found); }).value_or(nullptr);
      const auto variable = checked ? checked->MakeVariable() : nullptr;
      if (variable && variable->IsLocal()) continue;
    }
    if (const auto variable = entries_[position].object->MakeVariable()) variable->SetAvailable(Available);
  }
}

void CDDWorkerDB::WriteObject(const DDObjectPtr& Obj) { StoreObject(Obj, true); }

void CDDWorkerDB::StoreObject(const DDObjectPtr& Obj, bool Propagate) {
  static constexpr const char* source = "CDDWorkerDB.StoreObject";
  if (!Obj) RaiseVbError(VbErrorCode::ObjectNotSet, source);
  const auto definition = Obj->ObjectDefinition();
  const DDObjectPtr stored = Require(definition, source).object;
  const std::string& name = definition->Name();

  // The flags and times set here go on the caller's object and reach the entry with the copy
  // below.
  const auto objVariable = Obj->MakeVariable();
  if (objVariable) {
    if (objVariable->IsLocal() || !objVariable->CanRead()) {
      if (SameName(name, LibraryItem::DynAvailTime)) objVariable->SetAvailable(true);
      if (objVariable->IsLocal()) objVariable->SetAvailable(true);
    } else {
      objVariable->SetDynAvailTime(dynAvailTime_);
      objVariable->SetStaticAvailTime(staticAvailTime_);
    }
  }

  const auto storedVariable = stored->MakeVariable();
  if (storedVariable) {
    // An object taken before the counter restarted carries stamps from the old run.
    if (Obj->UpdateStamp() > changeCounter_) Obj->SetUpdateStamp(stored->UpdateStamp());
    if (Obj->ChangeStamp() > changeCounter_) Obj->SetChangeStamp(stored->ChangeStamp());
    if (storedVariable->TypeInfo()->TypeCode() != DDTypeCode::Unknown) {
      if (Obj->UpdateStamp() == 0) Obj->SetUpdateStamp(stored->UpdateStamp());
      // Without this a stamp of 0 would wipe the entry's last change. The update stamp is set
      // afresh before the copy in any case.
      if (Obj->ChangeStamp() == 0) Obj->SetChangeStamp(stored->ChangeStamp());
    }
    // Dropping the to-be-written mark counts as a change even when the value is equal; setting the
    // mark alone does not.
    if (objVariable && ((storedVariable->ToBeWritten() && !objVariable->ToBeWritten()) ||
                        ValuesDiffer(objVariable->Value(), storedVariable->Value()))) {
      if (detectConditionalObjects_ && dependents_) {
        DDDataSet visited;
        InvalidateDependents(definition, visited);
      }
      // The counter moves before the stamp is taken: from 7 it goes to 8, and this object carries
      // 8 while the others are left behind at 7 or less.
      MarkChanged();
      Obj->SetChangeStamp(changeCounter_);
    }
  }

  Obj->SetUpdateStamp(changeCounter_);
  // Content is copied into the existing object, so holders of the entry from NewEnum or
  // ReadStoredObject see the new state.
  stored->CopyFrom(*Obj);

  // The INI default of the variable holds on every store.
  if (auto variable = stored->MakeVariable(); variable && defaultValues_->Exists(name)) {
    TryStep([&] { variable->SetDefaultValue(defaultValues_->Item(Variant(name))); });
  }

  // Runs for every propagating store, changed value or not, and hands over the entry with its new
  // stamps and default rather than the caller's object.
  if (Propagate && siStorManager_ && siStorManager_->IsSingleStorageObject(definition)) {
    siStorManager_->Update(modelKind_, stored);
  }

  // Has to follow the copy: for an availability time entry it reads the value just stored.
  ApplyAvailabilityTimes(stored);

  // This variable is never left waiting to be written to the device, and it is the only one
  // StoreObject shows in the GUI.
  if (SameName(name, LibraryItem::DynAvailTime)) {
    if (auto variable = stored->MakeVariable()) {
      variable->SetAvailable(true);
      variable->SetToBeWritten(false);
    }
    ShowObject(stored);
  }
}

// ---------------------------------------------------------------------------------------------
// Values

void CDDWorkerDB::WriteValue(const DDDefinitionPtr& Definition, const Variant& Value) {
  // A missing definition or unknown name is passed over silently here, whereas StoreObject raises.
  if (!Definition) return;
  const Entry* found = Find(Definition->Name());
  if (!found) return;  // nothing to write into
  // Pointer and name are copied because the kernel and GUI calls below may run code that adds
  // entries, which would leave found dangling.
  const DDObjectPtr entry = found->object;
  const std::string name = found->name;

  if (auto variable = entry->MakeVariable()) {
    variable->SetIsChecked(true);
    const bool currentNaN = IsNaNOrInfValue(variable->Value());
    const bool newNaN = IsNaNOrInfValue(Value);
    // Not-a-number never equals itself, so a plain comparison would see a change each time. NaN
    // over NaN is therefore skipped, even for an unavailable variable, while 5 over NaN or NaN
    // over 5 is stored.
    if (!(currentNaN && newNaN) &&
        (!variable->Available() || ValuesDiffer(Value, variable->Value()) || currentNaN != newNaN)) {
      variable->SetAvailable(true);
      variable->SetToBeWritten(variable->CanWrite() && !variable->IsLocal());
      variable->SetValue(Value);
      // Being the first branch, this also keeps the variable from the synchronous write below.
      if (SameName(name, LibraryItem::DynAvailTime)) {
        variable->SetAvailable(true);
        variable->SetToBeWritten(false);
      } else if (variable->ToBeWritten() && synchronousMode_ && componentModel_) {
        auto comm = componentModel_->HARTComm();
        // Under emulation nothing is sent, and the database is marked as not synchronized instead.
        if (comm && comm->Emulate()) {
          isSynchronized_ = false;
        } else if (auto kernel = componentModel_->DDKernel()) {
          // The entry already holds the new value when the kernel is called.
          kernel->WriteVariable(Definition, Value);
        }
      }
    }
    if (detectConditionalObjects_) {
      DDDataSet visited;
      InvalidateDependents(entry->ObjectDefinition(), visited);
    }
    // Reached for an equal value too. The update stamp is not renewed: with the counter going from
    // 7 to 8, this entry also reads as out of date.
    MarkChanged();
    entry->SetChangeStamp(changeCounter_);
    ShowObject(entry);
    if (siStorManager_ && siStorManager_->IsSingleStorageObject(entry->ObjectDefinition())) {
      siStorManager_->Update(modelKind_, entry);
    }
  }

  ApplyAvailabilityTimes(entry);
}

DDValueListPtr CDDWorkerDB::ReadValues(const DDDataItemListPtr& DataItems) {
  auto values = std::make_shared<DDValueList>();
  if (!DataItems) return values;
  for (const auto& item : *DataItems) {
    if (item->Kind() == DDDataItemKind::Variable) {
      // Each item yields one value, so the list matches the items position by position, as
      // WriteValues expects. An unknown variable raises.
      values->Add(RequireVariable(item->Definition(), "CDDWorkerDB.ReadValues")->Value(), 0, 0);
    } else {
      values->Add(item->Value(), 0, 0);
    }
  }
  return values;
}

void CDDWorkerDB::WriteValues(const DDDataItemListPtr& DataItems, const DDValueListPtr& Values) {
  if (!DataItems) return;
  for (std::int32_t i = 1; i <= DataItems->Count(); ++i) {
    const auto& item = DataItems->Item(i);
    // A skipped item still uses up its position: for a constant followed by a variable, the
    // variable takes value 2.
    if (item->Kind() != DDDataItemKind::Variable) continue;
    // A missing value list matters only once a variable item is met.
    if (!Values) RaiseVbError(VbErrorCode::ObjectNotSet, "CDDWorkerDB.WriteValues");
    WriteValue(item->Definition(), Values->Item(i));
  }
}

// ---------------------------------------------------------------------------------------------
// Enumeration

std::int32_t CDDWorkerDB::Count() { return static_cast<std::int32_t>(entries_.size()); }

DDObjectPtr CDDWorkerDB::Object(const Variant& Index) {
  if (Index.IsString()) {
    const Entry* entry = Find(Index.AsString());
    if (!entry) RaiseVbError(VbErrorCode::InvalidProcedureCall, kSource);
    return entry->object->GetCopy();
  }
  // Empty is let through and becomes 0, which then fails the range check as positions start at 1.
  if (Index.IsNull()) RaiseVbError(VbErrorCode::InvalidUseOfNull, kSource);
  if (!Index.IsNumberKind() && !Index.IsEmpty()) RaiseVbError(VbErrorCode::TypeMismatch, kSource);
  std::int32_t position = 0;
  try {
    position = CLng(Index);
  } catch (const ComError&) {
    RaiseVbError(VbErrorCode::SubscriptOutOfRange, kSource);
  }
  if (position < 1 || position > Count()) RaiseVbError(VbErrorCode::SubscriptOutOfRange, kSource);
  return entries_[static_cast<std::size_t>(position - 1)].object->GetCopy();
}

// Start itself is searched, so continue with the last result plus 1. With the only match at
// position 2, Start 1 gives 2 and Start 3 gives -1; a Start beyond the end is no error.
std::int32_t CDDWorkerDB::FindNextObject(std::int32_t Start, std::int32_t Kind) {
  if (Start < 1) RaiseVbError(VbErrorCode::SubscriptOutOfRange, kSource);
  for (std::int32_t position = Start; position <= Count(); ++position) {
    if (entries_[static_cast<std::size_t>(position - 1)].object->Kind() == Kind) return position;
  }
  return -1;
}

std::vector<DDObjectPtr> CDDWorkerDB::NewEnum() {
  std::vector<DDObjectPtr> result;
  result.reserve(entries_.size());
  // These are the stored entries, not copies as Object returns, in a list that later additions do
  // not alter.
  for (const auto& entry : entries_) result.push_back(entry.object);
  return result;
}

std::shared_ptr<Collection> CDDWorkerDB::GetDefinitionsByKind(std::int32_t Kind) {
  auto list = std::make_shared<Collection>();
  for (const auto& entry : entries_) {
    if (entry.object->Kind() != Kind) continue;
    const auto definition = entry.object->ObjectDefinition();
    // A definition that cannot be added is left out without losing the rest of the list.
    TryStep([&] { list->Add(Variant(definition), Variant(entry.name)); });
  }
  return list;
}

// ---------------------------------------------------------------------------------------------
// Availability times

void CDDWorkerDB::ApplyAvailabilityTimes(const DDObjectPtr& entry) {
  // An entry holding one of the two times sets the member and every variable; any other variable
  // just receives the members' present times.
  const auto variable = entry->MakeVariable();
  if (!variable) return;
  const auto definition = entry->ObjectDefinition();
  const std::string& name = definition ? definition->Name() : std::string();

  const bool isDynamic = SameName(name, LibraryItem::DynAvailTime);
  if (isDynamic || SameName(name, LibraryItem::StaticAvailTime)) {
    std::int32_t& own = isDynamic ? dynAvailTime_ : staticAvailTime_;
    std::int32_t seconds = CLng(variable->Value());
    // Zero is taken as -1, the value the static time starts with.
    if (seconds == 0) seconds = -1;
    if (seconds == own) return;
    // With 10 in force and an available 30, the member and all variables become 30. If the 30 is
    // not available, the entry is set back to 10 directly, without touching the counter.
    if (variable->Available()) {
      own = seconds;
      for (const auto& other : entries_) {
        if (auto otherVariable = other.object->MakeVariable()) {
          if (isDynamic) {
            otherVariable->SetDynAvailTime(seconds);
          } else {
            otherVariable->SetStaticAvailTime(seconds);
          }
        }
      }
    } else {
      variable->SetValue(Variant(own));
    }
    return;
  }
  variable->SetDynAvailTime(dynAvailTime_);
  variable->SetStaticAvailTime(staticAvailTime_);
}

// ---------------------------------------------------------------------------------------------
// IDataBaseExtension

void CDDWorkerDB::SetIsDirty(bool Value) {
  // The counter moves in both cases, so earlier stamped entries go out of date even when the flag
  // is cleared. From 7, clearing makes both counters 8; the next change gives 9 and the database
  // is dirty again.
  MarkChanged();
  if (!Value) savedChangeCounter_ = changeCounter_;
}

// A new database is dirty, as its counters start at 1 and 0.
bool CDDWorkerDB::IsDirty() { return savedChangeCounter_ != changeCounter_; }

bool CDDWorkerDB::IsSynchronized() { return isSynchronized_; }

void CDDWorkerDB::SetIsSynchronized(bool Value) { isSynchronized_ = Value; }

bool CDDWorkerDB::SynchronousMode() { return synchronousMode_; }

void CDDWorkerDB::SetSynchronousMode(bool Value) {
  // Set before the write so that WriteValue already follows the new mode.
  synchronousMode_ = Value;
  const auto definition = DDDefinition::Create(std::string(LibraryItem::OnlineMode), DDItemKind::Variable);
  WriteValue(definition, Variant(Value));
  // Raises when the database has no such variable, although WriteValue passes over it.
  const auto variable = RequireVariable(definition, "CDDWorkerDB.SynchronousMode");
  const double mode = variable->Value().IsNumeric() ? CDbl(variable->Value()) : 0.0;
  // A number between 0 and 3 left by the first write leads to a second one, 2 for on and 1 for
  // off, after the kernel is asked for the variable. A value that is not numeric counts as 0 and
  // ends here.
  if (mode > 0 && mode < 3) {
    if (componentModel_) {
      if (auto kernel = componentModel_->DDKernel()) kernel->GetVariable(definition);
    }
    WriteValue(definition, Variant(static_cast<std::int16_t>(Value ? 2 : 1)));
  }
}

std::shared_ptr<Collection> CDDWorkerDB::GetSingleStorageDefinitions() {
  auto list = std::make_shared<Collection>();
  for (const auto& entry : entries_) {
    if (entry.object->Kind() != DDItemKind::Variable) continue;
    // Entry names keep their letters as added; the folded keys of index_ could not serve this
    // test.
    if (entry.name.find(names::kSingleStorageMark) == std::string::npos) continue;  // case-sensitive
    const auto definition = entry.object->ObjectDefinition();
    TryStep([&] { list->Add(Variant(definition), Variant(entry.name)); });
  }
  return list;
}

void CDDWorkerDB::SetSiStorManager(std::shared_ptr<CDDSiStorManager> Manager) {
  // Manager and database hold each other by shared pointers, so neither is released until the
  // manager disconnects or nullptr is set here. nullptr also ends the copying, as both write paths
  // test for it.
  siStorManager_ = std::move(Manager);
}

}  // namespace qv
