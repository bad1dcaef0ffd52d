/*
 * Drives clsModalMessage::ShowUserMessage against fake surroundings and checks where a message
 * goes and which number comes back. The fixture joins a fake frame, a fake dialog provider and a
 * view model to one message object and replaces the clock with now_. Tests that open a window
 * install a hook that queues work on the new form; that work runs while ShowUserMessage is still
 * waiting and brings the window to its close, so that the call can return.
 */
#include <gtest/gtest.h>

#include <QTimer>

#include "Ctrl/paramvalue/CtlText.h"
#include "Ctrl/messages/clsModalMessage.h"
#include "Ctrl/messages/clsMsgBox.h"
#include "Ctrl/messages/frmModalMessage.h"
#include "interfaces/testing/widgets/OffscreenApplication.h"
#include "interfaces/testing/widgets/Screenshot.h"
#include "interfaces/testing/widgets/WidgetChecks.h"
#include "Ctrl/testing/ViewTestModel.h"
#include "interfaces/gui/IFdtDialogProvider.h"
#include "interfaces/displaystack/DisplayConstants.h"
#include "interfaces/displaystack/IDisplayButtons.h"
#include "interfaces/displaystack/IDisplay.h"
#include "interfaces/displaystack/IDisplayItem.h"
#include "interfaces/displaystack/IDisplayItems.h"
#include "interfaces/displaystack/IItemControl.h"
#include "interfaces/displaystack/IParameterEditor.h"
#include "controls/displaystack/ParameterEditorModel.h"
#include "platform/automation/Conversions.h"
#include "interfaces/testing/FakeFdtModelProvider.h"
#include "platform/automation/OleDate.h"
#include "platform/fdt/testing/FakeFrame.h"

namespace qv {
namespace {

// The library's FDT dialog provider as the message object sees it.
class FakeDialogProvider : public NullDDDTMGUI, public IFdtDialogProvider {
public:
  std::shared_ptr<testing::FakeFdtModelProvider> provider = std::make_shared<testing::FakeFdtModelProvider>();
  std::vector<std::string> prompts;
  void Initialize(const IFdtModelProviderPtr&) override {}
  IFdtModelProviderPtr ModelProvider() override { return provider; }
  bool PrivateDialogsEnabled() override { return provider->PrivateDialogs; }
  UserMessageAnswer::Answer ShowUserMessage(std::int32_t&, MessageKind::Kind, const std::string&,
                                            const std::string& Prompt, const std::string&, std::int32_t,
                                            const DDVariablePtr&) override {
    prompts.push_back(Prompt);
    return static_cast<UserMessageAnswer::Answer>(7);
  }
};

// Stands for the active control. Its fixed answer 5 differs from the provider's 7, so the returned
// number alone shows which of the two was asked.
class AnsweringControl : public NullDDDTMGUI {
public:
  UserMessageAnswer::Answer ShowUserMessage(std::int32_t&, MessageKind::Kind, const std::string&, const std::string&,
                                            const std::string&, std::int32_t, const DDVariablePtr&) override {
    return static_cast<UserMessageAnswer::Answer>(5);
  }
};

class ModalMessageTest : public ::testing::Test {
protected:
  // The message control is made with the fixture: the application comes first.
  static void SetUpTestSuite() { testing::OffscreenApplication(); }
  void SetUp() override {
    ctl::SetLanguageID("en");
    dialogs_->provider->Container = frame_;
    messages_->SetfdtDialog(dialogs_);
    messages_->SetComponentModel(model_.model);
    messages_->SetDTMTitle("Q480");
    // The lambda reads now_ at each call, so a test moves time by assigning to now_ and need not
    // wait.
    SetNowSource([this] { return now_; });
  }
  // The clock source and the window hook outlive the fixture object unless cleared, and their
  // lambdas refer to this test's members and locals.
  void TearDown() override {
    SetNowSource({});
    clsModalMessage::SetWindowHook({});
  }
  // Sends the same text each time and varies only the icon and the delay. id starts at -1, so a
  // caller can see whether the call assigned one.
  std::int32_t Show(std::int32_t icon, std::int32_t delay, std::int32_t& id) {
    id = -1;
    return messages_->ShowUserMessage(id, static_cast<MessageKind::Kind>(icon), "Loop test",
                                      "Loop current set to 12 mA", "", delay, nullptr);
  }

