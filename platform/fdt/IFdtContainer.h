#pragma once
// IFdtContainer: the frame's container object given to a DTM with IDtm::Environment. The same
// object is asked (dynamic_pointer_cast) for the frame's other interfaces: IDtmEvents,
// IFdtActiveX, IDtmDialog, IFdtTopology, IFdtBulkData, IFdtAuditTrail.

#include <string>

#include "platform/automation/Object.h"

namespace qv {

class IFdtContainer : public virtual Object {
public:
  // The folder of the FDT XML schemas.
  virtual std::string GetXmlSchemaPath() = 0;
  // Locks the instance's data set for this DTM; True when the lock is granted.
  virtual bool LockDataSet(const std::string& systemTag) = 0;
  // Gives the data-set lock back.
  virtual bool UnlockDataSet(const std::string& systemTag) = 0;
  // Asks the frame to store the instance's data set; True when the frame accepts.
  virtual bool SaveRequest(const std::string& systemTag) = 0;
};

}  // namespace qv
