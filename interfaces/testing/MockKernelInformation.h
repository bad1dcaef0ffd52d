/*
 * Lets a test supply the descriptive data a kernel reports, such as names, menu entries and paths,
 * and check which of it is asked for. Each query is stubbed on its own.
 */
#pragma once
// gmock stand-in for the kernel information (IKernelInformation).

#include <gmock/gmock.h>

#include <cstdint>
#include <string>

#include "interfaces/testing/CompleteTypes.h"
#include "interfaces/dd/IKernelInformation.h"

namespace qv::testing {

class MockKernelInformation : public IKernelInformation {
public:
  MockKernelInformation();  // out of line, with the mock machinery, in MockKernelInformation.cpp
  ~MockKernelInformation() override;
  MOCK_METHOD(ObjectPtr, ManufacturerIcon, (), (override));
  // The string queries answer with an empty string until a test stubs them.
  MOCK_METHOD(std::string, ManufacturerName, (), (override));
  MOCK_METHOD(ObjectPtr, DeviceIcon, (), (override));
  MOCK_METHOD(std::string, DeviceName, (), (override));
  MOCK_METHOD(std::string, DeviceDescription, (), (override));
  MOCK_METHOD(std::string, ExternalHelpFile, (), (override));
  MOCK_METHOD(std::string, StdMenuEntry, (std::int32_t Index), (override));
  MOCK_METHOD(std::string, ExtMenuEntry, (std::int32_t Index), (override));
  // Answers through its last two arguments, which stay untouched by default. A test fills them
  // with SetArgReferee<2> for Name and SetArgReferee<3> for Description, joined by DoAll when both
  // are needed.
  MOCK_METHOD(void, GetExtMenuDescription,
              (std::int32_t Index, const std::string& ApplicationID, std::string& Name, std::string& Description),
              (override));
  MOCK_METHOD(std::string, ServerPath, (), (override));
  MOCK_METHOD(std::string, ServerName, (), (override));
  MOCK_METHOD(std::string, GetLocalVersion, (), (override));
};

}  // namespace qv::testing

// NiceMock and StrictMock of these are instantiated once, in MockKernelInformation.cpp.
extern template class ::testing::NiceMock<qv::testing::MockKernelInformation>;
extern template class ::testing::StrictMock<qv::testing::MockKernelInformation>;
