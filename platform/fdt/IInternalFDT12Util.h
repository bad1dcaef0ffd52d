#pragma once
// IInternalFDT12Util: how the frame bridge stores and restores a DTM instance as bytes.

#include <cstdint>
#include <vector>

#include "platform/automation/Object.h"

namespace qv {

class IInternalFDT12Util : public virtual Object {
public:
  // The instance's persisted contents.
  virtual void GetPersistentData(std::vector<std::uint8_t>& data) = 0;
  // Restores the instance from contents that GetPersistentData gave.
  virtual void SetPersistentData(const std::vector<std::uint8_t>& data) = 0;
  // The frame is about to destroy the instance without a release.
  virtual void PrepareForcedDestruction() = 0;
};

}  // namespace qv
