#include "platform/com/ModuleRegistration.h"

#include <cstdint>
#include <cstdio>
#include <dlfcn.h>
#include <filesystem>

#include "platform/com/CreateObject.h"
#include "platform/com/Guid.h"
#include "platform/com/ModulePath.h"
#include "platform/registry/RegistryHive.h"
#include "platform/registry/RegistryKeyPath.h"
#include "platform/registry/RegistryValue.h"

namespace qv {
namespace {

const char* const kSource = "Registration";

thread_local std::string lastError;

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

void SetDefault(RegistryHive& hive, const RegistryKeyPath& path, const std::string& text) {
  hive.SetValue(path, RegistryValue::String("", text));
}

std::optional<std::string> DefaultText(RegistryHive& hive, const RegistryKeyPath& path) {
  const auto value = hive.FindValue(path, "");
  if (!value) return std::nullopt;
  return value->Text();
}

template <class Action>
HRESULT Guarded(Action&& action) noexcept {
  try {
    action();
    lastError.clear();
    return S_OK;
  } catch (const ComError& error) {
    lastError = error.Description();
    return error.Number() < 0 ? error.Number() : E_FAIL;
  } catch (const std::exception& error) {
    lastError = error.what();
    return E_FAIL;
  } catch (...) {
    lastError = "Unknown failure";
    return E_FAIL;
  }
}

std::string ModuleOf(const void* addressInModule) {
  std::string path = ModulePath(addressInModule);
  if (path.empty()) throw ComError(E_UNEXPECTED, kSource, "The module's file cannot be found");
  return path;
}

}  // namespace

void RegisterModuleClasses(const std::string& modulePath, RegistryHive& hive) {
  const auto classes = ClassRegistry::Instance().ClassesOfModule(modulePath);
  hive.Update([&] {
    for (const auto& entry : classes) {
      if (entry.clsid.empty()) continue;  // nothing to find it by outside the process
      const auto classKey = ClassesRoot({"CLSID", entry.clsid});
      if (!entry.progId.empty()) {
        const auto progIdKey = ClassesRoot({entry.progId});
        SetDefault(hive, progIdKey, entry.description.empty() ? entry.progId : entry.description);
        SetDefault(hive, progIdKey.Child("CLSID"), entry.clsid);
        SetDefault(hive, classKey, entry.progId);
        SetDefault(hive, classKey.Child("ProgID"), entry.progId);
      } else {
        SetDefault(hive, classKey, entry.description);
      }
      SetDefault(hive, classKey.Child("InprocServer32"), modulePath);
    }
  });
}

void UnregisterModuleClasses(const std::string& modulePath, RegistryHive& hive) {
  const auto classes = ClassRegistry::Instance().ClassesOfModule(modulePath);
  hive.Update([&] {
    for (const auto& entry : classes) {
      if (entry.clsid.empty()) continue;
      if (!entry.progId.empty()) {
        const auto progIdKey = ClassesRoot({entry.progId});
        const auto clsid = DefaultText(hive, progIdKey.Child("CLSID"));
        const auto normal = clsid ? TryNormalizeGuidText(*clsid) : std::nullopt;
        if (!clsid || (normal && *normal == entry.clsid)) hive.DeleteKeyTree(progIdKey);
      }
      const auto classKey = ClassesRoot({"CLSID", entry.clsid});
      const auto module = DefaultText(hive, classKey.Child("InprocServer32"));
      if (!module || *module == modulePath) hive.DeleteKeyTree(classKey);
    }
  });
}

HRESULT DllRegisterModule(const void* addressInModule) noexcept {
  return Guarded([&] { RegisterModuleClasses(ModuleOf(addressInModule), *RegistryHive::Default()); });
}

HRESULT DllUnregisterModule(const void* addressInModule) noexcept {
  return Guarded([&] { UnregisterModuleClasses(ModuleOf(addressInModule), *RegistryHive::Default()); });
}

std::string LastRegistrationError() { return lastError; }

ModuleRegistration RegisterModuleFile(const std::string& path, bool unregister) {
  std::error_code error;
  const std::string absolute = std::filesystem::absolute(path, error).string();
  void* handle = LoadModule(error ? path : absolute);

  const char* exportName = unregister ? "DllUnregisterServer" : "DllRegisterServer";
  ::dlerror();
  void* symbol = ::dlsym(handle, exportName);
  if (!symbol) {
    throw ComError(HRESULT_ERROR_PROC_NOT_FOUND, kSource,
                   "The module " + path + " has no entry point " + exportName);
  }
  using Export = HRESULT (*)();
  const auto function = reinterpret_cast<Export>(reinterpret_cast<std::uintptr_t>(symbol));
  lastError.clear();
  const HRESULT result = function();
  if (result < 0) {
    std::string description = std::string(exportName) + " of " + path + " failed (" + HexNumber(result) + ")";
    if (!lastError.empty()) description += ": " + lastError;
    throw ComError(result, kSource, description);
  }

  ModuleRegistration registration;
  registration.modulePath = ModulePath(symbol);
  registration.classes = ClassRegistry::Instance().ClassesOfModule(registration.modulePath);
  return registration;
}

}  // namespace qv
