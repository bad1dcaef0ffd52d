#include "platform/com/CreateObject.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <sys/stat.h>
#include <cstdlib>
#include <mutex>
#include <optional>

#include "platform/terminaltext/TerminalText.h"
#include "platform/com/ClassRegistry.h"
#include "platform/com/Guid.h"
#include "platform/com/errors/ComError.h"
#include "platform/registry/RegistryHive.h"
#include "platform/registry/RegistryKeyPath.h"

namespace qv {
namespace {

const char* const kSource = "CreateObject";

std::string Quoted(std::string_view text) { return std::string("\"").append(text).append("\""); }

// The default value of a key below HKEY_CLASSES_ROOT; nothing when the key or the value is
// missing. A hive that cannot be read raises its own error, which says more than "not registered".
std::optional<std::string> ClassesRootDefault(std::vector<std::string> names) {
  RegistryKeyPath path;
  path.root = RegistryRoot::ClassesRoot;
  path.names = std::move(names);
  const auto value = RegistryHive::Default()->FindValue(path, "");
  if (!value || value->Text().empty()) return std::nullopt;
  return value->Text();
}

ObjectPtr Make(const ClassEntry& entry, std::string_view name) {
  ObjectPtr object = entry.factory();
  if (!object) {
    throw ComError(E_FAIL, kSource, "The factory of " + Quoted(name) + " returned no object");
  }
  return object;
}

// Loads the module registered for the CLSID and creates the class from it; what names it:
// the ProgID asked for, or the CLSID.
ObjectPtr CreateFromModule(std::string_view progId, const std::string& clsid) {
  const std::string name = progId.empty() ? clsid : std::string(progId);
  const auto module = ClassesRootDefault({"CLSID", clsid, "InprocServer32"});
  if (!module) {
    throw ComError(REGDB_E_CLASSNOTREG, kSource,
                   "Class not registered: " + Quoted(name) + " " + clsid + " names no module");
  }
  LoadModule(*module, name);
  auto entry = progId.empty() ? std::nullopt : ClassRegistry::Instance().FindByProgId(progId);
  if (!entry) entry = ClassRegistry::Instance().FindByClsid(clsid);
  if (!entry) {
    throw ComError(REGDB_E_CLASSNOTREG, kSource,
                   "Class not registered: " + Quoted(name) + " " + clsid + " is not provided by its module " +
                       *module);
  }
  return Make(*entry, name);
}

std::mutex& FailureMutex() {
  static std::mutex mutex;
  return mutex;
}

std::optional<ComError>& FirstFailure() {
  static std::optional<ComError> failure;
  return failure;
}

}  // namespace

void* LoadModule(const std::string& path, std::string_view forClass) {
  // What stands at the name and is no regular file (a FIFO, a folder) is not handed to the loader,
  // whose open would wait on a FIFO: it is missing.
  struct stat info {};
  const bool notRegular = ::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode);
  ::dlerror();
  void* handle = notRegular ? nullptr : ::dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL);
  if (!handle) {
    // The module's name escaped wherever the message holds it, the loader's text included: a line
    // end in the name cannot forge another line.
    const char* message = notRegular ? nullptr : ::dlerror();
    std::string loader = notRegular ? path + ": not a regular file" : message ? message : "unknown error";
    const std::string shown = TerminalText(path);
    for (auto at = loader.find(path); !path.empty() && at != std::string::npos;
         at = loader.find(path, at + shown.size())) {
      loader.replace(at, path.size(), shown);
    }
    std::string description = "Cannot load the module " + shown;
    if (!forClass.empty()) description += " of " + Quoted(forClass);
    description += ": ";
    description += loader;
    const ComError error(HRESULT_ERROR_MOD_NOT_FOUND, kSource, description);
    {
      const std::lock_guard lock(FailureMutex());
      if (!FirstFailure()) FirstFailure() = error;
    }
    throw error;
  }
  return handle;
}

std::optional<ComError> FirstModuleLoadFailure() {
  const std::lock_guard lock(FailureMutex());
  return FirstFailure();
}

ObjectPtr CreateObject(std::string_view progId) {
  if (const auto entry = ClassRegistry::Instance().FindByProgId(progId)) return Make(*entry, progId);

  const auto clsidText = progId.empty() ? std::nullopt : ClassesRootDefault({std::string(progId), "CLSID"});
  const auto clsid = clsidText ? TryNormalizeGuidText(*clsidText) : std::nullopt;
  if (!clsid) {
    throw ComError(CO_E_CLASSSTRING, kSource, "Invalid class string: " + Quoted(progId) + " is not registered");
  }
  if (const auto entry = ClassRegistry::Instance().FindByClsid(*clsid)) return Make(*entry, progId);
  return CreateFromModule(progId, *clsid);
}

ObjectPtr CreateObjectByClsid(std::string_view clsidText) {
  const auto clsid = TryNormalizeGuidText(clsidText);
  if (!clsid) {
    throw ComError(CO_E_CLASSSTRING, kSource, "Invalid class string: " + Quoted(clsidText) + " is no CLSID");
  }
  if (const auto entry = ClassRegistry::Instance().FindByClsid(*clsid)) return Make(*entry, *clsid);
  return CreateFromModule({}, *clsid);
}

void RaiseNoInterface(std::string_view progId, const std::type_info& interfaceType) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(interfaceType.name(), nullptr, nullptr, &status);
  const std::string interfaceName = status == 0 && demangled ? demangled : interfaceType.name();
  std::free(demangled);
  throw ComError(E_NOINTERFACE, kSource,
                 "No such interface supported: " + Quoted(progId) + " does not implement " + interfaceName);
}

}  // namespace qv
