/*
 * Compiles the mock and its NiceMock and StrictMock forms once, so that test files only link them.
 */
#include "interfaces/testing/MockDDBuiltinLib.h"

namespace qv::testing {

MockDDBuiltinLib::MockDDBuiltinLib() = default;
MockDDBuiltinLib::~MockDDBuiltinLib() = default;

}  // namespace qv::testing

template class ::testing::NiceMock<qv::testing::MockDDBuiltinLib>;
template class ::testing::StrictMock<qv::testing::MockDDBuiltinLib>;
