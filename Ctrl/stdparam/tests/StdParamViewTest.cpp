/*
 * Drives the whole parameter view through fake controls: a test opens a start menu, focuses,
 * types, presses keys or clicks, and then checks the page stack, the variables, the messages shown
 * and the model's log of calls. The view gets its model through the container, which can also
 * refuse it. Opening takes two steps, setting the start menu and then refreshing all data, and the
 * Open helper does both. A second fixture adds an edit display with a write-as-one group and
 * starts each test with that page already on top of the menu page.
 */
#include <gtest/gtest.h>

#include "Ctrl/paramvalue/CtlText.h"
#include "Ctrl/stdparam/ItemInformation.h"
#include "Ctrl/stdparam/ctrlStdParam.h"
#include "Ctrl/testing/ViewTestModel.h"
#include "controls/displaystack/testing/FakeDisplayControls.h"
#include "interfaces/displaystack/IDisplayItems.h"
#include "interfaces/testing/ViewGuiContainer.h"
#include "platform/automation/Conversions.h"
#include "platform/com/errors/ComError.h"
#include "platform/eventloop/MessagePump.h"
#include "platform/fieldtypes/DDEditDisplay.h"
#include "platform/fieldtypes/DDEditDisplayItem.h"
#include "platform/fieldtypes/DDEditDisplayItemList.h"
#include "platform/fieldtypes/DDWriteAsOne.h"
#include "platform/fieldtypes/DDWriteAsOneItem.h"
#include "platform/fieldtypes/DDWriteAsOneItemList.h"
#include "platform/fieldtypes/DDDataSet.h"

namespace qv {
namespace {

using testing::ViewGuiContainer;
using testing::ViewTestModel;

class StdParamViewTest : public ::testing::Test {
protected:
  // The container needs the model and the view needs the container before a menu is opened, and
  // the container must be among the listeners of the gui to hear of changes. The order of the root
  // entries matters: tests address items by position, 1 temp, 2 tag, 3 sub, 4 reset, 5 secret.
  void SetUp() override {
    ctl::SetLanguageID("en");
    model_.AddVariable("temp", DDTypeCode::Float, Variant(1.5), "Temperature");
    model_.AddVariable("tag", DDTypeCode::Ascii, Variant("TT-1"), "Tag");
    model_.AddVariable("secret", DDTypeCode::Password, Variant("hunter2"), "Secret");
    model_.AddMethod("reset", "Reset");
    model_.AddMenu("sub", {"tag:0"}, "Sub menu");
    model_.AddMenu("root", {"temp:0", "tag:0", "sub:2", "reset:4", "secret:0"}, "Root");
    container_->model = model_.model;
    container_->views.push_back(view_);
    view_->SetContainer(container_);
    model_.gui->listeners.push_back(container_);
  }
  // The container's list holds a shared pointer to the view, so it is emptied before the members
  // go.
  void TearDown() override { container_->views.clear(); }

  // SetStartMenu only remembers the menu and sets the title; the page appears with the refresh.
  void Open() {
    view_->SetStartMenu("root");
    view_->RefreshAllData();
  }
  // Hands out the fake's own model of the page, which offers the user's actions such as typing,
  // focusing and pressing keys. The index starts at 1 at the bottom of the stack.
  std::shared_ptr<DisplayModel> Page(std::int32_t index) {
    return FakeDisplayControls::ModelOf(view_->StackObj()->Page(index));
  }
  std::shared_ptr<ParameterEditorModel> Editor(std::int32_t page, std::int32_t item) {
    return FakeDisplayControls::EditorOf(view_->StackObj()->Page(page), item);
  }

