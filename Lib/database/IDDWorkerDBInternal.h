#pragma once
// IDDWorkerDBInternal: what the library's kernel, container and communication wrapper need of a
// parameter database beyond IDDWorkerDB: the model kind and unit table the component model sets,
// the INI default data, the definitions by kind, the conditional dependencies and the static
// objects. The library's database implements it; callers query it from IDDWorkerDB, and a
// database without it (a test double) simply lacks these services.

#include <cstdint>
#include <memory>
#include <string>

#include "interfaces/FieldTypesFwd.h"
#include "platform/automation/Object.h"

namespace qv {

class Collection;

class IDDWorkerDBInternal : public virtual Object {
public:
  ~IDDWorkerDBInternal() override;

  // -1 not set, 0 offline data set, 1 online model.
  virtual void SetModelKind(std::int32_t Value) noexcept = 0;
  virtual void InitUnitTable() = 0;
  // Applies the section "Default" of the device INI file; true when it has entries.
  virtual bool InitDefaultData(const std::string& KernelClassName) = 0;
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
};

using IDDWorkerDBInternalPtr = std::shared_ptr<IDDWorkerDBInternal>;

}  // namespace qv
