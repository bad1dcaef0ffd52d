// Object, response-code and evaluation errors, and the routing of user messages.

#include "Lib/common/API32Helpers.h"
#include "Lib/common/DDConstants.h"
#include "Lib/common/StdCodeLibCompat.h"
#include "Lib/gui/tests/GuiTestBench.h"
#include "Lib/kernel/CEmptyErrorHandler.h"
#include "interfaces/gui/ObjectErrorKind.h"
#include "interfaces/testing/MockDDErrorHandler.h"

namespace qv::testing {
namespace {

using ::testing::_;
using ::testing::Return;

constexpr const char* kDtmKey = "\\HKEY_LOCAL_MACHINE\\SOFTWARE\\Quorvane\\HART\\DTMs\\ZUVL__000";
constexpr const char* kNoTrace = "Call Stack Information:\r\nNo Trace Info Available!";

class GuiManagerReports : public GuiTestBench {
protected:
  void SetUp() override {
    GuiTestBench::SetUp();
    LoadShowDDInformation();
    Attach();
    gui->SetLanguageID("en");
    gui->SetMessageControl(messages);
    messages->Answer = 0;
  }
  void TearDown() override {
    GuiTestBench::TearDown();
    LoadShowDDInformation();
  }

  // A command 48 whose transaction 0 and command know the response codes given.
  static DDCommandRefPtr Command(std::vector<std::tuple<bool, std::int32_t, std::int32_t, std::string>> codes) {
    auto command = std::make_shared<DDCommand>();
    command->SetNumber(48);
    auto transaction = std::make_shared<DDTransaction>();
    transaction->SetNumber(0);
    transaction->SetResponseCodes(std::make_shared<DDResponseCodeList>());
    command->SetResponseCodes(std::make_shared<DDResponseCodeList>());
    for (const auto& [onTransaction, value, type, text] : codes) {
      auto code = std::make_shared<DDResponseCode>();
      code->SetValue(value);
      code->SetType(type);
      code->SetDescription(text);
      (onTransaction ? transaction->ResponseCodes() : command->ResponseCodes())->Add(code);
    }
    command->SetTransactions(std::make_shared<DDTransactionList>());
    command->Transactions()->Add(transaction);
    return std::make_shared<DDCommandRef>(command, 0);
  }

