#include "platform/com/ModuleRegistration.h"

#include <cstdint>
#include <cstdio>
#include <dlfcn.h>
#include <filesystem>
#include <functional>
#include <optional>

#include "platform/terminaltext/TerminalText.h"
#include "platform/com/CreateObject.h"
#include "platform/com/Guid.h"
#include "platform/com/ModulePath.h"
#include "platform/com/errors/Boundary.h"
#include "platform/registry/HiveFile.h"
#include "platform/registry/RegistryHive.h"
#include "platform/registry/RegistryKeyPath.h"
#include "platform/registry/RegistryValue.h"

namespace qv {
namespace {

const char* const kSource = "Registration";

thread_local std::string lastError;
// The hive's own error behind the last failure, which reaches the caller as it is.
thread_local std::optional<ComError> lastHiveError;

std::string HexNumber(HRESULT number) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "0x%08X", static_cast<unsigned>(number));
  return buffer;
}

RegistryKeyPath ClassesRoot(std::initializer_list<std::string> names) {
  RegistryKeyPath path;
  path.root = RegistryRoot::ClassesRoot;
  for (const auto& name : names) path = path.Child(name);
  return path;
}

std::optional<std::string> DefaultText(RegistryHive& hive, const RegistryKeyPath& path) {
  const auto value = hive.FindValue(path, "");
  if (!value) return std::nullopt;
  return value->Text();
}

// The class's ProgIDs: the ProgID, then the version-dependent one.
std::vector<std::string> ProgIdsOf(const ClassEntry& entry) {
  std::vector<std::string> progIds;
  for (const auto* progId : {&entry.progId, &entry.versionedProgId})
    if (!progId->empty()) progIds.push_back(*progId);
  return progIds;
}

// One change of a registration: a key's default value set, or (without text) a key tree removed.
struct Edit {
  RegistryKeyPath key;
  std::optional<std::string> text;
};

// The default values a module's classes need that the hive does not hold yet.
std::vector<Edit> RegistrationEdits(const std::string& modulePath, RegistryHive& hive) {
  std::vector<Edit> edits;
  const auto need = [&](const RegistryKeyPath& key, const std::string& text) {
    const auto value = hive.FindValue(key, "");
    if (!value || value->Type() != RegistryValueType::String || value->Text() != text) edits.push_back({key, text});
  };
  for (const auto& entry : ClassRegistry::Instance().ClassesOfModule(modulePath)) {
    if (entry.clsid.empty()) continue;  // nothing to find it by outside the process
    const auto classKey = ClassesRoot({"CLSID", entry.clsid});
    if (!entry.progId.empty()) {
      for (const auto& progId : ProgIdsOf(entry)) {
        const auto progIdKey = ClassesRoot({progId});
        need(progIdKey, entry.description.empty() ? progId : entry.description);
        need(progIdKey.Child("CLSID"), entry.clsid);
      }
      need(classKey, entry.progId);
      if (entry.versionedProgId.empty()) {
        need(classKey.Child("ProgID"), entry.progId);
      } else {
        need(ClassesRoot({entry.progId, "CurVer"}), entry.versionedProgId);
        need(classKey.Child("ProgID"), entry.versionedProgId);
        need(classKey.Child("VersionIndependentProgID"), entry.progId);
      }
    } else {
      need(classKey, entry.description);
    }
    need(classKey.Child("InprocServer32"), modulePath);
  }
  return edits;
}

// The keys of a module's classes to remove: those that still name its class and the module.
std::vector<Edit> UnregistrationEdits(const std::string& modulePath, RegistryHive& hive) {
  std::vector<Edit> edits;
  for (const auto& entry : ClassRegistry::Instance().ClassesOfModule(modulePath)) {
    if (entry.clsid.empty()) continue;
    for (const auto& progId : ProgIdsOf(entry)) {
      const auto progIdKey = ClassesRoot({progId});
      const auto clsid = DefaultText(hive, progIdKey.Child("CLSID"));
      const auto normal = clsid ? TryNormalizeGuidText(*clsid) : std::nullopt;
      if (hive.KeyExists(progIdKey) && (!clsid || (normal && *normal == entry.clsid))) edits.push_back({progIdKey, {}});
    }
    const auto classKey = ClassesRoot({"CLSID", entry.clsid});
    const auto module = DefaultText(hive, classKey.Child("InprocServer32"));
    if (hive.KeyExists(classKey) && (!module || *module == modulePath)) edits.push_back({classKey, {}});
  }
  return edits;
}

