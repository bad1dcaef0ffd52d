#pragma once
// The device's per-item procedures, found by the item's exact name. Each procedure file defines its
// procedures with the macros below; they register themselves when the module loads, and the
// dispatchers look them up by the exact, case-sensitive item name. A name without a procedure
// leaves the object unchanged.

#include <string>

#include "interfaces/FieldTypesFwd.h"
#include "interfaces/InterfacesFwd.h"

namespace qv {

using VarAttrsProcedure = DDVariablePtr (*)(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel,
                                           DDVariablePtr& Obj);
using CmdAttrsProcedure = DDCommandPtr (*)(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel,
                                          DDCommandPtr& Obj);
using MenuAttrsProcedure = DDMenuPtr (*)(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel,
                                        DDMenuPtr& Obj);
using MethodAttrsProcedure = DDMethodPtr (*)(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel,
                                            DDMethodPtr& Obj);
using ArrayAttrsProcedure = DDArrayPtr (*)(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel,
                                          DDArrayPtr& Obj);
using CollectionAttrsProcedure = DDCollectionPtr (*)(const IDDKernelPtr& Kernel,
                                                    const IDDComponentsPtr& ComponentModel, DDCollectionPtr& Obj);
using UnitRelationProcedure = DDUnitRelationPtr (*)(const IDDKernelPtr& Kernel,
                                                   const IDDComponentsPtr& ComponentModel, DDUnitRelationPtr& Obj);
using RefreshRelationProcedure = DDRefreshRelationPtr (*)(const IDDKernelPtr& Kernel,
                                                         const IDDComponentsPtr& ComponentModel,
                                                         DDRefreshRelationPtr& Obj);
// A method's body: runs the method in the context entry Obj; InAbort is true while it runs as an
// abort method of another run.
using MethodBodyProcedure = void (*)(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel,
                                     const std::string& Name, DDObjectPtr& Obj, bool& InAbort);

// Lookup by exact item name; nullptr when the item has no procedure (yet).
VarAttrsProcedure FindVarAttrs(const std::string& name);
CmdAttrsProcedure FindCmdAttrs(const std::string& name);
MenuAttrsProcedure FindMenuAttrs(const std::string& name);
MethodAttrsProcedure FindMethodAttrs(const std::string& name);
ArrayAttrsProcedure FindArrayAttrs(const std::string& name);
CollectionAttrsProcedure FindCollectionAttrs(const std::string& name);
UnitRelationProcedure FindUnitRelation(const std::string& name);
RefreshRelationProcedure FindRefreshRelation(const std::string& name);
MethodBodyProcedure FindMethodBody(const std::string& name);

// Registration, done by the macros at module load.
bool RegisterVarAttrs(const char* name, VarAttrsProcedure procedure);
bool RegisterCmdAttrs(const char* name, CmdAttrsProcedure procedure);
bool RegisterMenuAttrs(const char* name, MenuAttrsProcedure procedure);
bool RegisterMethodAttrs(const char* name, MethodAttrsProcedure procedure);
bool RegisterArrayAttrs(const char* name, ArrayAttrsProcedure procedure);
bool RegisterCollectionAttrs(const char* name, CollectionAttrsProcedure procedure);
bool RegisterUnitRelation(const char* name, UnitRelationProcedure procedure);
bool RegisterRefreshRelation(const char* name, RefreshRelationProcedure procedure);
bool RegisterMethodBody(const char* name, MethodBodyProcedure procedure);

}  // namespace qv

// Defines and registers the procedure <Prefix><item>, e.g. QV_VAR_ATTRS(device_status) defines
// VarAttrs_device_status(Kernel, ComponentModel, Obj).
#define QV_ITEM_PROCEDURE(Prefix, Register, Result, Arg, item)                                          \
  Result Prefix##item(const ::qv::IDDKernelPtr& Kernel, const ::qv::IDDComponentsPtr& ComponentModel,  \
                      Arg& Obj);                                                                       \
  namespace {                                                                                          \
  [[maybe_unused]] const bool registered_##Prefix##item = ::qv::Register(#item, &Prefix##item);         \
  }                                                                                                    \
  Result Prefix##item([[maybe_unused]] const ::qv::IDDKernelPtr& Kernel,                                \
                      [[maybe_unused]] const ::qv::IDDComponentsPtr& ComponentModel, Arg& Obj)

#define QV_VAR_ATTRS(item) \
  QV_ITEM_PROCEDURE(VarAttrs_, RegisterVarAttrs, ::qv::DDVariablePtr, ::qv::DDVariablePtr, item)
#define QV_CMD_ATTRS(item) \
  QV_ITEM_PROCEDURE(CmdAttrs_, RegisterCmdAttrs, ::qv::DDCommandPtr, ::qv::DDCommandPtr, item)
#define QV_MENU_ATTRS(item) \
  QV_ITEM_PROCEDURE(MenuAttrs_, RegisterMenuAttrs, ::qv::DDMenuPtr, ::qv::DDMenuPtr, item)
#define QV_METHOD_ATTRS(item) \
  QV_ITEM_PROCEDURE(MethodAttrs_, RegisterMethodAttrs, ::qv::DDMethodPtr, ::qv::DDMethodPtr, item)
#define QV_ARRAY_ATTRS(item) \
  QV_ITEM_PROCEDURE(ArrayAttrs_, RegisterArrayAttrs, ::qv::DDArrayPtr, ::qv::DDArrayPtr, item)
#define QV_COLLECTION_ATTRS(item) \
  QV_ITEM_PROCEDURE(CollectionAttrs_, RegisterCollectionAttrs, ::qv::DDCollectionPtr, ::qv::DDCollectionPtr, item)
#define QV_UNIT_RELATION(item) \
  QV_ITEM_PROCEDURE(UnitRelation_, RegisterUnitRelation, ::qv::DDUnitRelationPtr, ::qv::DDUnitRelationPtr, item)
#define QV_REFRESH_RELATION(item)                                                                     \
  QV_ITEM_PROCEDURE(RefreshRelation_, RegisterRefreshRelation, ::qv::DDRefreshRelationPtr,              \
                    ::qv::DDRefreshRelationPtr, item)

// Defines and registers MethodBody_<item>(Kernel, ComponentModel, Name, Obj, InAbort).
#define QV_METHOD_BODY(item)                                                                          \
  void MethodBody_##item(const ::qv::IDDKernelPtr& Kernel, const ::qv::IDDComponentsPtr& ComponentModel, \
                         const std::string& Name, ::qv::DDObjectPtr& Obj, bool& InAbort);             \
  namespace {                                                                                         \
  [[maybe_unused]] const bool registered_MethodBody_##item =                                          \
      ::qv::RegisterMethodBody(#item, &MethodBody_##item);                                            \
  }                                                                                                   \
  void MethodBody_##item([[maybe_unused]] const ::qv::IDDKernelPtr& Kernel,                           \
                         [[maybe_unused]] const ::qv::IDDComponentsPtr& ComponentModel,                \
                         [[maybe_unused]] const std::string& Name, [[maybe_unused]] ::qv::DDObjectPtr& Obj, \
                         [[maybe_unused]] bool& InAbort)