  std::shared_ptr<RecordingGuiControl> messages = std::make_shared<RecordingGuiControl>("messages");
};

TEST_F(GuiManagerReports, ObjectErrorTwoMarksTheVariableShowsTheMessageAndStoresTheAnswer) {
  auto entry = AddVariable("tag");
  messages->Answer = -2;
  EXPECT_CALL(*database, SetVariableError(_, 2, "impossible to communicate with device|de|Kommunikation mit dem Gerät nicht möglich"));
  EXPECT_CALL(*comm, SetLastResult(-2));
  gui->ObjectError(entry, 2);
  const auto variable = entry->MakeVariable();
  EXPECT_EQ(variable->ErrorCode(), 2);
  EXPECT_EQ(messages->Calls.at(0), "ShowUserMessage|16|Object Error|tag label (tag):\r\nimpossible to communicate with device");
  EXPECT_EQ(messages->LastHelp, kNoTrace);
  EXPECT_EQ(messages->Calls.at(1), "HideUserMessage|7");
  EXPECT_EQ(tracer->Count("TraceObjectError|Object Error: tag label (tag):\r\nimpossible to communicate"), 1);
}

TEST_F(GuiManagerReports, ObjectErrorKeepsAnEarlierCodeAndCodeThreeClearsItSilently) {
  auto entry = AddVariable("tag");
  entry->MakeVariable()->SetErrorCode(5);
  entry->MakeVariable()->SetErrorText("earlier");
  EXPECT_CALL(*database, SetVariableError(_, 5, "earlier"));
  gui->ObjectError(entry, 2);
  EXPECT_EQ(entry->MakeVariable()->ErrorCode(), 5);

  ::testing::Mock::VerifyAndClearExpectations(database.get());
  messages->Calls.clear();
  EXPECT_CALL(*database, SetVariableError(_, 5, "earlier")).Times(::testing::AnyNumber());
  EXPECT_CALL(*database, SetVariableError(_, 0, ""));
  gui->ObjectError(entry, 3);
  EXPECT_EQ(entry->MakeVariable()->ErrorCode(), 0);
  EXPECT_TRUE(messages->Calls.empty());
}

TEST_F(GuiManagerReports, CyclicEvaluationRaisesUnlessTheEmptyHandlerTakesIt) {
  auto entry = AddVariable("tag");
  auto silent = std::make_shared<CEmptyErrorHandler>();
  gui->SetErrorHandler(silent);
  EXPECT_NO_THROW(gui->ObjectError(entry, -1));
  EXPECT_TRUE(silent->CriticalErrors());
  EXPECT_EQ(tracer->Count("TraceObjectError|Object Error: cyclic evaluation of variable"), 1);
  EXPECT_EQ(messages->Count("ShowUserMessage"), 0);

  gui->SetErrorHandler(nullptr);
  try {
    gui->ObjectError(entry, -1);
    FAIL() << "no error";
  } catch (const ComError& error) {
    EXPECT_EQ(error.Number(), E_UNEXPECTED);
  }
}

// Each kind of object error by what it does: the text of its resource, whether it is shown, what
// the variable keeps, whether it raises.
TEST_F(GuiManagerReports, EachObjectErrorKindTakesItsTextAndItsHandling) {
  struct Case {
    std::int32_t kind;
    const char* text;
    bool shown;
    std::int32_t recorded;  // the variable's error code after it
    bool raises;
  };
  const Case cases[] = {
      {ObjectErrorKind::CyclicCommand, "cyclic evaluation of command", false, -2, true},
      {ObjectErrorKind::CyclicVariable, "cyclic evaluation of variable", false, -1, true},
      {ObjectErrorKind::NotReadable, "impossible to read variable from device", false, 1, false},
      {ObjectErrorKind::NoCommunication, "impossible to communicate with device", true, 2, false},
      {ObjectErrorKind::NotValid, "variable is not valid", false, 0, false},
      {ObjectErrorKind::NotWritableToDevice, "impossible to write variable to device", true, 4, false},
      {ObjectErrorKind::CannotBeWritten, "variable cannot be written", true, 5, false},
      {ObjectErrorKind::NotValidSilent, "variable is not valid", false, 6, false},
      {ObjectErrorKind::UnknownMenuItem, "unknown menu item", true, 7, false},
      {ObjectErrorKind::DisplayItemNotVariable, "display item must be variable", true, 8, false},
      {ObjectErrorKind::EditItemNotVariable, "edit item must be variable or write-as-one relation", true, 9, false},
      {ObjectErrorKind::NotAnEditItem, "only edit items can be edited in Edit Displays", true, 10, false},
      {ObjectErrorKind::HighlightedNotAllChecked, "highlighted variables must be all checked", true, 11, false},
      {ObjectErrorKind::MethodNotValid, "method is not valid", false, 12, false},
      {ObjectErrorKind::NotEditableNow, "variable cannot be currently edited", true, 13, false},
  };
  EXPECT_EQ(ObjectErrorTextId(ObjectErrorKind::Title), 1200);
  EXPECT_EQ(LangText(GetResourceString(ObjectErrorTextId(ObjectErrorKind::Title)), Variant("en")), "Object Error");
  for (const auto& c : cases) {
    messages->Calls.clear();
    auto entry = AddVariable("tag");
    bool raised = false;
    try {
      gui->ObjectError(entry, c.kind);
    } catch (const ComError& error) {
      raised = error.Number() == E_UNEXPECTED;
    }
    EXPECT_EQ(raised, c.raises) << c.kind;
    EXPECT_EQ(messages->Count("ShowUserMessage|16|Object Error|"), c.shown ? 1 : 0) << c.kind;
    EXPECT_EQ(entry->MakeVariable()->ErrorCode(), c.recorded) << c.kind;
    EXPECT_EQ(tracer->Count(std::string("TraceObjectError|Object Error: ") + (c.raises ? "" : "tag label (tag):\r\n") +
                            c.text),
              1)
        << c.kind;
    tracer->Lines.clear();
  }
}

TEST_F(GuiManagerReports, TheLabelShowsTheItemNameOnlyWithShowDDInformation) {
  RegistryHive::Default()->SetDword(kDtmKey, "ShowDDInformation", 0);
  LoadShowDDInformation();
  gui->ObjectError(AddVariable("tag"), 4);
  EXPECT_EQ(messages->Calls.at(0), "ShowUserMessage|16|Object Error|tag label:\r\nimpossible to write variable to device");
}

TEST_F(GuiManagerReports, ResponseCodesTakeTheDDTextsByTypeAndTheLibraryTextsOtherwise) {
  struct Case {
    StatusBytes status;
    DDCommandRefPtr trans;
    std::string shown;  // "" when nothing is shown
  };
  const std::vector<Case> cases = {
      {{16, 0, 0}, Command({{false, 16, 3, "Locked by the command"}}),
       "ShowUserMessage|16|Command Error|Command 48, Transaction 0\r\nResponse Code: 16\r\nLocked by the command"},
      {{33, 0, 0}, Command({}), "ShowUserMessage|16|Command Error|Command 48, Transaction 0\r\nResponse Code: 33\r\nDevice is busy"},
      {{8, 0, 0}, Command({{true, 8, 1, "Warning: set to nearest"}}),
       "ShowUserMessage|64|Command Error|Command 48, Transaction 0\r\nResponse Code: 8\r\nWarning: set to nearest"},
      {{8, 0, 0}, Command({{true, 8, 0, "Fine"}}), ""},
      {{0, 130, 0}, Command({}), "ShowUserMessage|16|Command Error|Command 48, Transaction 0\r\nCommunication error: 130"},
      {{9, 0, 0}, Command({}), "ShowUserMessage|16|Command Error|Command 48, Transaction 0\r\nResponse Code: 9\r\nspecific error"},
  };
  for (const auto& c : cases) {
    messages->Calls.clear();
    EXPECT_CALL(*comm, SetLastResult(0));
    gui->ResponseCodeError(c.status, c.trans);
    ::testing::Mock::VerifyAndClearExpectations(comm.get());
    if (c.shown.empty()) {
      EXPECT_EQ(messages->Count("ShowUserMessage"), 0);
    } else {
      EXPECT_EQ(messages->Calls.at(0), c.shown);
    }
  }
  messages->Calls.clear();
  EXPECT_CALL(*comm, SetLastResult(_)).Times(0);
  auto taking = std::make_shared<::testing::NiceMock<MockDDErrorHandler>>();
  ON_CALL(*taking, ResponseCodeError(_, _)).WillByDefault(Return(1));
  gui->SetErrorHandler(taking);
  gui->ResponseCodeError({16, 0, 0}, Command({}));
  EXPECT_EQ(messages->Count("ShowUserMessage"), 0);
  EXPECT_EQ(tracer->Count("TraceResponseCodeError|Response Code Error: Command 48"), 7);
}

// The answer to a shown message comes back to the caller as it goes into the last result; nothing
// comes back when no message was shown.
TEST_F(GuiManagerReports, TheAnswerToAResponseCodeMessageComesBack) {
  messages->Answer = -5;
  EXPECT_CALL(*comm, SetLastResult(-5));
  EXPECT_EQ(gui->AnswerResponseCode({16, 0, 0}, Command({})), -5);
  ::testing::Mock::VerifyAndClearExpectations(comm.get());
  EXPECT_CALL(*comm, SetLastResult(0)).Times(2);
  EXPECT_EQ(gui->AnswerResponseCode({0, 0, 0}, Command({})), std::nullopt);
  EXPECT_EQ(gui->AnswerResponseCode({8, 0, 0}, Command({{true, 8, 0, "Fine"}})), std::nullopt);
  ::testing::Mock::VerifyAndClearExpectations(comm.get());
  EXPECT_CALL(*comm, SetLastResult(_)).Times(0);
  auto taking = std::make_shared<::testing::NiceMock<MockDDErrorHandler>>();
  ON_CALL(*taking, ResponseCodeError(_, _)).WillByDefault(Return(1));
  gui->SetErrorHandler(taking);
  EXPECT_EQ(gui->AnswerResponseCode({16, 0, 0}, Command({})), std::nullopt);
}

TEST_F(GuiManagerReports, ResponseCodesWithoutDDInformationShowTheShortCommandLine) {
  RegistryHive::Default()->SetDword(kDtmKey, "ShowDDInformation", 0);
  LoadShowDDInformation();
  Attach();
  gui->SetMessageControl(messages);
  gui->ResponseCodeError({7, 0, 0}, Command({}));
  gui->ResponseCodeError({0, 130, 0}, Command({}));
  EXPECT_EQ(messages->Count("ShowUserMessage|16|Command Error|Command 48(0): \r\nIn write protect mode"), 1);
  EXPECT_EQ(messages->Count("ShowUserMessage|16|Command Error|Command 48(0)\r\nCommunication error: 130"), 1);
}

TEST_F(GuiManagerReports, EvaluationErrorsAreTracedAndShownUnlessTaken) {
  gui->EvaluationError("unknown reference");
  EXPECT_EQ(messages->Calls.at(0), "ShowUserMessage|16|DD - Evaluation Error|unknown reference");
  EXPECT_EQ(tracer->Count("TraceEvaluationError|DD - Evaluation Error: unknown reference\r\n" + std::string(kNoTrace)), 1);

  auto failing = std::make_shared<::testing::NiceMock<MockDDErrorHandler>>();
  ON_CALL(*failing, EvaluationError(_)).WillByDefault([](const std::string&) -> std::int32_t {
    throw ComError(E_FAIL, "handler", "broken");
  });
  gui->SetErrorHandler(failing);
  messages->Calls.clear();
  gui->EvaluationError("again");
  EXPECT_EQ(messages->Count("ShowUserMessage"), 1) << "a failing handler takes nothing";
}

TEST_F(GuiManagerReports, UserMessagesGoToTheActiveControlOrTheMessageControl) {
  auto active = std::make_shared<RecordingGuiControl>("active");
  active->Answer = -2;
  gui->SetActiveControl(active);
  gui->SetPrivateDialogsEnabled(true);
  std::int32_t id = -1;
  EXPECT_EQ(gui->ShowUserMessage(id, MessageKind::Question, "Title|de|Titel", "Go?|de|Los?", "", -1, nullptr), -2);
  EXPECT_EQ(active->Calls.back(), "ShowUserMessage|32|Title|de|Titel|Go?|de|Los?");

  id = 0;
  gui->ShowUserMessage(id, MessageKind::Question, "Title|de|Titel", "Go?|de|Los?", "", -1, nullptr);
  EXPECT_EQ(messages->Calls.back(), "ShowUserMessage|32|Title|Go?");
  EXPECT_EQ(id, 7);

  active->FailingMember = "ShowUserMessage";
  id = -1;
  gui->ShowUserMessage(id, MessageKind::Information, "T", "P", "", -1, nullptr);
  EXPECT_EQ(messages->Count("ShowUserMessage|64"), 1) << "the message control steps in";
}

TEST_F(GuiManagerReports, WithoutMessageAndActiveControlOneContainerAsksAndItsCancelCounts) {
  gui->SetMessageControl(nullptr);
  std::int32_t id = 0;
  EXPECT_EQ(gui->ShowUserMessage(id, MessageKind::Information, "T", "P", "", -1, nullptr), -2)
      << "nothing shown counts as cancelled";

  auto watcher = std::make_shared<RecordingGuiControl>("watcher");
  auto first = std::make_shared<RecordingGuiContainer>("first");
  auto second = std::make_shared<RecordingGuiContainer>("second");
  first->Answer = -2;
  for (const IDDDTMGUIPtr& control : std::vector<IDDDTMGUIPtr>{watcher, first, second}) gui->RegisterCtrl(control);
  EXPECT_EQ(gui->ShowUserMessage(id, MessageKind::Question, "T|de|t", "P", "", -1, nullptr), -2);
  EXPECT_EQ(first->Count("ShowUserMessage|32|T|P"), 1);
  EXPECT_EQ(second->Count("ShowUserMessage"), 0);
  EXPECT_EQ(watcher->Count("ShowUserMessage"), 0);

  gui->HideUserMessage(3);
  for (const auto* control : std::vector<const RecordingGuiControl*>{watcher.get(), first.get(), second.get()}) {
    EXPECT_EQ(control->Count("HideUserMessage|3"), 1);
  }

  // An error notice asks nothing: every registered object learns of it, the container answers.
  EXPECT_EQ(gui->ShowUserMessage(id, MessageKind::Error, "T", "No device|de|Kein Gerät", "", -1, nullptr), -2);
  for (const auto* control : std::vector<const RecordingGuiControl*>{watcher.get(), first.get(), second.get()}) {
    EXPECT_EQ(control->Count("ShowUserMessage|16|T|No device"), 1);
  }
}

// A maker of the message control is asked at the first user message only, once; what it makes
// learns the language and takes the messages, and nothing made leaves them to the registered
// objects as no message control does.
TEST_F(GuiManagerReports, AMadeMessageControlIsMadeAtTheFirstMessageOnly) {
  for (const bool makes : {true, false}) {
    SCOPED_TRACE(makes ? "made" : "none made");
    auto container = std::make_shared<RecordingGuiContainer>("container");
    gui->RegisterCtrl(container);
    messages->Calls.clear();
    int asked = 0;
    gui->SetMessageControlMaker([&]() -> ObjectPtr {
      ++asked;
      return makes ? messages : nullptr;
    });
    gui->SetLanguageID("de");
    gui->HideUserMessage(3);
    EXPECT_EQ(asked, 0) << "nothing shown, nothing to hide";
    EXPECT_EQ(gui->MessageControl(), nullptr);

    std::int32_t id = 0;
    for (int shown = 0; shown < 2; ++shown) gui->ShowUserMessage(id, MessageKind::Question, "T", "P", "", -1, nullptr);
    EXPECT_EQ(asked, 1);
    const std::vector<std::string> madeCalls{"LanguageID|de", "ShowUserMessage|32|T|P", "ShowUserMessage|32|T|P"};
    EXPECT_EQ(messages->Calls, makes ? madeCalls : std::vector<std::string>{});
    EXPECT_EQ(container->Count("ShowUserMessage|32|T|P"), makes ? 0 : 2);
    EXPECT_EQ(gui->MessageControl(), makes ? ObjectPtr(messages) : nullptr);
    gui->UnregisterCtrl(container);
  }
}

}  // namespace
}  // namespace qv::testing
