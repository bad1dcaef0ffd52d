/*
 * Holds the single compiled copy of the data model mock's special members and its nice and strict
 * wrappers.
 */
#include "interfaces/testing/MockDDDataModel.h"

namespace qv::testing {

MockDDDataModel::MockDDDataModel() = default;
MockDDDataModel::~MockDDDataModel() = default;

}  // namespace qv::testing

template class ::testing::NiceMock<qv::testing::MockDDDataModel>;
template class ::testing::StrictMock<qv::testing::MockDDDataModel>;
