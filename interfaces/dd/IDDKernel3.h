#pragma once
// IDDKernel3: the kernel's asynchronous read step for the GUI manager's refresh cycle.

#include "interfaces/FieldTypesFwd.h"
#include "platform/automation/Object.h"

namespace qv {

class IDDKernel3 : public virtual Object {
public:
  ~IDDKernel3() override;

  // Starts the read transaction of the variable without waiting and returns it; nullptr when the
  // value came without the device. A variable without a read command raises E_UNEXPECTED (it is
  // then marked available, so that it is not tried again).
  virtual DDCommandRefPtr AsyncReadVariableEx(const DDDefinitionPtr& Definition) = 0;
};

}  // namespace qv
