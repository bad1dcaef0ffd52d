// Registration, the shared manager list and the fan-out of notifications.

#include "Lib/gui/tests/GuiTestBench.h"
#include "Lib/common/CStdCodeParams.h"
#include "platform/automation/Conversions.h"

namespace qv::testing {
namespace {

constexpr const char* kDtmKey = "\\HKEY_LOCAL_MACHINE\\SOFTWARE\\Quorvane\\HART\\DTMs\\ZUVL__000";

using GuiManagerFanOut = GuiTestBench;

TEST_F(GuiManagerFanOut, RegistersAnObjectOnceAndLocksANewContainerWhileLocked) {
  Attach();
  auto control = std::make_shared<RecordingGuiControl>("control");
  gui->SetLanguageID("de");
  gui->RegisterCtrl(control);
  gui->RegisterCtrl(control);
  EXPECT_EQ(gui->RegistrationCount(), 1u);
  EXPECT_EQ(control->Language, "de");
  EXPECT_EQ(control->Count("ComponentModel"), 0) << "objects register already wired";

  const auto lock = gui->SetUILock();
  auto container = std::make_shared<RecordingGuiContainer>("container");
  gui->RegisterCtrl(container);
  EXPECT_TRUE(container->Locked);
  gui->ReleaseUILock(lock);
  EXPECT_FALSE(container->Locked);
}

TEST_F(GuiManagerFanOut, UnregisteringRemovesTheObjectWhereverItStandsAndClearsTheActiveControl) {
  auto first = std::make_shared<RecordingGuiControl>("first");
  auto second = std::make_shared<RecordingGuiControl>("second");
  auto third = std::make_shared<RecordingGuiControl>("third");
  for (const auto& control : {first, second, third}) gui->RegisterCtrl(control);
  gui->SetActiveControl(second);
  gui->UnregisterCtrl(second);
  EXPECT_EQ(gui->RegistrationCount(), 2u);
  EXPECT_EQ(gui->ActiveControl(), nullptr);

  auto entry = AddVariable("tag");
  gui->ShowObject(entry);
  EXPECT_EQ(first->Count("ShowObject"), 1);
  EXPECT_EQ(second->Count("ShowObject"), 0);
  EXPECT_EQ(third->Count("ShowObject"), 1);

  gui->UnregisterCtrl(nullptr);
  EXPECT_EQ(gui->RegistrationCount(), 0u);
}

TEST_F(GuiManagerFanOut, AContainerIsToldOfAVariableOnlyWhenItChanged) {
  Attach();
  auto plain = std::make_shared<RecordingGuiControl>("plain");
  auto container = std::make_shared<RecordingGuiContainer>("container");
  gui->RegisterCtrl(plain);
  gui->RegisterCtrl(container);
  auto entry = AddVariable("tag");
  entry->MakeVariable()->SetValue(Variant(std::string("A")));

  gui->ShowObject(entry);
  gui->ShowObject(entry);
  gui->HideObject(entry);
  EXPECT_EQ(plain->Count("ShowObject|tag"), 2);
  EXPECT_EQ(plain->Count("HideObject|tag"), 1);
  EXPECT_EQ(container->Count("ShowObject|tag"), 1);
  EXPECT_EQ(container->Count("HideObject|tag"), 0) << "the state last told counts for both members";

  entry->MakeVariable()->SetValue(Variant(std::string("B")));
  gui->ShowObject(entry);
  EXPECT_EQ(container->Count("ShowObject|tag"), 2);

  // Other kinds always pass.
  auto command = DDObject::Create(std::make_shared<DDCommand>());
  command->UntypedObject()->SetDefinition(DDDefinition::Create("read_pv", 1));
  gui->ShowObject(command);
  gui->ShowObject(command);
  EXPECT_EQ(container->Count("ShowObject|read_pv"), 2);
}

TEST_F(GuiManagerFanOut, SettingsSwitchTheObjectFilterAndTheHostVariableFilter) {
  auto settings = std::make_shared<CStdCodeParams>();
  RegistryHive::Default()->SetDword(kDtmKey, "FilterDDObjectsForGUI", 0);
  RegistryHive::Default()->SetDword(kDtmKey, "EnableHostVariableFilter", 1);
  settings->Initialize("TxDevDesc");
  StdCodeParams() = settings;
  Attach();
  StdCodeParams().reset();

  auto container = std::make_shared<RecordingGuiContainer>("container");
  gui->RegisterCtrl(container);
  auto device = AddVariable("tag");
  auto own = AddVariable("__KVX__ONLINEACTIONSTATE");
  gui->ShowObject(device);
  gui->ShowObject(device);
  EXPECT_EQ(container->Count("ShowObject|tag"), 2) << "without the filter every notification passes";

  gui->SetLockUpdate(true);
  gui->ShowObject(device);
  gui->ShowObject(own);
  EXPECT_EQ(container->Count("ShowObject|tag"), 2);
  EXPECT_EQ(container->Count("ShowObject|__KVX__ONLINEACTIONSTATE"), 1);
  gui->SetLockUpdate(false);
  gui->ShowObject(device);
  EXPECT_EQ(container->Count("ShowObject|tag"), 3);
}

TEST_F(GuiManagerFanOut, AFailingContainerIsTracedAndSkippedUnlessTheDDClassTurnsTheErrorHandlerOff) {
  auto failing = std::make_shared<RecordingGuiContainer>("failing");
  failing->FailingMember = "ShowObject";
  auto later = std::make_shared<RecordingGuiContainer>("later");
  Attach();
  gui->RegisterCtrl(failing);
  gui->RegisterCtrl(later);
  gui->ShowObject(AddVariable("tag"));
  EXPECT_EQ(later->Count("ShowObject"), 1);
  EXPECT_EQ(tracer->Count("TraceText|-1|IDDDTMGUI_ShowObject: Control forces an error\r\nfailing:"), 1);

  // The DD class's key one level further down still counts.
  RegistryHive::Default()->SetDword(std::string(kDtmKey) + "\\Devices\\TxDevDesc.DDDataModel", "UseErrorHandler", 0);
  Attach();
  EXPECT_FALSE(gui->UseErrorHandler());
  EXPECT_THROW(gui->ShowObject(AddVariable("descriptor")), ComError);
  EXPECT_EQ(later->Count("ShowObject|descriptor"), 0);
}

TEST_F(GuiManagerFanOut, GetObjectValueAsksTheActiveControlThenTheRegisteredObjects) {
  auto entry = AddVariable("tag");
  EXPECT_TRUE(gui->GetObjectValue(entry).IsNull());

  auto empty = std::make_shared<RecordingGuiControl>("empty");
  auto typed = std::make_shared<RecordingGuiControl>("typed");
  typed->Value = Variant(std::string("TT301"));
  gui->RegisterCtrl(empty);
  gui->RegisterCtrl(typed);
  EXPECT_EQ(CStr(gui->GetObjectValue(entry)), "TT301");

  auto active = std::make_shared<RecordingGuiControl>("active");
  active->Value = Variant(std::int32_t{5});
  gui->SetActiveControl(active);
  EXPECT_EQ(CStr(gui->GetObjectValue(entry)), "5");
  EXPECT_EQ(typed->Count("GetObjectValue"), 1);
}

TEST_F(GuiManagerFanOut, TheManagerListHoldsEachManagerOnceAndModelsGoAndComeWithoutHarm) {
  auto& list = GuiManagerList::OfThisThread();
  gui->SetComponentModel(nullptr);
  EXPECT_EQ(list.Count(), 0u);
  Attach();
  Attach();
  EXPECT_EQ(list.Count(), 1u);
  EXPECT_TRUE(gui->RefreshTimerRunning());

  auto container = std::make_shared<RecordingGuiContainer>("container");
  gui->RegisterCtrl(container);
  container->Calls.clear();
  gui->SetComponentModel(nullptr);
  gui->SetComponentModel(nullptr);
  EXPECT_EQ(list.Count(), 0u);
  EXPECT_FALSE(gui->RefreshTimerRunning());
  EXPECT_EQ(container->Calls, (std::vector<std::string>{"RemoveAllMenus", "ComponentModel|none", "RemoveAllMenus",
                                                        "ComponentModel|none"}));
  EXPECT_EQ(gui->RegistrationCount(), 1u) << "registrations stay until the objects leave";
}

TEST_F(GuiManagerFanOut, LanguageAndModelReachTheMessageControl) {
  auto messages = std::make_shared<RecordingGuiControl>("messages");
  gui->SetMessageControl(messages);
  Attach();
  gui->SetLanguageID("fr");
  EXPECT_EQ(messages->Calls, (std::vector<std::string>{"ComponentModel|set", "LanguageID|fr"}));
}

TEST_F(GuiManagerFanOut, StopCurrentEditingReachesEveryManagerOfTheThreadOnce) {
  auto other = std::make_shared<CDDDTMGUI>(CExtTraceConn::Create(nullptr));
  Attach();
  Attach(other, std::make_shared<FakeDDComponents>());
  auto mine = std::make_shared<RecordingGuiControl>("mine");
  auto theirs = std::make_shared<RecordingGuiControl>("theirs");
  gui->RegisterCtrl(mine);
  other->RegisterCtrl(theirs);
  gui->StopCurrentEditing();
  EXPECT_EQ(mine->Count("StopCurrentEditing"), 1);
  EXPECT_EQ(theirs->Count("StopCurrentEditing"), 1);
}

TEST_F(GuiManagerFanOut, LifeSignalsReachAContainerAtMostEvery100MsButCode3Always) {
  Attach();
  auto plain = std::make_shared<RecordingGuiControl>("plain");
  auto container = std::make_shared<RecordingGuiContainer>("container");
  gui->RegisterCtrl(plain);
  gui->RegisterCtrl(container);
  plain->Calls.clear();
  container->Calls.clear();
  Variant none{ObjectPtr()};
  loop->AdvanceTime(150);
  gui->LifeSignal(LifeSignalKind::TransactionRunning, none);
  gui->LifeSignal(LifeSignalKind::TransactionRunning, none);
  gui->LifeSignal(LifeSignalKind::TransactionEnded, none);
  loop->AdvanceTime(100);
  gui->LifeSignal(LifeSignalKind::DatabaseBusy, none);
  EXPECT_EQ(plain->Calls, (std::vector<std::string>{"LifeSignal|2", "LifeSignal|2", "LifeSignal|3", "LifeSignal|1"}));
  EXPECT_EQ(container->Calls, (std::vector<std::string>{"LifeSignal|2", "LifeSignal|3", "LifeSignal|1"}));
}

}  // namespace
}  // namespace qv::testing

