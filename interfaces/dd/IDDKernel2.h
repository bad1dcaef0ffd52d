#pragma once
// IDDKernel2: the kernel's menu operations without device reads, for views that refresh
// asynchronously.

#include "interfaces/FieldTypesFwd.h"
#include "platform/automation/Object.h"

namespace qv {

class IDDKernel2 : public virtual Object {
public:
  ~IDDKernel2() override;

  // Prepares a menu without reading from the device and shows it.
  virtual DDMenuPtr AsyncStartMenu(const DDDefinitionPtr& Definition) = 0;
  // Enters (IsEntered true) or leaves a menu entry without device reads; Obj in and out.
  virtual void AsyncExecuteMenu(const DDMenuPtr& Menu, DDObjectPtr& Obj, bool IsEntered) = 0;
};

}  // namespace qv
