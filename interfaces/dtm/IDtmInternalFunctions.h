#pragma once
// IDtmInternalFunctions: the business object starts one of the DTM's functions on a DD method's
// request (-2 refresh, -1 reconnect, any other identifier opens that function through the frame).

#include <cstdint>
#include <string>

#include "platform/automation/Object.h"

namespace qv {

class IDtmInternalFunctions : public virtual Object {
public:
  ~IDtmInternalFunctions() override;

  // Starts the function under the invoke identifier; the frame's answer (false without a frame).
  virtual bool InvokeInternalFunction(std::int32_t FunctionId, const std::string& InvokeID) = 0;
};

}  // namespace qv
