/*
 * Compiles the container mock and its NiceMock and StrictMock forms once for all test files.
 */
#include "interfaces/testing/MockDDComponents.h"

namespace qv::testing {

MockDDComponents::MockDDComponents() = default;
MockDDComponents::~MockDDComponents() = default;

}  // namespace qv::testing

template class ::testing::NiceMock<qv::testing::MockDDComponents>;
template class ::testing::StrictMock<qv::testing::MockDDComponents>;
