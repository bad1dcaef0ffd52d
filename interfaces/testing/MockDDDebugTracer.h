#pragma once
// gmock stand-in for a trace object (IDDDebugTracer); RecordingDebugTracer.h records calls instead.

#include <gmock/gmock.h>

#include <cstdint>
#include <string>

#include "interfaces/testing/CompleteTypes.h"
#include "interfaces/dd/IDDDebugTracer.h"

namespace qv::testing {

class MockDDDebugTracer : public IDDDebugTracer {
public:
  MockDDDebugTracer();  // out of line, with the mock machinery, in MockDDDebugTracer.cpp
  ~MockDDDebugTracer() override;
  MOCK_METHOD(std::int32_t, TraceInfoLevel, (), (override));
  MOCK_METHOD(void, SetTraceInfoLevel, (std::int32_t Level), (override));
  MOCK_METHOD(void, AddStack, (const std::string& Text), (override));
  MOCK_METHOD(void, TraceStack, (const std::string& Text), (override));
  MOCK_METHOD(void, ReleaseStack, (const std::string& Text), (override));
  MOCK_METHOD(void, TraceText, (std::int32_t TraceLevel, const std::string& Text), (override));
};

}  // namespace qv::testing

// NiceMock and StrictMock of these are instantiated once, in MockDDDebugTracer.cpp.
extern template class ::testing::NiceMock<qv::testing::MockDDDebugTracer>;
extern template class ::testing::StrictMock<qv::testing::MockDDDebugTracer>;
