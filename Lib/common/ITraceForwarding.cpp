#include "Lib/common/ITraceForwarding.h"

namespace qv {

bool ForwardsToExternalTracer(const Object* tracer) {
  if (!tracer) return false;
  const auto* forwarding = dynamic_cast<const ITraceForwarding*>(tracer);
  return !forwarding || forwarding->ForwardsToExternalTracer();
}

}  // namespace qv
