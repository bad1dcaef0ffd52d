/*
 * Tests clsMsgBox against a host without widgets and a display double. The tests build a box in
 * FakeHost, act on the display as a user would, and check the recorded answers, the input variable
 * or the state of the host. The fixture's callback records the code without removing the box,
 * unlike a real owner, so a test can go on using the display after an answer.
 */
#include <gtest/gtest.h>

#include <map>

#include "Ctrl/paramvalue/CtlText.h"
#include "Ctrl/messages/clsMsgBox.h"
#include "Ctrl/testing/ViewTestModel.h"
#include "controls/displaystack/testing/FakeDisplayControls.h"
#include "interfaces/displaystack/IDisplayButtons.h"
#include "interfaces/displaystack/IDisplayItems.h"
#include "interfaces/gui/MessageKind.h"
#include "platform/automation/Conversions.h"
#include "platform/com/CreateObject.h"

namespace qv {
namespace {

// A host window without widgets: its controls are the display double.
class FakeHost : public MsgBoxHost {
public:
  float width = 3000;
  float height = 2000;
  float text = 200;
  std::map<std::string, IDisplayPtr> controls;
  // Left, top, width and height of the latest placement; empty until the box has been sized.
  std::vector<float> placed;
  std::map<std::string, bool> enabled;

  IDisplayPtr AddControl(const std::string& progId, const std::string& name) override {
    auto display = CreateObjectAs<IDisplay>(progId);
    controls[name] = display;
    return display;
  }
  IDisplayPtr FindControl(const std::string& name) override {
    const auto found = controls.find(name);
    return found == controls.end() ? nullptr : found->second;
  }
  void RemoveControl(const std::string& name) override { controls.erase(name); }
  // Lists the names in enabled, not those in controls, and reports them as visible tab stops. The
  // enabled flag alone then decides what DisableControls touches.
  std::vector<HostedControl> Controls() override {
    std::vector<HostedControl> list;
    for (const auto& [name, on] : enabled) list.push_back({name, true, true, on});
    return list;
  }
  void SetControlEnabled(const std::string& name, bool value) override { enabled[name] = value; }
  void ClientArea(float& w, float& h, float& t) override {
    w = width;
    h = height;
    t = text;
  }
  void PlaceControl(const std::string&, float l, float t, float w, float h) override { placed = {l, t, w, h}; }
};

class MessageBoxTest : public ::testing::Test {
protected:
  void SetUp() override {
    ctl::SetLanguageID("en");
    box_->OnButtonClick = [this](std::int32_t code) { answers_.push_back(code); };
  }
  std::shared_ptr<DisplayModel> Display() { return FakeDisplayControls::ModelOf(box_->Display()); }

