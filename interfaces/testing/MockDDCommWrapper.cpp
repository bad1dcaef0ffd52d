/*
 * Compiles the communication mock and its NiceMock and StrictMock forms once, so that test files
 * only link them.
 */
#include "interfaces/testing/MockDDCommWrapper.h"

namespace qv::testing {

MockDDCommWrapper::MockDDCommWrapper() = default;
MockDDCommWrapper::~MockDDCommWrapper() = default;

}  // namespace qv::testing

template class ::testing::NiceMock<qv::testing::MockDDCommWrapper>;
template class ::testing::StrictMock<qv::testing::MockDDCommWrapper>;
