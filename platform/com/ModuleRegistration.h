#pragma once
// Self-registration of modules. A module writes its classes into the hive's HKEY_CLASSES_ROOT:
//
//   <ProgID>                         (default) = description, else the ProgID
//   <ProgID>\CLSID                   (default) = "{CLSID}"
//   CLSID\{CLSID}                    (default) = the ProgID
//   CLSID\{CLSID}\ProgID             (default) = the ProgID
//   CLSID\{CLSID}\InprocServer32     (default) = the module's absolute path
//
// A class with a version-dependent ProgID also gets:
//
//   <ProgID>\CurVer                  (default) = the version-dependent ProgID
//   <version-dependent ProgID>       (default) = description, else that ProgID
//   <version-dependent ProgID>\CLSID (default) = "{CLSID}"
//
// and CLSID\{CLSID}\ProgID names the version-dependent ProgID, CLSID\{CLSID}\VersionIndependentProgID
// the ProgID.
//
// A module implements its two exports in one line, at global scope:
//
//   QV_IMPLEMENT_DLL_REGISTRATION()
//
// which registers every class that the module registered with QV_REGISTER_CLASS.

#include <string>
#include <vector>

#include "platform/com/ClassRegistry.h"
#include "platform/com/errors/ComError.h"

namespace qv {

class RegistryHive;

constexpr HRESULT HRESULT_ERROR_PROC_NOT_FOUND = static_cast<HRESULT>(0x8007007Fu);

// Writes (or removes) the entries of the classes that the module registered in this process.
// Unregistering leaves entries that meanwhile name another class or module. The hive is locked and
// written only when an entry would change.
void RegisterModuleClasses(const std::string& modulePath, RegistryHive& hive);
void UnregisterModuleClasses(const std::string& modulePath, RegistryHive& hive);

// The bodies of DllRegisterServer / DllUnregisterServer for the module that holds the address,
// into the process-wide hive: S_OK, or the failure's HRESULT with its description kept for
// LastRegistrationError.
HRESULT DllRegisterModule(const void* addressInModule) noexcept;
HRESULT DllUnregisterModule(const void* addressInModule) noexcept;
// The same with the module's own entries besides its classes (keys its clients read), written
// after the classes and removed before them.
using ModuleRegistryStep = void (*)(RegistryHive& hive);
HRESULT DllRegisterModule(const void* addressInModule, ModuleRegistryStep ownEntries) noexcept;
HRESULT DllUnregisterModule(const void* addressInModule, ModuleRegistryStep ownEntries) noexcept;
// The description of this thread's last failed DllRegisterModule / DllUnregisterModule.
std::string LastRegistrationError();

struct ModuleRegistration {
  std::string modulePath;
  std::vector<ClassEntry> classes;
};

// Loads a module file and calls its DllRegisterServer (or DllUnregisterServer); returns the
// module's classes. Raises ComError: HRESULT_ERROR_MOD_NOT_FOUND when the module cannot be loaded,
// HRESULT_ERROR_PROC_NOT_FOUND when it lacks the export, the hive's own error when the hive failed
// ("registry hive /x/y: permission denied"), else the export's failure.
ModuleRegistration RegisterModuleFile(const std::string& path, bool unregister = false);

}  // namespace qv

// With the module's own entries: QV_IMPLEMENT_DLL_REGISTRATION_WITH(WriteKeys, RemoveKeys).
#define QV_IMPLEMENT_DLL_REGISTRATION_WITH(registerStep, unregisterStep)                        \
  namespace {                                                                                  \
  const char qvModuleAnchor = 0;                                                               \
  }                                                                                            \
  extern "C" ::qv::HRESULT DllRegisterServer() {                                               \
    return ::qv::DllRegisterModule(&qvModuleAnchor, registerStep);                             \
  }                                                                                            \
  extern "C" ::qv::HRESULT DllUnregisterServer() {                                             \
    return ::qv::DllUnregisterModule(&qvModuleAnchor, unregisterStep);                         \
  }

#define QV_IMPLEMENT_DLL_REGISTRATION()                                                        \
  namespace {                                                                                  \
  const char qvModuleAnchor = 0;                                                               \
  }                                                                                            \
  extern "C" ::qv::HRESULT DllRegisterServer() { return ::qv::DllRegisterModule(&qvModuleAnchor); } \
  extern "C" ::qv::HRESULT DllUnregisterServer() { return ::qv::DllUnregisterModule(&qvModuleAnchor); }
