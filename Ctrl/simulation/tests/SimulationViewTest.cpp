/*
 * Tests the view against a mocked database and kernel that hold three commands, with an event loop
 * whose time is moved by hand. Writes and command starts are recorded as strings in one list, so a
 * test checks both what was sent and in which order. Show plays a notification from the refresh
 * cycle and Ended the end of a transaction. The layout function is also tested alone, without a
 * window, and the last test takes a screenshot.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <QCoreApplication>

#include <memory>
#include <string>
#include <vector>

#include "Ctrl/bar/BarGraph.h"
#include "Ctrl/bar/Scale.h"
#include "Ctrl/bar/Slider.h"
#include "Ctrl/common/StdCodeCtlCompat.h"
#include "Ctrl/simulation/SimulationLayout.h"
#include "Ctrl/simulation/SimulationSwitch.h"
#include "Ctrl/simulation/ctrlSimulation.h"
#include "Ctrl/testing/ViewTestModel.h"
#include "interfaces/gui/IDDDisplayText.h"
#include "interfaces/testing/ViewGuiContainer.h"
#include "interfaces/testing/widgets/OffscreenApplication.h"
#include "interfaces/testing/widgets/Screenshot.h"
#include "interfaces/testing/widgets/WidgetChecks.h"
#include "platform/eventloop/EventLoop.h"
#include "platform/eventloop/ManualEventLoop.h"
#include "platform/fieldtypes/DDCommand.h"
#include "platform/fieldtypes/DDCommandRef.h"
#include "platform/fieldtypes/DDDataItem.h"
#include "platform/fieldtypes/DDDataItemList.h"
#include "platform/fieldtypes/DDDataSet.h"
#include "platform/fieldtypes/DDResponseCode.h"
#include "platform/fieldtypes/DDResponseCodeList.h"
#include "platform/fieldtypes/DDTransaction.h"
#include "platform/fieldtypes/DDTransactionList.h"

namespace qv {
namespace {

using ::testing::_;
using ::testing::Invoke;

// Stands in for the display texts, in the form "default|language|text" that the strings of these
// tests use.
class SimulationTexts : public IDDDisplayText {
public:
  std::string VariableDisplayString(const DDVariablePtr&) override { return ""; }
  std::string LanguageText(const std::string& text, const std::string& id) override {
    const auto tagged = text.find("|" + id + "|");
    if (id != "en" && tagged != std::string::npos) {
      // Skips the tag and both bars. In "Busy|de|Beschäftigt" the tag is found at 4, so the text
      // starts at 4 + 2 + 2 = 8; with no further bar it runs to the end.
      const auto start = tagged + id.size() + 2;
      return text.substr(start, text.find('|', start) - start);
    }
    // English and languages without a tag get the text before the first bar, or the whole text if
    // there is no bar.
    return text.substr(0, text.find('|'));
  }
  std::string ResourceString(std::int32_t id) override {
    switch (id) {
      case 4100:
        return "Simulation Switch|de|Simulations - Schalter";
      case 4101:
        return "Fixed Current Out Status|de|Status des Feststrom - Ausgangs";
      case 4102:
        return "The loop current may still be fixed.";
      default:
        return "";
    }
  }
};

// A data item of a transaction naming a variable.
std::shared_ptr<DDDataItem> Item(const std::string& name) {
  auto item = std::make_shared<DDDataItem>();
  item->SetKind(1);
  item->SetDefinition(DDDefinition::Create(name, DDItemKind::Variable));
  return item;
}

// The order of the names matters, as the view picks reply items by their position.
std::shared_ptr<DDDataItemList> Items(const std::vector<std::string>& names) {
  auto list = std::make_shared<DDDataItemList>();
  for (const auto& name : names) list->Add(Item(name));
  return list;
}

// Builds a command with a single transaction, number 0. All commands share the same response
// codes: 0 is of type 0 and no error, 3 and 32 are of the types 3 and 4 and are errors. Code 99 is
// left out on purpose for the test of unlisted codes.
DDCommandPtr Command(const std::string& name, int number, const std::vector<std::string>& request,
                     const std::vector<std::string>& reply) {
  auto command = std::make_shared<DDCommand>();
  command->SetDefinition(DDDefinition::Create(name, DDItemKind::Command));
  command->SetNumber(number);
  auto transaction = std::make_shared<DDTransaction>();
  transaction->SetNumber(0);
  transaction->SetRequest(Items(request));
  transaction->SetReply(Items(reply));
  auto transactions = std::make_shared<DDTransactionList>();
  transactions->Add(transaction);
  command->SetTransactions(transactions);
  auto codes = std::make_shared<DDResponseCodeList>();
  for (const auto& [value, type, text] : {std::tuple{0, 0, "No specific error"}, std::tuple{3, 3, "Value was too high"},
                                          std::tuple{32, 4, "Busy|de|Beschäftigt"}}) {
    auto code = std::make_shared<DDResponseCode>();
    code->SetValue(value);
    code->SetType(type);
    code->SetDescription(text);
    codes->Add(code);
  }
  command->SetResponseCodes(codes);
  return command;
}

// Sets up a refreshable view with its container, model and language texts. No test has to wait for
// real time.
class SimulationViewTest : public ::testing::Test {
protected:
  SimulationViewTest() {
    testing::OffscreenApplication();
    StdCodeCtlCompat::SetDisplayTexts(std::make_shared<SimulationTexts>());
    m.AddVariable("loopCurrent", DDTypeCode::Float, Variant(4.0), "Analog Output Value");
    m.Var("loopCurrent")->SetUnit("mA");
    m.AddVariable("device_status", DDTypeCode::Unsigned, Variant(0));
    m.AddVariable("__KVX__ProgressTitle", DDTypeCode::Ascii, Variant(""));
    // The first command has neither of the numbers the view looks for, so the search has to go
    // past a command that does not match.
    commands = {Command("read_dynamic_variables", 3, {}, {"response_code", "device_status", "x"}),
                Command("read_pv_current_and_percent_range", 2, {},
                        {"response_code", "device_status", "loopCurrent", "percent_of_range"}),
                Command("enter_exit_fixed_pv_current_mode", 40, {"loopCurrent"},
                        {"response_code", "device_status", "loopCurrent"})};
    // Positions 1 to 3 exist with three commands; a search from 4 gives -1. The size is read at
    // each call, so a test can remove a command and refresh again.
    ON_CALL(*m.database, FindNextObject(_, DDItemKind::Command))
        .WillByDefault(Invoke([this](std::int32_t start, std::int32_t) {
          return start <= static_cast<std::int32_t>(commands.size()) ? start : -1;
        }));
    ON_CALL(*m.database, Object(_)).WillByDefault(Invoke([this](const Variant& index) {
      // Database positions count from 1, the vector from 0.
      return commands.at(static_cast<std::size_t>(index.ToLong() - 1))->MakeObject();
    }));
    const auto byName = [this](const DDDefinitionPtr& d) -> DDCommandPtr {
      for (const auto& c : commands) {
        if (c->Definition()->Compare(d)) return c;
      }
      return nullptr;
    };
    ON_CALL(*m.kernel, GetSafeCommand(_)).WillByDefault(Invoke(byName));
    ON_CALL(*m.kernel, GetCommand(_)).WillByDefault(Invoke(byName));
    ON_CALL(*m.kernel, GetVariable(_)).WillByDefault(Invoke([this](const DDDefinitionPtr& d) {
      return m.Var(d->Name());
    }));
    // Writes and command starts go to the same list, which is how the tests see that the value is
    // written before the command starts.
    ON_CALL(*m.database, WriteValue(_, _)).WillByDefault(Invoke([this](const DDDefinitionPtr& d, const Variant& v) {
      sent.push_back(d->Name() + "=" + v.ToString());
    }));
    ON_CALL(*m.kernel, AsyncExecuteCommandStart(_)).WillByDefault(Invoke([this](const DDCommandRefPtr& r) {
      sent.push_back("async " + r->Command()->Definition()->Name() + " " + std::to_string(r->TransactionNumber()));
    }));
    ON_CALL(*m.kernel, ExecuteCommand(_, _)).WillByDefault(Invoke([this](const DDCommandPtr& c, std::int16_t t) {
      sent.push_back("sync " + c->Definition()->Name() + " " + std::to_string(t));
    }));
    ON_CALL(*m.database, SetVariableAvailable(_, _)).WillByDefault(Invoke([this](const DDDefinitionPtr& d, bool v) {
      if (!v) unavailable.push_back(d->Name());
    }));
    container->model = m.model;
    // The container comes before the start menu, since SetStartMenu reads the language from it.
    view->SetContainer(container);
    view->SetStartMenu("__KVX__process_variables");
    view->Widget()->resize(420, 220);
  }
  // The texts were set through a static call and would otherwise stay in place for later tests.
  ~SimulationViewTest() override { StdCodeCtlCompat::SetDisplayTexts(nullptr); }

  // Sends a changed copy of the model's variable. It is marked available because ShowObject
  // ignores it otherwise.
  void Show(const std::string& name, const Variant& value) {
    auto v = m.Var(name)->Copy();
    v->SetValue(value);
    v->SetAvailable(true);
    view->ShowObject(v->MakeObject());
  }
  // The end of a fixed-current transaction answered with that response code.
  void Ended(int code, const std::string& command = "enter_exit_fixed_pv_current_mode") {
    auto reference = std::make_shared<DDCommandRef>();
    for (const auto& c : commands) {
      if (c->Definition()->Name() == command) reference->SetCommand(c);
    }
    reference->SetTransactionNumber(0);
    auto status = std::make_shared<DDVariable>();
    status->SetValue(Variant(code));
    // Puts the code behind reply item 1, where LifeSignal looks first. The commands live as long
    // as the fixture, so each call replaces the code of the one before.
    reference->Command()->Transactions()->Find(0)->Reply()->Item(1)->SetVariable(status);
    Variant signal(reference);
    view->LifeSignal(LifeSignalKind::TransactionEnded, signal);
  }

  // Members are destroyed in reverse order: the view goes first, while the container, the model
  // and the event loop that its destructor may use still exist. Keep the loop and its scope at the
  // top and the view at the end.
  std::shared_ptr<ManualEventLoop> loop = std::make_shared<ManualEventLoop>();
  ScopedCurrentEventLoop current{loop};
  testing::ViewTestModel m;
  std::vector<DDCommandPtr> commands;
  std::vector<std::string> sent, unavailable;
  std::shared_ptr<testing::ViewGuiContainer> container = std::make_shared<testing::ViewGuiContainer>();
  std::shared_ptr<ctrlSimulation> view = std::make_shared<ctrlSimulation>();
};

TEST_F(SimulationViewTest, RefreshFindsTheCommandsAndSetsUpTheBar) {
  view->RefreshAllData();
  EXPECT_EQ(view->FixedCurrentVariableName(), "loopCurrent");
  EXPECT_EQ(view->LoopCurrentVariableName(), "loopCurrent");
  EXPECT_EQ(view->DeviceStatusVariableName(), "device_status");
  // The caption joins the variable's label and unit.
  EXPECT_EQ(view->Graph().ScaleWidget().Caption(), "Analog Output Value [mA]");
  double min = 0, max = 0;
  view->Graph().GetRange(min, max);
  EXPECT_DOUBLE_EQ(max, 22);
  EXPECT_TRUE(view->Graph().SliderVisible());
  EXPECT_FALSE(view->Graph().SliderEnabled());
  EXPECT_EQ(view->Graph().BarColor(), QColor(0xFF, 0xFF, 0x00));
  auto set = std::make_shared<DDDataSet>();
  view->CollectRefreshData(set);
  EXPECT_TRUE(set->Contains("loopCurrent", DDItemKind::Variable));
  // Refreshed, but no loop current has been shown yet.
  EXPECT_FALSE(view->ViewComplete());
  Show("loopCurrent", Variant(7.5));
  EXPECT_TRUE(view->ViewComplete());
  // Without a fixed-current command nothing is ever sent.
  commands.pop_back();
  // The second refresh no longer finds command 40 and drops the one kept from the first. Switching
  // on then fails before the value is written, so even the write is missing from the list.
  view->RefreshAllData();
  view->ToggleSimulation();
  EXPECT_TRUE(sent.empty());
}

TEST_F(SimulationViewTest, TextsFollowTheLanguage) {
  EXPECT_EQ(view->SwitchCaption(), "Simulation Switch");
  // No refresh is needed: setting the language rewrites the captions at once.
  view->SetLanguageID("de");
  EXPECT_EQ(view->SwitchCaption(), "Simulations - Schalter");
  EXPECT_EQ(view->StatusCaption(), "Status des Feststrom - Ausgangs");
}

TEST_F(SimulationViewTest, TheSwitchSendsTheSliderValueAndZero) {
  view->RefreshAllData();
  // Set while the switch is off, so it sends nothing. The value is used only when the switch goes
  // on.
  view->Graph().SetSliderValue(12);
  view->ToggleSimulation();
  EXPECT_TRUE(view->Graph().SliderEnabled());
  EXPECT_EQ(sent, (std::vector<std::string>{"loopCurrent=12", "async enter_exit_fixed_pv_current_mode 0"}));
  // On is row 2, and 2 x 25 pixels up gives -50; without focus the column stays at 0.
  EXPECT_EQ(view->Switch().StripOffset(), QPoint(0, -50));
  // A confirmed slider value is sent while on.
  sent.clear();
  view->Graph().SliderWidget().Thumb().SetValueText("15");
  // Moves the loop's time on so that the slider confirms the new value.
  loop->AdvanceTime(3200);
  EXPECT_EQ(sent, (std::vector<std::string>{"loopCurrent=15", "async enter_exit_fixed_pv_current_mode 0"}));
  sent.clear();
  view->ToggleSimulation();
  EXPECT_FALSE(view->Graph().SliderEnabled());
  // Switching off sends 0 and not the 15 that the slider still had.
  EXPECT_EQ(sent, (std::vector<std::string>{"loopCurrent=0", "async enter_exit_fixed_pv_current_mode 0"}));
  EXPECT_EQ(view->Switch().StripOffset(), QPoint(0, 0));
}

TEST_F(SimulationViewTest, EnterAndSpaceSwitchAndFocusShowsTheFocusedColumn) {
  view->RefreshAllData();
  // Space switches on, Return off again, and A is passed over.
  for (const auto key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_A}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&view->Switch(), &press);
  }
  EXPECT_FALSE(view->SimulationOn());  // on, off, and "a" does nothing
  // Two switchings with two entries each, the write and the command start.
  EXPECT_EQ(sent.size(), 4u);
  QFocusEvent focus(QEvent::FocusIn);
  // The event is sent directly, so the test does not depend on the window system giving focus.
  QCoreApplication::sendEvent(&view->Switch(), &focus);
  EXPECT_EQ(view->Switch().StripOffset().x(), -93);
}

TEST_F(SimulationViewTest, TheEndOfATransactionShowsErrorResponses) {
  view->RefreshAllData();
  struct Case {
    int code;
    const char* command;
    const char* error;
  };
  // The cases run on one view, and their order matters: each starts with the error text the one
  // before has left. The second would clear the line if the other command were not ignored, and
  // the unlisted 99 has to clear "Busy".
  const Case cases[] = {
      {3, "enter_exit_fixed_pv_current_mode", "Value was too high"},
      {0, "read_pv_current_and_percent_range", "Value was too high"},  // another command: ignored
      {32, "enter_exit_fixed_pv_current_mode", "Busy"},
      {99, "enter_exit_fixed_pv_current_mode", ""},  // a code the command does not list
      {3, "enter_exit_fixed_pv_current_mode", "Value was too high"},
      {0, "enter_exit_fixed_pv_current_mode", ""},
  };
  for (const auto& c : cases) {
    Ended(c.code, c.command);
    EXPECT_EQ(view->ErrorText(), c.error) << c.code << " " << c.command;
  }
  // Five of the six cases concern the fixed-current command, and each of them makes the loop
  // current unavailable, with or without an error.
  EXPECT_EQ(unavailable, std::vector<std::string>(5, "loopCurrent"));
  // The error line takes room under the bar; a low view scrolls.
  view->Widget()->show();
  // The last case cleared the error, so it is set again; without text the line is hidden.
  Ended(3);
  const auto* error = view->Widget()->findChild<QWidget*>("lblErrorReport");
  EXPECT_TRUE(error->isVisible());
  EXPECT_EQ(error->y(), view->Graph().y() + view->Graph().height() + 4);
  // Too low for frames, bar and error line together, which brings up the scroll bar.
  view->Widget()->resize(420, 100);
  auto* scroll = view->Widget()->findChild<QScrollBar*>("VScroll");
  EXPECT_TRUE(scroll->isVisible());
  // A wheel turn towards the user scrolls one step of 4 pixels.
  const int top = view->Graph().y();
  // In Qt an angle delta of 120 is one notch of a usual wheel; the negative sign turns towards the
  // user.
  QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(view->Widget(), &wheel);
  EXPECT_EQ(scroll->value(), 1);
  EXPECT_EQ(view->Graph().y(), top - 4);
}

TEST_F(SimulationViewTest, NotificationsShowTheLoopCurrentAndTheFixedState) {
  view->RefreshAllData();
  Show("loopCurrent", Variant(12.5));
  EXPECT_DOUBLE_EQ(view->Graph().Value(), 12.5);
  EXPECT_DOUBLE_EQ(view->Graph().SliderValue(), 12.5);  // off: the slider follows the loop current
  // A value that arrives under the lock is dropped, not kept for later: after unlocking the bar
  // still shows 12.5.
  view->SetLockUpdate(true);
  Show("loopCurrent", Variant(3.0));
  view->SetLockUpdate(false);
  EXPECT_DOUBLE_EQ(view->Graph().Value(), 12.5);
  // Bit 3 of the device status shows the fixed row even with the switch off.
  Show("device_status", Variant(0x08));
  EXPECT_TRUE(view->LoopCurrentFixed());
  EXPECT_EQ(view->StatusOffset(), -25);
  // A status with another bit set must not count as fixed: 0x40 & 0x08 is 0.
  Show("device_status", Variant(0x40));
  EXPECT_EQ(view->StatusOffset(), 0);
  // While on, the slider keeps the user's value.
  view->ToggleSimulation();
  Show("loopCurrent", Variant(20.0));
  // The bar may go to 20, but the slider stays at 12.5, the value it had when the switch was
  // turned on.
  EXPECT_DOUBLE_EQ(view->Graph().SliderValue(), 12.5);
}

TEST_F(SimulationViewTest, ClosingWhileOnEndsTheFixedCurrentSynchronously) {
  view->RefreshAllData();
  EXPECT_FALSE(view->QueryClose());
  EXPECT_TRUE(sent.empty());  // off: nothing to end
  view->ToggleSimulation();
  // Drops the two entries from switching on, so that only those of the closing remain.
  sent.clear();
  EXPECT_FALSE(view->QueryClose());
  // "sync" and not "async": on closing the end is sent before QueryClose returns.
  EXPECT_EQ(sent, (std::vector<std::string>{"loopCurrent=0", "sync enter_exit_fixed_pv_current_mode 0"}));
  EXPECT_FALSE(view->SimulationOn());
}

TEST_F(SimulationViewTest, ReleasedWhileOnTheViewEndsTheFixedCurrent) {
  view->RefreshAllData();
  view->ToggleSimulation();
  sent.clear();
  // The test holds the only lasting reference, so this runs the destructor. It sends because the
  // view starts online.
  view.reset();
  EXPECT_EQ(sent, (std::vector<std::string>{"loopCurrent=0", "sync enter_exit_fixed_pv_current_mode 0"}));
}

TEST_F(SimulationViewTest, ALockedContainerDelaysTheEndUntilItCanSend) {
  view->RefreshAllData();
  view->ToggleSimulation();
  sent.clear();
  // With the lock set the view cannot send, so the first try in QueryClose fails and the retry
  // timer starts.
  container->syncLock = true;
  view->QueryClose();
  EXPECT_TRUE(sent.empty());
  EXPECT_TRUE(view->EndPending());
  // Five tries at 200 ms each fail here, far below the limit of 50.
  loop->AdvanceTime(1000);
  container->syncLock = false;
  // One more interval brings the sixth try, the first that can send. It stops the timer, and no
  // warning is shown.
  loop->AdvanceTime(ctrlSimulation::kEndRetryMs);
  EXPECT_EQ(sent, (std::vector<std::string>{"loopCurrent=0", "sync enter_exit_fixed_pv_current_mode 0"}));
  EXPECT_FALSE(view->EndPending());
  EXPECT_TRUE(view->ErrorText().empty());
}

TEST_F(SimulationViewTest, TheUserIsToldWhenTheLoopMayStayFixed) {
  view->RefreshAllData();
  view->ToggleSimulation();
  // The container never lets the view send again.
  container->syncLock = true;
  view->QueryClose();
  // Exactly the whole retry time, 200 ms x 50 = 10,000 ms, so that the 50th failure falls inside
  // it.
  loop->AdvanceTime(ctrlSimulation::kEndRetryMs * ctrlSimulation::kEndRetries);
  EXPECT_FALSE(view->EndPending());
  EXPECT_EQ(view->ErrorText(), "The loop current may still be fixed.");
  // A lost device cannot be told at all.
  container->syncLock = false;
  auto other = std::make_shared<ctrlSimulation>();
  other->SetContainer(container);
  other->Widget();
  other->RefreshAllData();
  other->ToggleSimulation();
  // The container would let the view send now, yet going offline ends the simulation with the
  // warning alone and no retry.
  other->SetIsOnline(false);
  EXPECT_FALSE(other->SimulationOn());
  EXPECT_FALSE(other->Graph().SliderEnabled());
  EXPECT_EQ(other->ErrorText(), "The loop current may still be fixed.");
}

TEST(SimulationLayoutTest, FramesBarErrorLineAndScrollBar) {
  SimulationLayoutInput in;
  in.innerWidth = 200;  // narrower than 110 + 137 + 12 + 17
  // Both frames, the margins and the scroll bar need 110 + 137 + 12 + 17 = 276 pixels.
  EXPECT_EQ(LayOutSimulation(in).widenTo, 276);
  in.innerWidth = 420;
  in.innerHeight = 300;
  in.barGraphHeight = 120;
  auto l = LayOutSimulation(in);
  EXPECT_FALSE(l.scrollVisible);
  EXPECT_EQ(l.statusLeft, 420 - 4 - 137);
  EXPECT_EQ(l.barTop, 4 + 57 + 4);
  EXPECT_EQ(l.barWidth, 412);
  EXPECT_FALSE(l.errorVisible);
  in.hasError = true;
  l = LayOutSimulation(in);
  // The bar starts at 65 and is 120 high, and a gap of 4 follows: 189.
  EXPECT_EQ(l.errorTop, 65 + 120 + 4);
  // Content 19 + 120 + 57 + 12 + 4 = 212 in 150 pixels: (212 - 150) / 4 = 15.5, to even 16.
  in.innerHeight = 150;
  in.scrollValue = 40;
  l = LayOutSimulation(in);
  EXPECT_TRUE(l.scrollVisible);
  EXPECT_EQ(l.scrollMax, 16);
  // The wanted 40 is cut to the maximum of 16.
  EXPECT_EQ(l.scrollValue, 16);
  // Sixteen steps of 4 pixels move the content up by 64.
  EXPECT_EQ(l.switchTop, 4 - 64);
  // The scroll bar takes 17 of the 420 pixels, so the status frame is aligned to 403.
  EXPECT_EQ(l.statusLeft, 403 - 4 - 137);
}

TEST_F(SimulationViewTest, Picture) {
  view->RefreshAllData();
  Show("loopCurrent", Variant(11.3));
  // Switched on after the loop current arrived, so the slider stands at 11.3 as well.
  view->ToggleSimulation();
  Show("device_status", Variant(0x08));
  Ended(3);
  // Tall enough for the error report below the bar graph: nothing scrolls.
  view->Widget()->resize(view->Widget()->width(), 260);
  view->Widget()->show();
  testing::Screenshot(*view->Widget(), "simulation");
  testing::ExpectNothingClipped(*view->Widget());
  // Each text comes from another path: the two captions, the value from the notification and the
  // error from the ended transaction.
  for (const char* text : {"Simulation Switch", "Fixed Current Out Status", "11.3", "Value was too high"}) {
    EXPECT_TRUE(testing::Shows(*view->Widget(), text)) << text;
  }
}

}  // namespace
}  // namespace qv
