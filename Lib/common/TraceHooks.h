#pragma once
// Entry, parameter and exit hooks of the library's classes. They record nothing; the kernel's own
// tracing goes through the GUI manager's trace object.

#include <cstdint>
#include <string>

namespace qv {

class Variant;

void TraceInitialize();
void TraceEnter(const std::string& name);
void TraceLine(const std::string& text);
void TraceParam(const std::string& name, const Variant& value);
void TraceExit(const std::string& name, const Variant& result, std::int32_t state);

}  // namespace qv
