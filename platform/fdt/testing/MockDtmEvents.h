/*
 * Lets a test state which events it expects, with which arguments and how often, and gmock checks
 * this when the mock is destroyed.
 */
#pragma once
// gmock stand-in for the frame's IDtmEvents.

#include <gmock/gmock.h>

#include "platform/fdt/IDtmEvents.h"

namespace qv {

// Virtual inheritance keeps a single IDtmEvents base when a test class joins this mock with
// another class that derives virtually from it.
class MockDtmEvents : public virtual IDtmEvents {
public:
  // The methods return void, so a call without an expectation does nothing; a plain mock only
  // warns, a StrictMock fails the test. The override makes a changed signature in IDtmEvents a
  // compile error here.
  MOCK_METHOD(void, OnApplicationClosed, (const std::string& invokeId), (override));
  MOCK_METHOD(void, OnDownloadFinished, (const std::string& invokeId, bool success), (override));
  MOCK_METHOD(void, OnErrorMessage, (const std::string& systemTag, const std::string& errorMessage), (override));
  MOCK_METHOD(void, OnFunctionChanged, (const std::string& systemTag), (override));
  MOCK_METHOD(void, OnInvokedFunctionFinished, (const std::string& invokeId, bool success), (override));
  MOCK_METHOD(void, OnOnlineStateChanged, (const std::string& systemTag, bool online), (override));
  MOCK_METHOD(void, OnParameterChanged, (const std::string& systemTag, const std::string& parameter), (override));
  MOCK_METHOD(void, OnPreparedToRelease, (const std::string& systemTag), (override));
  MOCK_METHOD(void, OnPreparedToReleaseCommunication, (const std::string& systemTag), (override));
  MOCK_METHOD(void, OnPrint, (const std::string& systemTag, const std::string& functionCall), (override));
  MOCK_METHOD(void, OnProgress,
              (const std::string& systemTag, const std::string& title, std::int16_t percent, bool show), (override));
  MOCK_METHOD(void, OnUploadFinished, (const std::string& invokeId, bool success), (override));
};

}  // namespace qv
