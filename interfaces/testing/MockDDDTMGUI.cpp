/*
 * Compiles both GUI mocks once, the listener and the manager derived from it, with their NiceMock
 * and StrictMock forms, so that test files only link them.
 */
#include "interfaces/testing/MockDDDTMGUI.h"

namespace qv::testing {

MockDDDTMGUIListener::MockDDDTMGUIListener() = default;
MockDDDTMGUIListener::~MockDDDTMGUIListener() = default;

MockDDDTMGUI::MockDDDTMGUI() = default;
MockDDDTMGUI::~MockDDDTMGUI() = default;

}  // namespace qv::testing

template class ::testing::NiceMock<qv::testing::MockDDDTMGUIListener>;
template class ::testing::StrictMock<qv::testing::MockDDDTMGUIListener>;
template class ::testing::NiceMock<qv::testing::MockDDDTMGUI>;
template class ::testing::StrictMock<qv::testing::MockDDDTMGUI>;
