#pragma once
// Library-wide services the kernel takes from its neighbours: the factory of the standard DTM data
// model that every new kernel gets, and the audit-trail manager. The neighbours register them when
// they are set up; without a registration a kernel has no standard data model and the audit trail
// counts as off (mode 0).

#include <functional>
#include <memory>

#include "interfaces/InterfacesFwd.h"

namespace qv {

class IAuditTrailManager;

using StandardDataModelFactory = std::function<IDDDataModelPtr()>;

// Replaces the factory (an empty function removes it).
void SetStandardDataModelFactory(StandardDataModelFactory factory);
bool HasStandardDataModelFactory();
// The factory now installed (empty when none).
StandardDataModelFactory CurrentStandardDataModelFactory();
// A new standard data model, or nullptr without a factory.
IDDDataModelPtr CreateStandardDataModel();

// The library-wide audit-trail manager (nullptr: none).
void SetAuditTrailManager(std::shared_ptr<IAuditTrailManager> manager);
std::shared_ptr<IAuditTrailManager> AuditTrailManager();
// The audit-trail manager of the DTM instance a component model belongs to (kept weakly; nullptr
// removes it), so that each instance reports to its own frame; a model without one has the
// library-wide manager.
void SetAuditTrailManagerOf(const IDDComponents* model, const std::shared_ptr<IAuditTrailManager>& manager);
std::shared_ptr<IAuditTrailManager> AuditTrailManager(const IDDComponentsPtr& model);

}  // namespace qv