  // Declared first, so it exists before the view is created and is destroyed after it.
  FakeDisplayControls fake_;
  ViewTestModel model_;
  std::shared_ptr<ViewGuiContainer> container_ = std::make_shared<ViewGuiContainer>();
  std::shared_ptr<ctrlStdParam> view_ = ctrlStdParam::Create();
};

TEST_F(StdParamViewTest, StartMenuOpensAsBottomPageWhenTheKernelShowsIt) {
  // FAIL returns from the test instead of throwing, so the handler below sees only errors raised
  // by the view.
  try {
    view_->SetStartMenu("nothing");
    FAIL() << "no error";
  } catch (const ComError& error) {
    EXPECT_EQ(error.Description(), "DD-Object nothing not found");
  }
  view_->SetStartMenu("root");
  // No page yet, but the title is already that of the new start menu.
  EXPECT_EQ(view_->StackObj()->PageCount(), 0);
  EXPECT_EQ(view_->Title(), "Root");
  view_->RefreshAllData();
  ASSERT_EQ(view_->StackObj()->PageCount(), 1);
  EXPECT_EQ(view_->Title(), "Root");
  EXPECT_EQ(Page(1)->Items()->Count(), 5);
  EXPECT_EQ(model_.gui->observedChanges, 1);
  // The refresh must give the synchronization lock back when it is done.
  EXPECT_FALSE(container_->syncLock);
  // The same start menu again leaves the page.
  view_->SetStartMenu("root");
  EXPECT_EQ(view_->StackObj()->PageCount(), 1);
}

TEST_F(StdParamViewTest, LockedUpdatesAreIgnored) {
  Open();
  view_->SetLockUpdate(true);
  model_.Var("temp")->SetValue(Variant(9.0));
  view_->ShowObject(model_.Object("temp"));
  // The variable already holds 9.0, but the locked view keeps showing 1.5 until an object is shown
  // after unlocking.
  EXPECT_DOUBLE_EQ(CDbl(Page(1)->Items()->item(1)->ParamValue()), 1.5);
  view_->SetLockUpdate(false);
  view_->ShowObject(model_.Object("temp"));
  EXPECT_DOUBLE_EQ(CDbl(Page(1)->Items()->item(1)->ParamValue()), 9.0);
}

TEST_F(StdParamViewTest, EnterCommitsAChangedValueAndWritesItOnline) {
  view_->SetIsOnline(true);
  Open();
  // Focusing an item is what starts its edit; there is no separate call. The container then learns
  // which control is active.
  Page(1)->FocusItem(1);
  ASSERT_TRUE(view_->EditItem());
  EXPECT_EQ(container_->activeCtrl, Page(1)->Items()->item(1)->Control());
  Editor(1, 1)->UserType("4.5");
  model_.calls.clear();
  // A result of 0 means the view has used the key up. Compare the Escape test, where an unused key
  // comes back unchanged.
  EXPECT_EQ(Page(1)->PressKey(kcEnter), 0);
  EXPECT_DOUBLE_EQ(CDbl(model_.Var("temp")->Value()), 4.5);
  // The write is searched for in the log, not compared with the whole of it, because other calls
  // may stand around it.
  EXPECT_NE(std::find(model_.calls.begin(), model_.calls.end(), "WriteVariable(temp=4.5)"), model_.calls.end());
  ASSERT_TRUE(view_->EditItem());
  // The item stays in edit after Enter, but its change mark is gone, so the committed 4.5 no
  // longer counts as a new entry.
  EXPECT_FALSE(Editor(1, 1)->ValueChanged());
}

// Enter on a value typed as it was, or on a read-only item, marks nothing to be written.
TEST_F(StdParamViewTest, EnterOnAnUnchangedValueMarksNothing) {
  view_->SetIsOnline(true);
  Open();
  Page(1)->FocusItem(1);
  // The typed text gives the stored 1.5 again, so Enter must neither mark the variable nor log a
  // write.
  Editor(1, 1)->UserType("1.5");
  model_.calls.clear();
  Page(1)->PressKey(kcEnter);
  EXPECT_FALSE(model_.Var("temp")->ToBeWritten());
  for (const auto& call : model_.calls) EXPECT_EQ(call.find("WriteVariable"), std::string::npos) << call;
}

// A value no command can write is refused on Enter and when the edit ends by leaving the item,
// online and offline: the user is told, the stored value comes back, nothing is marked or written.
TEST_F(StdParamViewTest, AValueNoCommandWritesIsRefused) {
  model_.withoutWriteCommand.insert("tag");
  for (const bool online : {true, false}) {
    SCOPED_TRACE(online ? "online" : "offline");
    // The messages are cleared for each round, because the check below counts them exactly.
    // Without this the second round would see four instead of two.
    model_.gui->messages.clear();
    view_->SetIsOnline(online);
    Open();
    Page(1)->FocusItem(2);
    Editor(1, 2)->UserType("XX");
    model_.calls.clear();
    Page(1)->PressKey(kcEnter);
    EXPECT_EQ(Editor(1, 2)->ValueText(), "TT-1");
    Editor(1, 2)->UserType("YY");
    // Moving the focus ends the edit of tag and takes the same refusal as Enter did.
    Page(1)->FocusItem(1);
    // The text names the variable by its label, Tag, not by its name tag. It is expected twice,
    // once for Enter and once for leaving the item.
    const std::string refusal = "16|Error|Tag:\r\nimpossible to write variable to device";
    EXPECT_THAT(model_.gui->messages, ::testing::ElementsAre(refusal, refusal));
    EXPECT_EQ(CStr(model_.Var("tag")->Value()), "TT-1");
    EXPECT_FALSE(model_.Var("tag")->ToBeWritten());
    for (const auto& call : model_.calls) EXPECT_EQ(call.find("WriteVariable"), std::string::npos) << call;
  }
}

TEST_F(StdParamViewTest, EscapeRevertsAnEditOrClosesTheTopPage) {
  Open();
  Page(1)->FocusItem(2);
  Editor(1, 2)->UserType("XX");
  // Escape works in stages. With a changed text it restores the stored value and is used up (0);
  // with nothing left to restore it would close the page, but the bottom page stays and the key is
  // handed back.
  EXPECT_EQ(Page(1)->PressKey(kcEscape), 0);
  EXPECT_EQ(Editor(1, 2)->ValueText(), "TT-1");
  EXPECT_EQ(Page(1)->PressKey(kcEscape), kcEscape);
  EXPECT_EQ(view_->StackObj()->PageCount(), 1);

  // Item 3 is the submenu, whose page goes on top. Escape there closes it and also leaves its
  // entry in the parent menu, logged with a 0 at the end.
  Page(1)->ClickAction(3);
  ASSERT_EQ(view_->StackObj()->PageCount(), 2);
  EXPECT_EQ(view_->StackObj()->Page(2)->Name(), "sub");
  model_.calls.clear();
  Page(2)->PressKey(kcEscape);
  EXPECT_EQ(view_->StackObj()->PageCount(), 1);
  EXPECT_NE(std::find(model_.calls.begin(), model_.calls.end(), "ExecuteMenu(root,sub,0)"), model_.calls.end());
}

TEST_F(StdParamViewTest, RefusedModelKeepsTheEditAndThePage) {
  Open();
  Page(1)->FocusItem(1);
  // While the container refuses the model, an edit cannot be ended properly. Neither a focus
  // change nor an explicit stop may drop it, or the typed value would be lost; once the model is
  // available again, the stop goes through.
  container_->refuse = true;
  Page(1)->FocusItem(2);
  EXPECT_EQ(view_->EditItem()->Control()->name(), "temp^I0001");
  view_->StopCurrentEditing();
  EXPECT_TRUE(view_->EditItem());
  container_->refuse = false;
  view_->StopCurrentEditing();
  EXPECT_FALSE(view_->EditItem());
}

TEST_F(StdParamViewTest, RefreshAndObservedSetsOnlyOnlineAndShown) {
  // Both variables are unavailable and so candidates for a refresh; they differ in the class flag
  // set on tag, which keeps it out of the set.
  model_.Var("temp")->SetAvailable(false);
  model_.Var("tag")->SetAvailable(false);
  model_.Var("tag")->ClassFlags()->SetItem(12, true);
  Open();
  auto set = std::make_shared<DDDataSet>();
  view_->CollectRefreshData(set);
  EXPECT_EQ(set->Count(), 0);
  view_->SetIsOnline(true);
  // The same set is passed again: offline it stayed empty, online it receives temp.
  view_->CollectRefreshData(set);
  EXPECT_TRUE(set->Contains("temp", 0));
  EXPECT_FALSE(set->Contains("tag", 0));
  // Observed data needs a second condition besides being online: the view must be shown. Once it
  // is, the count is five, as many as the root page has items.
  view_->SetShownHeadless(false);
  auto observed = std::make_shared<DDDataSet>();
  view_->CollectObservedData(observed);
  EXPECT_EQ(observed->Count(), 0);
  view_->SetShownHeadless(true);
  view_->CollectObservedData(observed);
  EXPECT_EQ(observed->Count(), 5);
}

TEST_F(StdParamViewTest, KeyWithoutKeyDownIsHandledOnItsRelease) {
  Open();
  Page(1)->FocusItem(2);
  Editor(1, 2)->UserType("XX");
  // A release reported without its key-down: handled once, for the item that reported it.
  Page(1)->ReleaseKey(kcEscape);
  EXPECT_EQ(Editor(1, 2)->ValueText(), "TT-1");
}

TEST_F(StdParamViewTest, MethodRunsFromEnterAndQueryCloseEmptiesTheView) {
  Open();
  Page(1)->FocusItem(4);
  model_.calls.clear();
  Page(1)->PressKey(kcEnter);
  EXPECT_NE(std::find(model_.calls.begin(), model_.calls.end(), "ExecuteMenu(root,reset,1)"), model_.calls.end());
  // False means the view does not object to closing. The call itself already takes all pages off
  // the stack, so it is more than a question.
  EXPECT_FALSE(view_->QueryClose());
  EXPECT_EQ(view_->StackObj()->PageCount(), 0);
}

TEST_F(StdParamViewTest, ItemInformationMasksPasswordsAndNamesTheItem) {
  Open();
  // This switch is static and outlives the test, so it is set back at the end. Only EXPECT checks
  // stand in between, which do not leave the test early.
  ItemInformation::SetShowDDInformation(true);
  Page(1)->ClickStateIcon(5);
  const std::string text = Page(1)->ToolTip()->Text();
  EXPECT_NE(text.find("Parameter 'Secret'"), std::string::npos) << text;
  EXPECT_EQ(text.find("hunter2"), std::string::npos) << text;
  // The mask has eight asterisks while the stored password has seven characters, so it does not
  // mirror the length.
  EXPECT_NE(text.find("Value: ********"), std::string::npos) << text;
  EXPECT_NE(text.find("DD Ref: secret"), std::string::npos) << text;
  Page(1)->ClickStateIcon(2);
  EXPECT_NE(Page(1)->ToolTip()->Text().find("Status: normal"), std::string::npos) << Page(1)->ToolTip()->Text();
  ItemInformation::SetShowDDInformation(false);
  // With the switch off, the information about the method still names the action but leaves out
  // the DD reference.
  Page(1)->ChooseMenuItem(4, 1);
  const std::string action = Page(1)->ToolTip()->Text();
  EXPECT_NE(action.find("Action 'Reset'"), std::string::npos) << action;
  EXPECT_EQ(action.find("DD Ref"), std::string::npos) << action;
  ItemInformation::SetShowDDInformation(std::nullopt);
}

TEST_F(StdParamViewTest, EnablingWhileASynchronousWaitRuns) {
  view_->SetEnabled(false);
  EXPECT_FALSE(view_->WindowEnabled());
  {
    // During a synchronous wait only enabling reaches the window. Disabling is recorded, so
    // Enabled gives false, but the window stays usable until the wait is over.
    SyncWaitScope waiting;
    view_->SetEnabled(true);
    EXPECT_TRUE(view_->WindowEnabled());
    view_->SetEnabled(false);
    EXPECT_TRUE(view_->WindowEnabled());
    EXPECT_FALSE(view_->Enabled());
  }
}

// The view holds neither its container nor the model once it is closed and let go.
TEST_F(StdParamViewTest, ReleaseRoad) {
  // Counted before the page is opened, so that any reference taken by opening or editing and not
  // given back shows up at the end.
  const auto modelUses = model_.model.use_count();
  Open();
  Page(1)->FocusItem(1);
  // A weak pointer does not keep the view alive. After the container's list and the fixture's
  // pointer are let go, it expires only if nobody else still holds the view.
  std::weak_ptr<ctrlStdParam> watched = view_;
  EXPECT_FALSE(view_->QueryClose());
  EXPECT_FALSE(view_->EditItem());
  container_->views.clear();
  view_.reset();
  EXPECT_TRUE(watched.expired());
  EXPECT_EQ(model_.model.use_count(), modelUses);
  EXPECT_FALSE(container_->syncLock);
}

class EditDisplayViewTest : public StdParamViewTest {
protected:
  // The base set-up comes first, since tag, temp and the container are used here. Objects must be
  // stored before something refers to them: the edit display looks up range by name, so the group
  // is stored ahead of it.
  void SetUp() override {
    StdParamViewTest::SetUp();
    model_.AddVariable("lo", DDTypeCode::Float, Variant(0.0), "Low");
    model_.AddVariable("hi", DDTypeCode::Float, Variant(9.0), "High");
    auto relation = std::make_shared<DDWriteAsOne>();
    relation->SetDefinition(DDDefinition::Create("range", DDItemKind::WriteAsOne));
    for (const char* name : {"lo", "hi"}) {
      auto member = std::make_shared<DDWriteAsOneItem>();
      member->SetDefinition(DDDefinition::Create(name, 0));
      // The group shares the variable of the model, so a check mark set through the group can be
      // read from the model's variable.
      member->SetVariable(model_.Var(name));
      relation->Items()->Add(member);
    }
    model_.Store(DDObject::Create(relation));
    auto editDisplay = std::make_shared<DDEditDisplay>();
    editDisplay->SetDefinition(DDDefinition::Create("ed", DDItemKind::EditDisplay));
    editDisplay->SetLabel("Range");
    auto addItem = [&](const std::shared_ptr<DDEditDisplayItemList>& list, const std::string& name, std::int32_t kind) {
      auto entry = std::make_shared<DDEditDisplayItem>();
      entry->SetDefinition(DDDefinition::Create(name, kind));
      entry->SetObject(model_.Object(name));
      list->Add(entry);
    };
    addItem(editDisplay->EditItems(), "tag", 0);
    addItem(editDisplay->EditItems(), "range", DDItemKind::WriteAsOne);
    addItem(editDisplay->DisplayItems(), "temp", 0);
    model_.Store(DDObject::Create(editDisplay));
    // Replaces the five-entry root menu of the base fixture before it is opened. The edit display
    // is now item 2, and clicking it puts its page on top as page 2.
    model_.AddMenu("root", {"temp:0", "ed:3"}, "Root");
    Open();
    Page(1)->ClickAction(2);
  }
  std::vector<std::string> Keys(std::int32_t page) {
    std::vector<std::string> keys;
    for (std::int32_t i = 1; i <= Page(page)->Items()->Count(); ++i) keys.push_back(Page(page)->Items()->item(i)->Control()->name());
    return keys;
  }
};

TEST_F(EditDisplayViewTest, PageOfEditItemsGroupMembersAndReadOnlyDisplayItems) {
  ASSERT_EQ(view_->StackObj()->PageCount(), 2);
  // The group takes place 2 among the edit items and is spread into its members: lo is member 1 of
  // the group at 2, hi is member 2. Display items are counted from 1 again, so temp has I0001
  // although it is the fourth item.
  EXPECT_EQ(Keys(2), (std::vector<std::string>{"tag^I0001^EditItem", "lo^I0001^WAO0002", "hi^I0002^WAO0002",
                                               "temp^I0001^DisplayItem"}));
  // temp has no read-only mark in the menu; being a display item makes it so.
  EXPECT_NE(Page(2)->Items()->item(4)->ParamState() & psReadOnly, 0);
  ASSERT_EQ(Page(2)->Buttons()->Count(), 2);
  EXPECT_EQ(Page(2)->Buttons()->item(1)->Control()->name(), "bOk");
  EXPECT_TRUE(Page(2)->Buttons()->item(1)->Control()->Default());
}

TEST_F(EditDisplayViewTest, AnOpenGroupHoldsThePageUntilItIsComplete) {
  auto relation = model_.Object("range")->WriteAsOne();
  // Highlighted but not all checked means the group is open. Focusing a member then locks what
  // lies outside it, here tag and the OK button, while hi stays usable.
  relation->SetHighlighted(true);
  relation->SetAllChecked(false);
  Page(2)->FocusItem(2);
  EXPECT_TRUE(Page(2)->Items()->item(3)->Control()->Enabled());
  EXPECT_FALSE(Page(2)->Items()->item(1)->Control()->Enabled());
  EXPECT_FALSE(Page(2)->Buttons()->item(1)->Control()->Enabled());
  relation->SetAllChecked(true);
  // The locks are worked out again on a focus change, so the focus moves to hi after the group is
  // complete.
  Page(2)->FocusItem(3);
  EXPECT_TRUE(Page(2)->Items()->item(1)->Control()->Enabled());
  EXPECT_TRUE(Page(2)->Buttons()->item(1)->Control()->Enabled());
}

TEST_F(EditDisplayViewTest, OkWritesTheEditDisplayThroughAndLeavesItsEntry) {
  // The value is put into the variable directly and marked, so the test covers what OK does with
  // pending writes, not how a typed text is taken over.
  model_.Var("tag")->SetValue(Variant("NEW"));
  model_.Var("tag")->SetToBeWritten(true);
  model_.calls.clear();
  Page(2)->ClickButton(1);
  EXPECT_EQ(view_->StackObj()->PageCount(), 1);
  EXPECT_NE(std::find(model_.calls.begin(), model_.calls.end(), "WriteVariable(tag=NEW)"), model_.calls.end());
  EXPECT_NE(std::find(model_.calls.begin(), model_.calls.end(), "ExecuteMenu(root,ed,0)"), model_.calls.end());
  // OK also closes the group: its members count as checked and the highlight is taken off.
  EXPECT_TRUE(model_.Var("lo")->IsChecked());
  EXPECT_FALSE(model_.Object("range")->WriteAsOne()->Highlighted());
}

}  // namespace
}  // namespace qv
