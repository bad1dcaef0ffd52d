#include "Lib/common/TraceHooks.h"

#include "platform/automation/Variant.h"

namespace qv {

void TraceInitialize() {}

void TraceEnter(const std::string& name) { TraceLine(name + " (ENTER FUNCTION)"); }

void TraceLine(const std::string&) {}

void TraceParam(const std::string&, const Variant&) {}

void TraceExit(const std::string&, const Variant&, std::int32_t) {}

}  // namespace qv
