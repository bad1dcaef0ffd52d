#pragma once
// IFdtEvents: what the frame tells a DTM about its data set.

#include <string>

#include "platform/automation/Object.h"

namespace qv {

class IFdtEvents : public virtual Object {
public:
  // A child instance's parameters changed.
  virtual void OnChildParameterChanged(const std::string& systemTag) = 0;
  // The data set's parameters were changed elsewhere; the parameter document holds them.
  virtual void OnParameterChanged(const std::string& systemTag, const std::string& parameter) = 0;
  // The data set was locked by another user.
  virtual void OnLockDataSet(const std::string& systemTag, const std::string& userName) = 0;
  // The other user's lock of the data set ended.
  virtual bool OnUnlockDataSet(const std::string& systemTag, const std::string& userName) = 0;
};

}  // namespace qv
