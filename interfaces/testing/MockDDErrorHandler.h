#pragma once
// gmock stand-in for an error handler (IDDErrorHandler).

#include <gmock/gmock.h>

#include <cstdint>
#include <string>

#include "interfaces/testing/CompleteTypes.h"
#include "interfaces/dd/IDDErrorHandler.h"

namespace qv::testing {

class MockDDErrorHandler : public IDDErrorHandler {
public:
  MockDDErrorHandler();  // out of line, with the mock machinery, in MockDDErrorHandler.cpp
  ~MockDDErrorHandler() override;
  MOCK_METHOD(std::int32_t, ObjectError, (const DDObjectPtr& Obj, std::int32_t ItemIndex), (override));
  MOCK_METHOD(std::int32_t, ResponseCodeError, (const StatusBytes& Status, const DDCommandRefPtr& Trans),
              (override));
  MOCK_METHOD(std::int32_t, EvaluationError, (const std::string& ErrorMessage), (override));
};

}  // namespace qv::testing

// NiceMock and StrictMock of these are instantiated once, in MockDDErrorHandler.cpp.
extern template class ::testing::NiceMock<qv::testing::MockDDErrorHandler>;
extern template class ::testing::StrictMock<qv::testing::MockDDErrorHandler>;
