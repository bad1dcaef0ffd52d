#pragma once
// ITraceForwarding: what a trace object of this library tells the kernel beyond IDDDebugTracer:
// whether what it is given goes on to an external tracer. Without one, a line added just before
// the entry is released, the release text and the level texts reach no one (the release drops the
// entry with its lines; error reports read the stack while the entries are still open), so the
// kernel need not build them. A trace object without this interface counts as forwarding.

#include "platform/automation/Object.h"

namespace qv {

class ITraceForwarding : public virtual Object {
public:
  ~ITraceForwarding() override = default;

  virtual bool ForwardsToExternalTracer() const = 0;
};

// Whether the lines of a trace object reach an external tracer.
bool ForwardsToExternalTracer(const Object* tracer);

}  // namespace qv
