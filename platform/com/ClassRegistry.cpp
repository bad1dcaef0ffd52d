#include "platform/com/ClassRegistry.h"

#include <cstdint>
#include <cstdio>

#include "platform/com/Guid.h"
#include "platform/com/ModulePath.h"
#include "platform/com/errors/ComError.h"
#include "platform/registry/RegistryKeyPath.h"

namespace qv {
namespace {

// ProgIDs and CLSIDs are registry key names and compare as those do (ASCII letter case ignored).
bool SameName(std::string_view a, std::string_view b) { return RegistryNamesEqual(a, b); }

bool HasProgId(const ClassEntry& entry, std::string_view progId) {
  return !progId.empty() && (SameName(entry.progId, progId) || SameName(entry.versionedProgId, progId));
}

bool Matches(const ClassEntry& entry, std::string_view progIdOrClsid) {
  return HasProgId(entry, progIdOrClsid) || (!entry.clsid.empty() && SameName(entry.clsid, progIdOrClsid));
}

// Whether the two registrations share a ProgID (either one) or the CLSID.
bool Overlap(const ClassEntry& entry, const ClassEntry& other) {
  return HasProgId(other, entry.progId) || HasProgId(other, entry.versionedProgId) ||
         (!entry.clsid.empty() && SameName(other.clsid, entry.clsid));
}

}  // namespace

ClassRegistry& ClassRegistry::Instance() {
  static ClassRegistry* registry = new ClassRegistry();  // never destroyed: modules outlive it
  return *registry;
}

ClassEntry ClassRegistry::Prepare(ClassEntry entry) const {
  if (entry.progId.empty() && entry.clsid.empty()) {
    throw ComError(E_INVALIDARG, "ClassRegistry", "A class needs a ProgID or a CLSID");
  }
  if (!entry.versionedProgId.empty() && (entry.progId.empty() || SameName(entry.progId, entry.versionedProgId))) {
    throw ComError(E_INVALIDARG, "ClassRegistry",
                   "The version-dependent ProgID \"" + entry.versionedProgId + "\" needs a ProgID of its own");
  }
  if (!entry.clsid.empty()) {
    const auto clsid = TryNormalizeGuidText(entry.clsid);
    if (!clsid) {
      throw ComError(E_INVALIDARG, "ClassRegistry",
                     "The CLSID \"" + entry.clsid + "\" of class \"" + entry.progId + "\" is no GUID");
    }
    entry.clsid = *clsid;
  }
  if (!entry.factory) {
    throw ComError(E_INVALIDARG, "ClassRegistry", "The class \"" + entry.progId + "\" has no factory");
  }
  return entry;
}

// The index of the registration of the same class (same ProgID, CLSID and module), or
// entries_.size(); conflict is set when another registration holds the ProgID or the CLSID.
std::size_t ClassRegistry::IndexOfLocked(const ClassEntry& entry, bool& conflict) const {
  conflict = false;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const ClassEntry& other = entries_[i];
    if (!Overlap(entry, other)) continue;
    if (SameName(other.progId, entry.progId) && SameName(other.clsid, entry.clsid) &&
        other.modulePath == entry.modulePath) {
      return i;
    }
    conflict = true;
  }
  return entries_.size();
}

bool ClassRegistry::RegisterClass(const std::string& progId, const std::string& clsid, ClassFactoryFunction factory,
                                  const std::string& description, const std::string& versionedProgId) {
  ClassEntry entry;
  entry.progId = progId;
  entry.versionedProgId = versionedProgId;
  entry.clsid = clsid;
  entry.description = description;
  entry.modulePath = ModulePath(reinterpret_cast<const void*>(reinterpret_cast<std::uintptr_t>(factory)));
  if (factory) entry.factory = factory;
  return RegisterClass(std::move(entry));
}

bool ClassRegistry::RegisterClass(ClassEntry entry) {
  entry = Prepare(std::move(entry));
  std::lock_guard lock(mutex_);
  bool conflict = false;
  const std::size_t index = IndexOfLocked(entry, conflict);
  if (conflict) return false;
  if (index < entries_.size()) {
    entries_[index] = std::move(entry);
  } else {
    entries_.push_back(std::move(entry));
  }
  return true;
}

void ClassRegistry::ReplaceClass(ClassEntry entry) {
  entry = Prepare(std::move(entry));
  std::lock_guard lock(mutex_);
  std::erase_if(entries_, [&](const ClassEntry& other) { return Overlap(entry, other); });
  entries_.push_back(std::move(entry));
}

bool ClassRegistry::UnregisterClass(std::string_view progIdOrClsid) {
  std::lock_guard lock(mutex_);
  return std::erase_if(entries_, [&](const ClassEntry& entry) { return Matches(entry, progIdOrClsid); }) > 0;
}

std::optional<ClassEntry> ClassRegistry::FindByProgId(std::string_view progId) const {
  if (progId.empty()) return std::nullopt;
  std::lock_guard lock(mutex_);
  for (const auto& entry : entries_) {
    if (HasProgId(entry, progId)) return entry;
  }
  return std::nullopt;
}

std::optional<ClassEntry> ClassRegistry::FindByClsid(std::string_view clsid) const {
  const auto normal = TryNormalizeGuidText(clsid);
  if (!normal) return std::nullopt;
  std::lock_guard lock(mutex_);
  for (const auto& entry : entries_) {
    if (entry.clsid == *normal) return entry;
  }
  return std::nullopt;
}

std::vector<ClassEntry> ClassRegistry::Classes() const {
  std::lock_guard lock(mutex_);
  return entries_;
}

std::vector<ClassEntry> ClassRegistry::ClassesOfModule(const std::string& modulePath) const {
  std::lock_guard lock(mutex_);
  std::vector<ClassEntry> classes;
  for (const auto& entry : entries_) {
    if (!modulePath.empty() && entry.modulePath == modulePath) classes.push_back(entry);
  }
  return classes;
}

ClassRegistrar::ClassRegistrar(const char* progId, const char* clsid, ClassFactoryFunction factory,
                               const char* description, const char* versionedProgId) noexcept {
  try {
    if (!ClassRegistry::Instance().RegisterClass(progId ? progId : "", clsid ? clsid : "", factory,
                                                 description ? description : "",
                                                 versionedProgId ? versionedProgId : "")) {
      std::fprintf(stderr, "Class \"%s\" %s not registered: its ProgID or CLSID is registered already\n",
                   progId ? progId : "", clsid ? clsid : "");
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "Class \"%s\" not registered: %s\n", progId ? progId : "", error.what());
  }
}

}  // namespace qv