  FakeDisplayControls fake_;
  FakeHost host_;
  std::shared_ptr<clsMsgBox> box_ = std::make_shared<clsMsgBox>();
  std::vector<std::int32_t> answers_;
  testing::ViewTestModel model_;
};

// In place, one item at text height 200 asks for 200 * 14 = 2800, which is cut to the host's 2000,
// so the box fills the client area from 0, 0.
TEST_F(MessageBoxTest, BuildsTheBoxFillingItsHost) {
  box_->CreateMsgBox(host_, 48, "Title", "Prompt", "", -1, nullptr, true);
  ASSERT_TRUE(box_->IsActive());
  EXPECT_EQ(box_->Display()->Caption(), "Title");
  EXPECT_EQ(host_.placed, (std::vector<float>{0, 0, 3000, 2000}));
  const auto message = box_->Display()->Items()->item(clsMsgBox::kMessageKey)->Control();
  EXPECT_EQ(message->Caption(), "Prompt");
  EXPECT_EQ(message->ButtonMode(), 0);
  EXPECT_TRUE(box_->OkButton->Control()->Enabled());
  EXPECT_EQ(box_->Display()->Buttons()->item(2)->Control()->Caption(), "Cancel Method");

  // Not in place, the width is 0.75 * 4000 = 3000, centred at 500. Two items ask for 100 * 22 =
  // 2200 in height, again cut to 2000.
  host_.width = 4000;
  host_.text = 100;
  model_.AddVariable("v", DDTypeCode::Float, Variant(1.0));
  box_->CreateMsgBox(host_, 80, "T", "P", "", 5, model_.Var("v"), false);
  // The second CreateMsgBox has removed the first display, so the host holds one control and not
  // two.
  EXPECT_EQ(host_.controls.size(), 1u);
  EXPECT_EQ(host_.placed, (std::vector<float>{500, 0, 3000, 2000}));
  EXPECT_FALSE(box_->OkButton->Control()->Enabled());
  EXPECT_EQ(clsMsgBox::PictureOf(32), spQuestion);
  EXPECT_EQ(clsMsgBox::PictureOf(64), spInformation);
}

// Zero stands for a value that matches no kind and falls back to the information picture.
TEST_F(MessageBoxTest, EachMessageKindTakesItsPicture) {
  const std::pair<std::int32_t, std::int32_t> cases[] = {
      {MessageKind::Error, spError},     {MessageKind::Question, spQuestion},
      {MessageKind::Warning, spWarning}, {MessageKind::Information, spInformation},
      {MessageKind::Input, spQuestion},  {0, spInformation},
  };
  for (const auto& [kind, picture] : cases) EXPECT_EQ(clsMsgBox::PictureOf(kind), picture) << kind;
}

TEST_F(MessageBoxTest, AnswersWithTheEnteredValue) {
  model_.AddVariable("v", DDTypeCode::Float, Variant(1.0));
  const auto input = model_.Var("v");
  box_->CreateMsgBox(host_, 80, "T", "Enter", "", -1, input, true);
  // Item 1 is the message, so the editor of the variable is item 2.
  FakeDisplayControls::EditorOf(box_->Display(), 2)->UserType("7.25");
  Display()->ClickButton(1);
  EXPECT_EQ(answers_, (std::vector<std::int32_t>{1}));
  EXPECT_DOUBLE_EQ(CDbl(input->Value()), 7.25);
  // The close after an answer raises nothing more.
  Display()->Close();
  EXPECT_EQ(answers_.size(), 1u);
}

// The out-of-range state makes ButtonPressed refuse OK, so Enter leaves answers_ empty. Escape
// takes the same path with button 2 and goes through, since the check blocks OK alone.
TEST_F(MessageBoxTest, InvalidEntryKeepsTheBoxOpenButCancelAnswers) {
  model_.AddVariable("v", DDTypeCode::Float, Variant(1.0));
  box_->CreateMsgBox(host_, 80, "T", "Enter", "", -1, model_.Var("v"), true);
  box_->Display()->Items()->item(2)->SetParamState(psOutOfRange);
  FakeDisplayControls::EditorOf(box_->Display(), 2)->UserType("9");
  Display()->PressKey(kcEnter);
  EXPECT_TRUE(answers_.empty());
  Display()->PressKey(kcEscape);
  EXPECT_EQ(answers_, (std::vector<std::int32_t>{2}));
}

// Enter answers as the OK button does, so not while that button is disabled (a countdown).
TEST_F(MessageBoxTest, EnterDoesNotBypassADisabledOkButton) {
  // The delay of 3 disables OK from the start. No timer runs here, so the test enables the button
  // itself, as the owner would at the end of the countdown.
  box_->CreateMsgBox(host_, 64, "T", "Wait", "", 3, nullptr, true);
  Display()->PressKey(kcEnter);
  EXPECT_TRUE(answers_.empty());
  box_->OkButton->Control()->SetEnabled(true);
  Display()->PressKey(kcEnter);
  EXPECT_EQ(answers_, (std::vector<std::int32_t>{1}));
}

// With a scaling factor of 0 the typed 5 has no raw value. The box still answers 1, and the
// variable keeps its 3.
TEST_F(MessageBoxTest, ValueThatCannotBeConvertedIsNotWritten) {
  model_.AddVariable("d", DDTypeCode::Unsigned, Variant(3));
  const auto input = model_.Var("d");
  input->MutableTypeInfo()->SetSize(2);
  input->MutableTypeInfo()->SetScalingFactor(Variant(0.0));
  box_->CreateMsgBox(host_, 80, "T", "Enter", "", -1, input, true);
  FakeDisplayControls::EditorOf(box_->Display(), 2)->UserType("5");
  Display()->ClickButton(1);
  EXPECT_EQ(answers_, (std::vector<std::int32_t>{1}));
  EXPECT_EQ(CLng(input->Value()), 3);
}

// Control a is enabled, so it is disabled, recorded and later restored. Control b was disabled
// beforehand, is not recorded, and must still be disabled after the removal.
TEST_F(MessageBoxTest, DisabledControlsComeBackOnRemoval) {
  host_.enabled = {{"a", true}, {"b", false}};
  box_->CreateMsgBox(host_, 64, "T", "P", "", -1, nullptr, true);
  box_->DisableControls(host_);
  EXPECT_FALSE(host_.enabled["a"]);
  box_->RemoveMsgBox(&host_);
  EXPECT_TRUE(host_.enabled["a"]);
  EXPECT_FALSE(host_.enabled["b"]);
  EXPECT_FALSE(box_->IsActive());
  EXPECT_TRUE(host_.controls.empty());
}

}  // namespace
}  // namespace qv
