#pragma once
// gmock stand-in for the GUI manager: IDDDTMGUI with IDDDTMGUIUpdateControl and IGuiManager, as the
// GUI manager offers them. Views and other listeners that implement IDDDTMGUI alone can use
// MockDDDTMGUIListener.

#include <gmock/gmock.h>

#include <cstdint>
#include <string>

#include "interfaces/testing/CompleteTypes.h"
#include "interfaces/gui/IDDDTMGUI.h"
#include "interfaces/gui/IDDDTMGUIUpdateControl.h"
#include "interfaces/gui/IGuiManager.h"

namespace qv::testing {

class MockDDDTMGUIListener : public IDDDTMGUI {
public:
  MockDDDTMGUIListener();  // out of line, with the mock machinery, in MockDDDTMGUI.cpp
  ~MockDDDTMGUIListener() override;
  MOCK_METHOD(void, SetErrorHandler, (const IDDErrorHandlerPtr& Handler), (override));
  MOCK_METHOD(IDDErrorHandlerPtr, ErrorHandler, (), (override));
  MOCK_METHOD(void, SetComponentModel, (const IDDComponentsPtr& ComponentModel), (override));
  MOCK_METHOD(IDDComponentsPtr, ComponentModel, (), (override));
  MOCK_METHOD(void, SetLanguageID, (const std::string& LanguageID), (override));
  MOCK_METHOD(std::string, LanguageID, (), (override));
  MOCK_METHOD(IDDDebugTracerPtr, TraceObject, (), (override));
  MOCK_METHOD(void, ShowObject, (const DDObjectPtr& Obj), (override));
  MOCK_METHOD(void, HideObject, (const DDObjectPtr& Obj), (override));
  MOCK_METHOD(void, ObjectError, (const DDObjectPtr& Obj, std::int32_t ItemIndex), (override));
  MOCK_METHOD(void, ResponseCodeError, (const StatusBytes& Status, const DDCommandRefPtr& Trans), (override));
  MOCK_METHOD(void, EvaluationError, (const std::string& ErrorMessage), (override));
  MOCK_METHOD(Variant, GetObjectValue, (const DDObjectPtr& Obj), (override));
  MOCK_METHOD(UserMessageAnswer::Answer, ShowUserMessage,
              (std::int32_t & DisplayId, MessageKind::Kind Icon, const std::string& Title, const std::string& Prompt,
               const std::string& HelpString, std::int32_t DelayTime, const DDVariablePtr& InputVar),
              (override));
  MOCK_METHOD(void, HideUserMessage, (std::int32_t DisplayId), (override));
  MOCK_METHOD(void, LifeSignal, (LifeSignalKind::Kind LifeSignalCode, Variant& SignalObject), (override));
  MOCK_METHOD(void, StopCurrentEditing, (), (override));
  MOCK_METHOD(std::int32_t, SetUILock, (), (override));
  MOCK_METHOD(bool, IsUILocked, (), (override));
  MOCK_METHOD(void, ReleaseUILock, (std::int32_t IdLock), (override));
};

class MockDDDTMGUI : public MockDDDTMGUIListener, public IDDDTMGUIUpdateControl, public IGuiManager {
public:
  MockDDDTMGUI();  // out of line, with the mock machinery, in MockDDDTMGUI.cpp
  ~MockDDDTMGUI() override;
  MOCK_METHOD(bool, LockUpdate, (), (override));
  MOCK_METHOD(void, SetLockUpdate, (bool Value), (override));
  MOCK_METHOD(void, RefreshView, (), (override));
  MOCK_METHOD(void, ObservedDataChangeEvent, (), (override));
};

}  // namespace qv::testing

// NiceMock and StrictMock of these are instantiated once, in MockDDDTMGUI.cpp.
extern template class ::testing::NiceMock<qv::testing::MockDDDTMGUIListener>;
extern template class ::testing::StrictMock<qv::testing::MockDDDTMGUIListener>;
extern template class ::testing::NiceMock<qv::testing::MockDDDTMGUI>;
extern template class ::testing::StrictMock<qv::testing::MockDDDTMGUI>;
