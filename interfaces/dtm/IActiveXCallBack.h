#pragma once
// IActiveXCallBack: the controls tell the business object that a function's window opened or closed.

#include <cstdint>
#include <string>

#include "platform/automation/Object.h"

namespace qv {

class IActiveXCallBack : public virtual Object {
public:
  ~IActiveXCallBack() override;

  // A function's control is being created; true when it may run.
  virtual bool ActiveXControlInit(std::int32_t FunctionID) = 0;
  // A function's control is being released.
  virtual bool ActiveXControlRelease(std::int32_t FunctionID) = 0;
  // The control of an invoked function opened.
  virtual void ActiveXControlOpened(const std::string& InvokeID) = 0;
  // The control of an invoked function closed.
  virtual void ActiveXControlClosed(const std::string& InvokeID) = 0;
  // A function window starts; true when the function may run.
  virtual bool AXInitialize(std::int32_t FunctionID, const std::string& InvokeID) = 0;
  // A function window ends.
  virtual bool AXRelease(std::int32_t FunctionID, const std::string& InvokeID) = 0;
};

}  // namespace qv
