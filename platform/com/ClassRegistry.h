#pragma once
// The classes that can be created by ProgID or CLSID in this process. Each module registers its
// classes when it is loaded, with a static registrar:
//
//   QV_REGISTER_CLASS("DtmCoreLib.CHARTKernel", "{6E1C1F2A-...}", CHARTKernel);
//
// A class may also answer to a version-dependent ProgID ("<ProgID>.1"); both create it:
//
//   QV_REGISTER_VERSIONED_CLASS("X.Ctrl", "X.Ctrl.1", "{...}", "X.Ctrl Class", Ctrl);
//
// ProgIDs and CLSIDs compare without regard to letter case; CLSIDs are kept in the registry form
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}". The registry records which module registered a class
// (the file that holds its factory function), which self-registration writes into the hive.

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/automation/Object.h"

namespace qv {

using ClassFactory = std::function<ObjectPtr()>;
using ClassFactoryFunction = ObjectPtr (*)();

struct ClassEntry {
  std::string progId;       // may be empty: a class created by CLSID only
  std::string clsid;        // registry form
  std::string description;  // optional; the hive's text for the ProgID
  std::string modulePath;   // absolute path of the registering module; empty when unknown
  ClassFactory factory;
  std::string versionedProgId = {};  // optional; needs the ProgID beside it
};

class ClassRegistry {
public:
  static ClassRegistry& Instance();

  // Registers a class made by a factory function of the calling module (its path is found from
  // the function's address). Returns false and changes nothing when the ProgID or the CLSID
  // already belongs to another registration; registering the same class of the same module again
  // replaces its factory. Raises ComError E_INVALIDARG for a CLSID that is no GUID, or when both
  // the ProgID and the CLSID are empty, or for a version-dependent ProgID without its ProgID.
  bool RegisterClass(const std::string& progId, const std::string& clsid, ClassFactoryFunction factory,
                     const std::string& description = {}, const std::string& versionedProgId = {});
  bool RegisterClass(ClassEntry entry);
  // Adds the class, first removing any registration with its ProgID or CLSID (test doubles).
  void ReplaceClass(ClassEntry entry);
  // Removes the registration with that ProgID (either one) or CLSID; false when there is none.
  bool UnregisterClass(std::string_view progIdOrClsid);

  // By the ProgID or the version-dependent ProgID.
  std::optional<ClassEntry> FindByProgId(std::string_view progId) const;
  std::optional<ClassEntry> FindByClsid(std::string_view clsid) const;
  // In the order of registration.
  std::vector<ClassEntry> Classes() const;
  std::vector<ClassEntry> ClassesOfModule(const std::string& modulePath) const;

private:
  ClassRegistry() = default;
  ClassEntry Prepare(ClassEntry entry) const;
  std::size_t IndexOfLocked(const ClassEntry& entry, bool& conflict) const;

  mutable std::mutex mutex_;
  std::vector<ClassEntry> entries_;
};

// Registers one class when the module is loaded; a failure is reported on stderr, since it cannot
// be raised out of a module's loading.
class ClassRegistrar {
public:
  ClassRegistrar(const char* progId, const char* clsid, ClassFactoryFunction factory, const char* description = "",
                 const char* versionedProgId = "") noexcept;
};

}  // namespace qv

#define QV_CLASS_CONCAT_INNER(a, b) a##b
#define QV_CLASS_CONCAT(a, b) QV_CLASS_CONCAT_INNER(a, b)

// Registers a class created by std::make_shared<Class>(). Use at namespace scope in the module.
#define QV_REGISTER_CLASS(progId, clsid, Class)                                                   \
  namespace {                                                                                     \
  ::qv::ObjectPtr QV_CLASS_CONCAT(qvCreateClass_, __LINE__)() { return std::make_shared<Class>(); } \
  const ::qv::ClassRegistrar QV_CLASS_CONCAT(qvClassRegistrar_, __LINE__)(                        \
      progId, clsid, &QV_CLASS_CONCAT(qvCreateClass_, __LINE__));                                 \
  }

// The same with its version-dependent ProgID and its description.
#define QV_REGISTER_VERSIONED_CLASS(progId, versionedProgId, clsid, description, Class)                               \
  namespace {                                                                                                         \
  ::qv::ObjectPtr QV_CLASS_CONCAT(qvCreateClass_, __LINE__)() { return std::make_shared<Class>(); }                   \
  const ::qv::ClassRegistrar QV_CLASS_CONCAT(qvClassRegistrar_, __LINE__)(progId, clsid,                              \
                                                                          &QV_CLASS_CONCAT(qvCreateClass_, __LINE__), \
                                                                          description, versionedProgId);              \
  }

// Registers a class created by a factory function of the module: ObjectPtr function().
#define QV_REGISTER_CLASS_FACTORY(progId, clsid, factoryFunction)                    \
  namespace {                                                                        \
  const ::qv::ClassRegistrar QV_CLASS_CONCAT(qvClassRegistrar_, __LINE__)(progId, clsid, \
                                                                        &factoryFunction); \
  }
