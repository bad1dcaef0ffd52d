#pragma once
// IDDWorkerDBInternal: what the library's kernel, container, builtins, business object,
// communication wrapper and jobs need of a parameter database beyond IDDWorkerDB: the model kind
// and unit table the component model sets, the INI defaults, the definitions by kind, the
// conditional dependencies and static objects, the method working copies and the single-storage
// manager. The library's database implements it; a part of a model keeps it per database
// (DatabaseServices) or queries it once per operation (InternalServicesOf), and a database without
// it (a test double) simply lacks these services.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "interfaces/FieldTypesFwd.h"
#include "interfaces/InterfacesFwd.h"
#include "platform/automation/Object.h"

namespace qv {

class CDDSiStorManager;
class CHartUnit;
class Collection;

class IDDWorkerDBInternal : public virtual Object {
public:
  ~IDDWorkerDBInternal() override;

  // -1 not set, 0 offline data set, 1 online model.
  virtual std::int32_t ModelKind() const noexcept = 0;
  virtual void SetModelKind(std::int32_t Value) noexcept = 0;
  virtual void InitUnitTable() = 0;
  // Enters a unit; a code already present raises 457 (its names are indexed all the same).
  virtual void AddUnit(const std::shared_ptr<CHartUnit>& Unit) = 0;
  // Applies the section "Default" of the device INI file; true when it has entries.
  virtual bool InitDefaultData(const std::string& KernelClassName) = 0;
  // Applies a section of the device INI file of that kernel information; true when it has entries.
  virtual bool ApplyIniDefaults(const IKernelInformationPtr& KernelInformation, const std::string& Section) = 0;
  // The definitions of all entries of a kind, keyed by name, in entry order.
  virtual std::shared_ptr<Collection> GetDefinitionsByKind(std::int32_t Kind) = 0;

  virtual void SetDetectConditionalObjects(bool Value) = 0;
  virtual void AddConditionalDependency(const DDDefinitionPtr& Item, const DDDefinitionPtr& Variable) = 0;
  virtual void AddConditionalDependent(const DDDefinitionPtr& Item, const DDDefinitionPtr& Variable) = 0;
  virtual bool HasConditionalDependency(const DDDefinitionPtr& Item, const DDDefinitionPtr& Variable) const = 0;

  virtual const std::shared_ptr<Collection>& StaticObjects() const noexcept = 0;
  // nullptr installs an empty list.
  virtual void SetStaticObjects(std::shared_ptr<Collection> List) = 0;
  virtual bool IsStaticObject(const DDDefinitionPtr& Definition) const = 0;

  // Method working copies. The lists hold DDDefinition objects; nullptr means every copy.
  virtual DDVariablePtr GetMethodVariable(const DDDefinitionPtr& Definition) = 0;
  virtual void RestoreMethodVariables(const std::shared_ptr<Collection>& Definitions) = 0;
  virtual void CommitMethodVariables(const std::shared_ptr<Collection>& Definitions) = 0;

  // Single storage: the manager shared by the offline and the online database.
  virtual const std::shared_ptr<CDDSiStorManager>& SiStorManager() const noexcept = 0;
  virtual void SetSiStorManager(std::shared_ptr<CDDSiStorManager> Manager) = 0;
  // The definitions of the variables whose name contains "KVXsingleStorage_" (case-sensitive).
  virtual std::shared_ptr<Collection> GetSingleStorageDefinitions() = 0;
  // Stores an object's content into its entry; Propagate hands a single-storage entry to the
  // single-storage manager. Raises 5 (unknown key) when the database has no such entry.
  virtual void StoreObject(const DDObjectPtr& Obj, bool Propagate) = 0;
  // The entry of a name, or nullptr.
  virtual DDObjectPtr FindEntry(std::string_view Name) const = 0;
  // ReadObject's checks of the attributes' state, and the stored entry itself rather than a copy:
  // for a caller that only looks at it at once.
  virtual DDObjectPtr ReadStoredObject(const DDDefinitionPtr& Definition) = 0;
  // Every variable's availability becomes Available, in entry order, without a list of their
  // definitions. For false each is first read as ReadStoredObject reads it, and a local variable
  // (class flag 12) keeps its own.
  virtual void SetDeviceVariablesAvailable(bool Available) = 0;
};

using IDDWorkerDBInternalPtr = std::shared_ptr<IDDWorkerDBInternal>;

// The services of a database, or nullptr when it offers none: the one place they are queried.
// A part that needs them again and again keeps a DatabaseServices instead.
IDDWorkerDBInternalPtr InternalServicesOf(const IDDWorkerDBPtr& Database);

}  // namespace qv
