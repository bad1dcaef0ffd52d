/*
 * Holds the single compiled copy of the trace mock's special members and its nice and strict
 * wrappers.
 */
#include "interfaces/testing/MockDDDebugTracer.h"

namespace qv::testing {

MockDDDebugTracer::MockDDDebugTracer() = default;
MockDDDebugTracer::~MockDDDebugTracer() = default;

}  // namespace qv::testing

template class ::testing::NiceMock<qv::testing::MockDDDebugTracer>;
template class ::testing::StrictMock<qv::testing::MockDDDebugTracer>;
