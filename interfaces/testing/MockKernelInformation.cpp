/*
 * Holds the single compiled copy of the kernel information mock's special members and its nice and
 * strict wrappers.
 */
#include "interfaces/testing/MockKernelInformation.h"

namespace qv::testing {

MockKernelInformation::MockKernelInformation() = default;
MockKernelInformation::~MockKernelInformation() = default;

}  // namespace qv::testing

template class ::testing::NiceMock<qv::testing::MockKernelInformation>;
template class ::testing::StrictMock<qv::testing::MockKernelInformation>;
