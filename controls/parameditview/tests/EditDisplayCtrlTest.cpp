/*
 * Drives an edit control bound to a parameter of a small layout model and checks the text it
 * displays, the state it shows and the calls it makes on a fake SDK. Apart from the creation by
 * ProgID, the tests get their control from Make, which sets it up, delivers a first value and then
 * empties the SDK's log, so that log expectations cover only a test's own steps. An entry goes
 * through Type, then Confirm, and a write status passed to SetState ends the write. The layout
 * model and the display locale are shared by the suite, so a test that changes them has to put
 * them back.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>

#include "controls/common/display/LocaleTexts.h"
#include "controls/common/display/tests/FakeSdk.h"
#include "controls/common/editing/tests/RowPicture.h"
#include "controls/common/widgets/LinkLabelWidget.h"
#include "controls/framebase/testing/TestLayoutModel.h"
#include "controls/parameditview/CEditDisplayCtrl.h"
#include "interfaces/displaycontrols/DisplayControlTypes.h"
#include "interfaces/layoutmodel/LayoutModelTypes.h"
#include "interfaces/testing/widgets/OffscreenApplication.h"
#include "interfaces/testing/widgets/Screenshot.h"
#include "platform/com/CreateObject.h"
#include "platform/eventloop/ManualEventLoop.h"

namespace qv::display {
namespace {

using namespace qv::layout;

class EditDisplayCtrlTest : public ::testing::Test {
protected:
  // The application object comes first, because Qt cannot create widgets without one.
  static void SetUpTestSuite() {
    testing::OffscreenApplication();
    // The built-in locale texts, whatever the user's: "." and month/day/year.
    DisplayLocale() = LocaleTexts();
    // The last argument closes the scope and language it is inserted into and leaves those of "de"
    // open, so that the text the model puts after it closes them.
    model_ = new test::TestLayoutModel(
        "<VAR_DEC VAR_ID=\"temp\"><DATATYPE>DD_FLOAT</DATATYPE></VAR_DEC>"
        "<VAR_DEC VAR_ID=\"tag\"><DATATYPE SIZE_IN_BIT=\"64\">DD_VISIBLE_STR</DATATYPE></VAR_DEC>"
        // Three bytes each: a limit of three characters only for a text.
        "<VAR_DEC VAR_ID=\"date\"><DATATYPE SIZE_IN_BIT=\"24\">DD_DATE</DATATYPE></VAR_DEC>"
        "<VAR_DEC VAR_ID=\"number\"><DATATYPE SIZE_IN_BIT=\"24\">DD_UINT24</DATATYPE></VAR_DEC>"
        "<VAR_DEC VAR_ID=\"packed\"><DATATYPE SIZE_IN_BIT=\"96\">DD_VISIBLE_STR_PACKED</DATATYPE></VAR_DEC>",
        "en",
        "<ID NAME=\"temp\"><LABEL>Upper range value</LABEL></ID><ID NAME=\"tag\"><LABEL>Tag</LABEL></ID>"
        // A second language after the first one's texts.
        "</SCOPE></LANG><LANG ID=\"de\"><SCOPE ID=\"GLOBAL\"><ID NAME=\"temp\"><LABEL>Messende</LABEL></ID>");
  }
  static void TearDownTestSuite() {
    delete model_;
    DisplayLocale() = LocaleTexts();
  }

  // An editable control bound to the parameter with the fake SDK, its value received.
  std::shared_ptr<CEditDisplayCtrl> Make(const char* id, const Variant& value,
                                         std::int32_t handling = HANDLING_READ | HANDLING_WRITE,
                                         std::int32_t displayCondition = kDISPLAYALWAYS) {
    // The last set-up steps have a fixed order: the first value comes after the observers are
    // enabled, as it would from the SDK, and the log is cleared after that, since set-up calls
    // would otherwise stand in front of what a test expects.
    auto control = std::make_shared<CEditDisplayCtrl>();
    control->Widget();
    control->SetType(PAR_VARIABLE, 0, CONTROL_EDIT);
    control->SetHandlingType(Variant(handling));
    control->SetDDMenuID(std::make_shared<display::test::FakeMenu>(), "menu", 1);
    control->SetVariableInfo(id, "", "", displayCondition, "", "", model_->Model(), sdk, sdk, 1);
    control->EnableObservers(1);
    control->OnChange(1, value);
    sdk->log.clear();
    made.push_back(control);
    return control;
  }
  // The callback objects hold their control until it unhooks them.
  void TearDown() override {
    for (auto& control : made) control->Disconnect();
  }
  // QLineEdit emits textEdited only for a user's typing, so the change is reported to the control
  // by an explicit call. The text replaces the whole entry and is not appended.
  static void Type(CEditDisplayCtrl& control, const char* text) {
    control.Edit()->setText(text);
    control.OnEntryChanged();
  }

  // The order of these members matters: scope is built from loop and is destroyed before it, and
  // made, declared after sdk, lets go of the controls while the SDK and the loop still exist.
  std::shared_ptr<ManualEventLoop> loop = std::make_shared<ManualEventLoop>();
  ScopedCurrentEventLoop scope{loop};
  std::shared_ptr<display::test::FakeSdk> sdk = display::test::FakeSdk::Make();
  std::vector<std::shared_ptr<CEditDisplayCtrl>> made;
  static inline test::TestLayoutModel* model_ = nullptr;
};

// The marker "typed" goes into the field without OnEntryChanged, so it survives only if OnChange
// leaves the field alone. The first Null differs from 21.5 and is taken; the second one changes
// nothing.
TEST_F(EditDisplayCtrlTest, ShowsTheValueAndIgnoresAnUnchangedOne) {
  auto control = Make("temp", Variant(21.5));
  EXPECT_EQ(control->LabelText(), "Upper range value: ");
  EXPECT_EQ(control->EditText(), "21.50000");
  control->Edit()->setText("typed");
  control->OnChange(1, Variant(21.5));  // same type and text: nothing
  EXPECT_EQ(control->EditText(), "typed");
  control->OnChange(1, Variant::Null());
  control->Edit()->setText("typed");
  control->OnChange(1, Variant::Null());
  EXPECT_EQ(control->EditText(), "typed");
}

// Gaining the focus logs the begin, and Confirm logs the write with the entry converted to the
// parameter's type. No new value arrives before the failure, so the field returns to 21.5.
TEST_F(EditDisplayCtrlTest, ConfirmedEntryIsWrittenTypedAndTheStatusEndsIt) {
  auto control = Make("temp", Variant(21.5));
  control->OnFocusGained();
  Type(*control, "30");
  EXPECT_EQ(control->ShownState(), EntryState::Modified);
  EXPECT_TRUE(control->EntryToolTipShown());
  EXPECT_EQ(control->EntryToolTipText(), "Press Enter to confirm");
  EXPECT_EQ(control->Confirm(), 0);
  EXPECT_EQ(sdk->log, (std::vector<std::string>{"begin temp", "write temp Double 30 with status"}));
  EXPECT_EQ(control->ShownState(), EntryState::Writing);
  EXPECT_TRUE(control->WritePending());
  control->SetState(SDKWriteStatus::Done);  // 2 keeps the write pending
  EXPECT_TRUE(control->WritePending());
  control->SetState(5);  // failed: the shown value comes back
  EXPECT_FALSE(control->WritePending());
  EXPECT_EQ(control->EditText(), "21.50000");
}

// The type written follows the parameter and not the value received: the number arrives as a
// 32-bit integer and leaves as LongLong. A date holds day, month and years since 1900 in one byte
// each, so the value shown first is 1 January 2024.
TEST_F(EditDisplayCtrlTest, EachValueClassReachesTheSdkWithItsType) {
  struct Case {
    const char* id;
    Variant shown;
    const char* typed;
    const char* written;
  } cases[] = {
      {"temp", Variant(21.5), "-7.25", "write temp Double -7.25 with status"},
      {"number", Variant(std::int32_t(1)), "4801234", "write number LongLong 4801234 with status"},
      {"date", Variant(std::int32_t(1 << 16 | 1 << 8 | 124)), "12/24/2024",
       "write date Long 1576060 with status"},  // 24 * 65536 + 12 * 256 + 124
      {"tag", Variant("TT-1"), "TT-2", "write tag String TT-2 with status"},
  };
  // The controls of the loop share one SDK; its log starts empty for each case because Make clears
  // it.
  for (const auto& c : cases) {
    auto control = Make(c.id, c.shown);
    control->OnFocusGained();
    Type(*control, c.typed);
    EXPECT_EQ(control->Confirm(), 0) << c.id;
    EXPECT_EQ(sdk->log, (std::vector<std::string>{std::string("begin ") + c.id, c.written})) << c.id;
  }
}

// With SetSuccess(true) given before it, status 5 still ends the write but leaves 30 standing
// instead of bringing 21.5 back.
TEST_F(EditDisplayCtrlTest, AlternativeOutcomeKeepsTheEntry) {
  auto control = Make("temp", Variant(21.5));
  control->OnFocusGained();
  Type(*control, "30");
  control->Confirm();
  control->SetSuccess(true);
  control->SetState(5);
  EXPECT_FALSE(control->WritePending());
  EXPECT_EQ(control->EditText(), "30");
}

// Without OnFocusGained no edit phase has begun, so the write is refused at once: the old value
// returns inside Confirm and no status is awaited.
TEST_F(EditDisplayCtrlTest, WriteWithoutEditPhaseFailsAndRestores) {
  auto control = Make("temp", Variant(21.5));
  Type(*control, "30");
  EXPECT_EQ(control->Confirm(), 1);
  EXPECT_EQ(control->ShownState(), EntryState::WriteFailed);
  EXPECT_EQ(control->EditText(), "21.50000");
  EXPECT_FALSE(control->WritePending());
}

// Type alone triggers the write here, without a call of Confirm.
TEST_F(EditDisplayCtrlTest, WithoutConfirmationEveryValidChangeIsWritten) {
  auto control = Make("tag", Variant("TT-1"));
  control->SetDisplayConfirmation(false);
  control->OnFocusGained();
  Type(*control, "TT-2");
  EXPECT_EQ(sdk->log.back(), "write tag String TT-2 with status");
}

// The value 22 that arrives during editing is kept as the displayed text but does not touch the
// entry. Losing the focus then shows 22 and not the 21.5 from before, and the log has a begin and
// an end without a write between them.
TEST_F(EditDisplayCtrlTest, FocusLossDiscardsTheEntryAndValuesWaitWhileEditing) {
  auto control = Make("temp", Variant(21.5));
  control->OnFocusGained();
  Type(*control, "500x");
  control->OnChange(1, Variant(22.0));
  EXPECT_EQ(control->DisplayedText(), "22.00000");
  EXPECT_EQ(control->EditText(), "500x");
  control->OnFocusLost();
  EXPECT_EQ(control->EditText(), "22.00000");
  EXPECT_FALSE(control->Editing());
  EXPECT_EQ(sdk->log, (std::vector<std::string>{"begin temp", "end temp"}));
}

// The entry 200 lies above the maximum of 100, so Confirm answers 1 and the log stops at the
// begin. The tip writes the bounds with seven digits, as the field does with 21.50000.
TEST_F(EditDisplayCtrlTest, RefusedEntryShowsStateAndTipAndIsNotWritten) {
  auto control = Make("temp", Variant(21.5));
  control->SetRange(Variant(VariantArray{0.0, 100.0}));
  control->OnFocusGained();
  Type(*control, "200");
  EXPECT_EQ(control->ShownState(), EntryState::Invalid);
  EXPECT_EQ(control->EntryToolTipText(), "Out of range.\r\n\r\nRange:0.000000 .. 100.0000");
  EXPECT_EQ(control->Confirm(), 1);
  EXPECT_EQ(sdk->log, (std::vector<std::string>{"begin temp"}));
}

// SetState with a Variant sets the state to show, while a plain number reports a write status.
// 21.5 is outside 0 to 10 and overrides state 2 with Invalid, but state 1 takes precedence over
// the range, and it stays when 5.0 brings the value back inside.
TEST_F(EditDisplayCtrlTest, DisplayedValueOutsideTheRangesShowsInvalidUnlessAnErrorState) {
  auto control = Make("temp", Variant(21.5));
  control->SetState(Variant(2));
  control->SetRange(Variant(VariantArray{0.0, 10.0}));
  EXPECT_TRUE(control->ValueOutOfRange());
  EXPECT_EQ(control->ShownState(), EntryState::Invalid);
  control->SetState(Variant(1));
  EXPECT_EQ(control->ShownState(), 1);
  control->OnChange(1, Variant(5.0));
  EXPECT_FALSE(control->ValueOutOfRange());
  EXPECT_EQ(control->ShownState(), 1);
}

TEST_F(EditDisplayCtrlTest, ValueShowsWholeFromItsStartInAFieldAsWideAsItsText) {
  struct Case {
    const char* id;
    Variant value;
    std::string shown;
  };
  const std::vector<Case> cases = {
      {"date", Variant(static_cast<std::int32_t>(24 * 65536 + 12 * 256 + 124)), "12/24/2024"},
      {"number", Variant(static_cast<std::int32_t>(4801234)), "4801234"},
      {"packed", Variant("Q480 TEMPERATURE"), "Q480 TEMPERATURE"},
  };
  // The cursor at position 0 keeps the start of the text in view. The value part must be strictly
  // wider than the bare text, because the field needs room around it.
  for (const auto& c : cases) {
    auto control = Make(c.id, c.value);
    EXPECT_EQ(control->EditText(), c.shown) << c.id;
    EXPECT_EQ(control->Edit()->cursorPosition(), 0) << c.id;
    std::int32_t label = 0, value = 0, unit = 0, height = 0;
    control->GetDimension(label, value, unit, height);
    EXPECT_GT(value, control->Edit()->fontMetrics().horizontalAdvance(QString::fromStdString(c.shown))) << c.id;
  }
  // A text stays limited to its size: sixteen packed characters.
  EXPECT_EQ(Make("packed", Variant(""))->Edit()->maxLength(), 16);
}

// The read-only display condition wins over the write handling passed along with it.
TEST_F(EditDisplayCtrlTest, ReadOnlyShowsTheSunkenTextWithALeadingBlank) {
  auto control = Make("tag", Variant("A&B"), HANDLING_READ | HANDLING_WRITE, kDISPLAYREADONLY);
  EXPECT_FALSE(control->Editable());
  EXPECT_EQ(control->ReadOnlyText()->text().toStdString(), " A&B");
  EXPECT_EQ(control->Confirm(), 1);
  // The pointer is filled beforehand, so the check for null proves that the call empties it.
  ObjectPtr cursor = control;
  EXPECT_EQ(control->GetPossibleCursorWindow(cursor), S_OK);
  EXPECT_EQ(cursor, nullptr);
}

// The unit string holds a default text followed by a language and its text: "en" finds no entry of
// its own and gets "degree", "de" gets "Grad".
TEST_F(EditDisplayCtrlTest, LanguageChangeRelabelsAndCutsTheUnit) {
  auto control = Make("temp", Variant(21.5));
  control->SetUnit("degree|de|Grad");
  EXPECT_EQ(control->Row()->Unit()->Label().Text(), "degree");
  // The model switches first, since the control reads its new texts from it.
  ASSERT_EQ(model_->Layout().OnLanguageIDChange("de", nullptr), S_OK);
  control->OnLanguageIDChange(model_->Model());
  EXPECT_EQ(control->LabelText(), "Messende: ");
  EXPECT_EQ(control->Row()->Unit()->Label().Text(), "Grad");
  EXPECT_EQ(control->EditText(), "21.50000");
  // The model outlives this test, so the language goes back to "en" for the others.
  model_->Layout().OnLanguageIDChange("en", nullptr);
}

// The size passed in has no effect: GetSize still reports 339 by 56. S_FALSE from SetText is a
// success code too.
TEST_F(EditDisplayCtrlTest, IgnoredOperationsAnswerOk) {
  auto control = Make("temp", Variant(21.5));
  EXPECT_EQ(control->SetSize(1, 2), S_OK);
  EXPECT_EQ(control->SetValidity(0), S_OK);
  EXPECT_EQ(control->LockGUI(), S_OK);
  EXPECT_EQ(control->SetText("x"), S_FALSE);
  std::int32_t dx = 0, dy = 0;
  control->GetSize(dx, dy);
  EXPECT_EQ(dx, 339);
  EXPECT_EQ(dy, 56);
}

// A cast of a null pointer gives null, so these checks also catch a ProgID that creates nothing.
TEST_F(EditDisplayCtrlTest, CreatedByEitherProgId) {
  for (const char* progId : {"ZUVL__000Gui.EditDisplayCtrl", "ZUVL__000Gui.EditDisplayCtrl.1"}) {
    auto control = CreateObject(progId);
    EXPECT_NE(std::dynamic_pointer_cast<IBaseRange>(control), nullptr) << progId;
    EXPECT_NE(std::dynamic_pointer_cast<ISDKAsyncStatus>(control), nullptr) << progId;
  }
}

// Type replaces the text, so the middle row ends with the long number, of which the expected text
// names only a shorter run of nines.
TEST_F(EditDisplayCtrlTest, Picture) {
  auto editable = Make("temp", Variant(21.5));
  editable->SetUnit("degC");
  editable->SetState(Variant(2));
  auto invalid = Make("temp", Variant(21.5));
  invalid->SetUnit("degC");
  invalid->OnFocusGained();
  Type(*invalid, "abc1");
  Type(*invalid, "999999999999999999999999999999999999999999");
  auto readOnly = Make("tag", Variant("TT-101 & B"), HANDLING_READ);
  test::PictureOfRows({editable.get(), invalid.get(), readOnly.get()}, 130, 120, 40, {420, 110}, "edit-display-control",
                      {"21.50000", "999999999999", "TT-101 & B"});
}

}  // namespace
}  // namespace qv::display
