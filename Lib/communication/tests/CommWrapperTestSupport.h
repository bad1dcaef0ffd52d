/*
 * WrapperBench attaches a CDDCommWrapper to a loaded kernel model, so that a test can run commands
 * against a scripted channel and read the effects back from the recorders. Its constructor leaves
 * the wrapper without a channel; ConnectAndCheck then hands it the fake DTM and brings it to the
 * connected state. After that a test sets the answers in Dtm, starts a command and, for
 * asynchronous work, calls Pump. The fake DTM and the wrapper's waits share one manual loop, so
 * time-outs pass in virtual time.
 */
#pragma once
// Test bench of the communication wrapper: a real kernel and database (KernelTestBench) with a
// small device model that defines command 0 "read_unique_identifier" and command 3, the wrapper as
// the model's HARTComm, a business object standing in for the model provider and the frame, the
// manual event loop, and the fake communication DTM that answers from the loop.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Lib/communication/CDDCommWrapper.h"
#include "interfaces/dtm/ICommBusinessObject.h"
#include "interfaces/dtm/IDtmStateHolder.h"
#include "Lib/communication/tests/CommTestSupport.h"
#include "Lib/kernel/testing/KernelTestBench.h"
#include "interfaces/dtm/IFdtModelProvider.h"
#include "platform/eventloop/ManualEventLoop.h"
#include "platform/fdt/IDtmEvents.h"
#include "platform/fdt/IFdtContainer.h"

namespace qv::testing {

// The frame's container with its IDtmEvents, recording the calls.
class RecordingFrame : public IFdtContainer, public IDtmEvents {
public:
  // Holds only errors (as "Error:" plus the text), "FunctionChanged", "Online" and "Offline", in
  // order of arrival; the other events leave no trace here.
  std::vector<std::string> Calls;
  std::string GetXmlSchemaPath() override { return "/schemas"; }
  bool LockDataSet(const std::string&) override { return true; }
  bool UnlockDataSet(const std::string&) override { return true; }
  bool SaveRequest(const std::string&) override { return true; }
  void OnApplicationClosed(const std::string&) override {}
  void OnDownloadFinished(const std::string&, bool) override {}
  void OnErrorMessage(const std::string&, const std::string& text) override { Calls.push_back("Error:" + text); }
  void OnFunctionChanged(const std::string&) override { Calls.push_back("FunctionChanged"); }
  void OnInvokedFunctionFinished(const std::string&, bool) override {}
  void OnOnlineStateChanged(const std::string&, bool online) override {
    Calls.push_back(online ? "Online" : "Offline");
  }
  void OnParameterChanged(const std::string&, const std::string&) override {}
  void OnPreparedToRelease(const std::string&) override {}
  void OnPreparedToReleaseCommunication(const std::string&) override {}
  void OnPrint(const std::string&, const std::string&) override {}
  void OnProgress(const std::string&, const std::string&, std::int16_t, bool) override {}
  void OnUploadFinished(const std::string&, bool) override {}
  // Compares whole strings, so an error is counted only when the caller passes "Error:" with its
  // complete text.
  int Count(const std::string& call) const { return static_cast<int>(std::count(Calls.begin(), Calls.end(), call)); }
};

// The business object as model provider.
class FakeBusiness : public IFdtModelProvider, public IDtmStateHolder, public ICommBusinessObject {
public:
  std::shared_ptr<RecordingFrame> Frame = std::make_shared<RecordingFrame>();
  IDDComponentsPtr Online;
  std::int32_t State = 10;
  // Each value passed to SetDtmState, repeats included; the initial State is not among them.
  std::vector<std::int32_t> States;
  int Cancelled = 0;
  int Aborted = 0;

