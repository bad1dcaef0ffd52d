#pragma once
// IDtmInformation: what the DTM tells the frame about itself.

#include <string>

#include "platform/automation/Object.h"

namespace qv {

class IDtmInformation : public virtual Object {
public:
  // The DtmInformation document (device types, versions, languages, bus categories).
  virtual std::string GetInformation() = 0;
};

}  // namespace qv
