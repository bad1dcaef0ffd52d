#pragma once
// CDDWorkerDB: the parameter database of one component model. One entry (DDObject) per DD item,
// found by the item's name without regard to letter case, kept in insertion order. A 32-bit change
// counter with per-entry update and change stamps decides whether an entry's computed attributes
// are current; values are written with their side effects (checked flag, to-be-written, the
// synchronous write, GUI notice, single-storage copy). Also: the item flags and recursion guards,
// refresh and unit relation effects, conditional dependencies and static objects, INI defaults,
// method working copies, the unit table and the single-storage manager.
//
// Library-internal members (ModelKind ... GetSingleStorageDefinitions) are offered to the rest of
// the library as IDDWorkerDBInternal.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "interfaces/dd/IDDWorkerDB.h"
#include "interfaces/dd/IDataBaseExtension.h"
#include "Lib/database/IDDWorkerDBInternal.h"

namespace qv {

class CDDSiStorManager;
class CHartUnit;
class Collection;
class DDDataSet;

class CDDWorkerDB : public IDDWorkerDB, public IDataBaseExtension, public IDDWorkerDBInternal {
public:
  static constexpr const char* kProgId = "DtmCoreLib.CDDWorkerDB";
  static constexpr const char* kClsid = "{32DE490A-16D0-4E50-B2F6-47E00D47D069}";
  // Above this the change counter starts again at 1 with every stamp cleared.
  static constexpr std::int32_t kChangeCounterLimit = 2000000000;
  // Every this many ReadObject calls plus one, the GUI manager gets a life signal (code 1).
  static constexpr std::int32_t kReadsPerLifeSignal = 25;

  CDDWorkerDB();
  ~CDDWorkerDB() override;
  CDDWorkerDB(const CDDWorkerDB&) = delete;
  CDDWorkerDB& operator=(const CDDWorkerDB&) = delete;

  // --- IDDWorkerDB ---
  void SetComponentModel(const IDDComponentsPtr& ComponentModel) override;
  IDDComponentsPtr ComponentModel() override;
  DDObjectPtr ReadObject(const DDDefinitionPtr& Definition) override;
  void WriteObject(const DDObjectPtr& Obj) override;
  void AddObject(const DDObjectPtr& Obj) override;
  DDValueListPtr ReadValues(const DDDataItemListPtr& DataItems) override;
  void WriteValues(const DDDataItemListPtr& DataItems, const DDValueListPtr& Values) override;
  std::int32_t Count() override;
  DDObjectPtr Object(const Variant& Index) override;
  std::int32_t FindNextObject(std::int32_t Start, std::int32_t Kind) override;
  std::vector<DDObjectPtr> NewEnum() override;
  void SetVariableAvailable(const DDDefinitionPtr& Definition, bool Value) override;
  void SetVariableError(const DDDefinitionPtr& Definition, std::int32_t ErrorCode,
                        const std::string& ErrorText) override;
  void SetCommandInRecursion(const DDDefinitionPtr& Definition, bool Value) override;
  bool IsCommandInRecursion(const DDDefinitionPtr& Definition) override;
  void SetVariableInRecursion(const DDDefinitionPtr& Definition, bool Value) override;
  bool IsVariableInRecursion(const DDDefinitionPtr& Definition) override;
  void SetVariableIsChecked(const DDDefinitionPtr& Definition, bool Value) override;
  void SetVariableToBeWritten(const DDDefinitionPtr& Definition, bool Value) override;
  void WriteValue(const DDDefinitionPtr& Definition, const Variant& Value) override;
  void SetRefreshInRecursion(const DDDefinitionPtr& Definition, bool Value) override;
  bool IsRefreshInRecursion(const DDDefinitionPtr& Definition) override;
  void SetRefresh(const DDDefinitionPtr& RightVarDef, const DDDefinitionPtr& LeftVarDef) override;
  void SetUnitInRecursion(const DDDefinitionPtr& Definition, bool Value) override;
  bool IsUnitInRecursion(const DDDefinitionPtr& Definition) override;
  void SetUnit(const DDDefinitionPtr& RightVarDef, const DDDefinitionPtr& LeftVarDef) override;
  void ResetInRecursionFlags() override;
  void SetVariableInReadRecursion(const DDDefinitionPtr& Definition, bool Value) override;
  bool IsVariableInReadRecursion(const DDDefinitionPtr& Definition) override;

