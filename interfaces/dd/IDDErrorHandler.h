#pragma once
// IDDErrorHandler: consulted by the GUI manager before it shows an error. An odd answer (bit 0 set)
// means the handler took the error and nothing is to be shown.

#include <cstdint>
#include <string>

#include "interfaces/FieldTypesFwd.h"
#include "interfaces/dd/StatusBytes.h"
#include "platform/automation/Object.h"

namespace qv {

class IDDErrorHandler : public virtual Object {
public:
  ~IDDErrorHandler() override;

  // Offers an object error; odd when taken.
  virtual std::int32_t ObjectError(const DDObjectPtr& Obj, std::int32_t ItemIndex) = 0;
  // Offers a response-code or communication error; odd when taken.
  virtual std::int32_t ResponseCodeError(const StatusBytes& Status, const DDCommandRefPtr& Trans) = 0;
  // Offers a DD evaluation error; odd when taken.
  virtual std::int32_t EvaluationError(const std::string& ErrorMessage) = 0;
};

}  // namespace qv