  std::string systemTag() override { return "DTM-1"; }
  IFdtContainerPtr ParentContainer() override { return Frame; }
  // No channel comes from the parent; the wrapper gets one only through SetFDTCommunication.
  IFdtCommunicationPtr ParentComm() override { return nullptr; }
  std::string SchemaPath() override { return ""; }
  bool PrivateDialogsEnabled() override { return false; }
  std::string LocalVersion() override { return ""; }
  IDDComponentsPtr OnlineComponentsObject() override { return Online; }
  // Stays null unless WrapperBench is built with withOffline.
  IDDComponentsPtr Offline;
  IDDComponentsPtr OfflineComponentsObject() override { return Offline; }
  IKernelInformationPtr InformationObject() override { return nullptr; }
  ISDKManagerPtr SdkManager() override { return nullptr; }
  std::int32_t DtmState() override { return State; }
  void SetDtmState(std::int32_t value) override {
    State = value;
    States.push_back(value);
  }
  void CancelOnlineJobs() override { ++Cancelled; }
  void AbortOnlineJobs() override { ++Aborted; }
  // The sink is not kept, so this object raises no communication events itself.
  void SetCommEventSink(const std::shared_ptr<IFdtCommunicationEvents>&) override {}
};

// GUI manager that records its user messages.
class MessageGui : public FakeDTMGUI {
public:
  std::vector<std::string> Messages;  // "title|prompt"
  // Filled together with Messages, so the same index belongs to the same message.
  std::vector<std::string> Helps;     // the help text of each message
  std::int32_t Answer = 0;            // the user's answer to every message
  // Answers at once without running the loop, so a test must set Answer before the step that asks.
  UserMessageAnswer::Answer ShowUserMessage(std::int32_t& DisplayId, MessageKind::Kind, const std::string& title,
                                            const std::string& prompt, const std::string& help, std::int32_t,
                                            const DDVariablePtr&) override {
    Messages.push_back(title + "|" + prompt);
    Helps.push_back(help);
    DisplayId = 0;
    return static_cast<UserMessageAnswer::Answer>(Answer);
  }
};

// Member order matters: members are built from top to bottom and destroyed in reverse. Loop
// therefore exists before ScopedLoop, the kernel benches and Dtm, which takes a reference to it,
// and it outlives them in this struct.
struct WrapperBench {
  std::shared_ptr<ManualEventLoop> Loop = std::make_shared<ManualEventLoop>();
  ScopedCurrentEventLoop ScopedLoop{Loop};
  std::unique_ptr<KernelTestBench> Offline;  // the data set, when asked for
  KernelTestBench Bench;
  std::shared_ptr<MessageGui> Gui = std::make_shared<MessageGui>();
  std::shared_ptr<CDDCommWrapper> Wrapper;
  std::shared_ptr<CDDCommWrapper> OfflineWrapper;  // the data set's wrapper, with Offline
  std::shared_ptr<FakeBusiness> Business = std::make_shared<FakeBusiness>();
  std::shared_ptr<FakeCommDtm> Dtm = std::make_shared<FakeCommDtm>(*Loop);
  // Command0 and Command3 belong to Bench; the commands of the offline model are not kept.
  DDCommandPtr Command0;
  DDCommandPtr Command3;

  // Identity reply bytes: manufacturer 0x26, device type 0x10, universal revision 5.
  static std::string IdentityDoc(const std::string& manufacturer = "26", const std::string& status = "0") {
    // The data are three four-byte values in the order of command 0's reply items after the two
    // status items. The defaults give 00000026, 00000010 and 00000005. The manufacturer must be
    // exactly two hex digits, or the values behind it shift.
    return ResponseDoc(status, "0", "000000" + manufacturer + "00000010" + "00000005");
  }

  // Device items added to the model besides the standard ones.
  using ModelHook = std::function<void(TestDataModel& device)>;

  // The small device model: identity command 0, command 3 and the address variables.
  static void BuildModel(KernelTestBench& bench, bool retryVariable, std::int16_t retries, DDCommandPtr& command0,
                         DDCommandPtr& command3) {
    auto& device = *bench.Device;
    auto& standard = *bench.Standard;
    standard.AddVariable("__KVX__DTMOnlineState", DDTypeCode::Integer, Variant(std::int32_t{0}), true);
    // Starting at 100 rather than 0 lets a test tell a published success from no publication at
    // all.
    standard.AddVariable("__KVX__LASTCOMMUNICATIONSTATUS", DDTypeCode::Integer, Variant(std::int32_t{100}), true);
    // Without this variable the retries argument has no effect: (false, 0) gives five attempts on
    // a busy device, while (true, 3) gives three and (true, 0) still gives one.
    if (retryVariable) standard.AddVariable("__KVX__RETRYNO", DDTypeCode::Integer, Variant(retries), true);
    device.AddVariable("response_code", DDTypeCode::Unsigned, Variant(std::int32_t{0}))->MutableTypeInfo()->SetSize(1);
    device.AddVariable("device_status", DDTypeCode::BitEnumerated, Variant(std::int32_t{0}))
        ->MutableTypeInfo()
        ->SetSize(1);
    // The values 0x26, 0x10 and 5 are the ones the default IdentityDoc reports, so model and reply
    // agree during the identity check. Change them together.
    auto manufacturer = device.AddVariable("manufacturer_id", DDTypeCode::Enumerated, Variant(std::int32_t{0x26}));
    auto entry = std::make_shared<DDEnumValue>();
    entry->SetValue(0x26);
    entry->SetDescription("Quorvane");
    manufacturer->MutableTypeInfo()->AddEnumValue(0x26, entry);
    auto type = device.AddVariable("device_type", DDTypeCode::Unsigned, Variant(std::int32_t{0x10}));
    auto revision = device.AddVariable("universal_revision", DDTypeCode::Unsigned, Variant(std::int32_t{5}));
    auto pv = device.AddVariable("digital_value", DDTypeCode::Unsigned, Variant(std::int32_t{0}));
    for (const auto& v : {manufacturer, type, revision, pv}) v->SetHandling(1, true);
    device.AddVariable("tag", DDTypeCode::Ascii, Variant(std::string("TT-1")));
    device.AddVariable("polling_address", DDTypeCode::Unsigned, Variant(std::int32_t{0}));
    command0 = device.AddCommand("read_unique_identifier", 0, 1);
    // The request is empty. Response code and device status travel apart from the data bytes in
    // ResponseDoc, so the data start at the third reply item.
    TestDataModel::AddTransaction(command0, 0, {},
                                  {TestDataModel::VarItem("response_code"), TestDataModel::VarItem("device_status"),
                                   TestDataModel::VarItem("manufacturer_id"), TestDataModel::VarItem("device_type"),
                                   TestDataModel::VarItem("universal_revision")});
    command3 = device.AddCommand("read_pv", 3, 1);
    // With one data item after the status, the data "0000002A" put 42 into digital_value.
    TestDataModel::AddTransaction(command3, 0, {},
                                  {TestDataModel::VarItem("response_code"), TestDataModel::VarItem("device_status"),
                                   TestDataModel::VarItem("digital_value")});
  }

