/*
 * Checks which controls are shown, with which handling, and in what focus order, as reports arrive
 * from the SDK. Tests push validity, handling, menu tables and placeholder types through
 * FakeSdk::Notify, or call the dialog directly, and then compare the listed rows and the logged
 * calls. Hiding a control or changing its handling disconnects it, so the number of Disconnect
 * calls shows whether a control was re-created or left alone.
 */
#include "controls/dialoghostview/tests/DialogFixture.h"

#include <QApplication>

#include <algorithm>

#include "interfaces/layoutmodel/QxMessages.h"

namespace qv::display::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class DialogVisibilityTest : public DialogTest {
protected:
  // The DD menu reports its items (name, flags; kind 0).
  void ReportMenu(const std::vector<std::pair<std::string, std::int32_t>>& items) {
    // One line per item with the columns name, flags and kind. The table is the complete menu: a
    // variable or method row missing from it is hidden, just like one flagged MENUITEM_HIDDEN.
    VariantArray table = VariantArray::Table(static_cast<std::int32_t>(items.size()), 3);
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(items.size()); ++i) {
      table.At(i, 0) = Variant(items[i].first);
      table.At(i, 1) = Variant(items[i].second);
      table.At(i, 2) = Variant(std::int32_t{0});
    }
    sdk->Notify("#menu", SDKAttribute::DDMenu, Variant(std::move(table)));
  }
  void ReportAllListed(std::int32_t alphaFlags = 0) {
    ReportMenu({{"alpha", alphaFlags}, {"beta", 0}, {"gamma", 0}, {"run", 0}});
  }
  std::size_t Count(const std::string& call) const {
    // Counts whole entries in the log of all fakes, which still holds the calls of controls that
    // have since been replaced; the calls member of a fake covers that one object.
    return static_cast<std::size_t>(std::count(ControlCalls().begin(), ControlCalls().end(), call));
  }
  // The controls in the order their fields take the focus.
  std::vector<std::string> FocusOrder() const {
    std::vector<std::string> order;
    std::map<QWidget*, std::string> fields;
    for (const auto& record : dialog->Controls())
      if (record && record->control) fields[Fake(record->variableId).Widget()] = record->variableId;
    QWidget* start = dialog->Widget();
    // Qt's focus chain is a ring, so the walk ends when it is back at the dialog's widget. Widgets
    // that are not a control's field are passed over.
    for (QWidget* w = start->nextInFocusChain(); w && w != start; w = w->nextInFocusChain())
      if (fields.count(w)) order.push_back(fields[w]);
    return order;
  }
};

TEST_F(DialogVisibilityTest, AControlNeedsBothValidityAndTheMenuToBeShown) {
  Show();
  ReportAllListed();
  sdk->Notify("alpha", SDKAttribute::Validity, Variant(false));
  // The hidden control leaves a null slot, so the rows after it keep their indexes and the control
  // can return to the same place.
  EXPECT_THAT(Listed(), ElementsAre("lblHead", "-", "", "beta", "", "", "gamma", "run"));
  EXPECT_EQ(Count("alpha Disconnect"), 1u);
  EXPECT_EQ(Record("alpha").hostWindow, nullptr);
  EXPECT_THAT(sdk->Enabled(SDKAttribute::Validity), Contains("alpha")) << "its observers stay";

  // Removes alpha from the menu while it is still invalid, so that the validity report that
  // follows meets only one of the two conditions.
  ReportMenu({{"beta", 0}, {"gamma", 0}, {"run", 0}});
  sdk->Notify("alpha", SDKAttribute::Validity, Variant(true));
  EXPECT_EQ(Listed()[1], "-") << "valid, but the menu does not list it";

  ReportAllListed();
  EXPECT_THAT(Listed(), ElementsAre("lblHead", "alpha", "", "beta", "", "", "gamma", "run"));
  ASSERT_NE(Record("alpha").hostWindow, nullptr);
  EXPECT_EQ(Record("alpha").rect, (ControlRect{5, 30, 191, 50})) << "back at its place";
  EXPECT_THAT(FocusOrder(), ElementsAre("lblHead", "alpha", "beta", "gamma", "run"));
  // Read from the present control's own calls: a control created while the dialog is active has to
  // be activated as well.
  EXPECT_THAT(Fake("alpha").calls, Contains("DisplayActivation 1"));
}

