#pragma once
// IArrayCommandsTarget: what the optimisation reader needs of the library's own kernel class: it
// takes the array commands of the optimisation file, which its command search asks first.

#include <memory>
#include <vector>

#include "platform/automation/Object.h"

namespace qv {

class COptCommandData;

class IArrayCommandsTarget : public virtual Object {
public:
  ~IArrayCommandsTarget() override = default;
  // The array commands in file order (replaces the ones held before).
  virtual void SetArrayCommands(std::vector<std::shared_ptr<COptCommandData>> ArrayCommands) = 0;
  virtual const std::vector<std::shared_ptr<COptCommandData>>& ArrayCommands() const = 0;
};

}  // namespace qv
