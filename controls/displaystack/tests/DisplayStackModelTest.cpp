/*
 * Drives the display stack through its models, with no widgets, and checks both the resulting
 * state and the exact order of events. The fixture gives each test a new stack with a recorder as
 * its event sink; MenuPage fills it with pages of a known layout. Tests cast an interface pointer
 * to its model where they play the user, and use the interfaces where they play the calling
 * program. Page, item and button positions count from 1, while list entries and bits count from 0.
 */
#include "controls/displaystack/DisplayStackModel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "controls/displaystack/testing/FakeDisplayControls.h"
#include "controls/displaystack/testing/RecordingDisplayEvents.h"
#include "interfaces/displaystack/IParameterEditor.h"
#include "platform/automation/Conversions.h"
#include "platform/com/CreateObject.h"
#include "platform/com/errors/ComError.h"

namespace qv {
namespace {

using ::testing::ElementsAre;

// Holds one stack and one recorder per test. GoogleTest builds a new fixture object for each test,
// so neither pages nor recorded events carry over.
class DisplayStackTest : public ::testing::Test {
protected:
  void SetUp() override { stack->SetEventSink(events); }

  // A page of two parameters and a sub-menu.
  IDisplayPtr MenuPage(const std::string& name) {
    // The items get positions 1 and 2 for the parameters and 3 for the action, and the tests rely
    // on these numbers. AddPage returns null for a name already on the stack, so a test must not
    // ask for the same open page twice.
    auto page = stack->AddPage(name, name + " caption", false);
    page->Items()->AddParameter("pv^I0001", kParameterItemKind);
    page->Items()->AddParameter("tag^I0002", kParameterItemKind);
    page->Items()->AddAction("sub^I0003", akSubMenu);
    return page;
  }

