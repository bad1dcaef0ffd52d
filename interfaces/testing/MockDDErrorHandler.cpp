/*
 * Holds the single compiled copy of the error handler mock's special members and its nice and
 * strict wrappers.
 */
#include "interfaces/testing/MockDDErrorHandler.h"

namespace qv::testing {

MockDDErrorHandler::MockDDErrorHandler() = default;
MockDDErrorHandler::~MockDDErrorHandler() = default;

}  // namespace qv::testing

template class ::testing::NiceMock<qv::testing::MockDDErrorHandler>;
template class ::testing::StrictMock<qv::testing::MockDDErrorHandler>;
