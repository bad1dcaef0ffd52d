/*
 * Holds the single compiled copy of the database mock's special members and its nice and strict
 * wrappers.
 */
#include "interfaces/testing/MockDDWorkerDB.h"

namespace qv::testing {

MockDDWorkerDB::MockDDWorkerDB() = default;
MockDDWorkerDB::~MockDDWorkerDB() = default;

}  // namespace qv::testing

template class ::testing::NiceMock<qv::testing::MockDDWorkerDB>;
template class ::testing::StrictMock<qv::testing::MockDDWorkerDB>;
