#pragma once
// IDeferredTraceSource: a GUI manager of this library, handing out each new trace object together
// with its IDeferredTraceText, so that the kernel need not search the object for it.

#include "interfaces/InterfacesFwd.h"
#include "platform/automation/Object.h"

namespace qv {

class IDeferredTraceText;

class IDeferredTraceSource : public virtual Object {
public:
  ~IDeferredTraceSource() override = default;

  struct Trace {
    IDDDebugTracerPtr tracer;
    IDeferredTraceText* deferred = nullptr;  // the same object as tracer
  };
  // A new trace object, as IDDDTMGUI's TraceObject gives it.
  virtual Trace DeferringTraceObject() = 0;
};

}  // namespace qv
