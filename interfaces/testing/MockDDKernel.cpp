/*
 * Holds the single compiled copy of the kernel mock's special members and both gmock wrappers.
 */
#include "interfaces/testing/MockDDKernel.h"

namespace qv::testing {

MockDDKernel::MockDDKernel() = default;
MockDDKernel::~MockDDKernel() = default;

}  // namespace qv::testing

template class ::testing::NiceMock<qv::testing::MockDDKernel>;
template class ::testing::StrictMock<qv::testing::MockDDKernel>;
