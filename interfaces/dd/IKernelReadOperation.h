#pragma once
// IKernelReadOperation: one operation of reads (a pass over values a user asked for). While an
// operation is open, a read command that failed is not sent again for the other variables of its
// reply: they keep that failure's error, and the communication wrapper's last result shows it, until
// the operation ends. Operations nest; the failures are forgotten when the outermost one ends.

#include <memory>

#include "platform/automation/Object.h"

namespace qv {

class IKernelReadOperation : public virtual Object {
public:
  ~IKernelReadOperation() override;

  virtual void BeginReadOperation() = 0;
  virtual void EndReadOperation() = 0;
};

// Opens an operation on a kernel that offers one (nothing otherwise) and ends it with the scope.
class ReadOperationScope {
public:
  explicit ReadOperationScope(const std::shared_ptr<Object>& kernel)
      : operation_(std::dynamic_pointer_cast<IKernelReadOperation>(kernel)) {
    if (operation_) operation_->BeginReadOperation();
  }
  ~ReadOperationScope() {
    if (operation_) operation_->EndReadOperation();
  }
  ReadOperationScope(const ReadOperationScope&) = delete;
  ReadOperationScope& operator=(const ReadOperationScope&) = delete;

private:
  std::shared_ptr<IKernelReadOperation> operation_;
};

}  // namespace qv
