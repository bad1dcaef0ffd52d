// The refresh cycle on the virtual clock, the user-interface lock across managers, update control
// and print.

#include "Lib/gui/CLockObject.h"
#include "Lib/gui/tests/GuiTestBench.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/OleDate.h"
#include "platform/fieldtypes/DDClock.h"

namespace qv::testing {
namespace {

constexpr double kTen = 46000.0 + 10.0 / 24.0;  // a day at 10:00
constexpr double kSecond = 1.0 / 86400.0;
constexpr double kWall = kTen + 60.6 * kSecond;  // the wall clock, 0.6 s into a second

class GuiManagerRefresh : public GuiTestBench {
protected:
  // The wall clock below the walk: Now() gives its whole second, the values' stamps its
  // milliseconds.
  void SetUp() override {
    GuiTestBench::SetUp();
    SetNowSource([] { return kTen + 60 * kSecond; });
    SetDDDateSource([] { return kWall; });
  }
  void TearDown() override {
    SetDDDateSource(nullptr);
    SetNowSource(nullptr);
    GuiTestBench::TearDown();
  }

  // A container that refreshes the names, registered on an attached manager.
  std::shared_ptr<RecordingGuiContainer> Showing(std::vector<std::string> names) {
    auto container = std::make_shared<RecordingGuiContainer>("view");
    container->RefreshNames = std::move(names);
    gui->RegisterCtrl(container);
    return container;
  }
  // Starts a read transaction for every asynchronous read, kept in Started.
  void ReadsStartTransactions() {
    kernel->OnAsyncRead = [this](const DDDefinitionPtr&) {
      Started.push_back(std::make_shared<DDCommandRef>(std::make_shared<DDCommand>(), 0));
      return Started.back();
    };
  }
  // The end of the last transaction, as the communication wrapper reports it.
  void EndLastRead() {
    Variant ended{ObjectPtr(Started.back())};
    gui->LifeSignal(LifeSignalKind::TransactionEnded, ended);
  }

