/*
 * Runs a ctrlGUIContainer against fakes that record what it does to them. The fixture's
 * constructor sets the process-wide texts, registry hive and view classes, then links the two
 * models to the TestDtm; Start passes that object and a function call to a new container. Views
 * are created by ProgID, so a test reaches them through TestView::Last() and reads their public
 * fields. Calls and events are kept as "name|argument" strings, and switches such as Admit or
 * FailShow make a fake refuse. The container has to be released before the process-wide state is
 * taken back.
 */
#pragma once
// A GUI container with everything around it as a frame and a DTM give it: a business object
// (model provider, ActiveX callback, online parameter, documentation), the frame's events, two
// component models with their GUI managers and kernels, and views registered under ProgIDs.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QWidget>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Ctrl/common/StdCodeCtlCompat.h"
#include "Ctrl/container/ctrlGUIContainer.h"
#include "interfaces/testing/widgets/OffscreenApplication.h"
#include "interfaces/dtm/DtmRegistryKeys.h"
#include "interfaces/dtm/IActiveXCallBack.h"
#include "interfaces/gui/IContainedView.h"
#include "interfaces/gui/IDDDTMGUIManager.h"
#include "interfaces/gui/IDDDisplayText.h"
#include "interfaces/dtm/IFDTCommWrapper.h"
#include "interfaces/dtm/IFdtModelProvider.h"
#include "interfaces/gui/IGuiCtrl.h"
#include "interfaces/gui/IGuiCtrl2.h"
#include "interfaces/gui/IGuiManager.h"
#include "interfaces/dd/IKernelInformation.h"
#include "interfaces/gui/NullDDDTMGUI.h"
#include "interfaces/testing/MockDDCommWrapper.h"
#include "interfaces/testing/MockDDComponents.h"
#include "interfaces/testing/MockDDKernel.h"
#include "interfaces/testing/MockDDWorkerDB.h"
#include "interfaces/testing/RecordingDebugTracer.h"
#include "platform/com/ClassRegistry.h"
#include "platform/eventloop/EventLoop.h"
#include "platform/eventloop/ManualEventLoop.h"
#include "platform/fdt/IDtm.h"
#include "platform/fdt/IDtmDocumentation.h"
#include "platform/fdt/IDtmEvents.h"
#include "platform/fdt/IDtmOnlineParameter.h"
#include "platform/fdt/IFdtContainer.h"
#include "platform/fieldtypes/DDDataSet.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDVariable.h"
#include "platform/registry/RegistryHive.h"
#include "platform/sdk/ISDKManager.h"
#include "platform/sdk/ISDKUIContainer.h"
#include "platform/sdk/ISDKUIManager.h"

