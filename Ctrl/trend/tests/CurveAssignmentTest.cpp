/*
 * Checks how curves get their variables. A CurveAssignment takes the current variables through
 * SetVarField, builds its list of choices from a start menu in Load, records choices by list index
 * in Select and turns them into variables only in Ok. The fixture supplies the display texts and a
 * menu with two valid variables, an invalid one and a submenu. Two tests drive the class directly;
 * the last works it through the dialog's lists and OK button.
 */
#include <gtest/gtest.h>

#include "Ctrl/common/StdCodeCtlCompat.h"
#include "Ctrl/trend/CurveAssignment.h"
#include "Ctrl/trend/CurveAssignmentDialog.h"
#include "Ctrl/testing/ViewTestModel.h"
#include "interfaces/gui/IDDDisplayText.h"
#include "interfaces/testing/widgets/OffscreenApplication.h"
#include "interfaces/testing/widgets/Screenshot.h"
#include "platform/com/errors/ComError.h"

#include <QComboBox>
#include <QPushButton>

namespace qv {
namespace {

class AssignmentTexts : public IDDDisplayText {
public:
  std::string VariableDisplayString(const DDVariablePtr&) override { return ""; }
  std::string LanguageText(const std::string& text, const std::string&) override { return text; }
  // Each text holds a default part and a German part after "|de|", so one table serves the tests
  // that pass "de" and those that pass no language.
  std::string ResourceString(std::int32_t id) override {
    switch (id) {
      case 2200:
        return "Curve Assignment|de|Kurvenzuordnung";
      case 2201:
        return "%1. Curve|de|%1. Kurve";
      case 2202:
        return "not assigned|de|nicht zugeordnet";
      case 2203:
        return "Ok|de|Ok";
      case 2204:
        return "Cancel|de|Abbrechen";
      default:
        return "";
    }
  }
};

class CurveAssignmentTest : public ::testing::Test {
protected:
  CurveAssignmentTest() {
    StdCodeCtlCompat::SetDisplayTexts(std::make_shared<AssignmentTexts>());
    m.AddVariable("a", DDTypeCode::Float, Variant(1.0), "Sensor 1|de|Fühler 1");
    m.Var("a")->SetUnit("degC");
    m.Var("a")->SetConstantUnit("K");  // the constant unit wins
    m.AddVariable("b", DDTypeCode::Float, Variant(2.0), "Terminal Temperature|en zz|Terminal Temp");
    m.AddVariable("c", DDTypeCode::Float, Variant(3.0), "Invalid");
    // An invalid variable stays in the menu but must not become a choice, which leaves a and b.
    m.Var("c")->SetValidity(false);
    m.AddMenu("menu", {"a:0", "sub:2", "c:0", "b:0"});
    menu = m.kernel->GetMenu(DDDefinition::Create("menu", DDItemKind::Menu));
    // The menu items only carry names at first; each is tied to its variable here. The check
    // passes over an item without a variable, such as sub.
    for (const auto& item : menu->Items()->Items()) {
      if (const auto v = m.Var(item->Definition()->Name())) item->SetObject(v->Object());
    }
  }
  // The texts are held statically, so they are taken out again before another fixture runs.
  ~CurveAssignmentTest() override { StdCodeCtlCompat::SetDisplayTexts(nullptr); }

  testing::ViewTestModel m;
  DDMenuPtr menu;
};

TEST_F(CurveAssignmentTest, ValidVariablesAreOfferedAndTheCurrentOnesChosen) {
  CurveAssignment assignment("de");
  assignment.SetVarField(1, m.Var("b"));
  assignment.SetVarField(2, m.Var("c"));  // not offered: "not assigned"
  assignment.Load(menu);
  ASSERT_EQ(assignment.Entries().size(), 3u);
  EXPECT_EQ(assignment.Entries()[0].text, " - nicht zugeordnet - ");
  EXPECT_EQ(assignment.Entries()[1].text, "Fühler 1 [K]");
  EXPECT_EQ(assignment.Entries()[1].item, 1);
  // This description has no German part, so its first text is shown even for "de"; without a unit
  // there are no brackets.
  EXPECT_EQ(assignment.Entries()[2].text, "Terminal Temperature");
  // The item number is the one-based place in the menu, not in the list: a, sub, c, b makes b
  // number 4.
  EXPECT_EQ(assignment.Entries()[2].item, 4);
  EXPECT_EQ(assignment.Selected(0), 0);
  EXPECT_EQ(assignment.Selected(1), 2);
  EXPECT_EQ(assignment.Selected(2), 0);
  // Curves count from 0 in calls but from 1 in labels, so curve 2 reads "3."; the ampersand marks
  // the keyboard shortcut.
  EXPECT_EQ(assignment.CurveLabel(2), "&3. Kurve");
  EXPECT_EQ(assignment.Caption(), "Kurvenzuordnung");
}

TEST_F(CurveAssignmentTest, OkTakesTheChoiceOnePerCurve) {
  CurveAssignment assignment;
  assignment.SetVarField(0, m.Var("a"));
  assignment.Load(menu);
  assignment.Select(0, 0);  // cleared
  assignment.Select(3, 1);  // one variable on two curves
  assignment.Select(4, 1);
  EXPECT_FALSE(assignment.VarField(3));  // nothing changes before OK
  assignment.Ok();
  EXPECT_TRUE(assignment.OkPressed());
  EXPECT_FALSE(assignment.VarField(0));
  EXPECT_EQ(assignment.VarField(3), m.Var("a"));
  EXPECT_EQ(assignment.VarField(4), m.Var("a"));
  for (const int bad : {-1, 6}) {
    try {
      assignment.VarField(bad);
      // Without this line a call that does not throw would pass unnoticed.
      FAIL() << bad;
    } catch (const ComError& e) {
      EXPECT_EQ(e.Number(), E_INVALIDARG);
    }
  }
  // The list has three entries, indexes 0 to 2, so 3 is the first one past its end.
  EXPECT_THROW(assignment.Select(0, 3), ComError);
}

TEST_F(CurveAssignmentTest, TheDialogShowsTheListsAndOkTakesThem) {
  // Qt widgets need an application object before the first of them is built.
  testing::OffscreenApplication();
  CurveAssignment assignment;
  assignment.SetVarField(0, m.Var("b"));
  assignment.Load(menu);
  CurveAssignmentDialog dialog(assignment);
  EXPECT_EQ(dialog.windowTitle(), "Curve Assignment");
  EXPECT_EQ(dialog.List(0)->currentText(), "Terminal Temperature");
  EXPECT_EQ(dialog.List(5)->count(), 3);
  dialog.List(5)->setCurrentIndex(1);
  dialog.show();
  testing::Screenshot(dialog, "curve-assignment");
  dialog.findChild<QPushButton*>("cmdOk")->click();
  EXPECT_TRUE(assignment.OkPressed());
  EXPECT_EQ(assignment.VarField(5), m.Var("a"));
  EXPECT_EQ(assignment.VarField(0), m.Var("b"));
}

}  // namespace
}  // namespace qv