TEST_F(DialogVisibilityTest, TheMenuNeverHidesHeadlinesButValidityDoes) {
  Show();
  ReportMenu({{"alpha", 0}, {"beta", MENUITEM_HIDDEN}});
  // gamma and run are hidden because the report omits them, beta because of its flag; the headline
  // is missing from the report too but stays.
  EXPECT_THAT(Listed(), ElementsAre("lblHead", "alpha", "", "-", "", "", "-", "-"));
  sdk->Notify("lblHead", SDKAttribute::Validity, Variant(false));
  EXPECT_EQ(Listed()[0], "-");
  // A report for a variable without a record changes nothing.
  dialog->SetValidity("nothing", Variant(false));
  dialog->SetHandling("nothing", Variant(std::int32_t{1}));
  // The four are lblHead, beta, gamma and run; the reports for an unknown id added no entry.
  EXPECT_EQ(dialog->HiddenControls().size(), 4u);
}

TEST_F(DialogVisibilityTest, HandlingChangesReCreateTheControlOnlyWhenTheyChangeIt) {
  Show();
  EXPECT_EQ(HandlingOf("beta"), 3);
  sdk->Notify("beta", 6, Variant(std::int32_t{1}));
  EXPECT_EQ(Count("beta Disconnect"), 1u);
  EXPECT_EQ(HandlingOf("beta"), 1);
  EXPECT_EQ(Record("beta").rect, (ControlRect{5, 60, 191, 80}));
  dialog->SetHandling("beta", Variant(std::int32_t{1}));
  EXPECT_EQ(Count("beta Disconnect"), 1u) << "the same handling";

  // The DD menu's read-only flag counts while the display has the read/write condition.
  ASSERT_TRUE(dialog->ReadWriteCondition());
  ReportAllListed(MENUITEM_READONLY);
  EXPECT_EQ(Count("alpha Disconnect"), 1u);
  EXPECT_EQ(HandlingOf("alpha"), HANDLING_READ);
  // Only the read-only bit decides the handling, so adding another flag must not cost a
  // re-creation.
  ReportAllListed(MENUITEM_READONLY | MENUITEM_REVIEW);
  EXPECT_EQ(Count("alpha Disconnect"), 1u) << "bit 0 unchanged";
  ReportAllListed(0);
  EXPECT_EQ(HandlingOf("alpha"), 3);
}

TEST_F(DialogVisibilityTest, DtmWriteProtectionReachesListedAndHiddenControls) {
  Show();
  sdk->Notify("alpha", SDKAttribute::Validity, Variant(false));
  dialog->SetDTMWriteHandling(0);
  // alpha is left out because it is hidden at this point; its handling is checked once it is shown
  // again.
  for (const char* id : {"lblHead", "beta", "gamma", "run"}) EXPECT_EQ(HandlingOf(id), HANDLING_READ) << id;
  const std::size_t calls = ControlCalls().size();
  dialog->SetDTMWriteHandling(0);
  EXPECT_EQ(ControlCalls().size(), calls) << "already protected";

  sdk->Notify("alpha", SDKAttribute::Validity, Variant(true));
  EXPECT_EQ(HandlingOf("alpha"), HANDLING_READ) << "a hidden control learnt it too";
  dialog->SetDTMWriteHandling(1);
  EXPECT_EQ(HandlingOf("alpha"), 3);
  // Lifting the protection returns each control to its own handling, and gamma's is READONLY in
  // the layout.
  EXPECT_EQ(HandlingOf("gamma"), HANDLING_READ) << "read only by the layout";
}