namespace qv::testing {

// Texts: "|"-separated languages, "en" first; a few standard strings; display text = value text.
class TestTexts : public IDDDisplayText {
public:
  // The states 100 and 1 come back with their language tags still in place, so the caller has to
  // pass the result through LanguageText to get one language. An empty value counts as -1, which
  // matches neither state, and falls through to the value's own text.
  std::string VariableDisplayString(const DDVariablePtr& variable) override {
    if (!variable) return "";
    const std::int32_t state = variable->Value().IsEmpty() ? -1 : variable->Value().ToLong();
    if (state == 100) return "Connected|de|Verbunden";
    if (state == 1) return "Not Connected|de|Nicht verbunden";
    return variable->Value().ToString();
  }
  // An empty id returns the text with all its tags. For "Not Connected|de|Nicht verbunden" and
  // "de" the tag is at 13 and the text starts at 13 + 2 + 2 = 17; for "fr" there is no tag, so the
  // part before the first bar is the answer.
  std::string LanguageText(const std::string& text, const std::string& id) override {
    if (id.empty()) return text;
    const auto tagged = text.find("|" + id + "|");
    if (tagged == std::string::npos) return text.substr(0, text.find('|'));
    const auto start = tagged + id.size() + 2;
    return text.substr(start, text.find('|', start) - start);
  }
  // An id that is not in the table gives an empty string, not an error, so a test that needs
  // another standard text has to add it here.
  std::string ResourceString(std::int32_t id) override {
    static const std::map<std::int32_t, std::string> texts = {
        {1500, "Communication|de|Kommunikation"}, {1501, "Offline Parameters|de|Offline-Parameter"},
        {1502, "Online Parameterize"},            {1513, "Process Trend"},
        {1808, "Offline|de|Offline"},             {1612, "set all persistent variables to the default value"}};
    const auto found = texts.find(id);
    return found == texts.end() ? std::string() : found->second;
  }
};

// A GUI manager that records what the container does with it.
class FakeGuiManager : public IDDDTMGUIManager, public NullDDDTMGUI, public IGuiManager, public IDDDTMGUIUpdateControl {
public:
  std::vector<ObjectPtr> Registered;
  // Counts down with each refused call: at 2, the next two calls for a listener throw and the
  // third succeeds. RegisterCtrl uses up a refusal too, because it unregisters first.
  int UnregisterFailures = 0;  // the next UnregisterCtrl calls that fail
  bool DroppedAll = false;
  IDDDTMGUIPtr Active;
  std::vector<std::string> Messages;  // "icon|title|prompt"
  std::int32_t MessageAnswer = 0;
  std::vector<std::string> EvaluationErrors;
  int ObservedChanges = 0;
  int StopEditingCalls = 0;
  bool Locked = false;
  std::shared_ptr<RecordingDebugTracer> Tracer = std::make_shared<RecordingDebugTracer>();

