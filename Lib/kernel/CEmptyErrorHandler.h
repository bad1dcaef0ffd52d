#pragma once
// CEmptyErrorHandler: an error handler that takes every error so that nothing is shown. An object
// error with a negative code (a cyclic evaluation) is recorded as critical.

#include "interfaces/dd/IDDErrorHandler.h"

namespace qv {

class CEmptyErrorHandler : public IDDErrorHandler {
public:
  std::int32_t ObjectError(const DDObjectPtr& Obj, std::int32_t ItemIndex) override;
  std::int32_t ResponseCodeError(const StatusBytes& Status, const DDCommandRefPtr& Trans) override;
  std::int32_t EvaluationError(const std::string& ErrorMessage) override;

  bool CriticalErrors() const noexcept { return criticalErrors_; }
  void SetCriticalErrors(bool value) noexcept { criticalErrors_ = value; }
  bool RaiseCriticalErrors() const noexcept { return raiseCriticalErrors_; }
  void SetRaiseCriticalErrors(bool value) noexcept { raiseCriticalErrors_ = value; }

private:
  bool criticalErrors_ = false;
  bool raiseCriticalErrors_ = false;
};

}  // namespace qv
