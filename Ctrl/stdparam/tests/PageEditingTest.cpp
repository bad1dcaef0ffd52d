/*
 * Drives page building and value editing straight against a fake display stack and a test model,
 * without the view around them. The fixture registers a few variables, a method and two menus; a
 * test turns a menu into a page, acts on its items as a user would, and then reads back item keys,
 * item states, converted values or the model's log of calls. Pages and items count from 1. The log
 * keeps growing until a test clears it, so a test clears it before the step whose calls it wants
 * to see alone.
 */
#include <gtest/gtest.h>

#include "Ctrl/paramvalue/CtlText.h"
#include "Ctrl/paramvalue/ItemUpdate.h"
#include "Ctrl/stdparam/PageBuilder.h"
#include "Ctrl/stdparam/ValueEditing.h"
#include "Ctrl/testing/ViewTestModel.h"
#include "controls/displaystack/testing/FakeDisplayControls.h"
#include "interfaces/displaystack/IDisplayItems.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/OleDate.h"
#include "platform/fieldtypes/DDBitEnumValue.h"
#include "platform/fieldtypes/DDEnumValue.h"
#include "platform/fieldtypes/DDDefinitionList.h"

namespace qv {
namespace {

using testing::ViewTestModel;

class PageEditingTest : public ::testing::Test {
protected:
  // Menu entries read name, colon, kind number, and a trailing exclamation mark makes the entry
  // read-only. The root menu mixes variables, a command, a submenu and a method, so one page shows
  // how each kind is treated. The names temp and temp_2 share a beginning on purpose of the lookup
  // tests: an update of the first must not reach the second.
  void SetUp() override {
    ctl::SetLanguageID("en");
    model_.AddVariable("temp", DDTypeCode::Float, Variant(1.5));
    model_.AddVariable("temp_2", DDTypeCode::Float, Variant(2.5));
    model_.AddMethod("reset");
    model_.AddMenu("sub", {"temp:0"}, "Sub menu");
    model_.AddMenu("root", {"temp:0", "cmd:1", "temp_2:0!", "sub:2", "reset:4!"}, "Root & co");
  }
  // Reads the control names in display order. The item collection starts at 1, so the loop runs up
  // to and including the count.
  std::vector<std::string> Keys(std::int32_t page) {
    std::vector<std::string> keys;
    const auto items = stack_->Page(page)->Items();
    for (std::int32_t i = 1; i <= items->Count(); ++i) keys.push_back(items->item(i)->Control()->name());
    return keys;
  }
  // The cast gives null when the item's control is not a parameter editor, for instance for a
  // submenu or method entry, so ask only for items that show a variable.
  IParameterEditorPtr Editor(std::int32_t page, std::int32_t item) {
    return std::dynamic_pointer_cast<IParameterEditor>(stack_->Page(page)->Items()->item(item)->Control());
  }