  // IGuiManagerControl / IDDDTMGUIManager
  ObjectPtr MessageControl() override { return nullptr; }
  void SetMessageControl(const ObjectPtr&) override {}
  void SetMessageControlMaker(std::function<ObjectPtr()>) override {}
  void SetPrivateDialogsEnabled(bool) override {}
  // Removing the listener first keeps it from being listed twice; a repeated registration moves it
  // to the end. If the removal throws, the listener is not added and gets no language.
  void RegisterCtrl(const ObjectPtr& listener) override {
    UnregisterCtrl(listener);
    Registered.push_back(listener);
    // Only listeners that implement IDDDTMGUI are given a language; others are just listed.
    if (const auto gui = std::dynamic_pointer_cast<IDDDTMGUI>(listener)) gui->SetLanguageID("en");
  }
  void UnregisterCtrl(const ObjectPtr& listener) override {
    // A null listener means all of them. This is tested before the refusals, so dropping
    // everything succeeds even while UnregisterFailures is above 0.
    if (!listener) {
      DroppedAll = true;
      Registered.clear();
      return;
    }
    // Thrown before the list is touched, so a refused listener stays in Registered and a repeated
    // attempt can still remove it.
    if (UnregisterFailures > 0) {
      --UnregisterFailures;
      throw ComError(E_FAIL, "FakeGuiManager", "refused");
    }
    std::erase_if(Registered, [&](const ObjectPtr& o) { return SameObject(o, listener); });
  }
  IDDDTMGUIPtr ActiveControl() override { return Active; }
  void SetActiveControl(const IDDDTMGUIPtr& control) override { Active = control; }
  bool InplaceAcknowledge() override { return false; }
  void SetInplaceAcknowledge(bool) override {}
  std::vector<std::string> StackInformation() override { return {}; }
  // IDDDTMGUI
  std::string LanguageID() override { return "en"; }
  IDDDebugTracerPtr TraceObject() override { return Tracer; }
  void EvaluationError(const std::string& message) override { EvaluationErrors.push_back(message); }
  Variant GetObjectValue(const DDObjectPtr&) override { return Variant::Null(); }
  // Opens no dialog: the message is recorded and MessageAnswer returned at once, so a test sets
  // the answer before the action that asks. The first parameter is left as the caller passed it.
  UserMessageAnswer::Answer ShowUserMessage(std::int32_t&, MessageKind::Kind icon, const std::string& title,
                                            const std::string& prompt, const std::string&, std::int32_t,
                                            const DDVariablePtr&) override {
    Messages.push_back(std::to_string(icon) + "|" + title + "|" + prompt);
    return static_cast<UserMessageAnswer::Answer>(MessageAnswer);
  }
  void StopCurrentEditing() override { ++StopEditingCalls; }
  // IGuiManager
  void ObservedDataChangeEvent() override { ++ObservedChanges; }
  // IDDDTMGUIUpdateControl
  bool LockUpdate() override { return Locked; }
  void SetLockUpdate(bool value) override { Locked = value; }
  void RefreshView() override {}
};

// One component model: kernel, database, GUI manager, with standard variables by name.
struct TestModel {
  // The mocks' default actions keep a pointer to this object, so a TestModel must stay where it
  // was built and outlive the calls made to its kernel.
  TestModel() {
    using ::testing::_;
    using ::testing::Invoke;
    model->Kernel = kernel;
    model->WorkerDB = database;
    model->Gui = gui;
    // Looks the name up at the time of the call, so a test can change values after the container
    // has started. Each call builds a new variable; altering a returned one does not change the
    // map. A missing name throws a ComError instead of returning null.
    const auto variable = [this](const DDDefinitionPtr& definition) -> DDVariablePtr {
      const auto found = values.find(definition->Name());
      if (found == values.end()) throw ComError(E_FAIL, "kernel", "no such variable");
      auto v = std::make_shared<DDVariable>();
      v->SetDefinition(DDDefinition::Create(definition->Name(), 0));
      v->SetValue(found->second);
      return v;
    };
    // GetVariable and ReadVariable share one source here, so a test cannot tell from the value
    // which of them was used.
    ON_CALL(*kernel, GetVariable(_)).WillByDefault(Invoke(variable));
    ON_CALL(*kernel, ReadVariable(_)).WillByDefault(Invoke(variable));
  }
  // The variable as a shown object.
  DDObjectPtr Object(const std::string& name, Variant value, std::int32_t kind = 0) {
    // Built from the arguments alone: the object is not entered in values, and the kernel will not
    // find it by name unless the test adds it there.
    auto v = std::make_shared<DDVariable>();
    v->SetDefinition(DDDefinition::Create(name, kind));
    v->SetValue(std::move(value));
    return v->MakeObject();
  }
  std::map<std::string, Variant> values;
  std::shared_ptr<::testing::NiceMock<MockDDKernel>> kernel = std::make_shared<::testing::NiceMock<MockDDKernel>>();
  std::shared_ptr<::testing::NiceMock<MockDDWorkerDB>> database =
      std::make_shared<::testing::NiceMock<MockDDWorkerDB>>();
  std::shared_ptr<FakeGuiManager> gui = std::make_shared<FakeGuiManager>();
  std::shared_ptr<FakeDDComponents> model = std::make_shared<FakeDDComponents>();
};

class TestInformation : public IKernelInformation {
public:
  // Maps a menu index to the name of its start menu. An index without an entry gives an empty
  // name; the fixture fills in 1, 2, 3, 5 and 12.
  std::map<std::int32_t, std::string> Entries;
  std::string Path = "/nonexistent";
  std::string Help;
  ObjectPtr ManufacturerIcon() override { return nullptr; }
  std::string ManufacturerName() override { return "Quorvane"; }
  ObjectPtr DeviceIcon() override { return nullptr; }
  std::string DeviceName() override { return "Q480"; }
  std::string DeviceDescription() override { return "Temperature transmitter"; }
  std::string ExternalHelpFile() override { return Help; }
  std::string StdMenuEntry(std::int32_t index) override {
    const auto found = Entries.find(index);
    return found == Entries.end() ? std::string() : found->second;
  }
  std::string ExtMenuEntry(std::int32_t) override { return ""; }
  void GetExtMenuDescription(std::int32_t, const std::string&, std::string&, std::string&) override {}
  std::string ServerPath() override { return Path; }
  std::string ServerName() override { return "TxDevDesc.so"; }
  std::string GetLocalVersion() override { return " 2.1.7.9"; }
};

// The frame's side: its container and events.
class TestFrame : public IFdtContainer, public IDtmEvents {
public:
  // Holds closed applications and changed parameters, in the order they arrive, for example
  // "OnApplicationClosed|invoke-1". The other events are accepted without a trace.
  std::vector<std::string> Events;
  std::string GetXmlSchemaPath() override { return ""; }
  bool LockDataSet(const std::string&) override { return true; }
  bool UnlockDataSet(const std::string&) override { return true; }
  bool SaveRequest(const std::string&) override { return true; }
  void OnApplicationClosed(const std::string& id) override { Events.push_back("OnApplicationClosed|" + id); }
  void OnDownloadFinished(const std::string&, bool) override {}
  void OnErrorMessage(const std::string&, const std::string&) override {}
  void OnFunctionChanged(const std::string&) override {}
  void OnInvokedFunctionFinished(const std::string&, bool) override {}
  void OnOnlineStateChanged(const std::string&, bool) override {}
  void OnParameterChanged(const std::string& tag, const std::string& parameter) override {
    Events.push_back("OnParameterChanged|" + tag + "|" + parameter);
  }
  void OnPreparedToRelease(const std::string&) override {}
  void OnPreparedToReleaseCommunication(const std::string&) override {}
  void OnPrint(const std::string&, const std::string&) override {}
  void OnProgress(const std::string&, const std::string&, std::int16_t, bool) override {}
  void OnUploadFinished(const std::string&, bool) override {}
};

class TestSdkManager : public ISDKManager, public ISDKUIManager {
public:
  std::vector<std::string> Calls;
  void SetDtmCallback(const ObjectPtr&) override {}
  void Attach(const ObjectPtr&) override {}
  void SetPersistentData(const Variant&) override {}
  Variant GetPersistentData() override { return {}; }
  void Release() override {}
  // Calls back into the container before returning, so StartSDKUI runs nested inside the
  // container's own StartUI call. The entry is written first and is there even if the callback
  // throws. With a null container the call is only recorded.
  void StartUI(const std::string& progId, std::int32_t sdkId, const std::string& invokeId,
               const std::shared_ptr<ISDKUIContainer>& container) override {
    Calls.push_back("StartUI|" + progId + "|" + std::to_string(sdkId) + "|" + invokeId);
    if (container) container->StartSDKUI(progId);
  }
  void StopUI(std::int32_t functionId, const std::string& invokeId) override {
    Calls.push_back("StopUI|" + std::to_string(functionId) + "|" + invokeId);
  }
};

// The business object as the container uses it.
class TestDtm : public IDtm,
                public IFdtModelProvider,
                public IActiveXCallBack,
                public IDtmOnlineParameter,
                public IDtmDocumentation {
public:
  std::shared_ptr<TestFrame> Frame = std::make_shared<TestFrame>();
  std::shared_ptr<TestInformation> Information = std::make_shared<TestInformation>();
  // Both are null until the fixture's constructor links them to its two models. A test can set one
  // to null before Start to have a business object without that model.
  IDDComponentsPtr Online, Offline;
  // Null unless a test sets it, so SdkManager() offers no SDK support by default.
  std::shared_ptr<ISDKManager> Sdk;
  // The answer of AXInitialize. The call is recorded whether or not it is admitted, and AXRelease
  // returns true in both cases.
  bool Admit = true;
  bool PrivateDialogs = true;
  bool FailDocumentation = false;
  std::vector<std::string> Calls;

  // IDtm
  bool Environment(const std::string&, const std::shared_ptr<IFdtContainer>&) override { return true; }
  bool InitNew(const std::string&) override { return true; }
  bool Config(const std::string&) override { return true; }
  bool SetCommunication(const std::shared_ptr<IFdtCommunication>&) override { return true; }
  bool PrepareToReleaseCommunication() override { return true; }
  bool ReleaseCommunication() override { return true; }
  std::string GetFunctions(const std::string&) override { return ""; }
  // Records the request and reports success without starting anything, so a test checks the call
  // text and not an effect.
  bool InvokeFunctionRequest(const std::string& invokeId, const std::string& call) override {
    Calls.push_back("InvokeFunctionRequest|" + invokeId + "|" + call);
    return true;
  }
  bool SetLanguage(std::int32_t) override { return true; }
  bool PrivateDialogEnabled(bool) override { return true; }
  bool PrepareToDelete() override { return true; }
  bool PrepareToRelease() override { return true; }
  // IFdtModelProvider
  std::string systemTag() override { return "TT-301"; }
  IFdtContainerPtr ParentContainer() override { return Frame; }
  IFdtCommunicationPtr ParentComm() override { return nullptr; }
  std::string SchemaPath() override { return ""; }
  bool PrivateDialogsEnabled() override { return PrivateDialogs; }
  std::string LocalVersion() override { return "1.4.173"; }
  IDDComponentsPtr OnlineComponentsObject() override { return Online; }
  IDDComponentsPtr OfflineComponentsObject() override { return Offline; }
  IKernelInformationPtr InformationObject() override { return Information; }
  ISDKManagerPtr SdkManager() override { return Sdk; }
  // IActiveXCallBack
  bool ActiveXControlInit(std::int32_t) override { return true; }
  bool ActiveXControlRelease(std::int32_t) override { return true; }
  void ActiveXControlOpened(const std::string&) override {}
  void ActiveXControlClosed(const std::string&) override {}
  bool AXInitialize(std::int32_t id, const std::string& invokeId) override {
    Calls.push_back("AXInitialize|" + std::to_string(id) + "|" + invokeId);
    return Admit;
  }
  bool AXRelease(std::int32_t id, const std::string& invokeId) override {
    Calls.push_back("AXRelease|" + std::to_string(id) + "|" + invokeId);
    return true;
  }
  // IDtmOnlineParameter
  bool CancelAction(const std::string&) override { return true; }
  bool DownloadRequest(const std::string& invokeId, const std::string& path) override {
    Calls.push_back("DownloadRequest|" + invokeId + "|" + path);
    return true;
  }
  bool UploadRequest(const std::string& invokeId, const std::string& path) override {
    Calls.push_back("UploadRequest|" + invokeId + "|" + path);
    return true;
  }
  // IDtmDocumentation
  std::string GetDocumentation(const std::string& call) override {
    // Recorded before the failure is raised, so a test can see that the request was made even when
    // it fails. The error text contains a line break, which reaches the caller unchanged.
    Calls.push_back("GetDocumentation|" + call);
    if (FailDocumentation) throw ComError(E_FAIL, "frame", "printer\r\noffline");
    return "";
  }
};

// A view started by ProgID; what the container did with it is recorded.
class TestView : public IGuiCtrl, public NullDDDTMGUI, public IDDDTMGUIUpdateControl, public IHostedWidget {
public:
  // The container creates views through the class registry, so the test never receives a pointer
  // to them. Each view therefore enters itself in a shared list and leaves it on destruction; the
  // list does not own them.
  TestView() { Views().push_back(this); }
  ~TestView() override {
    std::erase(Views(), this);
    // The widget may already have been destroyed with its Qt parent. The QPointer is null in that
    // case, and deleting null does nothing, so the widget is not deleted twice.
    delete widget_.data();
  }
  static std::vector<TestView*>& Views() {
    static std::vector<TestView*> views;
    return views;
  }
  // Gives the newest view still alive, or null when there is none. After a view has been closed
  // and destroyed, an older one can become the last again.
  static TestView* Last() { return Views().empty() ? nullptr : Views().back(); }

