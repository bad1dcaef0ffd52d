#pragma once
// IFdtTopology: other DTM instances of the frame's project.

#include <memory>
#include <string>

#include "platform/automation/Object.h"

namespace qv {

class IFdtTopology : public virtual Object {
public:
  // The DTM object of the instance with the system tag (nullptr when there is none); hold it until released.
  virtual std::shared_ptr<Object> GetDtmForSystemTag(const std::string& systemTag) = 0;
  // Gives back a DTM object got with GetDtmForSystemTag; True when released.
  virtual bool ReleaseDtmForSystemTag(const std::string& systemTag) = 0;
};

}  // namespace qv
