/*
 * Drives the navigation control through its interface and its pages, and checks the resulting
 * rows, item records, painted pixels and the messages it sends to its command window. A fixture
 * creates the control by its ProgID, initializes it with a layout model of four modules and
 * attaches a log that turns messages into text. Tests usually fill one module with the fixed tree
 * from Tree(), clear the log, perform one step and compare the exact message sequence. Handles are
 * positions in adding order, so the literal item numbers depend on the order in which the tree is
 * built. Tests of clicks and painting also show the window, because row geometry comes from the
 * laid-out widget.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/framebase/testing/RecordingCommandWindow.h"
#include "controls/framebase/testing/TestLayoutModel.h"
#include "controls/navtreeview/CNavigationCtrl.h"
#include "interfaces/layoutmodel/LayoutModelTypes.h"
#include "interfaces/layoutmodel/QxMessages.h"
#include "interfaces/testing/widgets/OffscreenApplication.h"
#include "interfaces/testing/widgets/Screenshot.h"
#include "platform/com/CreateObject.h"

namespace qv::display {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using namespace qv::layout;

// Values go into the text unescaped, so callers must pass none with quotes or angle brackets. With
// an empty feature list the FEATURES element stays empty and the control works with its defaults,
// as modSetup shows with column widths of 250, 100 and 80.
std::string Module(const std::string& id, const std::vector<std::pair<std::string, std::string>>& features) {
  std::string text = "<MODULE_DEC MOD_ID=\"" + id + "\"><FEATURES>";
  for (const auto& [name, value] : features) text += "<FEATURE NAME=\"" + name + "\" VALUE=\"" + value + "\"/>";
  return text + "</FEATURES></MODULE_DEC>";
}

// Sent messages as "message wParam lParam".
class MessageLog : public ICommandWindow {
public:
  // Keeps the arrival order, which ElementsAre then checks too. "1125 0 2", for example, is a
  // selection (1125) in module 0 of item 2; 1126 and 1127 are expansion and collapse.
  std::int64_t HandleMessage(const WindowMessage& message) override {
    messages.push_back(std::to_string(message.message) + " " + std::to_string(message.wParam) + " " +
                       std::to_string(message.lParam));
    return 0;
  }
  std::vector<std::string> messages;
};

class NavigationCtrlTest : public ::testing::Test {
protected:
  // Qt needs an application object before the first widget exists. Google Test runs this before it
  // constructs the first fixture, and so before the control member is created.
  static void SetUpTestSuite() { testing::OffscreenApplication(); }

  // The layout model has to be in place before modules are added, because AddModule answers
  // E_POINTER without it.
  NavigationCtrlTest() {
    control->Initialize(model.Model(), nullptr);
    control->SetCmdHandlerWnd(log);
  }

  // The id serves as tab text and as module id, so it must name a module of the model. The check
  // is an EXPECT because an ASSERT cannot be used in a function that returns a value; after a
  // failure the caller may get the initial -1.
  std::int32_t AddModule(const std::string& id) {
    std::int32_t index = -1;
    EXPECT_EQ(control->AddModule("", id, 0, "en", id, index), S_OK) << id;
    return index;
  }
  // setup: root "setup" (0) > menu "sensor" (1) > variables "type" (2), "wires" (3); menu "output" (4)
  // > "range" (5); root "diag" (6).
  std::int32_t Tree() {
    // The literal parents 0, 1 and 4 are handles from earlier calls, while h is overwritten and
    // never read. Adding depth first keeps a subtree's records together: 1 to 3 for "sensor", 4
    // and 5 for "output". A new item in the middle would shift the later handles and break the
    // numbers expected throughout the tests.
    const std::int32_t m = AddModule("modSetup");
    std::int32_t h = 0;
    control->AddRootMenu(m, "setup", "Setup", ICON_ROOTMENU, ITEM_ROOTMENU, h);
    control->InsertTreeItem(m, 0, "sensor", "Sensor", ICON_MENU, ITEM_MENU, h);
    control->InsertTreeItem(m, 1, "type", "Type", ICON_VARIABLE, ITEM_VARIABLE, h);
    control->InsertTreeItem(m, 1, "wires", "Wires", ICON_VARIABLE, ITEM_VARIABLE, h);
    control->InsertTreeItem(m, 0, "output", "Output", ICON_MENU, ITEM_MENU, h);
    control->InsertTreeItem(m, 4, "range", "Range", ICON_VARIABLE, ITEM_VARIABLE, h);
    control->AddRootMenu(m, "diag", "Diagnosis", ICON_ROOTMENU, ITEM_ROOTMENU, h);
    return m;
  }
  // Holds item handles from top to bottom, not row numbers. The default suits tests in which
  // Tree() adds the first module, which gets index 0.
  std::vector<std::int32_t> Rows(std::int32_t module = 0) { return control->Page(module).Rows(); }

  // Declared before the control, so it is destroyed after the fixture's own reference to it. The
  // modules differ just in their features: modSetup has none, modWide has widths that test the
  // parsing, modHidden starts with its menu items hidden, and modOpen asks for one level of
  // initial expansion.
  test::TestLayoutModel model{
      "<FUNCTION_ID ID=\"1\"><MODULE MOD_REF=\"modSetup\"/><MODULE MOD_REF=\"modWide\"/><MODULE MOD_REF=\"modHidden\"/>"
      "<MODULE MOD_REF=\"modOpen\"/></FUNCTION_ID>" +
          Module("modSetup", {}) +
          Module("modWide", {{"InitialTreeColumnLabelWidth", "300"},
                             {"InitialTreeColumnValueWidth", "123456789012"},
                             {"InitialTreeColumnUnitWidth", "abc"},
                             {"TreeValueUnitColumnsShow", "Disabled"}}) +
          Module("modHidden", {{"InitialTreeMenuItemsShow", "Disabled"}, {"InitialMenuExpandLevels", "2"}}) +
          Module("modOpen", {{"InitialMenuExpandLevels", "1"}}),
      "en"};
  // Created by ProgID, so the class registration is exercised as well. The cast gives access to
  // members such as Page() and Columns(), and yields null if the created object is of another
  // class.
  std::shared_ptr<CNavigationCtrl> control =
      std::dynamic_pointer_cast<CNavigationCtrl>(CreateObject("Q27Gui.NavigationCtrl"));
  std::shared_ptr<MessageLog> log = std::make_shared<MessageLog>();
};

TEST_F(NavigationCtrlTest, ModulesGetTheirIdsInOrderAndTheirFeatures) {
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(AddModule("modSetup"), 0);
  EXPECT_EQ(AddModule("modWide"), 1);
  std::int32_t active = -1;
  control->GetActiveModule(active);
  EXPECT_EQ(active, 0) << "only the first module becomes the current page";
  const auto& standard = control->Columns(0);
  // Compared as vectors so that a failure prints the three widths together.
  EXPECT_EQ(std::vector<std::int32_t>({standard.labelWidth, standard.valueWidth, standard.unitWidth}),
            std::vector<std::int32_t>({250, 100, 80}));
  const auto& wide = control->Columns(1);
  EXPECT_EQ(std::vector<std::int32_t>({wide.labelWidth, wide.valueWidth, wide.unitWidth}),
            std::vector<std::int32_t>({300, 100, 0}))
      << "12 characters keep the default, \"abc\" reads as 0";
  EXPECT_FALSE(wide.valueUnitShown);
  // Initialize is left out here, so the module id, though valid in the fixture's model, cannot be
  // looked up.
  CNavigationCtrl bare;
  std::int32_t index = -1;
  EXPECT_EQ(bare.AddModule("", "x", 0, "en", "modSetup", index), E_POINTER) << "no layout model";
}

TEST_F(NavigationCtrlTest, ChildrenGetRowsOnlyWhenTheirParentExpands) {
  const std::int32_t m = Tree();
  EXPECT_THAT(Rows(), ElementsAre(0, 6));
  EXPECT_EQ(control->Page(m).StateImage(0), STATE_PLUS);
  EXPECT_EQ(control->Page(m).StateImage(6), STATE_EMPTY);
  // Puts the rows of 1 and 4 between 0 and 6. Items 2, 3 and 5 stay without rows because their own
  // parents are still collapsed.
  control->Page(m).Expand(0);
  EXPECT_THAT(Rows(), ElementsAre(0, 1, 4, 6));
  EXPECT_EQ(control->Page(m).Item(0).icon, ICON_ROOTMENUEXPANDED);
  control->Page(m).Expand(1);
  EXPECT_THAT(Rows(), ElementsAre(0, 1, 2, 3, 4, 6));
  // Added under an expanded parent: no row until it is collapsed and expanded again.
  std::int32_t late = 0;
  control->InsertTreeItem(m, 4, "late", "Late", ICON_VARIABLE, ITEM_VARIABLE, late);
  // The late item has handle 7, behind root 6. Expanding 4 walks its record 5 and ends before 6,
  // the next root, so 7 gets no row although 4 is its parent.
  control->Page(m).Expand(4);
  EXPECT_THAT(Rows(), ElementsAre(0, 1, 2, 3, 4, 5, 6)) << "records after the subtree are not walked";
  // Takes out the rows of the whole branch, including those below 1 and 4, which are themselves
  // expanded.
  control->Page(m).Collapse(0);
  EXPECT_THAT(Rows(), ElementsAre(0, 6));
  EXPECT_EQ(control->Page(m).Item(0).icon, ICON_ROOTMENU);
  // Item 2 lost its row with the collapse, and an icon is stored only for an item that has one.
  control->UpdateIcon(m, 2, 99);
  EXPECT_EQ(control->Page(m).Item(2).icon, ICON_VARIABLE) << "an item without a row keeps its icon";
}

TEST_F(NavigationCtrlTest, ExpansionIsRelayedAsChildrenDepthFirstAndSent) {
  const std::int32_t m = Tree();
  control->Page(m).Expand(0);
  control->Page(m).Expand(1);
  log->messages.clear();
  // Item 1 is expanded and 4 is not, so the collapse reports 1, its children 2 and 3, then 4, but
  // not 5. The collapsed item 0 is not in the list either.
  control->Page(m).Collapse(0);
  EXPECT_THAT(log->messages, ElementsAre("1127 0 1", "1127 0 2", "1127 0 3", "1127 0 4"));
  log->messages.clear();
  // Item 1 kept its expanded state while it had no row, so one expansion of 0 brings back and
  // reports 2 and 3 as well.
  control->Page(m).Expand(0);
  EXPECT_THAT(log->messages, ElementsAre("1126 0 1", "1126 0 2", "1126 0 3", "1126 0 4"));
  log->messages.clear();
  // Reports the roots themselves, 0 and 6, unlike an expansion, which reports what lies below.
  // modSetup asks for no initial expansion, so nothing follows.
  control->ExpandRoot(m);
  EXPECT_THAT(log->messages, ElementsAre("1126 0 0", "1126 0 6"));
}

TEST_F(NavigationCtrlTest, CollapsingMovesTheSelectionUpToTheItem) {
  const std::int32_t m = Tree();
  control->SelectTreeItem(m, 3, false);
  EXPECT_EQ(control->Page(m).Selected(), 3) << "its parents expanded to show it";
  EXPECT_THAT(Rows(), ElementsAre(0, 1, 2, 3, 4, 6));
  log->messages.clear();
  // Removing the rows of 2 and 3 would leave the selection on an item without a row, so it moves
  // to 1 first. That is why the selection message 1125 precedes the two collapse messages.
  control->Page(m).Collapse(1);
  EXPECT_EQ(control->Page(m).Selected(), 1);
  EXPECT_THAT(log->messages, ElementsAre("1125 0 1", "1127 0 2", "1127 0 3"));
}

TEST_F(NavigationCtrlTest, KeysOnTheSelectedItem) {
  using Key = CTreeListCtrl::Key;
  struct Case {
    const char* name;
    std::vector<Key> keys;
    std::vector<std::int32_t> rows;
    std::int32_t selected;
  };
  const Case cases[] = {
      {"Enter expands", {Key::Enter}, {0, 1, 4, 6}, 0},
      {"Add expands", {Key::Add}, {0, 1, 4, 6}, 0},
      {"Multiply expands all levels", {Key::Multiply}, {0, 1, 2, 3, 4, 5, 6}, 0},
      {"star expands all levels", {Key::Star}, {0, 1, 2, 3, 4, 5, 6}, 0},
      {"Right expands, then steps in", {Key::Right, Key::Right}, {0, 1, 4, 6}, 1},
      {"Left collapses", {Key::Enter, Key::Left}, {0, 6}, 0},
      {"Subtract collapses", {Key::Enter, Key::Subtract}, {0, 6}, 0},
      {"Left on a collapsed item", {Key::Left}, {0, 6}, 0},
  };
  for (const Case& row : cases) {
    // A fresh control per case, because keys change both the expansion and the selection. It gets
    // no command window, since just rows and selection are compared. Selecting root 0 gives the
    // key an item to act on.
    control = std::make_shared<CNavigationCtrl>();
    control->Initialize(model.Model(), nullptr);
    const std::int32_t m = Tree();
    control->SelectTreeItem(m, 0, false);
    for (const Key key : row.keys) control->Page(m).OnKey(key);
    EXPECT_EQ(Rows(m), row.rows) << row.name;
    EXPECT_EQ(control->Page(m).Selected(), row.selected) << row.name;
  }
}

TEST_F(NavigationCtrlTest, ValidityAndVisibilityHideTheSubtree) {
  const std::int32_t m = Tree();
  control->Page(m).Expand(0);
  control->Page(m).Expand(1);
  // Takes away the rows of 1, 2 and 3, but item 1 stays marked as expanded. Making it valid again
  // therefore restores its children without another expansion.
  control->UpdateValidity(m, 1, 0);
  EXPECT_THAT(Rows(), ElementsAre(0, 4, 6));
  control->UpdateValidity(m, 1, 1);
  EXPECT_THAT(Rows(), ElementsAre(0, 1, 2, 3, 4, 6)) << "back with its expanded children";
  log->messages.clear();
  // Item 4 is already display-valid, so this call changes no row and yet sends 1131. The next call
  // sends 1132 and removes the row of 4.
  control->UpdateDisplayValidity(m, 4, 1);
  control->UpdateDisplayValidity(m, 4, 0);
  EXPECT_THAT(log->messages, ElementsAre("1131 0 4", "1132 0 4")) << "sent also without a change";
  EXPECT_THAT(Rows(), ElementsAre(0, 1, 2, 3, 6));
}

TEST_F(NavigationCtrlTest, HiddenModuleShowsRootsButNotTheirChildren) {
  std::int32_t m = -1, h = 0;
  control->AddModule("", "Hidden", 0, "en", "modHidden", m);
  control->AddRootMenu(m, "root", "Root", ICON_ROOTMENU, ITEM_ROOTMENU, h);
  control->InsertTreeItem(m, 0, "menu", "Menu", ICON_MENU, ITEM_MENU, h);
  control->InsertTreeItem(m, 1, "var", "Var", ICON_VARIABLE, ITEM_VARIABLE, h);
  // The feature asks for two levels, but a single one is opened. Root 0 ends up expanded with no
  // child row, because "menu" was added invisible.
  control->ExpandRoot(m);
  EXPECT_THAT(Rows(m), ElementsAre(0)) << "expanded one level, its child invisible";
  EXPECT_FALSE(control->Page(m).Item(0).collapsed);
  // Enough to give item 1 its row, as root 0 is already expanded. Item 2 still has none, since 1
  // is collapsed.
  control->UpdateMenuVisibilty(m, 1, 1);
  EXPECT_THAT(Rows(m), ElementsAre(0, 1));
}

TEST_F(NavigationCtrlTest, StartingRootsWithMenusBelowOpenOneLevelWhenTheModuleAsks) {
  struct Case {
    const char* module;
    std::vector<std::int32_t> rows;
  };
  // Root "vars" (0) > "a" (1), "b" (2); root "empty" (3); root "menus" (4) > "m" (5) > "c" (6).
  // Only a root with a menu below opens; one holding only variables stays closed.
  const Case cases[] = {{"modOpen", {0, 3, 4, 5}}, {"modSetup", {0, 3, 4}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.module);
    std::int32_t m = -1, h = 0;
    // Both modules go into the same control, with indices 0 and 1. Handles start at 0 again for
    // each module, so the same literal parents fit both.
    control->AddModule("", c.module, 0, "en", c.module, m);
    control->AddRootMenu(m, "vars", "Variables", ICON_ROOTMENU, ITEM_ROOTMENU, h);
    control->InsertTreeItem(m, 0, "a", "A", ICON_VARIABLE, ITEM_VARIABLE, h);
    control->InsertTreeItem(m, 0, "b", "B", ICON_VARIABLE, ITEM_VARIABLE, h);
    control->AddRootMenu(m, "empty", "Empty", ICON_ROOTMENU, ITEM_ROOTMENU, h);
    control->AddRootMenu(m, "menus", "Menus", ICON_ROOTMENU, ITEM_ROOTMENU, h);
    control->InsertTreeItem(m, 4, "m", "M", ICON_MENU, ITEM_MENU, h);
    control->InsertTreeItem(m, 5, "c", "C", ICON_VARIABLE, ITEM_VARIABLE, h);
    // For modOpen root 4 opens and shows 5, which stays collapsed, so 6 has no row. Root 0 holds
    // two variables and stays closed: rows 0, 3, 4, 5.
    control->ExpandRoot(m);
    EXPECT_EQ(Rows(m), c.rows);
    EXPECT_TRUE(control->Page(m).Item(3).collapsed) << "a root without children stays as it is";
  }
}

TEST_F(NavigationCtrlTest, MenuEntriesShowTheNamedChildrenAndModules) {
  const std::int32_t m = Tree();
  std::int32_t module = 0;
  // Appended behind root "diag", so its handle is 7 and not next to its siblings; the returned
  // value is used instead of a literal.
  control->InsertTreeItem(m, 1, "modX", "Module", ICON_MODULE, ITEM_MODULE, module);
  Variant last;
  control->GetLastMenu(last);
  EXPECT_TRUE(last.IsEmpty());
  // Column 0 is matched with the ids of the children. "type" becomes visible, "wires" is hidden
  // through the 4 in column 1, and "other" names no child and is ignored. The module child stays
  // visible without an entry.
  auto rows = VariantArray::Table(3, 3);
  rows.At(0, 0) = "type", rows.At(0, 1) = 0, rows.At(0, 2) = Variant(std::int16_t{1});
  rows.At(1, 0) = "wires", rows.At(1, 1) = 4, rows.At(1, 2) = Variant(std::int16_t{1});  // hidden entry
  rows.At(2, 0) = "other", rows.At(2, 1) = 0, rows.At(2, 2) = Variant(std::int16_t{1});
  log->messages.clear();
  control->UpdateMenu(m, 1, Variant(rows));
  EXPECT_TRUE(control->Page(m).Item(2).visible);
  EXPECT_FALSE(control->Page(m).Item(3).visible);
  EXPECT_TRUE(control->Page(m).Item(module).visible);
  // One message for the menu as a whole, not one per child.
  EXPECT_THAT(log->messages, ElementsAre("1130 0 1"));
  control->GetLastMenu(last);
  EXPECT_TRUE(last.IsArray());
  // Not an array: nothing changes.
  control->UpdateMenu(m, 1, Variant("type"));
  EXPECT_FALSE(control->Page(m).Item(3).visible);
}

TEST_F(NavigationCtrlTest, TreePathsOpenAndSelectAlongTheIds) {
  struct Case {
    const char* path;
    std::vector<std::string> messages;
    std::int32_t selected;
  };
  // The first part must be the id of a module, otherwise nothing is selected and the selection
  // stays at -1. After that each part that matches an item selects it, and the first part without
  // a match ends the walk at the last item found: "modSetup/setup/nothing" stops at 0. With
  // Jump=true the items on the way are not reported, just the final one.
  const Case cases[] = {
      {"modSetup/setup/sensor/type", {"1125 0 0", "1125 0 1", "1125 0 2"}, 2},
      {"modSetup/setup/sensor/type|Jump=true", {"1125 0 2"}, 2},
      {"modSetup/setup/nothing", {"1125 0 0"}, 0},
      {"modSetup/setup/sensor/type/deeper", {"1125 0 0", "1125 0 1", "1125 0 2"}, 2},
      {"modSetup/diag/x", {"1125 0 6"}, 6},
      {"setup/sensor", {}, -1},
      {"/modSetup/setup", {}, -1},
      {"noslash", {}, -1},
  };
  for (const Case& row : cases) {
    control = std::make_shared<CNavigationCtrl>();
    control->Initialize(model.Model(), nullptr);
    control->SetCmdHandlerWnd(log);
    Tree();
    log->messages.clear();
    control->ExpandTreePath(row.path);
    std::vector<std::string> selections;
    // Opening the parents also sends expansion messages, which are left out here. Searching
    // backwards from position 0 can match at the very start only, so this is a prefix test.
    for (const auto& message : log->messages)
      if (message.rfind("1125 ", 0) == 0) selections.push_back(message);
    EXPECT_EQ(selections, row.messages) << row.path;
    EXPECT_EQ(control->Page(0).Selected(), row.selected) << row.path;
  }
}

TEST_F(NavigationCtrlTest, UnknownModulesAndItemsAreRefusedByEveryOperation) {
  const std::int32_t m = Tree();
  log->messages.clear();
  // One signature for the operations, so that the same bad ids can be run through them.
  struct Case {
    const char* name;
    std::function<HRESULT(std::int32_t module, std::int32_t item)> call;
  };
  std::int32_t out = 0;
  const Case cases[] = {
      {"UpdateMenu", [&](auto mo, auto it) { return control->UpdateMenu(mo, it, Variant()); }},
      {"UpdateVariable", [&](auto mo, auto it) { return control->UpdateVariable(mo, it, "1"); }},
      {"UpdateVariableUnit", [&](auto mo, auto it) { return control->UpdateVariableUnit(mo, it, "K"); }},
      {"UpdateLabel", [&](auto mo, auto it) { return control->UpdateLabel(mo, it, "L"); }},
      {"UpdateValidity", [&](auto mo, auto it) { return control->UpdateValidity(mo, it, 0); }},
      {"UpdateDisplayValidity", [&](auto mo, auto it) { return control->UpdateDisplayValidity(mo, it, 0); }},
      {"UpdateIcon", [&](auto mo, auto it) { return control->UpdateIcon(mo, it, 1); }},
      {"UpdateMenuVisibilty", [&](auto mo, auto it) { return control->UpdateMenuVisibilty(mo, it, 0); }},
      {"SetConditionalLabels", [&](auto mo, auto it) { return control->SetConditionalLabels(mo, it, Variant()); }},
      {"UpdateLabelRef", [&](auto mo, auto it) { return control->UpdateLabelRef(mo, it, Variant("a")); }},
      {"SelectTreeItem", [&](auto mo, auto it) { return control->SelectTreeItem(mo, it, true); }},
      {"InsertTreeItem", [&](auto mo, auto it) { return control->InsertTreeItem(mo, it, "x", "x", 0, 3, out); }},
  };
  // A module past the last, a negative module, an item past the last and a negative item. The
  // tree's handles end at 6, so 8 lies beyond them. S_FALSE is a success code, so a caller using
  // SUCCEEDED would not notice the refusal and has to compare the value.
  const std::pair<std::int32_t, std::int32_t> badIds[] = {{m + 1, 0}, {-1, 0}, {m, 7 + 1}, {m, -1}};
  for (const Case& row : cases)
    for (const auto& [module, item] : badIds)
      EXPECT_EQ(row.call(module, item), S_FALSE) << row.name << " " << module << "/" << item;
  EXPECT_EQ(control->AddRootMenu(m + 1, "r", "r", 0, 1, out), S_FALSE);
  EXPECT_EQ(control->SetActiveModule(5), S_FALSE);
  EXPECT_EQ(control->ExpandRoot(-1), S_FALSE);
  std::int32_t index = 0;
  EXPECT_EQ(control->AddModule("", "x", 3, "en", "modSetup", index), S_FALSE) << "no such image list";
  EXPECT_THAT(log->messages, IsEmpty());
  // Still the seven items of Tree(): the refused insertions left no record behind.
  EXPECT_EQ(control->Page(m).Count(), 7);
}

TEST_F(NavigationCtrlTest, ConditionalLabelsAndUnitsByLanguage) {
  const std::int32_t m = Tree();
  // Two entries for the same key are merged. The second has an empty label, which keeps "Sensor
  // 1", but its tip replaces the first one.
  auto labels = VariantArray::Table(2, 3);
  labels.At(0, 0) = "K1", labels.At(0, 1) = "Sensor 1", labels.At(0, 2) = "tip";
  labels.At(1, 0) = "K1", labels.At(1, 1) = "", labels.At(1, 2) = "new tip";
  control->SetConditionalLabels(m, 1, Variant(labels));
  control->UpdateLabelRef(m, 1, Variant("K1"));
  EXPECT_EQ(control->Page(m).Item(1).texts[0], "Sensor 1");
  EXPECT_EQ(control->Page(m).Item(1).conditionalLabels.at("K1").second, "new tip");
  // No entry exists for K2, so the label chosen by K1 remains.
  control->UpdateLabelRef(m, 1, Variant("K2"));
  EXPECT_EQ(control->Page(m).Item(1).texts[0], "Sensor 1");
  // Has to come before the unit, which is cut to the page's language when it is set. With "de",
  // the text "degC|de|Grad C" yields "Grad C".
  control->OnLanguageIDChangeModuleItem(m, "Einstellung", "de");
  control->UpdateVariableUnit(m, 2, "degC|de|Grad C");
  EXPECT_EQ(control->Page(m).Item(2).texts[2], "Grad C");
  EXPECT_EQ(control->TabText(m), "Einstellung");
}

TEST_F(NavigationCtrlTest, AClickOnThePlusOrMinusBoxTogglesTheItem) {
  QWidget* window = control->Widget();
  const std::int32_t m = Tree();
  window->resize(460, 240);
  window->show();
  QTreeWidget* list = control->PageWidget(m);
  ASSERT_NE(list, nullptr);
  // The list is flat: every tree level is a top-level item, so row counts positions on screen, not
  // handles. x is measured from the left edge of the row. The events are delivered synchronously,
  // so the rows can be checked right after the call.
  const auto click = [&](int row, int x) {
    const QRect rect = list->visualItemRect(list->topLevelItem(row));
    const QPointF at(rect.left() + x, rect.center().y());
    QMouseEvent press(QEvent::MouseButtonPress, at, list->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, list->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &release);
  };
  // The middle of the first image, which is 16 pixels wide and begins after the style's margin
  // plus one. With a margin of 2 that is 11 for a root and 27 for an item of level 1.
  const int box = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1 + 8;
  click(0, box);
  EXPECT_THAT(Rows(), ElementsAre(0, 1, 4, 6)) << "the box expands";
  click(1, 60);
  EXPECT_THAT(Rows(), ElementsAre(0, 1, 4, 6)) << "the label only selects";
  EXPECT_EQ(control->Page(m).Selected(), 1);
  click(1, box);
  EXPECT_THAT(Rows(), ElementsAre(0, 1, 4, 6)) << "a child's box lies one image further in";
  click(1, box + 16);
  EXPECT_THAT(Rows(), ElementsAre(0, 1, 2, 3, 4, 6));
  click(0, box);
  EXPECT_THAT(Rows(), ElementsAre(0, 6)) << "the box collapses";
  // After the collapse, row 1 is root "diag" (6) and no longer "sensor".
  click(1, box);
  EXPECT_THAT(Rows(), ElementsAre(0, 6)) << "an item without children stays";
}

// The first column of each row from the left on which something is drawn.
std::vector<int> PaintedLefts(QTreeWidget& list) {
  // Draws the viewport alone, so the coordinates agree with those of visualItemRect.
  const QImage picture = list.viewport()->grab().toImage();
  std::vector<int> lefts;
  for (int row = 0; row < list.topLevelItemCount(); ++row) {
    const QRect rect = list.visualItemRect(list.topLevelItem(row));
    // Sampled per row at its left edge, so a row with its own background, such as a selected one,
    // is compared with that colour. Nothing else may be drawn in column 0.
    const QColor background = picture.pixelColor(0, rect.center().y());
    int left = -1;
    // Goes column by column over the full row height and stops at the first pixel that differs. A
    // row with nothing drawn yields -1.
    for (int x = 1; x < rect.right() && left < 0; ++x)
      for (int y = rect.top(); y <= rect.bottom() && left < 0; ++y)
        if (picture.pixelColor(x, y) != background) left = x;
    lefts.push_back(left);
  }
  return lefts;
}

TEST_F(NavigationCtrlTest, ARowIsIndentedWholeByItsLevel) {
  QWidget* window = control->Widget();
  const std::int32_t m = Tree();
  control->Page(m).Expand(0);
  control->Page(m).Expand(1);
  window->resize(460, 240);
  window->show();
  QTreeWidget* list = control->PageWidget(m);
  ASSERT_NE(list, nullptr);
  ASSERT_THAT(Rows(), ElementsAre(0, 1, 2, 3, 4, 6));
  // Setup (level 0), Sensor and Output (level 1) begin with their boxes; Type and Wires (level 2, no
  // children, no icon) with their labels, beyond where their parent's children's boxes would be.
  const std::vector<int> lefts = PaintedLefts(*list);
  ASSERT_EQ(lefts.size(), 6u);
  // Rules out -1, which would mean an empty row and make the offsets below meaningless.
  EXPECT_GE(lefts[0], 0);
  EXPECT_EQ(lefts[1], lefts[0] + 16) << "the child's box sits one image to the right of its parent's";
  EXPECT_EQ(lefts[4], lefts[1]);
  // A lower bound only, because where the first letter begins depends on the font.
  EXPECT_GT(lefts[2], lefts[1] + 16);
  EXPECT_GT(lefts[3], lefts[1] + 16);
  EXPECT_EQ(list->topLevelItem(2)->text(0), "Type");
  testing::Screenshot(*window, "navigation-tree-levels");
}

TEST_F(NavigationCtrlTest, ATabTheUserChoosesIsReportedAndOneSwitchedToIsNot) {
  QWidget* window = control->Widget();
  Tree();
  AddModule("modWide");
  window->resize(460, 240);
  window->show();
  auto* tabs = qobject_cast<QTabWidget*>(window);
  ASSERT_NE(tabs, nullptr);
  log->messages.clear();
  QTabBar* bar = tabs->tabBar();
  // The tab has a usable rectangle only once the window has been sized and shown.
  const QPointF at = bar->tabRect(1).center();
  QMouseEvent press(QEvent::MouseButtonPress, at, bar->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(bar, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, bar->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(bar, &release);
  std::int32_t active = -1;
  control->GetActiveModule(active);
  EXPECT_EQ(active, 1);
  EXPECT_THAT(log->messages, ElementsAre(std::to_string(WM_MODULETABCHANGED) + " 1 -1"));
  log->messages.clear();
  // The tab widget changes its page here just as after a click, so the control has to tell the two
  // apart and send nothing.
  control->SetActiveModule(0);
  EXPECT_EQ(tabs->currentIndex(), 0);
  EXPECT_THAT(log->messages, IsEmpty()) << "the host's own switch is not reported back";
}

TEST_F(NavigationCtrlTest, IconBitsColourTheRowText) {
  QWidget* window = control->Widget();
  const std::int32_t m = AddModule("modSetup");
  struct Case {
    std::int32_t icon;
    QColor colour;
  };
  // Bit 0x4000 decides over the two below it: 0x5000 and 0x7100 give the same blue. Without it,
  // 0x1000 and 0x2000 have their own colours, and both together give yellow, not a mixture.
  const QColor plain = window->palette().color(QPalette::Text);
  const Case cases[] = {
      {ICON_VARIABLE, plain},        {0x1000 | ICON_VARIABLE, QColor(255, 0, 0)}, {0x2000, QColor(0, 128, 192)},
      {0x3000, QColor(255, 230, 0)}, {0x4000 | 0x1000, QColor(0, 0, 240)},        {0x7100, QColor(0, 0, 240)}};
  for (const Case& c : cases) {
    std::int32_t item = 0;
    // The icon number makes the ids distinct. Roots get their rows at once, so the list shows the
    // cases in table order.
    control->AddRootMenu(m, "root" + std::to_string(c.icon), "Root", c.icon, ITEM_ROOTMENU, item);
  }
  QTreeWidget* list = control->PageWidget(m);
  ASSERT_EQ(list->topLevelItemCount(), 6);
  for (int row = 0; row < 6; ++row) {
    const Case& c = cases[row];
    for (int column = 0; column < 3; ++column) {
      const QBrush brush = list->topLevelItem(row)->foreground(column);
      // An item without a colour of its own returns a brush with no style, whose colour would read
      // as black; it counts as the palette's text colour.
      EXPECT_EQ(brush.style() == Qt::NoBrush ? plain : brush.color(), c.colour) << std::hex << c.icon << " " << column;
    }
  }
  EXPECT_TRUE(list->topLevelItem(5)->font(0).bold());
}

TEST_F(NavigationCtrlTest, ALabelTheListCutsShowsInTheToolTip) {
  const std::string longLabel(100, 'x');
  struct Case {
    int clientWidth, labelLeft, textWidth;
    std::string label, tip;
  };
  // The label needs its left edge, its width and 4 more pixels: 40 + 150 + 4 = 194, so a width of
  // 193 cuts it and 194 does not. The tip ends after 79 characters, not bytes: 78 letters plus one
  // two-byte umlaut survive, where 79 bytes would split it.
  const Case cases[] = {
      {200, 40, 150, "Sensor", ""},
      {193, 40, 150, "Sensor", "Sensor"},
      {194, 40, 150, "Sensor", ""},
      {10, 40, 900, longLabel, longLabel.substr(0, 79)},
      {10, 40, 900, std::string(78, 'a') + "ää", std::string(78, 'a') + "ä"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TreeLabelToolTip(c.clientWidth, c.labelLeft, c.textWidth, c.label), c.tip) << c.clientWidth;

  // On the list itself: a narrow list cuts the long label, a wide one does not.
  QWidget* window = control->Widget();
  const std::int32_t m = AddModule("modSetup");
  std::int32_t item = 0;
  control->AddRootMenu(m, "setup", "Sensor configuration of the transmitter", ICON_ROOTMENU, ITEM_ROOTMENU, item);
  window->show();
  window->resize(120, 200);
  // Lets the resize reach the list before its width is measured.
  QApplication::processEvents();
  EXPECT_EQ(control->RowToolTip(m, 0), "Sensor configuration of the transmitter");
  window->resize(900, 200);
  QApplication::processEvents();
  EXPECT_EQ(control->RowToolTip(m, 0), "");
}

TEST_F(NavigationCtrlTest, TheWaitCursorShowsWhileABranchFills) {
  // The cursor the list shows whenever an expansion or collapse is reported.
  class CursorLog : public ICommandWindow {
  public:
    std::int64_t HandleMessage(const WindowMessage& message) override {
      // Runs while the control is still expanding or collapsing, so it catches the cursor of that
      // moment. Until list is set, messages are ignored, which covers those sent while the tree is
      // built.
      if (list && (message.message == WM_ITEMEXPANDED || message.message == WM_ITEMCOLLAPSED))
        shapes.push_back(list->viewport()->cursor().shape());
      return 0;
    }
    QTreeWidget* list = nullptr;
    std::vector<Qt::CursorShape> shapes;
  };
  auto cursors = std::make_shared<CursorLog>();
  control->SetCmdHandlerWnd(cursors);
  control->Widget();
  const std::int32_t m = Tree();
  cursors->list = control->PageWidget(m);
  control->Page(m).Expand(0);
  control->Page(m).Collapse(0);
  // Each also accepts an empty list, so the next check is needed to prove that something was
  // recorded.
  EXPECT_THAT(cursors->shapes, ::testing::Each(Qt::WaitCursor));
  EXPECT_FALSE(cursors->shapes.empty());
  EXPECT_FALSE(cursors->list->viewport()->testAttribute(Qt::WA_SetCursor)) << "the cursor is back afterwards";
  // A change of validity does not.
  cursors->shapes.clear();
  control->UpdateValidity(m, 6, 0);
  EXPECT_FALSE(cursors->list->viewport()->testAttribute(Qt::WA_SetCursor));
}

TEST_F(NavigationCtrlTest, ShowsTheTreeWithValuesAndUnits) {
  QWidget* window = control->Widget();
  const std::int32_t m = Tree();
  // These items have no rows yet. The texts are kept in their records and appear once the rows are
  // inserted.
  control->UpdateVariable(m, 2, "Pt100");
  control->UpdateVariable(m, 3, "4");
  control->UpdateVariable(m, 5, "20.5");
  control->UpdateVariableUnit(m, 5, "mA");
  control->SelectTreeItem(m, 5, false);
  // Selecting 5 has opened 0 and 4; this adds the rows of 2 and 3. With all seven items shown, row
  // numbers equal handles, so row 5 is "range". The selection stays on it although two rows were
  // inserted above.
  control->Page(m).Expand(1);
  window->resize(460, 240);
  window->show();
  auto* list = window->findChild<QTreeWidget*>();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->topLevelItemCount(), 7);
  EXPECT_EQ(list->topLevelItem(5)->text(1), "20.5");
  EXPECT_TRUE(list->topLevelItem(5)->isSelected());
  testing::Screenshot(*window, "navigation-tree");
}

}  // namespace
}  // namespace qv::display
