#pragma once
// IAuditTrailManager: what the kernel uses of the library-wide audit-trail manager of the business
// object: the mode, the frame's audit-trail transactions and the event documents.

#include <cstdint>
#include <string>

#include "interfaces/FieldTypesFwd.h"
#include "platform/automation/Object.h"

namespace qv {

class Variant;

class IAuditTrailManager : public virtual Object {
public:
  ~IAuditTrailManager() override = default;

  // 0 without a frame audit trail, else the configured mode (1 device changes, 2 instance changes).
  virtual std::int32_t AuditTrailMode() = 0;
  // Opens the frame's audit-trail transaction; false when none was opened.
  virtual bool OnStartTransaction(const std::string& InvokeID) = 0;
  // Hands an event document to the frame's audit trail.
  virtual void OnAuditTrailEvent(const std::string& Document) = 0;
  // Closes the audit-trail transaction of that id.
  virtual bool OnEndTransaction(const std::string& InvokeID) = 0;
  // Event documents; "" when none can be built.
  virtual std::string GetAuditTrailDeviceVariableEventDocument(const DDVariablePtr& Variable,
                                                               const std::string& LabelPath,
                                                               const Variant& NewValue,
                                                               const Variant& OldValue) = 0;
  virtual std::string GetAuditTrailInstanceVariableEventDocument(const DDVariablePtr& Variable,
                                                                 const std::string& LabelPath,
                                                                 const Variant& NewValue,
                                                                 const Variant& OldValue) = 0;
  virtual std::string GetAuditTrailFunctionEventDocument(const std::string& Text) = 0;
};

using IAuditTrailManagerPtr = std::shared_ptr<IAuditTrailManager>;

}  // namespace qv
