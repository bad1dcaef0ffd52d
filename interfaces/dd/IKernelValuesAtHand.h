#pragma once
// IKernelValuesAtHand: while open, a read of a device value the database does not hold sends
// nothing and gives the variable as it stands, so menus, labels and conditions are built at once
// from the values at hand. An item built without a value it read is not kept: the next request
// builds it again. Scopes nest.

#include <memory>

#include "platform/automation/Object.h"

namespace qv {

class IKernelValuesAtHand : public virtual Object {
public:
  ~IKernelValuesAtHand() override;

  virtual void BeginValuesAtHand() = 0;
  virtual void EndValuesAtHand() = 0;
};

// Reads values at hand on a kernel that offers it (as ever otherwise) until the scope ends.
class ValuesAtHandScope {
public:
  explicit ValuesAtHandScope(const std::shared_ptr<Object>& kernel)
      : atHand_(std::dynamic_pointer_cast<IKernelValuesAtHand>(kernel)) {
    if (atHand_) atHand_->BeginValuesAtHand();
  }
  ~ValuesAtHandScope() {
    if (atHand_) atHand_->EndValuesAtHand();
  }
  ValuesAtHandScope(const ValuesAtHandScope&) = delete;
  ValuesAtHandScope& operator=(const ValuesAtHandScope&) = delete;

private:
  std::shared_ptr<IKernelValuesAtHand> atHand_;
};

}  // namespace qv
