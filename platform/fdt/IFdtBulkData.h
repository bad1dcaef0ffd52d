#pragma once
// IFdtBulkData: folders where a DTM instance may keep files of its own.

#include <string>

#include "platform/automation/Object.h"

namespace qv {

class IFdtBulkData : public virtual Object {
public:
  // The folder shared by the project's instances.
  virtual std::string GetProjectRelatedPath(const std::string& systemTag) = 0;
  // The folder of the one instance.
  virtual std::string GetInstanceRelatedPath(const std::string& systemTag) = 0;
};

}  // namespace qv
