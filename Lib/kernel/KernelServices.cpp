#include "Lib/kernel/KernelServices.h"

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

IDDDataModelPtr CreateStandardDataModel() { return Factory() ? Factory()() : nullptr; }

void SetAuditTrailManager(std::shared_ptr<IAuditTrailManager> manager) { Manager() = std::move(manager); }

std::shared_ptr<IAuditTrailManager> AuditTrailManager() { return Manager(); }

}  // namespace qv