  std::vector<DDCommandRefPtr> Started;
};

TEST_F(GuiManagerRefresh, ReadsTheOldestCandidateFirstAndOneAtATime) {
  Attach();
  AddVariable("late", kTen + 5 * kSecond);
  AddVariable("early", kTen + kSecond);
  AddVariable("tie", kTen + kSecond);
  auto view = Showing({"late", "early", "tie"});
  ReadsStartTransactions();

  loop->AdvanceTime(1000);
  EXPECT_EQ(kernel->AsyncReads, (std::vector<std::string>{"early"}));
  EXPECT_EQ(gui->RefreshSet()->Count(), 3);
  loop->AdvanceTime(200);
  EXPECT_EQ(view->Count("LifeSignal|2"), 1) << "progress while the read runs";
  EXPECT_EQ(kernel->AsyncReads.size(), 1u);

  entries["early"]->MakeVariable()->SetAvailable(true);
  EndLastRead();
  loop->RunUntilIdle();
  EXPECT_EQ(kernel->AsyncReads, (std::vector<std::string>{"early", "tie"}));
  EXPECT_EQ(gui->RefreshSet()->Count(), 2) << "a read variable leaves at the next walk";
}

// A page that starts observing gets its first value read without waiting for a tick; the timer
// paces the cycle after that (the next collection 1000 ms after this one). A change while a read
// runs is collected when the read ends.
TEST_F(GuiManagerRefresh, ChangedObservedDataIsReadAtOnceAndTheTimerPacesTheRest) {
  Attach();
  AddVariable("pv", kTen);
  AddVariable("sv", kTen + kSecond);
  auto view = Showing({"pv", "sv"});
  ReadsStartTransactions();
  gui->ObservedDataChangeEvent();
  gui->ObservedDataChangeEvent();
  loop->RunUntilIdle();
  EXPECT_EQ(kernel->AsyncReads, (std::vector<std::string>{"pv"}));
  EXPECT_EQ(view->Count("CollectRefreshData"), 1) << "two changes before the loop ran: one collection";

  gui->ObservedDataChangeEvent();
  loop->RunUntilIdle();
  EXPECT_EQ(kernel->AsyncReads.size(), 1u) << "one read at a time";
  entries["pv"]->MakeVariable()->SetAvailable(true);
  EndLastRead();
  loop->RunUntilIdle();
  EXPECT_EQ(view->Count("CollectRefreshData"), 2) << "the change during the read, collected at its end";
  EXPECT_EQ(kernel->AsyncReads, (std::vector<std::string>{"pv", "sv"}));
  entries["sv"]->MakeVariable()->SetAvailable(true);
  EndLastRead();
  loop->RunUntilIdle();

  // The set ran empty: the timer's next collection comes 1000 ms after the last one.
  loop->AdvanceTime(800);
  EXPECT_EQ(view->Count("CollectRefreshData"), 2);
  loop->AdvanceTime(400);
  EXPECT_EQ(view->Count("CollectRefreshData"), 3);

  // A change while a lock is held is collected and read when the last lock goes, not at a tick.
  entries["pv"]->MakeVariable()->SetAvailable(false);
  const std::int32_t lock = gui->SetUILock();
  gui->ObservedDataChangeEvent();
  loop->RunUntilIdle();
  EXPECT_EQ(kernel->AsyncReads.size(), 2u) << "nothing read while locked";
  gui->ReleaseUILock(lock);
  loop->RunUntilIdle();
  EXPECT_EQ(kernel->AsyncReads, (std::vector<std::string>{"pv", "sv", "pv"}));
}

TEST_F(GuiManagerRefresh, NonVariablesAndNonCandidatesLeaveTheSetAndLocalReadsGoOnAtOnce) {
  Attach();
  AddVariable("a", kTen);
  AddVariable("b", kTen + kSecond);
  AddVariable("invalid", kTen, false);
  AddVariable("local", kTen)->MakeVariable()->ClassFlags()->SetItem(12, true);
  AddVariable("known", kTen)->MakeVariable()->SetAvailable(true);
  auto view = std::make_shared<RecordingGuiContainer>("view");
  view->RefreshNames = {"a", "invalid", "local", "known", "b", "missing"};
  gui->RegisterCtrl(view);
  loop->AdvanceTime(1000);
  loop->RunUntilIdle();
  EXPECT_EQ(kernel->AsyncReads, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(kernel->FacadeReads, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(gui->RefreshSet()->Count(), 0);

  // A method in the set goes at the first walk.
  gui->RefreshSet()->Add(DDDefinition::Create("trim", 4));
  gui->SignalEvent(Variant(std::int32_t{1}));
  EXPECT_EQ(gui->RefreshSet()->Count(), 0);
}

TEST_F(GuiManagerRefresh, AnEndOfAnotherTransactionLeavesTheReadPending) {
  Attach();
  AddVariable("pv", kTen);
  Showing({"pv"});
  ReadsStartTransactions();
  loop->AdvanceTime(1000);
  ASSERT_NE(gui->PendingRead(), nullptr);
  Variant other{ObjectPtr(std::make_shared<DDCommandRef>(std::make_shared<DDCommand>(), 1))};
  gui->LifeSignal(LifeSignalKind::TransactionEnded, other);
  EXPECT_EQ(gui->PendingRead(), Started.back());
  EndLastRead();
  EXPECT_EQ(gui->PendingRead(), nullptr);
}

TEST_F(GuiManagerRefresh, AFailingReadLeavesTheSetReportedOnceAndTheRestGoesOn) {
  Attach();
  AddVariable("broken", kTen);
  AddVariable("fine", kTen + kSecond);
  Showing({"broken", "fine"});
  kernel->OnAsyncRead = [](const DDDefinitionPtr& definition) -> DDCommandRefPtr {
    if (definition->Name() == "broken") throw ComError(E_UNEXPECTED, "kernel", "impossible to read variable from device");
    return nullptr;
  };
  loop->AdvanceTime(1000);
  loop->RunUntilIdle();
  EXPECT_EQ(kernel->AsyncReads, (std::vector<std::string>{"broken", "fine"}));
  loop->AdvanceTime(1000);
  loop->RunUntilIdle();
  EXPECT_EQ(kernel->AsyncReads, (std::vector<std::string>{"broken", "fine", "broken", "fine"}));
  EXPECT_EQ(tracer->Count("TraceText|-1|m_tmrAsynchronizer_SignalEvent: refresh of broken failed"), 1);
}

// A read that ends without the value (a reply cut short of it) leaves the variable unanswered:
// it waits for the next collection, the others go first, and it is not read again at once.
TEST_F(GuiManagerRefresh, AReadThatEndsWithoutTheValueWaitsForTheNextCollection) {
  Attach();
  AddVariable("cut", kTen);
  AddVariable("fine", kTen + kSecond);
  Showing({"cut", "fine"});
  ReadsStartTransactions();
  loop->AdvanceTime(1000);
  EXPECT_EQ(kernel->AsyncReads, (std::vector<std::string>{"cut"}));
  EndLastRead();
  loop->RunUntilIdle();
  EXPECT_EQ(kernel->AsyncReads, (std::vector<std::string>{"cut", "fine"}));
  entries["fine"]->MakeVariable()->SetAvailable(true);
  EndLastRead();
  loop->RunUntilIdle();
  EXPECT_EQ(kernel->AsyncReads.size(), 2u) << "not read again before the next collection";
  loop->AdvanceTime(1200);
  EXPECT_EQ(kernel->AsyncReads, (std::vector<std::string>{"cut", "fine", "cut"}));
}

// Values dated earlier within the clock's current second (a save just before the window opened)
// are due at once, the earliest first; each is read once a pass, one whose read failed too.
TEST_F(GuiManagerRefresh, ValuesDatedEarlierInThisSecondAreDueAtOnceAndReadOnceAPass) {
  Attach();
  AddVariable("later", kWall - 0.2 * kSecond);
  AddVariable("earlier", kWall - 0.4 * kSecond);
  Showing({"later", "earlier"});
  ReadsStartTransactions();
  gui->ObservedDataChangeEvent();
  loop->RunUntilIdle();
  EXPECT_EQ(kernel->AsyncReads, (std::vector<std::string>{"earlier"})) << "due at once, not when the second turns";

  // Both reads end without their values, dated by the read: neither is read again this pass.
  entries["earlier"]->MakeVariable()->SetTimeStamp(DDNowDate());
  EndLastRead();
  loop->RunUntilIdle();
  EXPECT_EQ(kernel->AsyncReads, (std::vector<std::string>{"earlier", "later"}));
  entries["later"]->MakeVariable()->SetTimeStamp(DDNowDate());
  EndLastRead();
  loop->RunUntilIdle();
  loop->AdvanceTime(800);
  EXPECT_EQ(kernel->AsyncReads.size(), 2u) << "read once a pass";
  loop->AdvanceTime(400);
  EXPECT_EQ(kernel->AsyncReads, (std::vector<std::string>{"earlier", "later", "earlier"}));
}

TEST_F(GuiManagerRefresh, CandidatesDatedNowWaitForTheTimerAndFutureDatesAreDue) {
  Attach();
  AddVariable("now", kWall);
  Showing({"now"});
  ReadsStartTransactions();
  loop->AdvanceTime(1000);
  EXPECT_NO_THROW(loop->RunUntilIdle()) << "the walk does not signal itself again";
  EXPECT_TRUE(kernel->AsyncReads.empty());

  AddVariable("future", kTen + 3600 * kSecond);
  gui->RefreshSet()->Add(DDDefinition::Create("future", 0));
  loop->AdvanceTime(200);
  EXPECT_EQ(kernel->AsyncReads, (std::vector<std::string>{"future"}));
}

TEST_F(GuiManagerRefresh, LockNumbersAreTheSmallestFreeAndLockingStopsTheCycle) {
  Attach();
  auto view = Showing({});
  EXPECT_EQ(gui->SetUILock(), 1);
  EXPECT_EQ(gui->SetUILock(), 2);
  EXPECT_FALSE(gui->RefreshTimerRunning());
  EXPECT_EQ(view->Count("LockControls|true"), 1);
  gui->ReleaseUILock(1);
  EXPECT_EQ(gui->SetUILock(), 1);
  gui->ReleaseUILock(7);
  EXPECT_TRUE(gui->IsUILocked());
  gui->ReleaseUILock(1);
  gui->ReleaseUILock(2);
  EXPECT_EQ(view->Count("LockControls|false"), 1);
  EXPECT_TRUE(gui->RefreshTimerRunning());
  gui->ReleaseUILock(7);
  EXPECT_TRUE(gui->RefreshTimerRunning());
}

TEST_F(GuiManagerRefresh, ALockIsSharedByEveryManagerOfTheThread) {
  auto other = std::make_shared<CDDDTMGUI>(CExtTraceConn::Create(nullptr));
  Attach();
  Attach(other, std::make_shared<FakeDDComponents>());
  auto theirs = std::make_shared<RecordingGuiContainer>("theirs");
  other->RegisterCtrl(theirs);

  const auto lock = gui->SetUILock();
  EXPECT_TRUE(other->IsUILocked());
  EXPECT_FALSE(other->RefreshTimerRunning());
  EXPECT_TRUE(theirs->Locked);
  gui->ReleaseUILock(lock);
  EXPECT_FALSE(other->IsUILocked());
  EXPECT_FALSE(theirs->Locked);

  const auto direct = other->SetUILock();
  EXPECT_TRUE(gui->IsUILocked()) << "a lock taken on the other manager is passed on too";
  other->ReleaseUILock(direct);
  EXPECT_FALSE(gui->IsUILocked());

  {
    CLockObject scoped;
    scoped.SetLock(gui);
    EXPECT_TRUE(other->IsUILocked());
    gui->SetComponentModel(nullptr);
    EXPECT_FALSE(other->IsUILocked()) << "leaving the list drops the locks on the others";
  }
  EXPECT_FALSE(gui->IsUILocked());
}

TEST_F(GuiManagerRefresh, UpdateControlAndPrintReachTheRegisteredObjects) {
  auto plain = std::make_shared<RecordingGuiControl>("plain");
  auto silent = std::make_shared<RecordingGuiContainer>("silent");
  auto printer = std::make_shared<RecordingGuiContainer>("printer");
  printer->Prints = true;
  gui->RegisterCtrl(plain);
  gui->RegisterCtrl(silent);
  Variant result(std::string("untouched"));
  EXPECT_FALSE(gui->DoPrint("menu", "BMP,640,480", result));
  EXPECT_EQ(CStr(result), "untouched");
  gui->RegisterCtrl(printer);
  EXPECT_TRUE(gui->DoPrint("menu", "BMP,640,480", result));
  EXPECT_EQ(CStr(result), "printer.bmp");

  gui->SetLockUpdate(true);
  EXPECT_TRUE(gui->LockUpdate());
  EXPECT_TRUE(silent->Updating);
  gui->RefreshView();
  EXPECT_EQ(printer->Count("RefreshView"), 1);
}

}  // namespace
}  // namespace qv::testing
