/*
 * Without a scripted return value the lock, unlock and save requests answer false, gmock's default
 * for bool, so a test needing success must say so.
 */
#pragma once
// gmock stand-in for the frame's IFdtContainer.

#include <gmock/gmock.h>

#include "platform/fdt/IFdtContainer.h"

namespace qv {

class MockFdtContainer : public virtual IFdtContainer {
public:
  MOCK_METHOD(std::string, GetXmlSchemaPath, (), (override));
  MOCK_METHOD(bool, LockDataSet, (const std::string& systemTag), (override));
  MOCK_METHOD(bool, UnlockDataSet, (const std::string& systemTag), (override));
  MOCK_METHOD(bool, SaveRequest, (const std::string& systemTag), (override));
};

}  // namespace qv
