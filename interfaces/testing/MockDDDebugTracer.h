#pragma once
// gmock stand-in for a trace object (IDDDebugTracer); RecordingDebugTracer.h records calls instead.

#include <gmock/gmock.h>

#include <cstdint>
#include <string>

#include "interfaces/testing/CompleteTypes.h"
#include "interfaces/IDDDebugTracer.h"

namespace qv::testing {

class MockDDDebugTracer : public IDDDebugTracer {
public:
  MOCK_METHOD(std::int32_t, TraceInfoLevel, (), (override));
  MOCK_METHOD(void, SetTraceInfoLevel, (std::int32_t Level), (override));
  MOCK_METHOD(void, AddStack, (const std::string& Text), (override));
  MOCK_METHOD(void, TraceStack, (const std::string& Text), (override));
  MOCK_METHOD(void, ReleaseStack, (const std::string& Text), (override));
  MOCK_METHOD(void, TraceText, (std::int32_t TraceLevel, const std::string& Text), (override));
};

}  // namespace qv::testing
