#pragma once
// Creation of objects by ProgID or CLSID. A class registered in this process is created by its
// factory; otherwise the hive's HKEY_CLASSES_ROOT names the class's module
// ("<ProgID>\CLSID" -> "CLSID\{...}\InprocServer32"), which is loaded and registers its classes.
//
// Failures raise ComError:
//   CO_E_CLASSSTRING     the ProgID (or CLSID text) is not known
//   HRESULT_ERROR_MOD_NOT_FOUND  the class's module cannot be loaded (with the loader's message)
//   REGDB_E_CLASSNOTREG  the class is registered, but no module provides it
//   E_NOINTERFACE        CreateObjectAs: the object lacks the interface

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

#include "platform/automation/Object.h"
#include "platform/com/errors/ComError.h"

namespace qv {

ObjectPtr CreateObject(std::string_view progId);
ObjectPtr CreateObjectByClsid(std::string_view clsid);

// Loads a module file with its dependencies, visible to the modules loaded after it; raises
// HRESULT_ERROR_MOD_NOT_FOUND with the loader's message. Returns the loader's handle.
void* LoadModule(const std::string& path, std::string_view forClass = {});
// The error of the first module of this process that could not be loaded, also where its caller
// swallowed it (a DTM that only says it could not start); nothing when every load succeeded.
std::optional<ComError> FirstModuleLoadFailure();

[[noreturn]] void RaiseNoInterface(std::string_view progId, const std::type_info& interfaceType);

template <class I>
std::shared_ptr<I> CreateObjectAs(std::string_view progId) {
  auto object = std::dynamic_pointer_cast<I>(CreateObject(progId));
  if (!object) RaiseNoInterface(progId, typeid(I));
  return object;
}

}  // namespace qv
