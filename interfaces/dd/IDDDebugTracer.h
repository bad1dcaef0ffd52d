#pragma once
// IDDDebugTracer: one frame on the model's trace stack. An operation pushes its entry, adds lines
// and pops it again; detail texts are passed on to the external tracer when one is connected.

#include <cstdint>
#include <string>

#include "platform/automation/Object.h"

namespace qv {

class IDDDebugTracer : public virtual Object {
public:
  ~IDDDebugTracer() override;

  // The detail level callers trace at.
  virtual std::int32_t TraceInfoLevel() = 0;
  // Sets the detail level.
  virtual void SetTraceInfoLevel(std::int32_t Level) = 0;
  // Pushes this frame's entry onto the call stack.
  virtual void AddStack(const std::string& Text) = 0;
  // Adds a line to this frame's entry ("" marks a place where a tracer may stop).
  virtual void TraceStack(const std::string& Text) = 0;
  // Pops this frame's entry (and any left above it).
  virtual void ReleaseStack(const std::string& Text) = 0;
  // Writes a detail text of a level.
  virtual void TraceText(std::int32_t TraceLevel, const std::string& Text) = 0;
};

}  // namespace qv