  // The hook runs once for each model built, so with withOffline it is called twice and must not
  // rely on being called once.
  explicit WrapperBench(bool retryVariable = false, std::int16_t retries = 5, const ModelHook& hook = {},
                        bool withOffline = false) {
    if (withOffline) {
      Offline = std::make_unique<KernelTestBench>();
      DDCommandPtr unused0, unused3;
      BuildModel(*Offline, retryVariable, retries, unused0, unused3);
      if (hook) hook(*Offline->Device);
      Offline->Load();
      // Set before the wrapper receives Business as its provider, so that a request for the
      // offline components finds them.
      Business->Offline = Offline->Components;
      OfflineWrapper = std::make_shared<CDDCommWrapper>();
      Offline->Components->Comm = OfflineWrapper;
      OfflineWrapper->SetComponentModel(Offline->Components);
      OfflineWrapper->Initialize();
      OfflineWrapper->SetEmulate(true);
      OfflineWrapper->SetFDTModelProvider(Business);
    }
    BuildModel(Bench, retryVariable, retries, Command0, Command3);
    // Runs after BuildModel, so a hook's transactions can name standard items such as "tag" or
    // "response_code", and before Load, so its additions are loaded with the rest.
    if (hook) hook(*Bench.Device);
    Bench.Components->Gui = Gui;
    Gui->SetComponentModel(Bench.Components);
    Bench.Load();
    Wrapper = std::make_shared<CDDCommWrapper>();
    Bench.Components->Comm = Wrapper;
    // Like the offline components, these must be in place before SetFDTModelProvider hands
    // Business to the wrapper.
    Business->Online = Bench.Components;
    Wrapper->SetComponentModel(Bench.Components);
    Wrapper->Initialize();
    Wrapper->SetEmulate(true);
    Wrapper->SetFDTModelProvider(Business);
    Wrapper->SetFDTContainer(Business->Frame);
    // This answer serves the identity check. A test replaces it after ConnectAndCheck, or command
    // 3 would be answered with the identity bytes.
    Dtm->AnswerDoc = IdentityDoc();
  }

  ~WrapperBench() {
    // The components hold the wrapper and the wrapper was given the components, so both directions
    // are undone before the members are destroyed.
    Bench.Components->Comm = nullptr;
    Wrapper->SetComponentModel(nullptr);
    if (OfflineWrapper) {
      Offline->Components->Comm = nullptr;
      OfflineWrapper->SetComponentModel(nullptr);
    }
  }

  // The wrapper's online state, not the DTM state that Business keeps in its own State.
  std::int32_t State() { return Wrapper->CurrentOnlineState(); }
  // Runs the loop until nothing is due now (the wrapper's timers keep running).
  void Pump(int passes = 20) {
    // A handler may post further work, so several passes are made; long chains need a larger
    // count, such as the 400 the asynchronous resend tests pass.
    for (int i = 0; i < passes; ++i) Loop->ProcessPendingEvents();
  }
  // Channel set, connected and identity checked.
  void ConnectAndCheck() {
    // A failed ASSERT returns from this method only, and the calling test goes on with a wrapper
    // that is not connected.
    Wrapper->SetFDTCommunication(Dtm);
    ASSERT_TRUE(Wrapper->Connect());
    // The fake DTM answers from the loop, so the state is reached only once the loop has run.
    Pump();
    ASSERT_EQ(State(), DTMOnlineStateCheckConnection);
    // The check sends a transaction of its own. CountRequests("transaction") is therefore already
    // 1 afterwards, and tests compare with a count taken before their command or include this one.
    ASSERT_TRUE(Wrapper->CheckConnection());
    ASSERT_EQ(State(), DTMOnlineStateConnected);
  }
  std::size_t CountRequests(const std::string& kind) const {
    return static_cast<std::size_t>(std::count_if(Dtm->Requests.begin(), Dtm->Requests.end(),
                                                  [&](const auto& r) { return r.kind == kind; }));
  }
};

}  // namespace qv::testing