// A control's window as a control names itself to the dialog.
class HostedWindow : public IHostedWidget {
public:
  // Holds a plain pointer and does not own the widget, which must outlive this object.
  explicit HostedWindow(QWidget* widget) : widget_(widget) {}
  QWidget* Widget() override { return widget_; }

private:
  QWidget* widget_;
};

TEST_F(DialogVisibilityTest, FocusIsHandedBackThroughTheCommandWindow) {
  Show();
  dialog->RestoreFocus(nullptr);
  EXPECT_THAT(command->messages, IsEmpty()) << "nothing remembered";

  // The dialog's widget is the parent and deletes it, so the test does not.
  auto* edit = new QWidget(dialog->Widget());
  edit->show();
  dialog->RestoreFocus(std::make_shared<HostedWindow>(edit));
  EXPECT_THAT(command->messages, IsEmpty());
  // A control passed in is remembered, and a null argument asks for the remembered one. The dialog
  // does not set the focus itself but posts the widget's address to the command window.
  dialog->RestoreFocus(nullptr);
  ASSERT_EQ(command->messages.size(), 1u);
  EXPECT_EQ(command->messages[0].message, WM_QX_SETFOCUS);
  EXPECT_EQ(command->messages[0].lParam, reinterpret_cast<std::intptr_t>(edit));
  dialog->RestoreFocus(nullptr);
  EXPECT_EQ(command->messages.size(), 1u) << "forgotten once handed back";
}

TEST_F(DialogVisibilityTest, PlaceholderRowGetsTheReportedVariableOnceItsTypeArrives) {
  Show();
  // The repeated alpha row counts here although it gets no control: alpha, alpha, __1, beta,
  // gamma. That puts the placeholder at index 2.
  ASSERT_EQ(dialog->VariableEntries().size(), 5u);
  EXPECT_EQ(dialog->MenuEntries()[1].variableEntry, 2) << "__1 is the third variable row";
  EXPECT_FALSE(dialog->MenuEntries()[3].belongsToDisplay);

  // delta comes second in the report, where __1 stands in the layout's menu. Until its type is
  // known it gets no row at all, not even an empty slot.
  ReportMenu({{"alpha", 0}, {"delta", 0}, {"beta", 0}, {"gamma", 0}, {"run", 0}});
  EXPECT_EQ(dialog->VariableEntries()[2].parameterId, "delta");
  EXPECT_EQ(dialog->VariableEntries()[2].varType, 0) << "awaiting its type";
  EXPECT_THAT(sdk->Enabled(SDKAttribute::PlaceholderType), ElementsAre("delta"));
  EXPECT_THAT(Listed(), ElementsAre("lblHead", "alpha", "", "beta", "", "", "gamma", "run"));

  sdk->Notify("delta", SDKAttribute::PlaceholderType, Variant(std::int32_t{27}));
  EXPECT_THAT(Listed(), ElementsAre("lblHead", "alpha", "delta", "", "beta", "", "", "gamma", "run"));
  EXPECT_THAT(Fake("delta").calls, Contains("SetType 2 34 1"));
  EXPECT_EQ(Record("delta").rect, (ControlRect{5, 50, 191, 70}));

  // A baseline rather than a fixed number, so the check depends only on what the repeated report
  // of the type does.
  const std::size_t rebuilt = Count("alpha Disconnect");
  sdk->Notify("delta", SDKAttribute::PlaceholderType, Variant(std::int32_t{27}));
  EXPECT_EQ(Count("alpha Disconnect"), rebuilt) << "the same type";

  // Given another variable: the old type observer goes, the new one awaits its type.
  ReportMenu({{"alpha", 0}, {"epsilon", 0}, {"beta", 0}, {"gamma", 0}, {"run", 0}});
  // ElementsAre allows no other entry, so an observer of delta that stayed enabled would fail the
  // test.
  EXPECT_THAT(sdk->Enabled(SDKAttribute::PlaceholderType), ElementsAre("epsilon"));
  EXPECT_EQ(dialog->VariableEntries()[2].varType, 0);
}

}  // namespace
}  // namespace qv::display::test