  ViewTestModel model_;
  std::shared_ptr<DisplayStackModel> stack_ = FakeDisplayControls::NewStack();
};

TEST_F(PageEditingTest, ItemKeys) {
  // Positions are padded to four digits but not cut: 3 becomes 0003, while 10000 keeps its five
  // digits.
  EXPECT_EQ(PageBuilder::MenuItemKey("temp", 3), "temp^I0003");
  EXPECT_EQ(PageBuilder::EditItemKey("t", 5), "t^I0005^EditItem");
  EXPECT_EQ(PageBuilder::DisplayItemKey("t", 1), "t^I0001^DisplayItem");
  // A group member carries two numbers: its own place in the group first (2), then the place of
  // the group itself (5).
  EXPECT_EQ(PageBuilder::WriteAsOneItemKey("lo", 2, 5), "lo^I0002^WAO0005");
  EXPECT_EQ(PageBuilder::MenuItemKey("x", 10000), "x^I10000");
}

TEST_F(PageEditingTest, MenuPageSkipsCommandsAndMarksReadOnlyEntries) {
  PageBuilder::BuildMenuPage(stack_, model_.Object("root")->Menu(), nullptr);
  ASSERT_EQ(stack_->PageCount(), 1);
  // The number in a key is the place in the menu, not on the page. The command at place 2 gets no
  // item, yet temp_2 keeps I0003 although it is the second item shown. The item indexes used below
  // are therefore page positions.
  EXPECT_EQ(Keys(1), (std::vector<std::string>{"temp^I0001", "temp_2^I0003", "sub^I0004", "reset^I0005"}));
  const auto items = stack_->Page(1)->Items();
  // Read-only shows in a different state for each kind of item: the parameter state for the
  // variable temp_2, bit 1 of the action state for the method reset.
  EXPECT_NE(items->item(2)->ParamState() & psReadOnly, 0);
  EXPECT_EQ(items->item(4)->ActionState() & 1, 1);
  EXPECT_EQ(items->item(3)->Control()->Caption(), "Sub menu");
  EXPECT_EQ(stack_->Page(1)->Caption(), "Root & co");
  EXPECT_EQ(stack_->Page(1)->TitleStyle(), 0);
  // Building the top page's menu again refills it in place.
  PageBuilder::BuildMenuPage(stack_, model_.Object("root")->Menu(), nullptr);
  EXPECT_EQ(stack_->PageCount(), 1);
  EXPECT_EQ(Keys(1).size(), 4u);
  PageBuilder::BuildMenuPage(stack_, model_.Object("sub")->Menu(), nullptr);
  // Stacking a second page changes the title style of the page below it from 0 to 1.
  EXPECT_EQ(stack_->Page(1)->TitleStyle(), 1);
}

TEST_F(PageEditingTest, ShowItemsReachesEveryItemOfTheVariableOnly) {
  PageBuilder::BuildMenuPage(stack_, model_.Object("root")->Menu(), nullptr);
  PageBuilder::BuildMenuPage(stack_, model_.Object("sub")->Menu(), nullptr);
  // Setting the variable alone is not what the test relies on; ShowItems carries the new value to
  // the items. Both pages hold an item for temp, so both must change, not just the one on top.
  model_.Var("temp")->SetValue(Variant(7.0));
  PageBuilder::ShowItems(stack_, model_.Object("temp"), nullptr, false);
  EXPECT_DOUBLE_EQ(CDbl(stack_->Page(1)->Items()->item(1)->ParamValue()), 7.0);
  EXPECT_DOUBLE_EQ(CDbl(stack_->Page(2)->Items()->item(1)->ParamValue()), 7.0);
  // temp_2 keeps its 2.5, which a match on the beginning of the key would have overwritten.
  EXPECT_DOUBLE_EQ(CDbl(stack_->Page(1)->Items()->item(2)->ParamValue()), 2.5);
  PageBuilder::HideItems(stack_, model_.Object("temp"));
  EXPECT_FALSE(stack_->Page(2)->Items()->item(1)->Control()->Visible());
  EXPECT_TRUE(stack_->Page(1)->Items()->item(2)->Control()->Visible());
}

TEST_F(PageEditingTest, RefreshMenuPageReplacesChangedEntriesInPlace) {
  PageBuilder::BuildMenuPage(stack_, model_.Object("root")->Menu(), nullptr);
  // The submenu has no page on the stack, so there is nothing to refresh and the result is false.
  EXPECT_FALSE(PageBuilder::RefreshMenuPage(stack_, model_.Object("sub")->Menu(), nullptr));
  // Storing a menu under the name root again gives an object with two entries in a new order. The
  // refresh returns true because entries changed; the same call repeated finds the page up to date
  // and returns false.
  auto changed = model_.AddMenu("root", {"reset:4", "temp:0"});
  EXPECT_TRUE(PageBuilder::RefreshMenuPage(stack_, changed->Menu(), nullptr));
  EXPECT_EQ(Keys(1), (std::vector<std::string>{"reset^I0001", "temp^I0002"}));
  EXPECT_FALSE(PageBuilder::RefreshMenuPage(stack_, changed->Menu(), nullptr));
}

TEST_F(PageEditingTest, EditedValuesBecomeDDValues) {
  const auto display = FakeDisplayControls::NewDisplay();
  auto item = display->Items()->AddParameter("x^I0001", kParameterItemKind);
  // Runs one round trip: store a value, show it, type a text, read the value back. An empty
  // expected value stands for "no value", and then either Empty or Null is accepted.
  auto check = [&](std::int32_t type, const Variant& shown, const std::string& typed, const Variant& expected,
                   const std::function<void(DDTypeInfo&)>& setUp = {}) {
    auto object = model_.AddVariable("x", type, shown);
    if (setUp) setUp(*object->MakeVariable()->MutableTypeInfo());
    // One item serves all the cases, so its tag is cleared before the next variable is shown in
    // it.
    item->SetTag(Variant());
    ItemUpdate::UpdateControl(item, object, nullptr, true);
    auto editor = FakeDisplayControls::EditorOf(display, 1);
    editor->UserType(typed);
    const Variant value = ValueEditing::GetItemValue(item, object);
    const bool none = value.IsEmpty() || value.IsNull();
    EXPECT_TRUE(expected.IsEmpty() ? none : (!none && ValueEquals(value, expected)))
        << typed << " gave " << value.TypeName() << " state " << item->ParamState() << " changed "
        << editor->ValueChanged();
  };
  // The typed number is divided by the scaling factor: 12.5 / 2.5 = 5.0. The result equals the
  // stored value and must still come back as a value, not as nothing.
  check(DDTypeCode::Float, Variant(5.0), "12.5", Variant(5.0), [](DDTypeInfo& t) { t.SetScalingFactor(Variant(2.5)); });
  // Unsigned values travel in a signed 32-bit integer with the same bits, so 4294967295 comes back
  // as -1 and 2147483648 as the smallest integer. That one is written as -2147483647 - 1 because
  // 2147483648 itself does not fit the type.
  check(DDTypeCode::Unsigned, Variant(0), "4294967295", Variant(-1));
  check(DDTypeCode::Unsigned, Variant(0), "2147483648", Variant(std::int32_t{-2147483647 - 1}));
  // Dates are packed as day * 65536 + month * 256 + (year - 1900), so 24 March 2009 is 24, 3 and
  // 109. The year 1899 would need -1 as its last part, and the next case expects no value for it.
  check(DDTypeCode::Date, Variant(1 * 65536 + 1 * 256 + 100), "2009-03-24", Variant(24 * 65536 + 3 * 256 + 109));
  check(DDTypeCode::Date, Variant(1 * 65536 + 1 * 256 + 100), "1899-01-01", Variant());
  // A second is 32000 counts here: 2.5 * 32000 = 80000.
  check(DDTypeCode::TimeValue, Variant(0), "2.5", Variant(80000), [](DDTypeInfo& t) { t.SetTimeScale(1); });
  // A time value without scale qualifier: the formatter's text and back.
  check(DDTypeCode::TimeValue, Variant(3661 * 32000), "02:00:00", Variant(2 * 3600 * 32000));
  // With the masks 1, 2 and 4, the text 101 sets the outer two bits: 4 + 1 = 5.
  check(DDTypeCode::BitEnumerated, Variant(0), "101", Variant(5), [](DDTypeInfo& t) {
    for (int mask : {1, 2, 4}) {
      auto bit = std::make_shared<DDBitEnumValue>();
      bit->SetMask(mask);
      t.AddBitEnumValue(mask, bit);
    }
  });
}

// A chosen position the list no longer holds (it equals the count) gives no value: nothing is written.
TEST_F(PageEditingTest, AnEnumerationPositionPastTheListGivesNothing) {
  const auto display = FakeDisplayControls::NewDisplay();
  auto item = display->Items()->AddParameter("x^I0001", kParameterItemKind);
  auto object = model_.AddVariable("x", DDTypeCode::Enumerated, Variant(1));
  // The values start at 1 and the list positions at 0, so choosing position 2 below must give the
  // value 3, not 2.
  for (int v : {1, 2, 3}) {
    auto entry = std::make_shared<DDEnumValue>();
    entry->SetValue(v);
    entry->SetDescription("v" + std::to_string(v));
    object->MakeVariable()->MutableTypeInfo()->AddEnumValue(v, entry);
  }
  ItemUpdate::UpdateControl(item, object, nullptr, true);
  auto editor = FakeDisplayControls::EditorOf(display, 1);
  editor->UserChoose(2);
  EXPECT_EQ(CLng(ValueEditing::GetItemValue(item, object)), 3);
  // Shortening the list to two leaves positions 0 and 1. The chosen position 2 now equals the
  // count, and the editor still reports a change, so the position has to be checked on its own.
  editor->SetListCount(2);
  ASSERT_TRUE(editor->ValueChanged());
  EXPECT_EQ(CLng(editor->Value()), editor->ListCount());
  EXPECT_TRUE(ValueEditing::GetItemValue(item, object).IsNull());
}

TEST_F(PageEditingTest, TimeTextShownAfterTheTimeFormat) {
  const auto display = FakeDisplayControls::NewDisplay();
  auto item = display->Items()->AddParameter("x^I0001", kParameterItemKind);
  auto object = model_.AddVariable("x", DDTypeCode::TimeValue, Variant(3661 * 32000));
  // 3661 seconds are one hour, one minute and one second. The time format makes the editor hold
  // text instead of a number, and the unit text stays empty.
  object->MakeVariable()->MutableTypeInfo()->SetTimeFormat("%H:%M:%S");
  ItemUpdate::UpdateControl(item, object, nullptr, true);
  EXPECT_EQ(FakeDisplayControls::EditorOf(display, 1)->ValueKind(), vkTimeText);
  EXPECT_EQ(CStr(item->ParamValue()), "01:01:01");
  EXPECT_EQ(FakeDisplayControls::EditorOf(display, 1)->UnitText(), "");
}

TEST_F(PageEditingTest, UnchangedOrFailedValuesGiveNothing) {
  const auto display = FakeDisplayControls::NewDisplay();
  auto item = display->Items()->AddParameter("x^I0001", kParameterItemKind);
  auto object = model_.AddVariable("x", DDTypeCode::Float, Variant(1.0));
  ItemUpdate::UpdateControl(item, object, nullptr, true);
  EXPECT_TRUE(ValueEditing::GetItemValue(item, object).IsNull());
  FakeDisplayControls::EditorOf(display, 1)->UserType("3");
  EXPECT_FALSE(ValueEditing::GetItemValue(item, object).IsNull());
  // The flag is added to the state with the other bits kept. The editor still holds the typed 3,
  // but an out-of-range item yields Null whatever was typed.
  item->SetParamState(item->ParamState() | psOutOfRange);
  EXPECT_TRUE(ValueEditing::GetItemValue(item, object).IsNull());
  EXPECT_TRUE(ValueEditing::GetItemValue(item, model_.Object("temp")).IsNull());
}

// Two variables that each must be written before the other are written once each.
TEST_F(PageEditingTest, WriteThroughEndsACycleOfWriteFirstVariables) {
  auto a = model_.AddVariable("a", DDTypeCode::Integer, Variant(1));
  auto b = model_.AddVariable("b", DDTypeCode::Integer, Variant(2));
  a->MakeVariable()->RelationSources()->Add(DDDefinition::Create("b", 0));
  b->MakeVariable()->RelationSources()->Add(DDDefinition::Create("a", 0));
  a->MakeVariable()->SetToBeWritten(true);
  b->MakeVariable()->SetToBeWritten(true);
  // Starting at a, the write first goes to b, which asks for a again; a is already under way, so
  // the walk stops there. That is why b is written before a.
  ValueEditing::WriteThrough(model_.model, a->GetCopy());
  EXPECT_EQ(model_.calls, (std::vector<std::string>{"WriteVariable(b=2)", "WriteVariable(a=1)"}));
  model_.calls.clear();
  model_.synchronized = false;
  // Marking a again makes sure there is something to write, so the empty log comes from the
  // unsynchronized model.
  a->MakeVariable()->SetToBeWritten(true);
  ValueEditing::WriteThrough(model_.model, a->GetCopy());
  EXPECT_TRUE(model_.calls.empty());
}

TEST_F(PageEditingTest, EditOfAMenuEntryEntersLeavesWritesAndEvaluatesTheMenuAgain) {
  PageBuilder::BuildMenuPage(stack_, model_.Object("root")->Menu(), nullptr);
  IDisplayItemPtr edit;
  // The edited item is passed in and replaced: null at first, then the item at page 1, position 1.
  // The last number in the logged ExecuteMenu call is 1 on entering an entry and 0 on leaving it.
  ValueEditing::BeginEdit(model_.model, edit, stack_, 1, 1, nullptr, false);
  ASSERT_TRUE(edit);
  EXPECT_EQ(model_.calls, (std::vector<std::string>{"ExecuteMenu(root,temp,1)"}));
  Editor(1, 1)->SetSelection(0, 0);
  model_.calls.clear();
  // Read-only items become the edited item without entering.
  ValueEditing::BeginEdit(model_.model, edit, stack_, 1, 2, nullptr, false);
  // Starting the second edit ends the first: temp is left, then the menu is started again. No call
  // with 1 follows, since temp_2 is read-only.
  EXPECT_EQ(model_.calls, (std::vector<std::string>{"ExecuteMenu(root,temp,0)", "StartMenu(root)"}));
  EXPECT_EQ(edit->Control()->name(), "temp_2^I0003");
  model_.calls.clear();
  ValueEditing::EndEdit(model_.model, edit, stack_, nullptr, true);
  // An item that was never entered needs no leaving call, so ending its edit only resets the
  // pointer.
  EXPECT_TRUE(model_.calls.empty());
  EXPECT_FALSE(edit);
}

}  // namespace
}  // namespace qv