  std::shared_ptr<DisplayStackModel> stack = FakeDisplayControls::NewStack();
  std::shared_ptr<RecordingDisplayEvents> events = std::make_shared<RecordingDisplayEvents>();
};

TEST_F(DisplayStackTest, PagesByNameAndIndex) {
  auto root = MenuPage("root_menu");
  MenuPage("device_setup");
  EXPECT_EQ(stack->PageCount(), 2);
  EXPECT_EQ(stack->Page(1), root);
  EXPECT_EQ(stack->Page(2)->Name(), "device_setup");
  EXPECT_EQ(stack->Page(2)->Caption(), "device_setup caption");
  // A name in use is answered with null and not with an exception, and the stack keeps its two
  // pages. A position outside 1 to 2 throws.
  EXPECT_EQ(stack->AddPage("root_menu", "again", false), nullptr);
  EXPECT_EQ(stack->PageCount(), 2);
  EXPECT_THROW(stack->Page(3), ComError);
  EXPECT_THROW(stack->Page(0), ComError);
}

TEST_F(DisplayStackTest, ClosingFromTheTopAsksEachPageAndActivatesTheNewTop) {
  MenuPage("a");
  MenuPage("b");
  MenuPage("c");
  stack->KeepPages(1);
  // Pages are asked from the top down, and only the page left on top is activated, once, after the
  // last removal.
  EXPECT_THAT(events->events, ElementsAre("PageClose(3)", "PageClose(2)", "PageActivate(1)"));
  EXPECT_EQ(stack->PageCount(), 1);

  events->events.clear();
  // The name "b" can be used again because its first page was closed above.
  MenuPage("b");
  events->cancelPageClose = true;
  stack->KeepPages(0);
  // The first refusal ends the whole call: page 1 is not asked, and no activation follows as the
  // top has not changed.
  EXPECT_THAT(events->events, ElementsAre("PageClose(2)"));
  EXPECT_EQ(stack->PageCount(), 2);

  events->events.clear();
  events->cancelPageClose = false;
  stack->KeepPages(0);
  // With no page left there is nothing to activate, so the two close events stand alone.
  EXPECT_THAT(events->events, ElementsAre("PageClose(2)", "PageClose(1)"));
  EXPECT_EQ(stack->PageCount(), 0);
}

// A page-close handler that closes pages itself does not make the stack remove more than asked.
TEST_F(DisplayStackTest, PageCloseHandlerThatClosesPagesItself) {
  MenuPage("a");
  MenuPage("b");
  MenuPage("c");
  bool inside = false;
  events->then = [&](const std::string& e) {
    if (e == "PageClose(3)" && !inside) {
      // Set before the nested call, so that a PageClose(3) raised from within it does not start
      // another one.
      inside = true;
      stack->KeepPages(2);
    }
  };
  stack->KeepPages(2);
  // Two calls each ask for two remaining pages. If the outer one went on to remove a page after
  // the nested one had done so, only "a" would be left.
  EXPECT_EQ(stack->PageCount(), 2);
  EXPECT_EQ(stack->Page(2)->Name(), "b");
}

TEST_F(DisplayStackTest, EventsCarryPageAndItemPositions) {
  MenuPage("a");
  // Page "b" is the second one, so its events carry 2 as their first number.
  auto page = FakeDisplayControls::ModelOf(MenuPage("b"));
  page->Layout(true, 1, true, 8.05f);
  page->Layout(true, 1, true, 8.05f);  // layout events once per item
  EXPECT_THAT(events->events, ElementsAre("ParameterLayout(2,1)", "ParameterLayout(2,2)", "ActionLayout(2,3)"));
  events->events.clear();

  page->ClickParameter(1);
  page->FocusItem(2);
  page->ClickAction(3);
  page->ClickStateIcon(2);
  page->ChooseMenuItem(2, 1);
  // A click moves the focus before it reports itself, and the item losing the focus is told before
  // the one that gains it. The state icon and the menu of item 2 leave the focus on item 3.
  EXPECT_THAT(events->events,
              ElementsAre("ItemGotFocus(2,1)", "ParameterClick(2,1)", "ItemLostFocus(2,1)", "ItemGotFocus(2,2)",
                          "ItemLostFocus(2,2)", "ItemGotFocus(2,3)", "ActionClick(2,3)", "ParameterIcon2Click(2,2)",
                          "ItemMenuClick(2,2,1)"));
  EXPECT_EQ(page->GetActiveItem(true), 3);
  EXPECT_TRUE(page->HasFocusWithin());
  // Position 0 takes the focus away from all items. GetActiveItem(false) then returns 0, while
  // GetActiveItem(true) still returns 3, the last item that had it.
  page->FocusItem(0);
  EXPECT_FALSE(page->HasFocusWithin());
  EXPECT_EQ(page->GetActiveItem(false), 0);
  EXPECT_EQ(page->GetActiveItem(true), 3);
}

TEST_F(DisplayStackTest, KeysReachTheStackAndMayBeSwallowed) {
  auto page = FakeDisplayControls::ModelOf(MenuPage("a"));
  page->FocusItem(2);
  // Drops the ItemGotFocus event of the line above, so that only key events are compared.
  events->events.clear();
  EXPECT_EQ(page->PressKey(kcEnter), kcEnter);
  events->swallowKey = kcF1;
  // PressKey returns the code as the sink left it: 13 for the untouched Enter, 0 for the swallowed
  // F1, which is recorded as 112 all the same.
  EXPECT_EQ(page->PressKey(kcF1), 0);
  page->ReleaseKey(kcEnter);
  // KeyDown carries page, key and shift state; ItemKeyUp also names the focused item, here 2.
  EXPECT_THAT(events->events, ElementsAre("KeyDown(1,13,0)", "KeyDown(1,112,0)", "ItemKeyUp(1,2,13,0)"));
}

TEST_F(DisplayStackTest, DisabledOrHiddenItemsTakeNoClick) {
  auto page = MenuPage("a");
  auto model = FakeDisplayControls::ModelOf(page);
  page->Items()->item(3)->SetActionState(1);
  model->ClickAction(3);
  // The state goes back to 0 so that the next click can be refused only because the item is
  // hidden.
  page->Items()->item(3)->SetActionState(0);
  page->Items()->item(3)->Control()->SetVisible(false);
  model->ClickAction(3);
  page->Items()->item(1)->Control()->SetEnabled(false);
  model->ClickParameter(1);
  EXPECT_TRUE(events->Named("ActionClick").empty());
  // A refused click must not move the focus either.
  EXPECT_TRUE(events->Named("ItemGotFocus").empty());
}

TEST_F(DisplayStackTest, ItemsKeepTheirOrderAndAreFoundByKey) {
  auto page = MenuPage("a");
  auto items = page->Items();
  // Inserting at position 2 pushes the later items back by one, so "tag" moves to 3 and "sub" to
  // 4; removing the new item brings them forward again.
  items->AddParameter("new^I0002", kParameterItemKind, 2);
  EXPECT_EQ(items->Count(), 4);
  EXPECT_EQ(items->item(2)->Control()->name(), "new^I0002");
  EXPECT_EQ(items->item(3)->Control()->name(), "tag^I0002");
  EXPECT_EQ(items->IndexOf(items->item("sub^I0003")), 4);
  items->Remove(2);
  EXPECT_EQ(items->item(2)->Control()->name(), "tag^I0002");
  EXPECT_THROW(items->item("missing"), ComError);
  // Position 9 is far beyond the items present, and both inserting and removing there must throw.
  EXPECT_THROW(items->AddParameter("x", kParameterItemKind, 9), ComError);
  EXPECT_THROW(items->Remove(9), ComError);
  auto action = items->item(3);
  EXPECT_FALSE(action->IsParameter());
  EXPECT_EQ(action->Kind(), akSubMenu);
  items->Clear();
  EXPECT_EQ(items->Count(), 0);
}

TEST_F(DisplayStackTest, TagAndExtraDataAreKeptUnchanged) {
  auto page = MenuPage("a");
  auto object = std::make_shared<Object>();
  page->SetExtraData(Variant(ObjectPtr(object)));
  page->Items()->item(1)->SetTag(Variant(ObjectPtr(object)));
  // Comparing the pointers shows that the same object comes back and not a copy.
  EXPECT_EQ(page->ExtraData().AsObject(), object);
  EXPECT_EQ(page->Items()->item(1)->Tag().AsObject(), object);
}

TEST_F(DisplayStackTest, EditorRaisesChangeAndStatusEvents) {
  auto page = MenuPage("a");
  auto display = std::make_shared<RecordingDisplayEvents>();
  // The page reports to its own sink as well as to the stack's, so one edit shows up in both
  // recorders.
  page->SetEventSink(display);
  auto item = page->Items()->item(1);
  auto editor = std::dynamic_pointer_cast<IParameterEditor>(item->Control());
  ASSERT_TRUE(editor);
  editor->SetValueKind(vkReal);
  editor->SetValueRule(" 0.. 100");
  item->SetParamValue(Variant(12.5));
  EXPECT_EQ(editor->ValueText(), "12.5");
  // A value set by the program does not count as a change; only typed input does.
  EXPECT_FALSE(editor->ValueChanged());

  auto model = FakeDisplayControls::EditorOf(page, 1);
  model->UserType("150");
  EXPECT_TRUE(editor->ValueChanged());
  EXPECT_EQ(item->CheckResult(), crRangeError);
  // The colour has red in its low byte, so 0x0000FF is pure red.
  EXPECT_EQ(editor->ValueForeColor(), 0x0000FF);
  // The state is a set of bits, so the mask picks out the failed check whatever other bits are
  // set.
  EXPECT_EQ(item->ParamState() & psCheckFailed, psCheckFailed);
  EXPECT_EQ(editor->ShownCheckValue(), crRangeError);
  model->UserType("50");
  EXPECT_EQ(item->CheckResult(), crOk);
  EXPECT_EQ(item->ParamState() & psCheckFailed, 0);
  EXPECT_EQ(editor->ShownCheckValue(), crRangeError);  // until the caller clears the mark
  editor->SetShownCheckValue(crOk);
  EXPECT_DOUBLE_EQ(CDbl(editor->Value()), 50);
  // Two inputs give two events in each recorder; the SetParamValue call before them gave none.
  EXPECT_THAT(events->events, ElementsAre("ParameterChange(1,1)", "ParameterChange(1,1)"));
  EXPECT_THAT(display->events, ElementsAre("ParameterStatusChange(1)", "ParameterStatusChange(1)"));

  // A new value from the caller ends the edit.
  item->SetParamValue(Variant(7.0));
  EXPECT_FALSE(editor->ValueChanged());
  EXPECT_DOUBLE_EQ(CDbl(editor->Value()), 7);
}

TEST_F(DisplayStackTest, ReadOnlyEditorsIgnoreInput) {
  auto page = MenuPage("a");
  auto item = page->Items()->item(2);
  // The other bits are combined with psReadOnly to show that it works beside them. The cast is
  // needed because the unsigned constant does not fit a positive int32.
  item->SetParamState(psReadOnly | static_cast<std::int32_t>(0xFFFF8000u));
  item->SetParamValue(Variant("TT-101"));
  FakeDisplayControls::EditorOf(page, 2)->UserType("X");
  EXPECT_EQ(FakeDisplayControls::EditorOf(page, 2)->ValueText(), "TT-101");
  EXPECT_TRUE(events->events.empty());
}

TEST_F(DisplayStackTest, ListsBitListsAndPasswords) {
  auto page = MenuPage("a");
  auto list = FakeDisplayControls::EditorOf(page, 1);
  list->SetValueKind(vkList);
  list->SetListCount(2);
  list->SetListText(0, Variant("mA"));
  list->SetItemData(0, Variant(std::int16_t{39}));
  list->SetListText(1, Variant("V"));
  list->SetItemData(1, Variant(std::int16_t{58}));
  // A list's value is the position of the chosen entry, so 0 shows "mA"; the item data of 39 and
  // 58 is kept beside it.
  page->Items()->item(1)->SetParamValue(Variant(std::int32_t{0}));
  EXPECT_EQ(list->ValueText(), "mA");
  list->UserChoose(1);
  EXPECT_EQ(CLng(list->Value()), 1);
  EXPECT_EQ(CLng(list->ItemData(1)), 58);
  EXPECT_THROW(list->ListText(2), ComError);

  auto bits = FakeDisplayControls::EditorOf(page, 2);
  bits->SetValueKind(vkBitList);
  bits->SetListCount(3);
  page->Items()->item(2)->SetParamValue(Variant("101"));
  // Bit 0 is the leftmost character: setting bit 1 turns "101" into "111", and clearing bit 0 then
  // gives "011".
  bits->UserSetBit(1, true);
  EXPECT_EQ(CStr(bits->Value()), "111");
  bits->UserSetBit(0, false);
  EXPECT_EQ(CStr(bits->Value()), "011");

  bits->SetValueKind(vkText);
  bits->SetPasswordMode(true);
  page->Items()->item(2)->SetParamValue(Variant("secret"));
  // Eight stars stand for the six letters of the value, so the mask does not show its length,
  // while EditText still returns the plain text.
  EXPECT_EQ(bits->ValueText(), "********");
  EXPECT_EQ(bits->EditText(), "secret");
}

TEST_F(DisplayStackTest, StandaloneDisplayClosesThroughItsOwnEvent) {
  auto display = FakeDisplayControls::NewDisplay();
  auto sink = std::make_shared<RecordingDisplayEvents>();
  display->SetEventSink(sink);
  auto ok = display->Buttons()->Add("", "OK");
  ok->SetTag(kButtonTagOk);
  display->Buttons()->Add("", "Cancel Method")->SetTag(kButtonTagCancel);
  // The first button is disabled, so ClickButton(1) leaves no event and the list below starts with
  // button 2.
  ok->Control()->SetEnabled(false);
  display->ClickButton(1);
  display->ClickButton(2);
  display->Close();
  display->PressKey(kcEscape);
  // Neither the button tagged as cancel nor Escape adds a DisplayClose of its own; the single one
  // comes from Close.
  EXPECT_THAT(sink->events, ElementsAre("ButtonClick(2)", "DisplayClose()", "KeyDown(27,0)"));
  EXPECT_EQ(display->Image(spError), spError);
  EXPECT_THROW(display->Image(99), ComError);
  EXPECT_NE(display->Hwnd(), 0);
}

TEST_F(DisplayStackTest, RichToolTipKeepsTextAndFormats) {
  auto page = MenuPage("a");
  auto tip = page->DisplayToolTip(1, 9);
  tip->SetBold(true);
  tip->AddText("Parameter 'PV'");
  tip->SetBold(false);
  // The line break closes the first paragraph before the bullet is switched on. With the two calls
  // swapped, the first paragraph would take the bullet too.
  tip->AddText("\r\n");
  tip->SetBullet(true);
  tip->SetTextColor(255);
  tip->AddText("Value: 1 < 2");
  EXPECT_EQ(tip->Text(), "Parameter 'PV'\r\nValue: 1 < 2");
  auto model = std::dynamic_pointer_cast<RichToolTipModel>(tip);
  ASSERT_EQ(model->Paragraphs().size(), 2u);
  EXPECT_TRUE(model->Paragraphs()[0].runs[0].format.bold);
  EXPECT_TRUE(model->Paragraphs()[1].format.bullet);
  EXPECT_NE(model->Html().find("font-weight:bold"), std::string::npos);
  EXPECT_NE(model->Html().find("color:#ff0000"), std::string::npos);
  EXPECT_NE(model->Html().find("1 &lt; 2"), std::string::npos);
  // The page has three items, so there is no item 7 to show a tip for.
  EXPECT_THROW(page->DisplayToolTip(7, 9), ComError);
}

TEST(FakeDisplayControls, StandInForTheProgIds) {
  {
    FakeDisplayControls fakes;
    auto stack = std::dynamic_pointer_cast<IDisplayStack>(CreateObject(kDisplayStackProgId));
    ASSERT_TRUE(stack);
    EXPECT_TRUE(std::dynamic_pointer_cast<DisplayStackModel>(stack));
    EXPECT_TRUE(std::dynamic_pointer_cast<IDisplay>(CreateObject(kDisplayProgId)));
  }
  // The inner block has ended and the fakes are gone. The entry must be missing again, which holds
  // only if nothing else in this test program registers the ProgID.
  EXPECT_FALSE(ClassRegistry::Instance().FindByProgId(kDisplayStackProgId));
}

}  // namespace
}  // namespace qv