  double now_ = 45000.5;
  testing::ViewTestModel model_;
  std::shared_ptr<testing::FakeFrame> frame_ = std::make_shared<testing::FakeFrame>();
  std::shared_ptr<FakeDialogProvider> dialogs_ = std::make_shared<FakeDialogProvider>();
  std::shared_ptr<clsModalMessage> messages_ = std::make_shared<clsModalMessage>();
};

TEST_F(ModalMessageTest, RoutesToTheFrameTheProviderOrTheActiveControl) {
  std::int32_t id = -1;
  EXPECT_EQ(Show(16, -1, id), -2);
  EXPECT_EQ(frame_->Calls.back(), "Error:Loop current set to 12 mA");
  // With private dialogs off the provider is asked and its 7 comes back; exactly one prompt shows
  // that the first message did not go there.
  dialogs_->provider->PrivateDialogs = false;
  EXPECT_EQ(Show(64, -1, id), 7);
  EXPECT_EQ(dialogs_->prompts.size(), 1u);
  dialogs_->provider->PrivateDialogs = true;
  model_.gui->active = std::make_shared<AnsweringControl>();
  EXPECT_EQ(Show(64, -1, id), 5);
  model_.gui->active = nullptr;
  // With no active control, the in-place acknowledgement answers 0, and no form is left in the
  // list.
  model_.gui->inplaceAcknowledge = true;
  EXPECT_EQ(Show(64, -1, id), 0);
  EXPECT_TRUE(messages_->Forms().empty());
  messages_->SetfdtDialog(nullptr);
  EXPECT_EQ(Show(64, -1, id), -1);
}

TEST_F(ModalMessageTest, CountdownStepsOnTheOkButtonAndClosesWithZero) {
  std::vector<std::string> captions;
  bool shot = false;
  clsModalMessage::SetWindowHook([&](frmModalMessage& form) {
    // The zero timer puts the steps off until events are processed for the open window. f is a
    // copied pointer; captions and shot are captured by reference, which holds because Show
    // returns only after the window has closed.
    QTimer::singleShot(0, &form, [&, f = &form] {
      testing::Settle();
      const auto ok = f->MsgBox()->OkButton->Control();
      EXPECT_FALSE(ok->Enabled());
      for (int second = 0; second <= 3 && !f->Unloaded; ++second) {
        // The clock counts in days, so one second is 1/86400. Seconds 0, 1 and 2 give 0.0%, 50.0%
        // and 100.0%; the call at second 3 unloads the form, and the loop ends before a fourth
        // caption is stored.
        now_ = 45000.5 + second / 86400.0;
        f->OnTimer();
        if (f->Unloaded) break;
        captions.push_back(ok->Caption());
        if (second == 1) {
          testing::Settle();
          testing::Screenshot(*f, "modal_message_countdown");
          testing::ExpectNothingClipped(*f);
          EXPECT_TRUE(testing::Shows(*f, "Loop current set to 12 mA"));
          EXPECT_TRUE(testing::Shows(*f, "50.0%"));
          EXPECT_TRUE(testing::Shows(*f, "Cancel Method"));
          shot = true;
        }
      }
    });
  });
  std::int32_t id = -1;
  EXPECT_EQ(Show(64, 1, id), 0);
  EXPECT_EQ(captions, (std::vector<std::string>{"0.0%", "50.0%", "100.0%"}));
  // Expectations inside the hook would go unnoticed if they never ran; shot proves that the step
  // at second 1 was reached.
  EXPECT_TRUE(shot);
  EXPECT_NE(id, -1);
}

TEST_F(ModalMessageTest, CancelHideAndQueryCloseAnswerMinusTwo) {
  clsModalMessage::SetWindowHook([&](frmModalMessage& form) {
    QTimer::singleShot(0, &form, [f = &form] { f->reject(); });
  });
  std::int32_t id = -1;
  EXPECT_EQ(Show(64, 5, id), -2);
  EXPECT_EQ(messages_->Forms().size(), 1u);  // a closed window waits for the next purge

  clsModalMessage::SetWindowHook([&](frmModalMessage& form) {
    QTimer::singleShot(0, &form, [this, f = &form] { messages_->HideUserMessage(f->Handle()); });
  });
  // Closed from outside through its handle, the message answers -2 as well. The list is empty
  // afterwards, so the form left over from the first half is gone too.
  EXPECT_EQ(Show(48, -1, id), -2);
  EXPECT_TRUE(messages_->Forms().empty());
  EXPECT_FALSE(messages_->QueryClose());
  EXPECT_TRUE(messages_->Forms().empty());
}

TEST_F(ModalMessageTest, AcknowledgeWaitsForTheUserWithOkEnabled) {
  clsModalMessage::SetWindowHook([&](frmModalMessage& form) {
    QTimer::singleShot(0, &form, [f = &form] {
      const auto ok = f->MsgBox()->OkButton->Control();
      // A delay of -1 starts no countdown: OK is enabled at once with its plain caption, and Enter
      // ends the message with 0.
      EXPECT_TRUE(ok->Enabled());
      EXPECT_EQ(ok->Caption(), "OK");
      std::int32_t key = kcEnter;
      f->MsgBox()->KeyDown(key, 0);
    });
  });
  std::int32_t id = -1;
  EXPECT_EQ(Show(64, -1, id), 0);
}

TEST_F(ModalMessageTest, ValueEntryInTheWindow) {
  model_.AddVariable("damping", DDTypeCode::Float, Variant(2.0), "Damping");
  const auto input = model_.Var("damping");
  input->SetConstantUnit("s");
  clsModalMessage::SetWindowHook([&](frmModalMessage& form) {
    QTimer::singleShot(0, &form, [f = &form] {
      testing::Settle();
      testing::Screenshot(*f, "modal_message_entry");
      testing::ExpectNothingClipped(*f);
      EXPECT_TRUE(testing::Shows(*f, "Enter the damping"));
      EXPECT_TRUE(testing::Shows(*f, "Damping"));
      EXPECT_TRUE(testing::Shows(*f, "2"));
      EXPECT_TRUE(testing::Shows(*f, "OK"));
      auto editor = std::dynamic_pointer_cast<IParameterEditor>(
          f->MsgBox()->Display()->Items()->item(std::string("damping"))->Control());
      ASSERT_TRUE(editor);
      std::dynamic_pointer_cast<ParameterEditorModel>(editor)->UserType("4.5");
      std::int32_t key = kcEnter;
      // Enter right after typing has to do two things: commit 4.5 to the variable and close the
      // window with 0, as the two checks after the call show.
      f->MsgBox()->KeyDown(key, 0);
    });
  });
  std::int32_t id = -1;
  EXPECT_EQ(messages_->ShowUserMessage(id, MessageKind::Input, "Damping", "Enter the damping", "", -1, input), 0);
  EXPECT_DOUBLE_EQ(CDbl(input->Value()), 4.5);
}

}  // namespace
}  // namespace qv
