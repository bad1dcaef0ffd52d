#include "Lib/kernel/KernelServices.h"

#include <map>
#include <utility>

#include "Lib/kernel/IAuditTrailManager.h"

namespace qv {

namespace {
StandardDataModelFactory& Factory() {
  static StandardDataModelFactory factory;
  return factory;
}
std::shared_ptr<IAuditTrailManager>& Manager() {
  static std::shared_ptr<IAuditTrailManager> manager;
  return manager;
}
}  // namespace

void SetStandardDataModelFactory(StandardDataModelFactory factory) { Factory() = std::move(factory); }

bool HasStandardDataModelFactory() { return static_cast<bool>(Factory()); }

StandardDataModelFactory CurrentStandardDataModelFactory() { return Factory(); }

IDDDataModelPtr CreateStandardDataModel() { return Factory() ? Factory()() : nullptr; }

void SetAuditTrailManager(std::shared_ptr<IAuditTrailManager> manager) { Manager() = std::move(manager); }

std::shared_ptr<IAuditTrailManager> AuditTrailManager() { return Manager(); }

namespace {
std::map<const IDDComponents*, std::weak_ptr<IAuditTrailManager>>& Managers() {
  static std::map<const IDDComponents*, std::weak_ptr<IAuditTrailManager>> managers;
  return managers;
}
}  // namespace

void SetAuditTrailManagerOf(const IDDComponents* model, const std::shared_ptr<IAuditTrailManager>& manager) {
  if (!model) return;
  if (manager) {
    Managers()[model] = manager;
  } else {
    Managers().erase(model);
  }
}

std::shared_ptr<IAuditTrailManager> AuditTrailManager(const IDDComponentsPtr& model) {
  if (model) {
    const auto it = Managers().find(model.get());
    if (it != Managers().end()) return it->second.lock();
  }
  return Manager();
}

}  // namespace qv