  // --- IDataBaseExtension ---
  void SetIsDirty(bool Value) override;
  bool IsDirty() override;
  bool IsSynchronized() override;
  void SetIsSynchronized(bool Value) override;
  bool SynchronousMode() override;
  void SetSynchronousMode(bool Value) override;

  // --- class interface ---
  std::int32_t DynAvailTime() const noexcept { return dynAvailTime_; }
  void SetDynAvailTime(std::int32_t Value) noexcept { dynAvailTime_ = Value; }
  std::int32_t StaticAvailTime() const noexcept { return staticAvailTime_; }
  bool IDDWorkerDB_IsVariableInRecursion(const DDDefinitionPtr& Definition) {
    return IsVariableInRecursion(Definition);
  }
  bool IDDWorkerDB_IsVariableInReadRecursion(const DDDefinitionPtr& Definition) {
    return IsVariableInReadRecursion(Definition);
  }
  // Reads the section "Default" of the device INI file (found through the kernel information
  // named after KernelClassName) and applies it; true when the section has entries.
  bool InitDefaultData(const std::string& KernelClassName) override;

  // --- library-internal ---
  // -1 not set, 0 offline data set, 1 online model.
  std::int32_t ModelKind() const noexcept override { return modelKind_; }
  void SetModelKind(std::int32_t Value) noexcept override { modelKind_ = Value; }
  const std::shared_ptr<CDDSiStorManager>& SiStorManager() const noexcept override { return siStorManager_; }
  void SetSiStorManager(std::shared_ptr<CDDSiStorManager> Manager) override;

  // Stores an object's content into its entry; Propagate hands a single-storage entry to the
  // single-storage manager. Raises 5 (unknown key) when the database has no such entry.
  void StoreObject(const DDObjectPtr& Obj, bool Propagate) override;
  // The definitions of all entries of a kind, keyed by name, in entry order.
  std::shared_ptr<Collection> GetDefinitionsByKind(std::int32_t Kind) override;

  // Conditional dependencies and static objects.
  bool DetectConditionalObjects() const noexcept { return detectConditionalObjects_; }
  void SetDetectConditionalObjects(bool Value) override;
  const std::shared_ptr<Collection>& StaticObjects() const noexcept override { return staticObjects_; }
  void SetStaticObjects(std::shared_ptr<Collection> List) override;  // nullptr installs an empty list
  bool IsStaticObject(const DDDefinitionPtr& Definition) const override;
  void AddConditionalDependency(const DDDefinitionPtr& Item, const DDDefinitionPtr& Variable) override;
  void AddConditionalDependent(const DDDefinitionPtr& Item, const DDDefinitionPtr& Variable) override;
  bool HasConditionalDependency(const DDDefinitionPtr& Item, const DDDefinitionPtr& Variable) const override;

  // Applies a section of the device INI file of that kernel information; true when it has
  // entries. Failures of the INI reader reach the caller.
  bool ApplyIniDefaults(const IKernelInformationPtr& KernelInformation, const std::string& Section) override;
  // The INI defaults in force (section "Default", and the section applied last).
  const std::shared_ptr<Collection>& DefaultValues() const noexcept { return defaultValues_; }
  const std::shared_ptr<Collection>& SectionDefaultValues() const noexcept { return sectionDefaults_; }

  // Method working copies. The lists hold DDDefinition objects; nullptr means every copy.
  DDVariablePtr GetMethodVariable(const DDDefinitionPtr& Definition) override;
  void RestoreMethodVariables(const std::shared_ptr<Collection>& Definitions) override;
  void CommitMethodVariables(const std::shared_ptr<Collection>& Definitions) override;
  std::int32_t MethodVariableCount() const noexcept { return static_cast<std::int32_t>(workingCopies_.size()); }
  bool HasMethodVariable(std::string_view Name) const;