  std::string StartMenu;
  enumGuiActions Action = static_cast<enumGuiActions>(0);
  bool Online = false, Synchronous = false, Enabled_ = true, Locked = false;
  int Refreshes = 0, QueryCloses = 0, RefreshAll = 0;
  std::vector<std::string> Shown;
  Variant Answer = Variant::Null();
  bool FailShow = false;
  bool RefuseMenu = false;
  QSize Minimum{0, 0};
  std::string Language;
  // Runs inside RefreshView, which lets a test act in the middle of a refresh, for example by
  // calling the container again. It may stay empty.
  std::function<void()> OnRefresh;

  // The widget is created on first use, so Minimum must be set before that; a later change has no
  // effect on an existing widget. If a Qt parent has destroyed the widget, the next call creates a
  // new one.
  QWidget* Widget() override {
    if (!widget_) {
      widget_ = new QWidget();
      widget_->setMinimumSize(Minimum);
      widget_->setAutoFillBackground(true);
    }
    return widget_;
  }
  // IGuiCtrl
  void SetStartMenu(const std::string& menu) override {
    // Thrown before the assignment, so a refused menu leaves StartMenu with its previous value.
    if (RefuseMenu) throw ComError(E_INVALIDARG, "TestView", "no such menu");
    StartMenu = menu;
  }
  std::string Title() override { return ""; }
  void SetTitle(const std::string&) override {}
  bool Enabled() override { return Enabled_; }
  void SetEnabled(bool value) override { Enabled_ = value; }
  // Adds one definition named after the start menu, such as "refresh_trend_menu", so the set shows
  // which views contributed to it. Entries already in the set are kept.
  void CollectRefreshData(const DDDataSetPtr& set) override { set->Add(DDDefinition::Create("refresh_" + StartMenu, 0)); }
  bool QueryClose() override {
    ++QueryCloses;
    return true;
  }
  bool IsOnline() override { return Online; }
  void SetIsOnline(bool value) override { Online = value; }
  enumGuiActions ActionType() override { return Action; }
  void SetActionType(enumGuiActions value) override { Action = value; }
  void RefreshAllData() override { ++RefreshAll; }
  bool SynchronousMode() override { return Synchronous; }
  void SetSynchronousMode(bool value) override { Synchronous = value; }
  // IDDDTMGUI
  void SetLanguageID(const std::string& id) override { Language = id; }
  std::string LanguageID() override { return Language; }
  // Only the names of shown objects are kept, in order. A failing call throws first and leaves no
  // entry, so Shown lists the successful calls alone. The object and its definition must not be
  // null.
  void ShowObject(const DDObjectPtr& object) override {
    if (FailShow) throw ComError(E_FAIL, "TestView", "show failed");
    Shown.push_back(object->ObjectDefinition()->Name());
  }
  Variant GetObjectValue(const DDObjectPtr&) override { return Answer; }
  // IDDDTMGUIUpdateControl
  bool LockUpdate() override { return Locked; }
  void SetLockUpdate(bool value) override { Locked = value; }
  void RefreshView() override {
    // Counted before the hook runs, so code in OnRefresh already sees the new number.
    ++Refreshes;
    if (OnRefresh) OnRefresh();
  }

private:
  QPointer<QWidget> widget_;
};

// A view that also offers observed data.
class TestObservingView : public TestView, public IGuiCtrl2 {
public:
  void CollectObservedData(const DDDataSetPtr& set) override { set->Add(DDDefinition::Create("observed", 0)); }
};

// A view that learns its container and tells whether it shows its page with its values.
class TestContainedView : public TestView, public IContainedView {
public:
  // Shared by all views and not reset by the fixture, so a test compares it with a value taken at
  // its start instead of expecting a fixed total.
  static int& Forgotten() {  // SetContainer(nullptr) calls of all such views
    static int count = 0;
    return count;
  }
  std::vector<ObjectPtr> Containers;
  bool Complete = false;
  // Each container is held by a strong reference until null is passed. If the container also holds
  // the view, that null call is what breaks the cycle and lets both be destroyed.
  void SetContainer(const ObjectPtr& container) override {
    if (container) {
      Containers.push_back(container);
    } else {
      ++Forgotten();
      Containers.clear();
    }
  }
  bool ViewComplete() override { return Complete; }
};

// An SDK module.
class TestSdkModule : public TestView, public ISDKUIModule {
public:
  // Static because the module does not exist until the container creates it; a test can set the
  // state beforehand. The value carries over to later test cases, so a test that relies on it sets
  // it itself.
  static std::int32_t& NextState() {
    static std::int32_t state = 0;
    return state;
  }
  int Questions = 0;
  std::vector<std::string> Languages;
  // Counts the queries, which lets a test tell whether the container is still asking for the
  // state.
  std::int32_t State() override {
    ++Questions;
    return NextState();
  }
  HRESULT SetLanguage(const std::string& language) override {
    Languages.push_back(language);
    return S_OK;
  }
};

inline const char* kFunctionCall64 =
    R"(<?xml version="1.0"?><FDT><FDTFunctionCall func:functionId="64"/></FDT>)";

// Gives the same document for any id: FunctionCall(64) equals the constant above.
inline std::string FunctionCall(std::int32_t id) {
  return R"(<?xml version="1.0"?><FDT><FDTFunctionCall func:functionId=")" + std::to_string(id) + R"("/></FDT>)";
}

class GuiContainerTest : public ::testing::Test {
protected:
  // The application comes first because views create widgets. The default registry is then an
  // in-memory hive, which keeps registry access through it away from stored settings.
  GuiContainerTest() {
    OffscreenApplication();
    RegistryHive::SetDefault(hive);
    StdCodeCtlCompat::SetDisplayTexts(std::make_shared<TestTexts>());
    // Replaces any class already registered under the ProgID, so repeating this for each test case
    // is harmless. A factory builds a new view per call. The registrations remain after the test.
    const auto view = [](const char* progId, ClassFactory factory) {
      ClassRegistry::Instance().ReplaceClass({progId, "", "", "", std::move(factory)});
    };
    view("DtmCoreCtrl.ctrlStdParam", [] { return std::make_shared<TestView>(); });
    view("DtmCoreCtrl.ctrlStdTrend", [] { return std::make_shared<TestObservingView>(); });
    view("Test.SdkModule", [] { return std::make_shared<TestSdkModule>(); });
    view("Test.ContainedView", [] { return std::make_shared<TestContainedView>(); });
    dtm->Online = online.model;
    dtm->Offline = offline.model;
    dtm->Information->Entries = {{1, "upload_menu"}, {2, "offline_menu"}, {3, "online_menu"},
                                 {5, "trend_menu"},  {12, "comm_menu"}};
    // With TestTexts the online state 1 reads "Not Connected"; a test sets it to 100 for
    // "Connected". The offline state 0 has no text of its own and shows as its value.
    online.values["__KVX__DTMOnlineState"] = Variant(std::int32_t{1});
    offline.values["__KVX__DTMOnlineState"] = Variant(std::int32_t{0});
  }
  // The container is told to release and dropped while the models, the business object and the
  // event loop still exist. Only then are the texts, language and hive reset, so the next test
  // case does not inherit them. A test that never called Start has no container to release.
  ~GuiContainerTest() override {
    if (container) container->PrepareToRelease();
    container.reset();
    StdCodeCtlCompat::SetDisplayTexts(nullptr);
    StdCodeCtlCompat::SetLanguageID("");
    RegistryHive::SetDefault(nullptr);
  }

  // A false result from Init is recorded as a failure, but the container is returned all the same.
  // A test that expects Init to refuse has to build its own container. Switches on dtm must be set
  // before this call if they are to affect the start.
  std::shared_ptr<ctrlGUIContainer> Start(std::int32_t functionId) {
    container = std::make_shared<ctrlGUIContainer>();
    EXPECT_TRUE(container->Init("invoke-1", FunctionCall(functionId), dtm));
    return container;
  }

  std::shared_ptr<ManualEventLoop> loop = std::make_shared<ManualEventLoop>();
  // Declared after loop because it is built from it. Members are destroyed in reverse order, so
  // the loop stops being current before the fixture lets go of it.
  ScopedCurrentEventLoop current{loop};
  std::shared_ptr<RegistryHive> hive = RegistryHive::InMemory();
  TestModel online, offline;
  std::shared_ptr<TestDtm> dtm = std::make_shared<TestDtm>();
  std::shared_ptr<ctrlGUIContainer> container;
};

}  // namespace qv::testing
