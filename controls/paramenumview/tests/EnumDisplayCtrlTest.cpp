/*
 * Drives the enumeration control against an in-memory layout model and a fake SDK. Make takes a
 * control through its whole set-up, from the control type to the first value and the focus. The
 * tests then play both sides: OnChange and SetState stand for the SDK, while widget calls followed
 * by OnSelectionChanged and CommitSelection stand for the user. Results are read from the selected
 * index, the icon state and the SDK's log, which Make empties last so that a test sees only what
 * it caused itself. The layout model is shared by the suite, so a test that changes its language
 * has to change it back.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>

#include "controls/common/display/tests/FakeSdk.h"
#include "controls/common/editing/tests/RowPicture.h"
#include "controls/framebase/testing/TestLayoutModel.h"
#include "controls/paramenumview/CEnumDisplayCtrl.h"
#include "interfaces/displaycontrols/DisplayControlTypes.h"
#include "interfaces/layoutmodel/LayoutModelTypes.h"
#include "interfaces/testing/widgets/OffscreenApplication.h"
#include "interfaces/testing/widgets/Screenshot.h"
#include "platform/com/CreateObject.h"
#include "platform/com/ModuleRegistration.h"
#include "platform/eventloop/ManualEventLoop.h"

namespace qv::display {
namespace {

using namespace qv::layout;
using Strings = std::vector<std::string>;

// The layout model lives for the whole suite, the loop, the SDK and the controls for one test. The
// member order matters: scope is initialised from loop and so comes after it, and made comes last,
// so the controls are destroyed before the SDK and the loop they were made with.
class EnumDisplayCtrlTest : public ::testing::Test {
protected:
  // The application has to exist before a widget is created, so it comes first.
  static void SetUpTestSuite() {
    testing::OffscreenApplication();
    // The status and unit callback objects come from their module by ProgID.
    RegisterModuleFile(QV_PARAMSTATICVIEW_PATH);
    // The variable mode is a plain enumeration with the values 0 to 3, so value and item index
    // agree as long as all items are valid. The variable alarms is a bit enumeration with the
    // items 1, 2 and 4, where index and value differ: index 2 is the value 4.
    model_ = new test::TestLayoutModel(
        "<VAR_DEC VAR_ID=\"mode\"><DATATYPE COND=\"1\">DD_ENUM8</DATATYPE>"
        "<ENUM_ITEM VALUE=\"0\"/><ENUM_ITEM VALUE=\"1\"/><ENUM_ITEM VALUE=\"2\"/><ENUM_ITEM VALUE=\"3\"/></VAR_DEC>"
        "<VAR_DEC VAR_ID=\"alarms\"><DATATYPE>DD_BIT_ENUM8</DATATYPE>"
        "<ENUM_ITEM VALUE=\"1\"/><ENUM_ITEM VALUE=\"2\"/><ENUM_ITEM VALUE=\"4\"/></VAR_DEC>",
        "en",
        "<ID NAME=\"mode\"><LABEL>Damping mode</LABEL><ENUM ID=\"0\">Off</ENUM><ENUM ID=\"1\">Slow</ENUM>"
        "<ENUM ID=\"2\">Fast</ENUM><ENUM ID=\"3\">Smart</ENUM></ID>"
        "<ID NAME=\"alarms\"><LABEL>Alarms</LABEL><ENUM ID=\"1\">Low</ENUM><ENUM ID=\"2\">High</ENUM>"
        "<ENUM ID=\"4\">Sensor fault</ENUM></ID>"
        // A second language after the first one's texts.
        "</SCOPE></LANG><LANG ID=\"de\"><SCOPE ID=\"GLOBAL\"><ID NAME=\"mode\"><LABEL>Daempfung</LABEL>"
        "<ENUM ID=\"0\">Aus</ENUM><ENUM ID=\"1\">Langsam</ENUM><ENUM ID=\"2\">Schnell</ENUM><ENUM ID=\"3\">Klug</ENUM>"
        "</ID>");
  }
  static void TearDownTestSuite() { delete model_; }

  // Returns a control that is ready for input and already shows value. The order is the one a host
  // keeps: the type comes before the window because it decides which widget is built, and the
  // observers are enabled before the first value arrives.
  std::shared_ptr<CEnumDisplayCtrl> Make(const char* id, std::int32_t controlType, const Variant& value,
                                         std::int32_t displayCondition = kDISPLAYALWAYS) {
    auto control = std::make_shared<CEnumDisplayCtrl>();
    control->SetType(PAR_VARIABLE, 0, controlType);
    control->Widget();
    control->SetDDMenuID(std::make_shared<display::test::FakeMenu>(), "menu", 1);
    control->SetVariableInfo(id, "", "", displayCondition, "", "", model_->Model(), sdk, sdk, 1);
    control->EnableObservers(1);
    control->OnChange(1, value);
    // Starts the edit phase. Without it a write is not handed on, as
    // WriteThatCannotBeIssuedShowsStateOneAndTheValueBefore shows.
    control->OnFocusGained();
    // Tests compare the log from its first entry, so whatever the set-up logged must go.
    sdk->log.clear();
    // Keeps the control for TearDown, also when the test drops the returned pointer at once.
    made.push_back(control);
    return control;
  }
  // The callback objects hold their control until it unhooks them.
  void TearDown() override {
    for (auto& control : made) control->Disconnect();
  }

  std::shared_ptr<ManualEventLoop> loop = std::make_shared<ManualEventLoop>();
  ScopedCurrentEventLoop scope{loop};
  std::shared_ptr<display::test::FakeSdk> sdk = display::test::FakeSdk::Make();
  std::vector<std::shared_ptr<CEnumDisplayCtrl>> made;
  static inline test::TestLayoutModel* model_ = nullptr;
};

TEST_F(EnumDisplayCtrlTest, PresentationsShowTheItemLabelsAndTheValue) {
  struct Case {
    std::int32_t controlType;
    CEnumDisplayCtrl::Presentation presentation;
  };
  // CONTROL_EDIT has no presentation of its own for an enumeration and falls back to the drop-down
  // list.
  for (const Case& c : {Case{CONTROL_COMBO, CEnumDisplayCtrl::Presentation::DropDown},
                        Case{CONTROL_EDIT, CEnumDisplayCtrl::Presentation::DropDown},
                        Case{CONTROL_LIST, CEnumDisplayCtrl::Presentation::List},
                        Case{CONTROL_RADIO, CEnumDisplayCtrl::Presentation::Radio}}) {
    auto control = Make("mode", c.controlType, Variant(2));
    EXPECT_EQ(control->GetPresentation(), c.presentation) << c.controlType;
    EXPECT_EQ(control->ItemTexts(), (Strings{"Off", "Slow", "Fast", "Smart"})) << c.controlType;
    EXPECT_EQ(control->SelectedIndex(), 2) << c.controlType;
    EXPECT_EQ(control->LabelText(), "Damping mode: ");
  }
  EXPECT_EQ(Make("mode", CONTROL_COMBO, Variant(1))->Combo()->currentText().toStdString(), "Slow");
  // The read-only text carries a leading blank, which the drop-down entry does not.
  EXPECT_EQ(Make("mode", CONTROL_COMBO, Variant(1), kDISPLAYREADONLY)->ReadOnlyText()->text().toStdString(), " Slow");
}

// The value 9 has no item, so nothing is selected and the icon state turns to Invalid. The next
// value that has an item clears both without any other call.
TEST_F(EnumDisplayCtrlTest, AValueThatIsNoItemShowsInvalidUntilAnItemArrives) {
  auto control = Make("mode", CONTROL_COMBO, Variant(1));
  control->OnChange(1, Variant(9));
  EXPECT_TRUE(control->DisplayedValueInvalid());
  EXPECT_EQ(control->SelectedIndex(), -1);
  EXPECT_EQ(control->ShownState(), EntryState::Invalid);
  control->OnChange(1, Variant(3));
  EXPECT_FALSE(control->DisplayedValueInvalid());
  EXPECT_EQ(control->ShownState(), 0);
}

// Each case starts from the value 3. For alarms that is 1 | 2, so checking the third box adds 4
// and 7 is written, and clearing all boxes writes 0, which is a valid result for bits. The
// drop-down case picks the item already shown: a selection that was reported is written even if
// the value is the same.
TEST_F(EnumDisplayCtrlTest, TheChosenItemIsWrittenAsLong) {
  struct Case {
    std::int32_t controlType;
    const char* id;
    std::function<void(CEnumDisplayCtrl&)> choose;
    const char* written;
  };
  const std::vector<Case> cases = {
      {CONTROL_COMBO, "mode", [](CEnumDisplayCtrl& c) { c.Combo()->setCurrentIndex(3); },
       "write mode Long 3 with status"},
      {CONTROL_LIST, "mode", [](CEnumDisplayCtrl& c) { c.List()->setCurrentRow(0); }, "write mode Long 0 with status"},
      {CONTROL_RADIO, "mode", [](CEnumDisplayCtrl& c) { c.Buttons()[1]->setChecked(true); },
       "write mode Long 1 with status"},
      {CONTROL_CHECKBOX, "alarms", [](CEnumDisplayCtrl& c) { c.Buttons()[2]->setChecked(true); },
       "write alarms Long 7 with status"},
      {CONTROL_CHECKBOX, "alarms",
       [](CEnumDisplayCtrl& c) {
         for (auto& b : c.Buttons()) b->setChecked(false);
       },
       "write alarms Long 0 with status"},
  };
  for (const auto& c : cases) {
    auto control = Make(c.id, c.controlType, Variant(std::int32_t(3)));
    c.choose(*control);
    // The selection is reported by hand after the widget was changed, which puts the control into
    // the Modified state before the commit.
    control->OnSelectionChanged();
    EXPECT_EQ(control->ShownState(), EntryState::Modified) << c.written;
    control->CommitSelection();
    // This has to be an ASSERT, because front() on an empty log would be undefined.
    ASSERT_FALSE(sdk->log.empty()) << c.written;
    EXPECT_EQ(sdk->log.front(), c.written);
    EXPECT_EQ(control->ShownState(), EntryState::Writing) << c.written;
  }
}

// With no button checked there is no selected value, so a commit must not write anything, neither
// the 9 received nor the 2 shown before.
TEST_F(EnumDisplayCtrlTest, ARadioValueThatIsNoItemLeavesNoButtonCheckedAndNothingToWrite) {
  auto control = Make("mode", CONTROL_RADIO, Variant(2));
  control->OnChange(1, Variant(9));
  for (const auto& button : control->Buttons()) EXPECT_FALSE(button->isChecked()) << button->text().toStdString();
  EXPECT_EQ(control->SelectedIndex(), -1);
  EXPECT_TRUE(control->DisplayedValueInvalid());
  control->CommitSelection();
  EXPECT_TRUE(sdk->log.empty());
  // An item again checks its button alone.
  control->OnChange(1, Variant(1));
  EXPECT_EQ(control->SelectedIndex(), 1);
  EXPECT_TRUE(control->Buttons()[1]->isChecked());
}

// Down and Right step forward, Up and Left step back, and at either end the position stays. For
// radio buttons the check moves along and the selection counts as modified, even at the end where
// nothing moves. For check boxes only the focus moves: the value 5 is 1 | 4, so the first and
// third box stay checked in all three cases.
TEST_F(EnumDisplayCtrlTest, ArrowKeysStepThroughTheColumn) {
  struct Case {
    const char* id;
    std::int32_t controlType;
    std::int32_t value;
    int focused;
    Qt::Key key;
    int expectFocused;
    std::vector<bool> expectChecked;
    bool expectModified;
  };
  const std::vector<Case> cases = {
      {"mode", CONTROL_RADIO, 1, 1, Qt::Key_Down, 2, {false, false, true, false}, true},
      {"mode", CONTROL_RADIO, 1, 1, Qt::Key_Left, 0, {true, false, false, false}, true},
      {"mode", CONTROL_RADIO, 0, 0, Qt::Key_Up, 0, {true, false, false, false}, true},
      {"mode", CONTROL_RADIO, 3, 3, Qt::Key_Right, 3, {false, false, false, true}, true},
      {"alarms", CONTROL_CHECKBOX, 5, 0, Qt::Key_Down, 1, {true, false, true}, false},
      {"alarms", CONTROL_CHECKBOX, 5, 1, Qt::Key_Up, 0, {true, false, true}, false},
      {"alarms", CONTROL_CHECKBOX, 5, 2, Qt::Key_Right, 2, {true, false, true}, false},
  };
  for (const auto& c : cases) {
    const std::string name = std::string(c.id) + " " + std::to_string(c.value) + " key " + std::to_string(c.key);
    auto control = Make(c.id, c.controlType, Variant(c.value));
    QWidget* window = control->Widget();
    window->show();
    const auto& buttons = control->Buttons();
    buttons[static_cast<std::size_t>(c.focused)]->setFocus();
    QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier);
    // sendEvent delivers the key before it returns, so the outcome can be read right after it
    // without running the event loop.
    QApplication::sendEvent(buttons[static_cast<std::size_t>(c.focused)], &press);
    std::vector<bool> checked;
    for (const auto& button : buttons) checked.push_back(button->isChecked());
    EXPECT_EQ(checked, c.expectChecked) << name;
    // focusWidget names the child that last asked for the focus within this window, so the check
    // does not depend on the window being the active one.
    EXPECT_EQ(window->focusWidget(), buttons[static_cast<std::size_t>(c.expectFocused)]) << name;
    EXPECT_EQ(control->SelectionModified(), c.expectModified) << name;
    window->hide();
  }
}

TEST_F(EnumDisplayCtrlTest, AnOpenListStaysOpenForTheValueItShows) {
  auto control = Make("mode", CONTROL_COMBO, Variant(1));
  // Without confirmation, opening the list does not yet begin a selection, so values that arrive
  // meanwhile are still taken.
  control->SetDisplayConfirmation(false);
  control->Combo()->showPopup();
  EXPECT_TRUE(control->DropDownOpen());
  // A value the control cannot read, then the shown one again: the list stays open.
  control->OnChange(1, Variant("none"));
  control->OnChange(1, Variant(1));
  EXPECT_TRUE(control->DropDownOpen());
  // Another value closes it and shows.
  control->OnChange(1, Variant(3));
  EXPECT_FALSE(control->DropDownOpen());
  EXPECT_EQ(control->SelectedIndex(), 3);
  // With confirmation, opening the list begins a selection.
  control->SetDisplayConfirmation(true);
  control->Combo()->showPopup();
  EXPECT_TRUE(control->SelectionModified());
  control->Combo()->hidePopup();
  EXPECT_FALSE(control->DropDownOpen());
}

// The value 5 is not an item itself, but its bits 1 and 4 are, so the first and third box are
// checked and the value is not invalid.
TEST_F(EnumDisplayCtrlTest, BitValueChecksEveryBoxWhoseBitsAreSet) {
  auto control = Make("alarms", CONTROL_CHECKBOX, Variant(5));
  std::vector<bool> checked;
  for (const auto& box : control->Buttons()) checked.push_back(box->isChecked());
  EXPECT_EQ(checked, (std::vector<bool>{true, false, true}));
  EXPECT_FALSE(control->DisplayedValueInvalid());
}

// The 0 that arrives during the selection must not move the list away from the user's choice.
// Cancelling goes back to 1, the value shown before, and not to the 0 that was held back;
// switching the observers off and on makes the SDK deliver the current value again.
TEST_F(EnumDisplayCtrlTest, ValuesWaitDuringASelectionAndAreAskedForAfterwards) {
  auto control = Make("mode", CONTROL_COMBO, Variant(1));
  control->Combo()->setCurrentIndex(2);
  control->OnSelectionChanged();
  control->OnChange(1, Variant(0));
  EXPECT_EQ(control->SelectedIndex(), 2);
  control->CancelSelection();
  EXPECT_EQ(control->SelectedIndex(), 1);
  EXPECT_FALSE(control->SelectionModified());
  // The value's and the valid items' observers are switched off and on: the SDK reports them anew.
  EXPECT_EQ(sdk->log, (Strings{"disable 1", "enable 1", "disable 4", "enable 4"}));
}

TEST_F(EnumDisplayCtrlTest, FailedWriteShowsTheValueBeforeAndAlternativeTheWrittenOne) {
  auto control = Make("mode", CONTROL_COMBO, Variant(1));
  control->Combo()->setCurrentIndex(3);
  control->OnSelectionChanged();
  control->CommitSelection();
  // State 5 arrives while the write is pending and takes the list from item 3 back to item 1.
  control->SetState(5);
  EXPECT_EQ(control->SelectedIndex(), 1);

  control->Combo()->setCurrentIndex(2);
  control->OnSelectionChanged();
  control->CommitSelection();
  // With SetSuccess(true) given before state 6 the list stays on item 2, the one written.
  control->SetSuccess(true);
  control->SetState(6);
  EXPECT_EQ(control->SelectedIndex(), 2);
}

TEST_F(EnumDisplayCtrlTest, WriteThatCannotBeIssuedShowsStateOneAndTheValueBefore) {
  auto control = Make("mode", CONTROL_COMBO, Variant(1));
  control->OnFocusLost();  // the edit phase ends: writes are not handed on
  control->Combo()->setCurrentIndex(3);
  control->OnSelectionChanged();
  control->CommitSelection();
  EXPECT_EQ(control->ShownState(), EntryState::WriteFailed);
  EXPECT_EQ(control->SelectedIndex(), 1);
}

// The search starts behind the current item, wraps round and ignores case. From Off, s finds Slow
// at 1, the next finds Smart at 3, and the third passes the end and finds Slow again. A letter
// without a match leaves the selection alone.
TEST_F(EnumDisplayCtrlTest, LettersCycleThroughTheItemsThatStartWithThem) {
  auto control = Make("mode", CONTROL_COMBO, Variant(0));
  control->SelectByLetter('s');
  EXPECT_EQ(control->Combo()->currentIndex(), 1);
  control->SelectByLetter('S');
  EXPECT_EQ(control->Combo()->currentIndex(), 3);
  control->SelectByLetter('s');
  EXPECT_EQ(control->Combo()->currentIndex(), 1);
  control->SelectByLetter('x');
  EXPECT_EQ(control->Combo()->currentIndex(), 1);
}

// With only 0 and 2 valid, the value 2 moves from index 2 to index 1, so an index must not be kept
// across a change of the valid items.
TEST_F(EnumDisplayCtrlTest, ValidItemsNarrowTheListByEitherOperation) {
  for (const bool extended : {false, true}) {
    auto control = Make("mode", CONTROL_RADIO, Variant(2));
    const Variant valid(VariantArray{std::int32_t(0), std::int32_t(2)});
    EXPECT_EQ(extended ? control->SetExtValidEnumItems(valid) : control->SetValidEnumItems(valid), S_OK);
    EXPECT_EQ(control->ItemTexts(), (Strings{"Off", "Fast"}));
    EXPECT_EQ(control->Buttons().size(), 2u);
    EXPECT_EQ(control->SelectedIndex(), 1);
  }
}

TEST_F(EnumDisplayCtrlTest, LanguageChangeRelabelsTheItemsAndKeepsTheValue) {
  auto control = Make("mode", CONTROL_RADIO, Variant(2));
  // The model changes its language first, since the control reads its new labels from it.
  ASSERT_EQ(model_->Layout().OnLanguageIDChange("de", nullptr), S_OK);
  control->OnLanguageIDChange(model_->Model());
  EXPECT_EQ(control->LabelText(), "Daempfung: ");
  EXPECT_EQ(control->ItemTexts(), (Strings{"Aus", "Langsam", "Schnell", "Klug"}));
  EXPECT_EQ(control->Buttons()[2]->text().toStdString(), "Schnell");
  EXPECT_EQ(control->SelectedIndex(), 2);
  // The model belongs to the whole suite, and the other tests expect the English labels.
  model_->Layout().OnLanguageIDChange("en", nullptr);
}

TEST_F(EnumDisplayCtrlTest, TextAndCursorWindowAreRefused) {
  auto control = Make("mode", CONTROL_COMBO, Variant(0));
  EXPECT_EQ(control->SetText("x"), E_FAIL);
  // Starts with a real object, so that the null afterwards proves that the refusing call cleared
  // it.
  ObjectPtr cursor = control;
  EXPECT_EQ(control->GetPossibleCursorWindow(cursor), E_FAIL);
  EXPECT_EQ(cursor, nullptr);
}

// An enumeration offers the valid items but no ranges, so the cast to IBaseRange must fail.
TEST_F(EnumDisplayCtrlTest, CreatedByEitherProgId) {
  for (const char* progId : {"ZUVL__000Gui.EnumDisplayCtrl", "ZUVL__000Gui.EnumDisplayCtrl.1"}) {
    auto control = CreateObject(progId);
    EXPECT_NE(std::dynamic_pointer_cast<IBaseAttributes>(control), nullptr) << progId;
    EXPECT_EQ(std::dynamic_pointer_cast<IBaseRange>(control), nullptr) << progId;
  }
}

// The value 6 is 2 | 4, so the picture shows High and Sensor fault checked and Low unchecked.
TEST_F(EnumDisplayCtrlTest, Picture) {
  auto dropDown = Make("mode", CONTROL_COMBO, Variant(2));
  auto readOnly = Make("mode", CONTROL_COMBO, Variant(3), kDISPLAYREADONLY);
  auto radio = Make("mode", CONTROL_RADIO, Variant(1));
  auto boxes = Make("alarms", CONTROL_CHECKBOX, Variant(6));
  test::PictureOfRows({dropDown.get(), readOnly.get(), radio.get(), boxes.get()}, 110, 140, 0, {320, 260},
                      "enum-display-control", {"Fast", "Smart", "Off", "Slow", "Low", "High", "Sensor fault"});
}

}  // namespace
}  // namespace qv::display