  // Unit table.
  void InitUnitTable() override;
  // Enters a unit; a code already present raises 457 (its names are indexed all the same).
  void AddUnit(const std::shared_ptr<CHartUnit>& Unit) override;
  bool HasUnitTable() const noexcept { return unitsByCode_ != nullptr; }
  // The unit registered under a code, or nullptr.
  std::shared_ptr<CHartUnit> FindUnit(std::int32_t Code) const;
  // The code indexed under one language text of a unit name.
  std::optional<std::int32_t> FindUnitCode(std::string_view Name) const;
  // The variable's value converted from its unit text to NewUnit through the unit table; the
  // value unchanged when a unit is unknown or the from-unit's factor is 0.
  double ConvertUnitValue(const DDVariablePtr& Variable, const std::string& NewUnit, bool difference = false);
  // Converts the value into newUnit (a difference without the units' offset); false where the
  // units cannot be converted, the value left as it was.
  bool ConvertIntoUnit(const DDVariablePtr& variable, const std::string& newUnit);
  // A data set's value whose unit variable changed: converted into the new unit, else it and its
  // unit are marked to be read again.
  void CarryIntoUnit(const DDVariablePtr& variable, DDVariable& unitVariable, const std::string& newUnit);

  // The definitions of the variables whose name contains "KVXsingleStorage_" (case-sensitive).
  std::shared_ptr<Collection> GetSingleStorageDefinitions() override;

  // Generation counter.
  std::int32_t ChangeCounter() const noexcept { return changeCounter_; }
  // Advances the change counter (or restarts it above the limit).
  void MarkChanged();
  // Puts the counter at a value (restoring a model; tests of the restart).
  void SetChangeCounter(std::int32_t Value) noexcept { changeCounter_ = Value; }

  // The entry itself (not a copy) under a name; nullptr when none.
  DDObjectPtr FindEntry(std::string_view Name) const override;
  DDObjectPtr ReadStoredObject(const DDDefinitionPtr& Definition) override;
  void SetDeviceVariablesAvailable(bool Available) override;

private:
  struct Entry {
    DDObjectPtr object;
    std::string name;
  };
  using DataSetIndex = std::unordered_map<std::string, std::shared_ptr<DDDataSet>>;

  Entry* Find(std::string_view name);
  void CountRead();
  DDObjectPtr CheckedEntry(const Entry& found);
  const Entry* Find(std::string_view name) const;
  Entry& Require(const DDDefinitionPtr& definition, const char* source);
  DDVariablePtr RequireVariable(const DDDefinitionPtr& definition, const char* source);
  void ApplyAvailabilityTimes(const DDObjectPtr& entry);
  void InvalidateDependents(const DDDefinitionPtr& variable, DDDataSet& visited);
  void ShowObject(const DDObjectPtr& entry);
  IDDDTMGUIPtr Gui() const;
  IDDKernelPtr KernelFacade() const;
  void IndexUnitNames(std::int32_t code, const std::string& name);
  std::shared_ptr<CHartUnit> UnitOfText(const std::string& unitText, const std::string& language) const;
  void RestoreOne(const DDVariablePtr& copy, bool testToBeWritten);
  template <class Action>
  void ForEachVariable(const DDDefinitionPtr& definition, Action action);

  std::vector<Entry> entries_;
  // Names are looked up without a copy when they need no folding.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const noexcept { return std::hash<std::string_view>{}(name); }
  };
  std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>>
      index_;  // folded name -> position in entries_

  IDDComponentsPtr componentModel_;
  std::int32_t dynAvailTime_ = 10;
  std::int32_t staticAvailTime_ = -1;
  std::int32_t readCounter_ = 0;
  std::int32_t modelKind_ = -1;
  std::int32_t changeCounter_ = 1;
  std::int32_t savedChangeCounter_ = 0;
  bool isSynchronized_ = false;
  bool synchronousMode_ = false;
  bool detectConditionalObjects_ = false;
  bool disableUnitRecalculation_ = false;

  std::shared_ptr<Collection> defaultValues_;
  std::shared_ptr<Collection> sectionDefaults_;
  std::shared_ptr<Collection> staticObjects_;
  std::unique_ptr<DataSetIndex> conditionalDependencies_;  // item name -> variables it read
  std::unique_ptr<DataSetIndex> dependents_;               // variable name -> items that read it
  std::shared_ptr<CDDSiStorManager> siStorManager_;

  std::unique_ptr<std::unordered_map<std::int32_t, std::shared_ptr<CHartUnit>>> unitsByCode_;
  std::unique_ptr<std::unordered_map<std::string, std::int32_t>> unitNameIndex_;  // folded text -> code

  struct WorkingCopy {
    std::string key;  // folded name
    DDVariablePtr copy;
  };
  std::vector<WorkingCopy> workingCopies_;
};

using CDDWorkerDBPtr = std::shared_ptr<CDDWorkerDB>;

}  // namespace qv