namespace qv::testing {
namespace {

// A control that leaves the manager while it is being told of an object.
class LeavingControl : public RecordingGuiControl {
public:
  using RecordingGuiControl::RecordingGuiControl;
  std::weak_ptr<CDDDTMGUI> Manager;
  std::weak_ptr<IDDDTMGUI> Self;
  void ShowObject(const DDObjectPtr& Obj) override {
    RecordingGuiControl::ShowObject(Obj);
    if (const auto manager = Manager.lock()) manager->UnregisterCtrl(Self.lock());
  }
};

TEST_F(GuiManagerFanOut, AnObjectThatUnregistersDuringTheFanOutDoesNotCutItShort) {
  Attach();
  auto leaving = std::make_shared<LeavingControl>("leaving");
  leaving->Manager = gui;
  leaving->Self = leaving;
  auto container = std::make_shared<RecordingGuiContainer>("container");
  gui->RegisterCtrl(leaving);
  gui->RegisterCtrl(container);
  gui->ShowObject(AddVariable("tag"));
  EXPECT_EQ(leaving->Count("ShowObject"), 1);
  EXPECT_EQ(container->Count("ShowObject"), 1);
  EXPECT_EQ(gui->RegistrationCount(), 1u);
}

}  // namespace
}  // namespace qv::testing
