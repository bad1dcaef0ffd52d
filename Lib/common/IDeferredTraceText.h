#pragma once
// IDeferredTraceText: a trace object of this library that builds the texts of an entry's opening
// and of its definition line only when someone reads them (an error report, an external tracer).
// The kernel uses it while no external tracer is connected; other trace objects are given the
// texts at once.

#include <cstdint>

#include "interfaces/FieldTypesFwd.h"
#include "platform/automation/Object.h"

namespace qv {

class IDeferredTraceText : public virtual Object {
public:
  ~IDeferredTraceText() override = default;

  // AddStack("[ " + Name); Name must outlive the entry.
  virtual void AddNamedStack(const char* Name) = 0;
  // TraceStack("> Def: " + the definition's trace text at Level, or "Nothing").
  virtual void TraceDefinition(const DDDefinitionPtr& Definition, std::int32_t Level) = 0;
};

}  // namespace qv