// Looks first without the write lock, so that a hive that already holds the registration (a
// read-only or shared one) is left alone; then plans again under the lock and applies.
void ApplyEdits(RegistryHive& hive, const std::function<std::vector<Edit>()>& plan) {
  if (plan().empty()) return;
  hive.Update([&] {
    for (const auto& edit : plan()) {
      if (edit.text) {
        hive.SetValue(edit.key, RegistryValue::String("", *edit.text));
      } else {
        hive.DeleteKeyTree(edit.key);
      }
    }
  });
}

// An entry point of the module: no error may leave it; a ComError becomes its HRESULT, any other
// error E_FAIL, and the description is kept for LastRegistrationError.
template <class Action>
HRESULT Guarded(Action&& action) noexcept {
  HRESULT result = S_OK;
  const auto swallowed = CatchAtBoundary([&] {
    try {
      action();
      lastError.clear();
      lastHiveError.reset();
    } catch (const ComError& error) {
      lastError = error.Description();
      if (error.Source() == kRegistryErrorSource) lastHiveError = error;
      result = error.Number() < 0 ? error.Number() : E_FAIL;
    }
  });
  if (!swallowed) return result;
  lastError = *swallowed;
  return E_FAIL;
}

std::string ModuleOf(const void* addressInModule) {
  std::string path = ModulePath(addressInModule);
  if (path.empty()) throw ComError(E_UNEXPECTED, kSource, "The module's file cannot be found");
  return path;
}

}  // namespace

void RegisterModuleClasses(const std::string& modulePath, RegistryHive& hive) {
  ApplyEdits(hive, [&] { return RegistrationEdits(modulePath, hive); });
}

void UnregisterModuleClasses(const std::string& modulePath, RegistryHive& hive) {
  ApplyEdits(hive, [&] { return UnregistrationEdits(modulePath, hive); });
}

HRESULT DllRegisterModule(const void* addressInModule) noexcept {
  return Guarded([&] { RegisterModuleClasses(ModuleOf(addressInModule), *RegistryHive::Default()); });
}

HRESULT DllUnregisterModule(const void* addressInModule) noexcept {
  return Guarded([&] { UnregisterModuleClasses(ModuleOf(addressInModule), *RegistryHive::Default()); });
}

HRESULT DllRegisterModule(const void* addressInModule, ModuleRegistryStep ownEntries) noexcept {
  return Guarded([&] {
    auto& hive = *RegistryHive::Default();
    RegisterModuleClasses(ModuleOf(addressInModule), hive);
    if (ownEntries) ownEntries(hive);
  });
}

HRESULT DllUnregisterModule(const void* addressInModule, ModuleRegistryStep ownEntries) noexcept {
  return Guarded([&] {
    auto& hive = *RegistryHive::Default();
    if (ownEntries) ownEntries(hive);
    UnregisterModuleClasses(ModuleOf(addressInModule), hive);
  });
}

std::string LastRegistrationError() { return lastError; }

ModuleRegistration RegisterModuleFile(const std::string& path, bool unregister) {
  std::error_code error;
  const std::string absolute = std::filesystem::absolute(path, error).string();
  void* handle = LoadModule(error ? path : absolute);

  const char* exportName = unregister ? "DllUnregisterServer" : "DllRegisterServer";
  ::dlerror();
  void* symbol = ::dlsym(handle, exportName);
  // The path escaped as it enters the text: a line end in a file's name cannot forge a line.
  const std::string shownPath = TerminalText(path);
  if (!symbol) {
    throw ComError(HRESULT_ERROR_PROC_NOT_FOUND, kSource,
                   "The module " + shownPath + " has no entry point " + exportName);
  }
  using Export = HRESULT (*)();
  const auto function = reinterpret_cast<Export>(reinterpret_cast<std::uintptr_t>(symbol));
  lastError.clear();
  lastHiveError.reset();
  const HRESULT result = function();
  if (result < 0) {
    if (lastHiveError) throw *lastHiveError;
    std::string description = std::string(exportName) + " of " + shownPath + " failed (" + HexNumber(result) + ")";
    if (!lastError.empty()) description += ": " + lastError;
    throw ComError(result, kSource, description);
  }

  ModuleRegistration registration;
  registration.modulePath = ModulePath(symbol);
  registration.classes = ClassRegistry::Instance().ClassesOfModule(registration.modulePath);
  return registration;
}

}  // namespace qv
