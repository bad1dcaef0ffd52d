#pragma once
// IFdtAuditTrail: the frame's audit trail; events are audit-trail documents grouped in transactions.

#include <string>

#include "platform/automation/Object.h"

namespace qv {

class IFdtAuditTrail : public virtual Object {
public:
  // Opens a transaction for the instance; True when the frame grants it.
  virtual bool OnStartTransaction(const std::string& systemTag) = 0;
  // Records one audit-trail event document.
  virtual void OnAuditTrailEvent(const std::string& systemTag, const std::string& xmlDocument) = 0;
  // Closes the open transaction.
  virtual bool OnEndTransaction(const std::string& systemTag) = 0;
};

}  // namespace qv
