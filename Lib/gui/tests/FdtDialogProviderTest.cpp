// The FDT dialog provider against a frame that answers user dialogs.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Lib/gui/clsFdtDialogProvider.h"
#include "interfaces/gui/MessageKind.h"
#include "interfaces/testing/FakeFdtModelProvider.h"
#include "interfaces/testing/MockDDComponents.h"
#include "interfaces/testing/RecordingGuiControl.h"
#include "platform/automation/Conversions.h"
#include "platform/fdt/testing/MockFrameInterfaces.h"

namespace qv::testing {
namespace {

using ::testing::_;
using ::testing::Return;
using ::testing::SaveArg;

// An answer document of the frame: the button and, when given, an fdt:Variant.
std::string Answer(const std::string& button, const std::string& variant = {}) {
  return "<FDT xmlns:fdt=\"x-schema:FDTDataTypesSchema.xml\"><FDTUserMessage resultMessage=\"" + button + "\">" +
         variant + "</FDTUserMessage></FDT>";
}

class FdtDialogProvider : public ::testing::Test {
protected:
  void SetUp() override {
    gui->Language = "de";
    model->Gui = gui;
    provider->Container = frame;
    dialog->Initialize(provider);
    dialog->SetComponentModel(model);
  }

  std::int32_t Show(std::int32_t icon, const std::string& title, const std::string& prompt,
                    const DDVariablePtr& input = nullptr) {
    std::int32_t id = 1;
    return dialog->ShowUserMessage(id, static_cast<MessageKind::Kind>(icon), title, prompt, "", -1, input);
  }

  static DDVariablePtr Variable(std::int32_t typeCode, Variant value) {
    auto variable = std::make_shared<DDVariable>();
    variable->SetDefinition(DDDefinition::Create("entered", 0));
    variable->MutableTypeInfo()->SetTypeCode(typeCode);
    variable->SetValue(std::move(value));
    return variable;
  }

