#pragma once
// IExternalTraceState: whether the library's GUI manager has an external tracer connected. Detail
// texts of a trace object (TraceText) reach only that tracer, so a part that writes many of them
// builds their texts only while one is connected.

#include <memory>

#include "platform/automation/Object.h"

namespace qv {

class IExternalTraceState : public virtual Object {
public:
  ~IExternalTraceState() override;

  virtual bool ExternalTracerConnected() = 0;
};

using IExternalTraceStatePtr = std::shared_ptr<IExternalTraceState>;

}  // namespace qv
