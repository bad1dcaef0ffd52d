#pragma once
// A trace object that records every call as one line, for tests of the trace protocol:
// "AddStack|<text>", "TraceStack|<text>", "ReleaseStack|<text>", "TraceText|<level>|<text>".

#include <cstdint>
#include <string>
#include <vector>

#include "interfaces/dd/IDDDebugTracer.h"

namespace qv::testing {

class RecordingDebugTracer : public IDDDebugTracer {
public:
  std::vector<std::string> Lines;
  std::int32_t Level = 1;

  std::int32_t TraceInfoLevel() override { return Level; }
  void SetTraceInfoLevel(std::int32_t NewLevel) override { Level = NewLevel; }
  void AddStack(const std::string& Text) override { Lines.push_back("AddStack|" + Text); }
  void TraceStack(const std::string& Text) override { Lines.push_back("TraceStack|" + Text); }
  void ReleaseStack(const std::string& Text) override { Lines.push_back("ReleaseStack|" + Text); }
  void TraceText(std::int32_t TraceLevel, const std::string& Text) override {
    Lines.push_back("TraceText|" + std::to_string(TraceLevel) + "|" + Text);
  }
};

}  // namespace qv::testing