  std::shared_ptr<RecordingGuiControl> gui = std::make_shared<RecordingGuiControl>("gui");
  std::shared_ptr<FakeDDComponents> model = std::make_shared<FakeDDComponents>();
  std::shared_ptr<::testing::NiceMock<MockFrameContainer>> frame = std::make_shared<::testing::NiceMock<MockFrameContainer>>();
  std::shared_ptr<FakeFdtModelProvider> provider = std::make_shared<FakeFdtModelProvider>();
  std::shared_ptr<clsFdtDialogProvider> dialog = std::make_shared<clsFdtDialogProvider>();
};

TEST_F(FdtDialogProvider, ErrorsGoToTheFrameAsErrorMessagesInTheUsersLanguage) {
  EXPECT_CALL(*frame, OnErrorMessage("TT-301", "Sensor defekt"));
  EXPECT_CALL(*frame, UserDialog(_, _)).Times(0);
  EXPECT_EQ(Show(16, "T", "Sensor defect|de|Sensor\r\ndefekt"), 0) << "control characters become blanks";
}

TEST_F(FdtDialogProvider, InformationAsksWithOkAsDefaultAndTheButtonDecides) {
  std::string document;
  EXPECT_CALL(*frame, UserDialog("TT-301", _))
      .WillOnce(::testing::DoAll(SaveArg<1>(&document), Return(Answer("buttonOk"))))
      .WillOnce(Return(Answer("buttonCancel")))
      .WillOnce(Return("<FDT/>"));
  EXPECT_EQ(Show(64, "Say \"<hi>\" & go", "Done & <ok> \"now\""), 0);
  EXPECT_NE(document.find("=\"messageInformation\""), std::string::npos) << document;
  EXPECT_NE(document.find("buttons=\"buttonsOkCancel\" defaultButton=\"buttonOk\""), std::string::npos);
  EXPECT_NE(document.find("title=\"Say &quot;&lt;hi&gt;&quot; &amp; go\""), std::string::npos) << "the title is escaped";
  EXPECT_NE(document.find("<TextLine  fdt:string=\"Done &amp; &lt;ok&gt; &quot;now&quot;\"/>"), std::string::npos);
  EXPECT_EQ(Show(64, "T", "P"), -2);
  EXPECT_EQ(Show(64, "T", "P"), -2) << "an answer without FDTUserMessage";
}

TEST_F(FdtDialogProvider, EachMessageKindTakesItsTypeAndDefaultButton) {
  const std::tuple<std::int32_t, const char*, const char*> cases[] = {
      {MessageKind::Question, "messageQuestion", "buttonCancel"},
      {MessageKind::Input, "messageQuestion", "buttonCancel"},
      {MessageKind::Warning, "messageExclamation", "buttonCancel"},
      {MessageKind::Information, "messageInformation", "buttonOk"},
  };
  for (const auto& [kind, type, defaultButton] : cases) {
    std::string document;
    EXPECT_CALL(*frame, UserDialog(_, _)).WillOnce(::testing::DoAll(SaveArg<1>(&document), Return(Answer("buttonOk"))));
    Show(kind, "T", "P");
    EXPECT_NE(document.find(std::string("=\"") + type + "\""), std::string::npos) << kind << document;
    EXPECT_NE(document.find(std::string("defaultButton=\"") + defaultButton + "\""), std::string::npos) << kind;
    ::testing::Mock::VerifyAndClearExpectations(frame.get());
  }
  EXPECT_EQ(MessageKind::Error, 16);
  EXPECT_CALL(*frame, UserDialog(_, _)).Times(0);
  EXPECT_CALL(*frame, OnErrorMessage(_, "P"));
  Show(MessageKind::Error, "T", "P");  // an error goes to the frame as an error message, not as a dialog
}

TEST_F(FdtDialogProvider, KindsOutsideTheTableKeepThePlaceholders) {
  std::string document;
  EXPECT_CALL(*frame, UserDialog(_, _)).WillOnce(::testing::DoAll(SaveArg<1>(&document), Return(Answer("buttonOk"))));
  Show(0, "T", "P");
  for (const char* placeholder : {"$(TYPE)", "$(BUTTONS)", "$(BUTTON_DEFAULT)"}) {
    EXPECT_NE(document.find(placeholder), std::string::npos) << placeholder;
  }
}

TEST_F(FdtDialogProvider, EnteredValuesAreReadByDataTypeAndACancelChangesNothing) {
  struct Case {
    std::int32_t typeCode;
    std::string variant;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {4, "<fdt:Variant dataType=\"float\"><fdt:FloatData number=\"12.5\"/></fdt:Variant>", "12.5"},
      {2, "<fdt:Variant dataType=\"int\"><fdt:IntData number=\"70000\"/></fdt:Variant>", "70000"},
      {7, "<fdt:Variant dataType=\"ascii\"><fdt:StringData string=\"TT-302\"/></fdt:Variant>", "TT-302"},
      {6, "<fdt:Variant dataType=\"bitEnumerator\"><fdt:Variable><fdt:EnumeratorEntry index=\"1\"/>"
          "<fdt:EnumeratorEntry index=\"4\"/></fdt:Variable></fdt:Variant>", "5"},
  };
  for (const auto& c : cases) {
    auto variable = Variable(c.typeCode, Variant(std::int32_t{0}));
    EXPECT_CALL(*frame, UserDialog(_, _)).WillOnce(Return(Answer("buttonOk", c.variant)));
    EXPECT_EQ(Show(80, "T", "P", variable), 0);
    EXPECT_EQ(CStr(variable->Value()), c.expected) << c.variant;

    auto kept = Variable(c.typeCode, Variant(std::int32_t{3}));
    EXPECT_CALL(*frame, UserDialog(_, _)).WillOnce(Return(Answer("buttonCancel", c.variant)));
    EXPECT_EQ(Show(80, "T", "P", kept), -2);
    EXPECT_EQ(CStr(kept->Value()), "3");
  }
}

TEST_F(FdtDialogProvider, APasswordIsMaskedInTheDocumentAndTheMaskChangesNothing) {
  auto password = Variable(9, Variant(std::string("secret")));
  std::string document;
  EXPECT_CALL(*frame, UserDialog(_, _))
      .WillOnce(::testing::DoAll(
          SaveArg<1>(&document),
          Return(Answer("buttonOk", "<fdt:Variant dataType=\"password\"><fdt:StringData string=\"********\"/></fdt:Variant>"))));
  EXPECT_EQ(Show(80, "T", "P", password), 0);
  EXPECT_EQ(document.find("secret"), std::string::npos) << document;
  EXPECT_EQ(CStr(password->Value()), "secret");
}

TEST_F(FdtDialogProvider, AFrameWithoutDialogsIsToldAndTheMessageCountsAsCancelled) {
  auto eventsOnly = std::make_shared<::testing::NiceMock<MockFrameContainer>>();
  provider->Container = eventsOnly;
  EXPECT_CALL(*eventsOnly, UserDialog(_, _)).WillOnce([](const std::string&, const std::string&) -> std::string {
    throw ComError(E_NOTIMPL, "frame", "no dialogs");
  });
  EXPECT_CALL(*eventsOnly, OnErrorMessage("TT-301", clsFdtDialogProvider::kNoDialogMessage));
  EXPECT_EQ(Show(32, "T", "P"), -2);
}

TEST_F(FdtDialogProvider, PrivateDialogsFollowTheModelProviderUntilTheModelGoes) {
  provider->PrivateDialogs = false;
  EXPECT_FALSE(dialog->PrivateDialogsEnabled());
  dialog->SetComponentModel(nullptr);
  EXPECT_TRUE(dialog->PrivateDialogsEnabled());
  EXPECT_EQ(dialog->ModelProvider(), nullptr);
}

}  // namespace
}  // namespace qv::testing
