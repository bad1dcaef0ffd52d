/*
 * Drives the display stack and the single display through their interfaces and checks the Qt
 * widgets that result, then acts on the widgets and checks values and events coming back. Except
 * for the message display, the tests fill a page with RootMenu, show the stack's widget, let
 * pending events run with Settle and reach the rows through the page's View. Pages, items, rows
 * and buttons are numbered from 1. A recorder set as event sink keeps events as text, such as
 * "ParameterChange(1,2)" for page 1, item 2.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QToolButton>

#include "controls/displaystack/testing/RecordingDisplayEvents.h"
#include "controls/displaystack/widgets/KVXDisplay.h"
#include "controls/displaystack/widgets/KVXDisplayStack.h"
#include "controls/displaystack/widgets/ParameterRow.h"
#include "interfaces/displaystack/IParameterEditor.h"
#include "interfaces/testing/widgets/OffscreenApplication.h"
#include "interfaces/testing/widgets/Screenshot.h"
#include "interfaces/testing/widgets/WidgetChecks.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/OleDate.h"
#include "platform/com/CreateObject.h"

namespace qv {
namespace {

using ::testing::Contains;
using testing::ExpectNothingClipped;
using testing::Screenshot;
using testing::Settle;

class DisplayWidgetsTest : public ::testing::Test {
protected:
  // Runs once before the first test, since Qt allows no widget before the application object
  // exists.
  static void SetUpTestSuite() { testing::OffscreenApplication(); }

  // The cast gives null when the item's control is no parameter editor. Callers use the result at
  // once, so the index must name a parameter: 1 to 6 on the root page.
  static IParameterEditorPtr Editor(const IDisplayPtr& page, std::int32_t index) {
    return std::dynamic_pointer_cast<IParameterEditor>(page->Items()->item(index)->Control());
  }

  // A page like the transmitter's root menu, filled as the page builder fills it.
  static IDisplayPtr RootMenu(IDisplayStack& stack) {
    // The tests reach these items by number, 1 to 6 for the parameters and 7 and 8 for the
    // actions. A new item belongs at the end, or the numbers in the tests shift.
    auto page = stack.AddPage("root_menu", "Q480 Online", false);
    auto items = page->Items();
    auto pv = items->AddParameter("PV^I0001", kParameterItemKind);
    Editor(page, 1)->SetLabelCaption("Primary variable");
    Editor(page, 1)->SetValueKind(vkReal);
    Editor(page, 1)->SetValueFormat("0.00");
    Editor(page, 1)->SetUnitText("degC");
    Editor(page, 1)->SetShowUnit(true);
    Editor(page, 1)->SetIcon2ToolTip("dynamic value");
    pv->SetParamState(psDynamic);
    pv->SetParamValue(Variant(23.456));
    items->AddParameter("tag^I0002", kParameterItemKind);
    // The doubled ampersand shows as a single one; the first test expects "Tag & location".
    Editor(page, 2)->SetLabelCaption("Tag && location");
    // The typing test depends on this rule and on the upper case below: it types "ab~" and expects
    // "AB~" with the tilde reported as illegal.
    Editor(page, 2)->SetAllowedChars("@-_ !-?");
    Editor(page, 2)->SetUpperCase(true);
    Editor(page, 2)->SetMaxLength(8);
    items->item(2)->SetParamValue(Variant("TT-101"));
    items->AddParameter("pv_unit^I0003", kParameterItemKind);
    auto unit = Editor(page, 3);
    unit->SetLabelCaption("PV unit");
    unit->SetValueKind(vkList);
    unit->SetListCount(2);
    unit->SetListText(0, Variant("degC"));
    unit->SetListText(1, Variant("degF"));
    // A list value is the index of its entry from 0, so 0 shows "degC" and choosing "degF" gives
    // 1.
    items->item(3)->SetParamValue(Variant(std::int32_t{0}));
    items->AddParameter("date^I0004", kParameterItemKind);
    Editor(page, 4)->SetLabelCaption("Date");
    Editor(page, 4)->SetValueKind(vkDate);
    Editor(page, 4)->SetValueRule("2..93503");
    items->item(4)->SetParamValue(Variant::Date(DateSerial(2009, 3, 24)));
    items->AddParameter("status^I0005", kParameterItemKind);
    Editor(page, 5)->SetLabelCaption("Status bits");
    Editor(page, 5)->SetValueKind(vkBitList);
    Editor(page, 5)->SetListCount(2);
    Editor(page, 5)->SetListText(0, Variant("Sensor 1 failure"));
    Editor(page, 5)->SetListText(1, Variant("Sensor 2 failure"));
    // One character stands for one box, the first on the left: "01" leaves Sensor 1 clear and
    // ticks Sensor 2.
    items->item(5)->SetParamValue(Variant("01"));
    items->AddParameter("password^I0006", kParameterItemKind);
    Editor(page, 6)->SetLabelCaption("Password");
    Editor(page, 6)->SetPasswordMode(true);
    items->item(6)->SetParamValue(Variant("secret"));
    items->AddAction("device_setup^I0007", akSubMenu)->Control()->SetCaption("Device setup");
    items->AddAction("loop_test^I0008", akMethod)->Control()->SetCaption("Loop test");
    // Comes after the last item, so that one call lays out the whole page.
    page->Layout(true, 1, true, 8.05f);
    page->SetRedraw(true);
    return page;
  }

  // GoogleTest builds a new fixture for each test, so events of one test do not show up in the
  // next.
  std::shared_ptr<RecordingDisplayEvents> events = std::make_shared<RecordingDisplayEvents>();
};

TEST_F(DisplayWidgetsTest, ParameterPageShowsLabelsValuesAndUnits) {
  // Created by ProgID as a client would do it, then cast to the concrete class, because the test
  // needs Widget and View.
  auto stack = std::dynamic_pointer_cast<KVXDisplayStack>(CreateObject(kDisplayStackProgId));
  ASSERT_TRUE(stack);
  stack->SetEventSink(events);
  auto page = RootMenu(*stack);
  QWidget* window = stack->Widget();
  window->show();
  Settle();
  // The default size: what the page asks for once it is built.
  window->resize(window->sizeHint());
  // The resize needs its own round of events before the picture is taken and clipping is checked.
  Settle();
  Screenshot(*window, "root_menu");

  auto* view = std::static_pointer_cast<KVXDisplay>(stack->PageModel(1))->View();
  // The cast itself checks nothing; it relies on item 1 being a parameter. The assertion below
  // catches a missing row.
  auto* pvRow = static_cast<ParameterRow*>(view->Row(1));
  ASSERT_TRUE(pvRow);
  EXPECT_EQ(pvRow->Label()->text(), "Primary variable");
  // 23.456 in the format "0.00" rounds to 23.46. The unit is not part of this text but has its own
  // label.
  EXPECT_EQ(static_cast<QLineEdit*>(pvRow->FocusWidget())->text(), "23.46");
  EXPECT_EQ(pvRow->Unit()->text(), "degC");
  auto* tagRow = static_cast<ParameterRow*>(view->Row(2));
  EXPECT_EQ(tagRow->Label()->text(), "Tag & location");
  EXPECT_EQ(static_cast<QComboBox*>(view->Row(3)->FocusWidget())->currentText(), "degC");
  EXPECT_EQ(static_cast<QDateEdit*>(view->Row(4)->FocusWidget())->date(), QDate(2009, 3, 24));
  const auto boxes = view->Row(5)->FocusWidget()->findChildren<QCheckBox*>();
  // Has to stop the test on failure, because the next lines index both boxes.
  ASSERT_EQ(boxes.size(), 2);
  EXPECT_FALSE(boxes[0]->isChecked());
  EXPECT_TRUE(boxes[1]->isChecked());
  EXPECT_EQ(static_cast<QLineEdit*>(view->Row(6)->FocusWidget())->echoMode(), QLineEdit::Password);
  EXPECT_EQ(stack->View()->Title()->text(), "Q480 Online");
  ExpectNothingClipped(*window);
}

TEST_F(DisplayWidgetsTest, TypingChecksTheInputAndRaisesEvents) {
  auto stack = std::dynamic_pointer_cast<KVXDisplayStack>(CreateObject(kDisplayStackProgId));
  stack->SetEventSink(events);
  auto page = RootMenu(*stack);
  stack->Widget()->show();
  Settle();
  auto* view = std::static_pointer_cast<KVXDisplay>(stack->PageModel(1))->View();
  auto* tag = static_cast<QLineEdit*>(view->Row(2)->FocusWidget());
  tag->setFocus();
  tag->selectAll();
  for (char c : std::string("ab~")) {
    // The event carries the character as text and 0 as key. KeyCodeOf gives 0 for that, which
    // ForwardKey does not report, so the line edit takes it as plain typing.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(c)));
    QApplication::sendEvent(tag, &press);
  }
  Settle();
  // An illegal character stays in the text and is flagged by the check result; it is not refused
  // while typing.
  EXPECT_EQ(Editor(page, 2)->ValueText(), "AB~");
  EXPECT_EQ(page->Items()->item(2)->CheckResult(), crIllegalCharacter);
  EXPECT_TRUE(Editor(page, 2)->ValueChanged());
  EXPECT_THAT(events->events, Contains("ParameterChange(1,2)"));

  // Enter reaches the stack, which may swallow it.
  events->swallowKey = kcEnter;
  // KeyCodeOf turns Return into 13, and no modifier gives shift 0, hence "KeyDown(1,13,0)" for
  // page 1.
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(tag, &enter);
  EXPECT_THAT(events->events, Contains("KeyDown(1,13,0)"));
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(tag, &release);
  // The release is reported although the press was swallowed, and it names the item as well: page
  // 1, item 2, key 13, shift 0.
  EXPECT_EQ(events->events.back(), "ItemKeyUp(1,2,13,0)");

  // The caller's focus and selection reach the widget.
  page->SetItemFocus(1);
  // Start 0 with length -1 selects the whole text, as the check on selectedText shows.
  Editor(page, 1)->SetSelection(0, -1);
  auto* pv = static_cast<QLineEdit*>(view->Row(1)->FocusWidget());
  EXPECT_EQ(pv->selectedText(), "23.46");
  EXPECT_EQ(page->GetActiveItem(false), 1);
  EXPECT_TRUE(page->HasFocusWithin());
  stack->SetEnabled(false);
  EXPECT_FALSE(stack->Widget()->isEnabled());
  stack->SetEnabled(true);

  auto* unit = static_cast<QComboBox*>(view->Row(3)->FocusWidget());
  // Qt emits activated for a choice by the user and not for a change made by the program, so the
  // test emits it to play the user.
  emit unit->activated(1);
  EXPECT_EQ(CLng(Editor(page, 3)->Value()), 1);
  view->Row(5)->FocusWidget()->findChildren<QCheckBox*>()[0]->click();
  // The value was "01"; ticking the first box changes the first character alone.
  EXPECT_EQ(CStr(Editor(page, 5)->Value()), "11");

  // A read-only item: its drop-down list and its boxes cannot be changed.
  for (std::int32_t item : {3, 5}) page->Items()->item(item)->SetParamState(psReadOnly);
  Settle();
  // The combo box was fetched before the state changed, so this also relies on the row keeping its
  // widget.
  EXPECT_FALSE(unit->isEnabled());
  EXPECT_FALSE(view->Row(5)->FocusWidget()->findChildren<QCheckBox*>()[0]->isEnabled());
  EXPECT_EQ(CLng(Editor(page, 3)->Value()), 1);
}

TEST_F(DisplayWidgetsTest, PagesPushAndTheWayBackClosesTheTopPage) {
  auto stack = std::dynamic_pointer_cast<KVXDisplayStack>(CreateObject(kDisplayStackProgId));
  stack->SetEventSink(events);
  RootMenu(*stack);
  stack->Widget()->show();
  // Pushed while the stack is already showing, so the view has to take the new page in on the fly.
  auto sub = stack->AddPage("device_setup", "Device setup", false);
  sub->Items()->AddAction("basic^I0001", akSubMenu)->Control()->SetCaption("Basic setup");
  stack->PageModel(1)->SetTitleStyle(1);
  Settle();
  // Title style 1 on the bottom page makes UpdateTitle join both captions. With another style the
  // title would be "Device setup" alone.
  EXPECT_EQ(stack->View()->Title()->text(), QString("Q480 Online  \u203A  Device setup"));
  // isVisible is true only when the parents are shown too, which is why the stack's widget is
  // shown first.
  EXPECT_TRUE(stack->View()->Back()->isVisible());
  stack->View()->Back()->click();
  // The click ends in KeepPages(1), and the count is down from 2 before any further events run.
  // The title is read after Settle.
  EXPECT_EQ(stack->PageCount(), 1);
  EXPECT_THAT(events->events, Contains("PageClose(2)"));
  EXPECT_THAT(events->events, Contains("PageActivate(1)"));
  Settle();
  EXPECT_EQ(stack->View()->Title()->text(), "Q480 Online");
}

TEST_F(DisplayWidgetsTest, MessageDisplayWithInputAndButtons) {
  // This display belongs to no stack, so its events carry no page number: "ButtonClick(2)" means
  // button 2.
  auto display = std::dynamic_pointer_cast<KVXDisplay>(CreateObject(kDisplayProgId));
  ASSERT_TRUE(display);
  display->SetEventSink(events);
  display->SetCaption("Loop test");
  display->SetStyles(0, 0, 2);
  display->SetCloseBox(true);
  // Layout stays locked while items and buttons are added. It is unlocked below before Layout is
  // called.
  display->SetLayoutLocked(true);
  display->SetMargins(15, 5, 5, 5);
  auto message = display->Items()->AddAction("kvxMsg", akEditDisplayOrText);
  message->Control()->SetCaption("Enter the loop current the transmitter is to drive.\nThe loop is taken out of automatic control.");
  message->Control()->SetIcon(display->Image(spQuestion));
  display->Items()->AddParameter("loop_current", 2);
  auto input = std::dynamic_pointer_cast<IParameterEditor>(display->Items()->item(2)->Control());
  input->SetLabelCaption("Loop current");
  input->SetValueKind(vkReal);
  input->SetValueRule(" 3.8.. 20.5");
  input->SetUnitText("mA");
  input->SetShowUnit(true);
  input->SetAlwaysEditing(true);
  display->Items()->item(2)->SetParamValue(Variant(4.0));
  auto ok = display->Buttons()->Add("", "OK");
  ok->SetTag(kButtonTagOk);
  ok->Control()->SetEnabled(false);
  display->Buttons()->Add("", "Cancel Method")->SetTag(kButtonTagCancel);
  display->SetLayoutLocked(false);
  display->SetMinimumItemHeight(static_cast<std::int32_t>(8 * display->TextHeight("|")));
  display->Layout(true, 1, true, 0);
  QWidget* window = display->Widget();
  window->resize(480, 260);
  window->show();
  Settle();
  Screenshot(*window, "message_box");
  ExpectNothingClipped(*window);
  auto* view = display->View();
  EXPECT_FALSE(view->Button(1)->isEnabled());
  // Qt ignores click on a disabled button. The exact list below proves it: the Cancel button's
  // event is the sole entry.
  view->Button(1)->click();
  view->Button(2)->click();
  EXPECT_THAT(events->events, ::testing::ElementsAre("ButtonClick(2)"));
  ok->Control()->SetEnabled(true);
  EXPECT_TRUE(view->Button(1)->isEnabled());
  view->Button(1)->click();
  EXPECT_EQ(events->events.back(), "ButtonClick(1)");

  // Typing out of range marks the entry; the display's own status event reports it.
  auto* line = static_cast<QLineEdit*>(view->Row(2)->FocusWidget());
  line->selectAll();
  // Two nines are needed: a single 9 lies inside 3.8 to 20.5, while 99 does not. The selection
  // made before lets them replace the old value.
  QKeyEvent nine(QEvent::KeyPress, Qt::Key_9, Qt::NoModifier, "9");
  QKeyEvent nine2(QEvent::KeyPress, Qt::Key_9, Qt::NoModifier, "9");
  QApplication::sendEvent(line, &nine);
  QApplication::sendEvent(line, &nine2);
  EXPECT_EQ(input->CheckValue(), crRangeError);
  EXPECT_THAT(events->events, Contains("ParameterStatusChange(2)"));
  Screenshot(*window, "message_box_range_error");
}

TEST_F(DisplayWidgetsTest, RichToolTipShowsTheFormattedText) {
  auto stack = std::dynamic_pointer_cast<KVXDisplayStack>(CreateObject(kDisplayStackProgId));
  auto page = RootMenu(*stack);
  stack->Widget()->resize(520, 420);
  stack->Widget()->show();
  Settle();
  // The tip is asked for first and written afterwards. Its window reads the model from a zero
  // timer, so the whole text is there once Settle lets that timer run.
  auto tip = page->DisplayToolTip(1, 9);
  tip->SetFontName("Arial");
  tip->SetFontSize(10);
  tip->SetBold(true);
  tip->AddText("Parameter 'Primary variable'");
  tip->SetBold(false);
  tip->AddText("\r\n");
  tip->SetBullet(true);
  tip->SetHangingIndent(240);
  tip->AddText("Value: 23.46\r\nStatus: ");
  tip->SetItalic(true);
  tip->AddText("dynamic value");
  Settle();
  // The window deletes itself on closing, so this pointer is good only while the tip is open.
  auto* window = std::static_pointer_cast<KVXDisplay>(stack->PageModel(1))->View()->ToolTipWindow();
  ASSERT_TRUE(window);
  EXPECT_TRUE(window->isVisible());
  // The plain text drops the formatting, so the words match across the switch to italic after
  // "Status: ".
  EXPECT_THAT(window->Browser()->toPlainText().toStdString(), ::testing::HasSubstr("Status: dynamic value"));
  Screenshot(*window, "rich_tool_tip");
}

}  // namespace
}  // namespace qv
