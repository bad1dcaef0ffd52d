#pragma once
// IDDWorkerDB: the parameter database of one component model: one entry per DD item, with its
// value, flags and recursion guards. Entries are found by name, without regard to letter case.
// Setters that accept a nullptr definition act on every entry of their kind.

#include <cstdint>
#include <string>
#include <vector>

#include "interfaces/FieldTypesFwd.h"
#include "interfaces/InterfacesFwd.h"
#include "platform/automation/Object.h"

namespace qv {

class Variant;

class IDDWorkerDB : public virtual Object {
public:
  ~IDDWorkerDB() override;

  // Attaches the database to its component container (nullptr detaches it).
  virtual void SetComponentModel(const IDDComponentsPtr& ComponentModel) = 0;
  // The owning component container.
  virtual IDDComponentsPtr ComponentModel() = 0;
  // A copy of the entry of that definition, its AttributesAvailable telling whether it is current; nullptr when unknown.
  virtual DDObjectPtr ReadObject(const DDDefinitionPtr& Definition) = 0;
  // Stores an entry's content back into the database.
  virtual void WriteObject(const DDObjectPtr& Obj) = 0;
  // Adds a new entry (the object itself becomes the entry); a name already present keeps the first.
  virtual void AddObject(const DDObjectPtr& Obj) = 0;
  // The current values of a data-item list (constants as they are).
  virtual DDValueListPtr ReadValues(const DDDataItemListPtr& DataItems) = 0;
  // Writes the values (indexed from 1) into the variables of a data-item list.
  virtual void WriteValues(const DDDataItemListPtr& DataItems, const DDValueListPtr& Values) = 0;
  // The number of entries.
  virtual std::int32_t Count() = 0;
  // A copy of the entry at a position (from 1) or under a name. (Inside implementing classes the
  // base class is then spelled qv::Object.)
  virtual DDObjectPtr Object(const Variant& Index) = 0;
  // The position (from 1) of the first entry at or after Start with that kind; -1 when none.
  virtual std::int32_t FindNextObject(std::int32_t Start, std::int32_t Kind) = 0;
  // The entries themselves, in insertion order.
  virtual std::vector<DDObjectPtr> NewEnum() = 0;
  // Sets a variable's (or every variable's) available flag.
  virtual void SetVariableAvailable(const DDDefinitionPtr& Definition, bool Value) = 0;
  // Sets a variable's (or every variable's) error code and error text.
  virtual void SetVariableError(const DDDefinitionPtr& Definition, std::int32_t ErrorCode,
                                const std::string& ErrorText) = 0;
  // Sets a command's (or every command's) evaluation guard.
  virtual void SetCommandInRecursion(const DDDefinitionPtr& Definition, bool Value) = 0;
  // Whether a command is being evaluated.
  virtual bool IsCommandInRecursion(const DDDefinitionPtr& Definition) = 0;
  // Sets a variable's (or every variable's) evaluation guard.
  virtual void SetVariableInRecursion(const DDDefinitionPtr& Definition, bool Value) = 0;
  // Whether a variable is being evaluated.
  virtual bool IsVariableInRecursion(const DDDefinitionPtr& Definition) = 0;
  // Sets a variable's (or every variable's) checked flag.
  virtual void SetVariableIsChecked(const DDDefinitionPtr& Definition, bool Value) = 0;
  // Marks a variable (or every variable) to be written, where it is writable and not local.
  virtual void SetVariableToBeWritten(const DDDefinitionPtr& Definition, bool Value) = 0;
  // Writes a variable's value into its entry.
  virtual void WriteValue(const DDDefinitionPtr& Definition, const Variant& Value) = 0;
  // Sets a refresh relation's run guard.
  virtual void SetRefreshInRecursion(const DDDefinitionPtr& Definition, bool Value) = 0;
  // Whether a refresh relation is running.
  virtual bool IsRefreshInRecursion(const DDDefinitionPtr& Definition) = 0;
  // Marks RightVarDef to be read again because LeftVarDef changed.
  virtual void SetRefresh(const DDDefinitionPtr& RightVarDef, const DDDefinitionPtr& LeftVarDef) = 0;
  // Sets a unit relation's run guard.
  virtual void SetUnitInRecursion(const DDDefinitionPtr& Definition, bool Value) = 0;
  // Whether a unit relation is running.
  virtual bool IsUnitInRecursion(const DDDefinitionPtr& Definition) = 0;
  // Gives RightVarDef the unit held by the unit variable LeftVarDef.
  virtual void SetUnit(const DDDefinitionPtr& RightVarDef, const DDDefinitionPtr& LeftVarDef) = 0;
  // Clears the evaluation guards of all variables and commands.
  virtual void ResetInRecursionFlags() = 0;
  // Sets a variable's (or every variable's) read guard.
  virtual void SetVariableInReadRecursion(const DDDefinitionPtr& Definition, bool Value) = 0;
  // Whether a variable is being read.
  virtual bool IsVariableInReadRecursion(const DDDefinitionPtr& Definition) = 0;
};

}  // namespace qv
