/*
 * Drives a whole CLayoutHost offscreen on a real layout folder, with fakes for the SDK manager,
 * the container, the display dialog and the help launcher. A test starts the host, moves about by
 * tree path, labels, clicks or posted messages, and hands values to ObservingSdk, whose Deliver
 * passes them to the sinks that page, header and tree registered. The outcome is read from the
 * widgets, the page's rows and the fakes' records. Posted messages wait in the fixture's manual
 * event loop, so a test runs that loop before it looks at their effect.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QTabBar>
#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>

#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

#include "controls/common/display/LinkLabel.h"
#include "controls/framebase/testing/RecordingStaticCtrl.h"
#include "controls/layouthost/CLayoutHost.h"
#include "controls/layouthost/DisplayPage.h"
#include "interfaces/displaycontrols/IBaseDisplayDlg.h"
#include "interfaces/displaycontrols/IDisplayDlgControl.h"
#include "interfaces/displaystack/IHostedWidget.h"
#include "interfaces/gui/ViewRefreshedProperty.h"
#include "interfaces/layoutmodel/IGuiXmlModel.h"
#include "interfaces/layoutmodel/LayoutModelTypes.h"
#include "platform/com/ClassRegistry.h"
#include "interfaces/gui/IContainerCommands.h"
#include "interfaces/gui/IContainerViews.h"
#include "interfaces/layoutmodel/QxMessages.h"
#include "interfaces/testing/widgets/OffscreenApplication.h"
#include "interfaces/testing/widgets/Screenshot.h"
#include "platform/eventloop/ManualEventLoop.h"
#include "platform/sdk/ISDKDDMenuProvider.h"
#include "platform/sdk/ISDKDDProcessing.h"
#include "platform/sdk/ISDKObserver.h"

namespace qv::display {
namespace {

using ::testing::ElementsAre;

// An SDK manager that keeps each registration's sink, to deliver values as the manager does, and
// records what is written through it as "variable value". Unless it tells whether the device
// answered, every value it delivers counts as the device's.
class ObservingSdk : public ISDKObserverManager, public ISDKDDProcessing, public ISDKDDMenuProvider {
public:
  // Looked at when a registration is asked for, so it must be set before the host starts. While it
  // is false a page row gets no registration for the attribute and keeps its initial
  // deviceAnswered_ of true.
  bool tellsDeviceAnswers = false;
  struct Menu : ISDKDDMenu {
    std::string MenuId() override { return "menu"; }
    std::int32_t RowCount() override { return 0; }
    std::string Row(std::int32_t) override { return {}; }
  };
  HRESULT GetDDMenu(const ObjectPtr&, const std::string&, const std::string&, const std::string&, bool,
                    std::shared_ptr<ISDKDDMenu>& menu) override {
    // A new menu on each call, whatever display is asked for. Without one the page would not call
    // SetProcessing and its rows would stay read-only.
    menu = std::make_shared<Menu>();
    return S_OK;
  }
  // Beginning and ending an edit succeed without leaving a record, so writes lists the written
  // values alone.
  HRESULT BeginEdit(const std::shared_ptr<ISDKDDMenu>&, const ObjectPtr&, std::int32_t) override { return S_OK; }
  HRESULT EndEdit(const std::shared_ptr<ISDKDDMenu>&, const ObjectPtr&, std::int32_t) override { return S_OK; }
  HRESULT Write(const std::shared_ptr<ISDKDDMenu>&, const ObjectPtr& item, const Variant& value,
                const std::shared_ptr<ISDKAsyncStatus>&) override {
    // The cast is unchecked: the item must be one that LookupItem made. An entry of 4.5 for the
    // damping is kept as "sensor1_damping_value 4.5"; an empty value leaves the id with one blank
    // behind it.
    writes.push_back(std::static_pointer_cast<Item>(item)->variable + " " + value.ToString());
    return S_OK;
  }
  std::vector<std::string> writes;

  // One attribute of one variable as one observer registered it. The manager keeps a share of it
  // in registrations, so the record outlives the observer's use of it.
  struct Registration : ISDKObserverRegistration {
    std::string variable;
    std::int32_t code = 0;
    std::int32_t callbackId = 0;
    std::shared_ptr<ISDKObserverCallback> sink;
    bool enabled = false;
    HRESULT Register(std::int32_t id, const std::shared_ptr<ISDKObserverCallback>& to, std::int32_t& cookie) override {
      callbackId = id;
      sink = to;
      // A registration takes one sink, so a constant cookie will do; Enable, Disable and Release
      // ignore the one they are given.
      cookie = 1;
      return S_OK;
    }
    HRESULT Enable(std::int32_t) override { return enabled = true, S_OK; }
    HRESULT Disable(std::int32_t) override { return enabled = false, S_OK; }
    // The record itself stays in registrations, so the sink is reset to let go of the observer.
    // The flag has to fall with it, because Deliver calls through the sink of an enabled
    // registration without testing it for null.
    HRESULT Release(std::int32_t) override { return sink.reset(), enabled = false, S_OK; }
  };
  struct Observable : ISDKObservable {
    // A plain pointer back to the manager that made the observable, which must therefore not be
    // used once that manager is gone.
    ObservingSdk* sdk = nullptr;
    std::string variable;
    HRESULT NewRegistration(std::int32_t code, std::shared_ptr<ISDKObserverRegistration>& registration) override {
      // Plays a manager that does not know the attribute. Nothing is added to registrations, so
      // delivering it later reaches no one and counts 0.
      if (code == SDKAttribute::DeviceAnswered && !sdk->tellsDeviceAnswers) return E_NOTIMPL;
      auto made = std::make_shared<Registration>();
      made->variable = variable;
      made->code = code;
      sdk->registrations.push_back(made);
      registration = made;
      return S_OK;
    }
  };
  struct Item : Object {
    std::string variable;
  };
  HRESULT LookupItem(bool online, const std::string& variableId, ObjectPtr& item) override {
    // Only the online model has items here. The id is not checked against a layout: each online
    // lookup makes a new Item, and two observers of one variable hold different items with the
    // same name.
    if (!online) return E_FAIL;
    auto made = std::make_shared<Item>();
    made->variable = variableId;
    item = made;
    return S_OK;
  }
  HRESULT GetObservable(const ObjectPtr& item, std::shared_ptr<ISDKObservable>& observable) override {
    auto made = std::make_shared<Observable>();
    made->sdk = this;
    made->variable = std::static_pointer_cast<Item>(item)->variable;
    observable = made;
    return S_OK;
  }
  // Delivers the attribute of the variable to its enabled registrations; how many took it.
  int Deliver(const std::string& variable, std::int32_t code, const Variant& value) {
    int delivered = 0;
    // The sinks are called while the vector is being walked, so a sink must not cause a new
    // registration from within OnChange: the push_back could move the elements under the loop.
    for (const auto& registration : registrations) {
      // Matched by id and attribute, not by item, so one call reaches each enabled observer of the
      // variable. The damping, with its own page open, is observed by the page's row and the
      // tree's item, which gives 2.
      if (registration->variable != variable || registration->code != code || !registration->enabled) continue;
      registration->sink->OnChange(registration->callbackId, value);
      ++delivered;
    }
    return delivered;
  }
  std::vector<std::shared_ptr<Registration>> registrations;
};

// A display dialog that records how the host drives it.
class RecordingDialog : public IDisplayDlgControl, public IHostedWidget {
public:
  // The widget may already have been deleted along with a parent it was given. The QPointer is
  // null then, and deleting null does nothing.
  ~RecordingDialog() override { delete window_.data(); }
  HRESULT Initialize(const std::string& moduleId, const std::string& menuId, const std::string& displayId,
                     const ObjectPtr&, const ObjectPtr&, const ObjectPtr&, const ObjectPtr& ddMenu, const ObjectPtr&,
                     const ObjectPtr&, std::int32_t, std::int32_t) override {
    // Tells a DD menu from no menu or some other object. With any of the latter the cast gives
    // null and the suffix is left off the log entry, so the expected text also proves that a menu
    // was passed.
    const auto menu = std::dynamic_pointer_cast<ISDKDDMenu>(ddMenu);
    log().push_back("Initialize " + moduleId + " " + menuId + " " + displayId + (menu ? " with its DD menu" : ""));
    return S_OK;
  }
  HRESULT Disconnect() override { return S_OK; }
  HRESULT GetControlWindow(QWidget*& window) override {
    window = Widget();
    return S_OK;
  }
  HRESULT Display() override { return S_OK; }
  HRESULT OnLanguageIDChange(const ObjectPtr& model) override {
    std::string language;
    // Asked of the model instead of merely noting the call, so the entry shows which language the
    // model had at that moment. A dialog told before the model was switched would log the former
    // language. The cast is not checked: the argument must be a layout model.
    std::dynamic_pointer_cast<layout::IGuiXmlModel>(model)->GetLanguage(language);
    log().push_back("OnLanguageIDChange " + language);
    return S_OK;
  }
  HRESULT SetDisplayStyle(std::int32_t) override { return S_OK; }
  HRESULT OnConnectionStatusChange(const std::string&, std::int32_t) override { return S_OK; }
  HRESULT SetFunctionID(std::int32_t) override { return S_OK; }
  HRESULT SetDTMWriteHandling(std::int32_t) override { return S_OK; }
  HRESULT MouseWheel(std::int32_t, std::int32_t) override { return S_OK; }
  HRESULT LockGUI() override { return S_OK; }
  HRESULT UnlockGUI() override { return S_OK; }
  HRESULT SetGenericDtmGuiPtr(const ObjectPtr&) override { return S_OK; }
  HRESULT DisplayActivation(std::int32_t) override { return S_OK; }
  QWidget* Widget() override {
    // Made on first demand and then kept, so Widget and GetControlWindow hand out the same one. If
    // its parent deleted it, the next call makes another.
    if (!window_) window_ = new QWidget;
    return window_;
  }

  // Static because the dialogs are created through the class registry and a test has no instance
  // of its own to ask. The list lasts as long as the process, which is why Installed empties it
  // first.
  static std::vector<std::string>& log() {
    static std::vector<std::string> calls;
    return calls;
  }
  // Stands in for the dialog's module while it lives.
  struct Installed {
    Installed() {
      log().clear();
      ClassRegistry::Instance().ReplaceClass(
          {kDisplayDlgControlProgId, "", "", "", [] { return ObjectPtr(std::make_shared<RecordingDialog>()); }});
    }
    // Takes the class out of the registry again, so that a later test does not get recording
    // dialogs. Dialogs already made are not touched.
    ~Installed() { ClassRegistry::Instance().UnregisterClass(kDisplayDlgControlProgId); }
  };

private:
  QPointer<QWidget> window_;
};

// Gives each test a host of its own and a manual event loop that is the current one until the test
// ends. The host object is made before the constructor body swaps the loops, but it is started by
// the test, when the manual loop is already in place.
class LayoutHostTest : public ::testing::Test {
protected:
  // The application comes first, as Qt allows no widget without one. RTLD_NOW resolves every
  // symbol at loading, so an unresolved one fails here with its dlerror text and not in the middle
  // of a test. The handles are not kept, so the modules stay loaded. The tab suite derives from
  // this fixture and runs this again; opening a loaded module once more only raises its count.
  static void SetUpTestSuite() {
    testing::OffscreenApplication();
    for (const char* path :
         {QV_LAYOUTXMLREADER_PATH, QV_NAVTREEVIEW_PATH, QV_MENUBARVIEW_PATH, QV_TOOLBARVIEW_PATH, QV_HEADERVIEW_PATH}) {
      ASSERT_NE(::dlopen(path, RTLD_NOW), nullptr) << ::dlerror();
    }
    test::RecordingStaticCtrl::Register();
  }

  LayoutHostTest() { previous = EventLoop::SetCurrent(loop); }
  ~LayoutHostTest() override {
    // As the container stops a module: its observers let go of it first.
    if (host) host->ReleaseModule();
    // The host goes while the manual loop is still current. The former loop is put back last, so
    // that nothing the host does on its way down finds another loop in place.
    host.reset();
    EventLoop::SetCurrent(previous);
  }

  HRESULT Start(const ObjectPtr& sdkManager = nullptr) {
    // The folder lies beside the reader module: for a module /build/reader.so it is
    // /build/LayoutXmlReader. It has to be set before Initialize, which reads the layout. Without
    // an SDK manager the page has its rows and labels but observes nothing.
    host->SetLayoutFolder((std::filesystem::path(QV_LAYOUTXMLREADER_PATH).parent_path() / "LayoutXmlReader").string());
    return host->Initialize("", 20100, "", sdkManager);
  }
  std::string ModelLanguage() const {
    std::string language;
    // The cast is used unchecked, so this may be called only after a start that succeeded.
    std::dynamic_pointer_cast<layout::IGuiXmlModel>(host->Model())->GetLanguage(language);
    return language;
  }
  std::int32_t ActiveModule() const {
    // Modules are counted from 0, so a -1 in a failed comparison means that no module was reported
    // at all.
    std::int32_t module = -1;
    host->Navigation()->GetActiveModule(module);
    return module;
  }

  std::shared_ptr<ManualEventLoop> loop = std::make_shared<ManualEventLoop>();
  std::shared_ptr<EventLoop> previous;
  std::shared_ptr<CLayoutHost> host = std::make_shared<CLayoutHost>();
};

// Runs without an SDK manager, so what is checked comes from the layout alone.
TEST_F(LayoutHostTest, OpensOnTheFirstModulesFirstDisplay) {
  ASSERT_EQ(Start(), S_OK);
  loop->RunUntilIdle();
  EXPECT_EQ(ActiveModule(), 0);
  ASSERT_NE(host->Page(), nullptr);
  EXPECT_EQ(host->Page()->ModuleId(), "modSetup");
  EXPECT_EQ(host->Page()->DisplayId(), "dispIdentification");
  // The headline is no parameter row.
  EXPECT_THAT(host->Page()->Parameters(),
              ElementsAre("tag", "descriptor", "message", "date", "final_assembly_number", "write_protect"));
}

TEST_F(LayoutHostTest, PageShowsTheValuesAndUnitsTheManagerDelivers) {
  const auto sdk = std::make_shared<ObservingSdk>();
  ASSERT_EQ(Start(sdk), S_OK);
  EXPECT_EQ(host->Navigation()->ExpandTreePath("modSetup/menuSetup/sensor1_damping_value|Jump=true"), S_OK);
  // The page's row and the tree's item.
  EXPECT_EQ(sdk->Deliver("sensor1_damping_value", SDKAttribute::Value, Variant(2.5f)), 2);
  EXPECT_EQ(sdk->Deliver("sensor1_damping_value", SDKAttribute::Unit, Variant("s")), 2);
  // The damping is the second row of its display, after sensor1_digital_units. The reference goes
  // with the page's rows, so it must not be used after the next change of display.
  const auto& damping = *host->Page()->Rows()[1];
  // The manager passes on the bare float 2.5; the two decimals come from the row's own formatting.
  EXPECT_EQ(damping.ValueText(), "2.50");
  EXPECT_EQ(damping.UnitText(), "s");
  // The page of another display ends the observations of the one before.
  EXPECT_EQ(host->Navigation()->ExpandTreePath("modSetup/menuSetup/tag|Jump=true"), S_OK);
  EXPECT_EQ(sdk->Deliver("sensor1_damping_value", SDKAttribute::Value, Variant(3.0f)), 1) << "the tree's item alone";
  EXPECT_EQ(sdk->Deliver("tag", SDKAttribute::Value, Variant("TT-101")), 3) << "page, header and tree";
  EXPECT_EQ(host->Page()->Rows()[0]->ValueText(), "TT-101");
  // Complete once every observed row of the page has its value.
  EXPECT_FALSE(host->Widget()->property(kViewRefreshedProperty).toBool());
  // The list reaches beyond the page: device_status and sensor1_digital_value are header fields
  // and sensor_1_type is an item in another module's tree. The damping and the tag had their
  // values above, so nothing is left to wait for after this loop.
  for (const char* variable : {"descriptor", "message", "date", "final_assembly_number", "write_protect",
                               "device_status", "sensor1_digital_value", "sensor_1_type"}) {
    sdk->Deliver(variable, SDKAttribute::Value, Variant(std::int32_t{0}));
  }
  EXPECT_TRUE(host->Widget()->property(kViewRefreshedProperty).toBool());
  QWidget* window = host->Widget();
  window->show();
  testing::Screenshot(*window, "layout-host");
}

TEST_F(LayoutHostTest, EnterWritesAnEditedValueOfAWritableRowOnly) {
  const auto sdk = std::make_shared<ObservingSdk>();
  ASSERT_EQ(Start(sdk), S_OK);
  EXPECT_EQ(host->Navigation()->ExpandTreePath("modSetup/menuSetup/sensor1_damping_value|Jump=true"), S_OK);
  const auto rows = host->Widget()->findChildren<QLineEdit*>();
  // The search covers the whole window, yet finds just the editors of the five parameters of
  // dispOutput. That is what lets an index here stand for the page's row of the same number.
  ASSERT_EQ(rows.size(), 5);
  struct Case {
    int row;
    bool writable;
  };
  // sensor1_damping_value is written; sensor1_digital_units too; a method row has no value to write.
  for (const Case c : {Case{1, true}, Case{0, true}, Case{4, false}}) {
    // Row 4 is the method: the page neither observes a method nor gives it DD processing, and a
    // row needs both to be writable.
    EXPECT_EQ(rows[c.row]->isReadOnly(), !c.writable) << c.row;
  }
  sdk->Deliver("sensor1_damping_value", SDKAttribute::Value, Variant(2.5f));
  rows[1]->setText("4.5");
  // setText does not raise this signal, so it is emitted by hand to take the way of the Enter key.
  // The row's Write turns "4.5" into a number, writes it between BeginEdit and EndEdit, and then
  // puts its last received text back in the editor.
  emit rows[1]->returnPressed();
  EXPECT_THAT(sdk->writes, ElementsAre("sensor1_damping_value 4.5"));
  // Until the written value arrives the row shows the one it received.
  EXPECT_EQ(rows[1]->text(), "2.50");
  // The process page's value is read-only in the layout.
  EXPECT_EQ(host->Navigation()->ExpandTreePath("modProcess/menuProcess/sensor1_digital_value|Jump=true"), S_OK);
  // Fetched again because the change of display deleted the former editors; the pointers in rows
  // must not be used from here on.
  const auto process = host->Widget()->findChildren<QLineEdit*>();
  ASSERT_FALSE(process.empty());
  EXPECT_TRUE(process[0]->isReadOnly());
  // Write tests the row's own right to write and does not rely on the editor being read-only, so a
  // direct call is refused too. The count below stays at the one value written earlier.
  EXPECT_FALSE(host->Page()->Rows()[0]->Write("1"));
  EXPECT_EQ(sdk->writes.size(), 1u);
}

TEST_F(LayoutHostTest, AnEntryThatIsNoNumberIsNotWrittenToANumberRow) {
  const auto sdk = std::make_shared<ObservingSdk>();
  ASSERT_EQ(Start(sdk), S_OK);
  EXPECT_EQ(host->Navigation()->ExpandTreePath("modSetup/menuSetup/sensor1_damping_value|Jump=true"), S_OK);
  const auto rows = host->Widget()->findChildren<QLineEdit*>();
  ASSERT_EQ(rows.size(), 5);
  sdk->Deliver("sensor1_damping_value", SDKAttribute::Value, Variant(2.5f));
  // No entry may be taken as far as it happens to be readable: "4.5x" is not 4.5 and "0x10" is
  // neither 0 nor 16. In each case EntryValue gives nothing and the edit is not begun.
  for (const char* entry : {"abc", "", "4.5x", "0x10"}) {
    rows[1]->setText(entry);
    emit rows[1]->returnPressed();
    // Write restores the received text after a refused entry just as it does after a written one,
    // so what was typed does not linger in the editor.
    EXPECT_EQ(rows[1]->text(), "2.50") << entry;
  }
  EXPECT_TRUE(sdk->writes.empty());
  // Blanks around a number do no harm: the value written is 1.25.
  EXPECT_TRUE(host->Page()->Rows()[1]->Write(" 1.25 "));
  EXPECT_THAT(sdk->writes, ElementsAre("sensor1_damping_value 1.25"));
}

TEST_F(LayoutHostTest, TheDialogGetsTheMenuItsDisplayBelongsTo) {
  // Needed before Start, as the first entry expected below belongs to the display the host opens
  // on, before the test moves anywhere.
  const RecordingDialog::Installed dialog;
  const auto sdk = std::make_shared<ObservingSdk>();
  ASSERT_EQ(Start(sdk), S_OK);
  EXPECT_EQ(host->Navigation()->ExpandTreePath("modSetup/menuSetup/sensor1_damping_value|Jump=true"), S_OK);
  EXPECT_EQ(host->Navigation()->ExpandTreePath("modProcess/menuProcess/sensor_1_type|Jump=true"), S_OK);
  // The menu id changes with the module and not with the display: the two displays of modSetup
  // share menuSetup, while the one of modProcess comes with menuProcess.
  EXPECT_THAT(RecordingDialog::log(), ElementsAre("Initialize modSetup menuSetup dispIdentification with its DD menu",
                                                  "Initialize modSetup menuSetup dispOutput with its DD menu",
                                                  "Initialize modProcess menuProcess dispSensor with its DD menu"));
}

TEST_F(LayoutHostTest, NavigationAndModuleCommandsOpenTheirTarget) {
  ASSERT_EQ(Start(), S_OK);
  // A tree path selects its item as a user does: the host opens the item's display.
  EXPECT_EQ(host->Navigation()->ExpandTreePath("modSetup/menuSetup/sensor1_damping_value|Jump=true"), S_OK);
  EXPECT_EQ(host->Page()->DisplayId(), "dispOutput");
  EXPECT_THAT(host->Page()->Parameters(),
              ElementsAre("sensor1_digital_units", "sensor1_damping_value", "transfer_function", "loop_current_mode",
                          "change_polling_address_method"));

  struct Case {
    WindowMessage message;
    std::int32_t activeModule;
    const char* display;
  };
  // The cases run in order on one host. The first moves it to module 2, and the others must leave
  // it there, so they repeat its expectations.
  const Case cases[] = {
      // A module chosen in the menu bar or tool bar (posted, so it runs from the loop) opens on its
      // first display.
      {{WM_COMMAND, layout::WM_DISPLAYMODULE, 0, "modDiagnosis"}, 2, "dispStatus"},
      {{WM_COMMAND, layout::WM_DISPLAYMODULE, 0, "noSuchModule"}, 2, "dispStatus"},
      // A selection of an item the host never added changes nothing.
      {{layout::WM_SELCHANGED, 0, 9999, ""}, 2, "dispStatus"},
      {{layout::WM_SELCHANGED, 7, 0, ""}, 2, "dispStatus"},
  };
  for (const Case& c : cases) {
    // True means only that the message was queued. The one naming noSuchModule is queued as well,
    // and has no effect when the loop hands it to the host.
    EXPECT_TRUE(PostWindowMessage(host->CommandWindow(), c.message));
    loop->RunUntilIdle();
    EXPECT_EQ(ActiveModule(), c.activeModule) << c.message.text;
    EXPECT_EQ(host->Page()->DisplayId(), c.display) << c.message.lParam;
  }
}

TEST_F(LayoutHostTest, HeaderShowsTheLayoutsOnlineHeaderAndTakesTheHeightItNeeds) {
  // The calls are recorded in a list shared by the tests, so whatever an earlier one left is
  // dropped before the host binds its fields.
  test::RecordingStaticCtrl::Calls().clear();
  const auto sdk = std::make_shared<ObservingSdk>();
  ASSERT_EQ(Start(sdk), S_OK);
  ASSERT_NE(host->Header(), nullptr);
  std::vector<std::string> bound;
  // Other calls on the fields are left out, so the comparison is about which fields are bound, in
  // which order and to which slot. Slot 0 is the online model.
  for (const std::string& call : test::RecordingStaticCtrl::Calls())
    if (call.find(": Bind") != std::string::npos) bound.push_back(call);
  // The general fields, then the online ones, all observing the online model.
  EXPECT_THAT(bound, ElementsAre("tag: Bind 0", "descriptor: Bind 0", "device_status: Bind 0",
                                 "sensor1_digital_value: Bind 0"));
  std::int32_t needed = 0;
  host->Header()->GetNeededHeight(&needed);
  EXPECT_EQ(needed, 60);
  QWidget* band = host->Widget()->findChild<QWidget*>("HeaderControl");
  ASSERT_NE(band, nullptr);
  EXPECT_EQ(band->height(), 60);
  // A taller field grows the band once the header's posted request arrives.
  test::RecordingStaticCtrl::Heights()["tag"] = 26;
  std::dynamic_pointer_cast<IBaseDisplayDlg>(host->Header())->LayoutDisplay();
  // LayoutDisplay only posts the request for more height. The band keeps its 60 until the loop has
  // run, and has 78 afterwards.
  EXPECT_EQ(band->height(), 60);
  loop->RunUntilIdle();
  EXPECT_EQ(band->height(), 78);
  // The heights are shared by the tests too; a tag left at 26 would change the height the next
  // header needs.
  test::RecordingStaticCtrl::Heights().clear();
  host->ReleaseModule();
  EXPECT_THAT(test::RecordingStaticCtrl::Calls(), ::testing::Contains("sensor1_digital_value: Disconnect"));
}

TEST_F(LayoutHostTest, PagesOpenByTheLabelsAUserFollows) {
  ASSERT_EQ(Start(), S_OK);
  struct Case {
    std::vector<std::string> labels;
    const char* display;
  };
  // A path may stop at the module's label, which opens the module's first display, as "Process
  // variables" does with dispProcess.
  const Case cases[] = {
      {{"Device setup", "Setup", "Damping"}, "dispOutput"},
      {{"Process variables"}, "dispProcess"},
      {{"Diagnostics", "Diagnosis", "Device status"}, "dispStatus"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(host->OpenPage(c.labels), "") << c.labels.back();
    EXPECT_EQ(host->Page()->DisplayId(), c.display) << c.labels.back();
  }
  // The level between module and item cannot be left out: without "Setup" the path is refused and
  // the page opened last stays. The answer lists the pages there are, one to a line, with their
  // labels joined by " > ".
  const std::string refused = host->OpenPage({"Device setup", "Damping"});
  EXPECT_EQ(host->Page()->DisplayId(), "dispStatus");
  EXPECT_THAT(refused, ::testing::StartsWith("the layout has no such page; its pages:"));
  EXPECT_THAT(refused, ::testing::HasSubstr("\n  Device setup > Setup > Damping\n"));
}

// The container the host is started in: how often it is told that the host's completion changed,
// and the commands it is asked to run.
class CountingContainer : public IContainerViews, public IContainerCommands {
public:
  std::vector<ObjectPtr> Views() override { return {}; }
  void ViewCompletionChanged() override { ++changes; }
  void Upload() override { commands.push_back("upload"); }
  void Download() override { commands.push_back("download"); }
  void Refresh() override { commands.push_back("refresh"); }
  // Read as a difference around a delivery, since starting the host and opening a page may notify
  // the container as well.
  int changes = 0;
  std::vector<std::string> commands;
};

// A read that failed is an answer too: the row shows the error picture and the view does not wait
// for a value that will not come. The question mark (no value yet) still waits.
TEST_F(LayoutHostTest, AValueWhoseReadFailedCompletesTheViewAsAValueDoes) {
  const auto sdk = std::make_shared<ObservingSdk>();
  ASSERT_EQ(Start(sdk), S_OK);
  EXPECT_EQ(host->OpenPage({"Process variables", "Measurements", "Primary value"}), "");
  // A page row looks at the first element only: 0 leaves it waiting, 1 marks the read as failed.
  // The code and the text behind it play no part in completeness.
  const Variant waiting(VariantArray{std::int32_t{0}, std::int32_t{0}, Variant("")});
  const Variant failed(VariantArray{std::int32_t{1}, std::int32_t{2}, Variant("impossible to communicate")});
  for (const char* variable : {"sensor1_digital_value", "sensor1_digital_units", "tag", "descriptor", "device_status",
                               "sensor1_damping_value", "sensor_1_type"}) {
    // Each pass finds the view incomplete, shows that the waiting state does not change that, and
    // then fails this one variable. The others before it have failed already, so after the seventh
    // there is nothing left to wait for.
    EXPECT_FALSE(host->ViewComplete()) << variable;
    EXPECT_GT(sdk->Deliver(variable, SDKAttribute::State, waiting), 0) << variable;
    EXPECT_FALSE(host->ViewComplete()) << variable;
    sdk->Deliver(variable, SDKAttribute::State, failed);
  }
  EXPECT_TRUE(host->ViewComplete());
  EXPECT_TRUE(host->Widget()->property(kViewRefreshedProperty).toBool());
}

// A value at hand before any read (the data set's) is no answer: the view is complete once the
// device answered each value shown, or failed its read.
TEST_F(LayoutHostTest, AValueTheDeviceDidNotAnswerYetLeavesTheViewIncomplete) {
  const auto sdk = std::make_shared<ObservingSdk>();
  sdk->tellsDeviceAnswers = true;
  ASSERT_EQ(Start(sdk), S_OK);
  EXPECT_EQ(host->OpenPage({"Process variables", "Measurements", "Primary value"}), "");
  const std::vector<const char*> shown = {"sensor1_digital_value", "sensor1_digital_units", "tag", "descriptor",
                                          "device_status", "sensor1_damping_value", "sensor_1_type"};
  const Variant failed(VariantArray{std::int32_t{1}, std::int32_t{2}, Variant("impossible to communicate")});
  for (const char* variable : shown) {
    // The values come first and the device's answer is given as 0, so a page row has a value to
    // show and still does not count as answered.
    EXPECT_GT(sdk->Deliver(variable, SDKAttribute::Value, Variant(std::int32_t{1})), 0) << variable;
    sdk->Deliver(variable, SDKAttribute::DeviceAnswered, Variant(std::int32_t{0}));
  }
  EXPECT_FALSE(host->ViewComplete());
  for (const char* variable : shown) {
    EXPECT_FALSE(host->ViewComplete()) << variable;
    // The last one's read fails: its error is its answer.
    if (variable == shown.back()) sdk->Deliver(variable, SDKAttribute::State, failed);
    // This delivery is what completes a page row: it needs the device's answer together with a
    // value or an error, so the error sent just before does not do it alone. A count above 0 also
    // shows that the attribute was registered at all.
    EXPECT_GT(sdk->Deliver(variable, SDKAttribute::DeviceAnswered, Variant(std::int32_t{1})), 0) << variable;
  }
  EXPECT_TRUE(host->ViewComplete());
  EXPECT_TRUE(host->Widget()->property(kViewRefreshedProperty).toBool());
}

TEST_F(LayoutHostTest, ContainerLearnsWhenThePageHeaderAndTreeValuesHaveArrived) {
  const auto sdk = std::make_shared<ObservingSdk>();
  const auto container = std::make_shared<CountingContainer>();
  host->SetContainer(container);
  ASSERT_EQ(Start(sdk), S_OK);
  EXPECT_EQ(host->OpenPage({"Process variables", "Measurements", "Primary value"}), "");
  EXPECT_FALSE(host->ViewComplete());
  // A value not read yet is no value.
  EXPECT_EQ(sdk->Deliver("sensor1_digital_value", SDKAttribute::Value, Variant()), 3) << "page, header and tree";
  EXPECT_FALSE(host->ViewComplete());
  // The container is told after each value that arrives anywhere in the view.
  int before = container->changes;
  int delivered = sdk->Deliver("sensor1_digital_value", SDKAttribute::Value, Variant(21.5f));
  // The units are a variable with a value of its own, not the Unit attribute of the primary value,
  // and so they are delivered as a value.
  delivered += sdk->Deliver("sensor1_digital_units", SDKAttribute::Value, Variant(std::int32_t{32}));
  // Each observer reached notifies the container once. The primary value accounts for three, as
  // counted above, and the units for as many as took them.
  EXPECT_EQ(container->changes, before + delivered);
  ASSERT_TRUE(host->Page()->Complete());
  // The header's fields and the tree's items still wait, one after the other.
  const std::vector<const char*> outside = {"tag", "descriptor", "device_status", "sensor1_damping_value",
                                            "sensor_1_type"};
  for (const char* variable : outside) {
    EXPECT_FALSE(host->ViewComplete()) << variable;
    EXPECT_FALSE(host->Widget()->property(kViewRefreshedProperty).toBool()) << variable;
    before = container->changes;
    // EXPECT_EQ takes its arguments by reference, so changes is read after Deliver has run,
    // whichever argument is evaluated first. Storing it in a copy beforehand would compare the old
    // count.
    EXPECT_EQ(container->changes, before + sdk->Deliver(variable, SDKAttribute::Value, Variant(std::int32_t{1})));
  }
  EXPECT_TRUE(host->ViewComplete());
  EXPECT_TRUE(host->Widget()->property(kViewRefreshedProperty).toBool());
  // A unit in several languages shows the page's language.
  sdk->Deliver("sensor1_digital_value", SDKAttribute::Unit, Variant("|en|degC|de|Grad C"));
  // The view was given no other language and is in English, so the en segment of the text is the
  // one shown.
  EXPECT_EQ(host->Page()->Rows()[0]->UnitText(), "degC");
  // Released, the host observes nothing more.
  host->ReleaseModule();
  // Deliver counts enabled registrations, so 0 means that page, header and tree have all let go of
  // the tag.
  EXPECT_EQ(sdk->Deliver("tag", SDKAttribute::Value, Variant("TT-102")), 0);
}

// The texts of the shown rows of the tree whose first row is the root, "label|value|unit" each.
std::vector<std::string> TreeRows(QWidget* window, const QString& root = "Setup") {
  std::vector<std::string> rows;
  QTreeWidget* list = nullptr;
  // Each module has a tree of its own, and those not in front are found as well. The tree wanted
  // is therefore known by the text of its first row; should two match, the later one is taken.
  for (QTreeWidget* candidate : window->findChildren<QTreeWidget*>())
    if (candidate->topLevelItemCount() > 0 && candidate->topLevelItem(0)->text(0).trimmed() == root) list = candidate;
  if (!list) return rows;
  // The rows shown are all top-level items, those below an open root too, so one flat pass sees
  // them. Labels are trimmed, while values and units are compared as they stand. Without a
  // matching tree the list is empty.
  for (int row = 0; row < list->topLevelItemCount(); ++row) {
    const QTreeWidgetItem* item = list->topLevelItem(row);
    rows.push_back(item->text(0).trimmed().toStdString() + "|" + item->text(1).toStdString() + "|" +
                   item->text(2).toStdString());
  }
  return rows;
}

// The window's menu entry of that text.
QAction* ActionNamed(QWidget* window, const QString& text) {
  // An entry's text may mark its access key, "&View" for instance. The mark is removed from the
  // copy that text() returns, so the entry itself does not change.
  for (QAction* candidate : window->findChildren<QAction*>())
    if (candidate->text().remove('&') == text) return candidate;
  return nullptr;
}

// The column headers of each module's tree, "label|value|unit".
std::vector<std::string> TreeHeaders(QWidget* window) {
  std::vector<std::string> headers;
  // Takes in the trees behind the other tabs too, so a language switch that reached only the tab
  // in front would show up here.
  for (QTreeWidget* list : window->findChildren<QTreeWidget*>()) {
    const QTreeWidgetItem* header = list->headerItem();
    std::string text;
    for (int column = 0; column < list->columnCount(); ++column)
      text += (column ? "|" : "") + header->text(column).toStdString();
    headers.push_back(text);
  }
  return headers;
}

TEST_F(LayoutHostTest, TreeShowsItsVariablesValuesAndUnits) {
  const auto sdk = std::make_shared<ObservingSdk>();
  ASSERT_EQ(Start(sdk), S_OK);
  loop->RunUntilIdle();
  // The root holds only variables, so it starts closed; opened, its entries show.
  EXPECT_THAT(TreeRows(host->Widget()), ElementsAre("Setup||"));
  // There is no Jump=true here; the path serves to open the root so that its entries become rows.
  EXPECT_EQ(host->Navigation()->ExpandTreePath("modSetup/menuSetup/tag"), S_OK);
  loop->RunUntilIdle();
  EXPECT_THAT(TreeRows(host->Widget()), ElementsAre("Setup||", "Tag||", "Damping||", "Polling address||"));
  sdk->Deliver("sensor1_damping_value", SDKAttribute::Value, Variant(2.5f));
  sdk->Deliver("sensor1_damping_value", SDKAttribute::Unit, Variant("|en|s|de|Sek"));
  sdk->Deliver("tag", SDKAttribute::Value, Variant("TT-101"));
  // The unit came as "|en|s|de|Sek" and shows its English segment. The tag received no unit, so
  // its last part stays empty.
  EXPECT_THAT(TreeRows(host->Widget()), ElementsAre("Setup||", "Tag|TT-101|", "Damping|2.50|s", "Polling address||"));
  // A later value replaces the one shown.
  sdk->Deliver("tag", SDKAttribute::Value, Variant("TT-102"));
  EXPECT_EQ(TreeRows(host->Widget())[1], "Tag|TT-102|");
}

// The tree's unit column shows a unit in the view's language, as its page does: from the start and
// after the Language menu.
TEST_F(LayoutHostTest, TreeShowsUnitsInTheViewsLanguage) {
  // The first segment has no language before it and serves a language that has no segment of its
  // own: English shows degC.
  const std::string units = "degC|fr|\u00B0C fr|de|\u00B0C de";
  // The unit of the damping's row, under the root of whichever language.
  const auto damping = [&] {
    // The loop runs first so that a posted change of language has reached the tree. The row is
    // then found by its value 2.50, as its label differs with the language, and what follows the
    // last bar is the unit.
    loop->RunUntilIdle();
    for (const char* root : {"Einstellung", "Réglage", "Setup"})
      for (const std::string& row : TreeRows(host->Widget(), root))
        if (row.find("|2.50|") != std::string::npos) return row.substr(row.rfind('|') + 1);
    return std::string("(no row)");
  };
  const auto sdk = std::make_shared<ObservingSdk>();
  ASSERT_EQ(host->SetLanguage("de"), S_OK);
  ASSERT_EQ(Start(sdk), S_OK);
  loop->RunUntilIdle();
  ASSERT_EQ(host->Navigation()->ExpandTreePath("modSetup/menuSetup/tag"), S_OK);
  sdk->Deliver("sensor1_damping_value", SDKAttribute::Value, Variant(2.5f));
  sdk->Deliver("sensor1_damping_value", SDKAttribute::Unit, Variant(units));
  EXPECT_EQ(damping(), "\u00B0C de");
  // The view starts in German and goes to French, English and back to German, so each pass is a
  // real change of language.
  for (const auto& [language, shown] : {std::pair{"fr", "\u00B0C fr"}, {"en", "degC"}, {"de", "\u00B0C de"}}) {
    ASSERT_EQ(host->SetLanguage(language), S_OK) << language;
    loop->RunUntilIdle();
    // The value is sent again along with the unit because damping() finds its row by the text
    // 2.50.
    sdk->Deliver("sensor1_damping_value", SDKAttribute::Value, Variant(2.5f));
    sdk->Deliver("sensor1_damping_value", SDKAttribute::Unit, Variant(units));
    EXPECT_EQ(damping(), shown) << language;
  }
}

// An enumeration's item shows the label of its value; a value that is no item shows its number.
TEST_F(LayoutHostTest, TreeShowsAnEnumerationsLabel) {
  const auto sdk = std::make_shared<ObservingSdk>();
  ASSERT_EQ(Start(sdk), S_OK);
  EXPECT_EQ(host->Navigation()->ExpandTreePath("modProcess/menuProcess/sensor_1_type"), S_OK);
  loop->RunUntilIdle();
  sdk->Deliver("sensor_1_type", SDKAttribute::Value, Variant(std::int32_t{1}));
  // at() throws when the tree has fewer than three rows, which fails the test in place of reading
  // past the end.
  EXPECT_EQ(TreeRows(host->Widget(), "Measurements").at(2), "Sensor 1 type|PT100, a=385|");
  sdk->Deliver("sensor_1_type", SDKAttribute::Value, Variant(std::int32_t{77}));
  EXPECT_EQ(TreeRows(host->Widget(), "Measurements").at(2), "Sensor 1 type|77|");
}

// Whether a picture shows the image's key colour (its bottom-left pixel) anywhere: it must not.
bool ShowsKeyColour(const QImage& image) {
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  // Pixels that are fully transparent do not count, since a key colour that was masked out may
  // still be there in the colour bits: 0xFFFF00FF is shown, 0x00FF00FF is not.
  for (int y = 0; y < argb.height(); ++y)
    for (int x = 0; x < argb.width(); ++x)
      if (qAlpha(argb.pixel(x, y)) != 0 && (argb.pixel(x, y) & 0xFFFFFF) == 0xFF00FF) return true;
  return false;
}
// Goes with the key colour check, which an empty or fully transparent picture would pass as well.
// One visible pixel is enough.
bool ShowsSomething(const QImage& image) {
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < argb.height(); ++y)
    for (int x = 0; x < argb.width(); ++x)
      if (qAlpha(argb.pixel(x, y)) != 0) return true;
  return false;
}

// The layout's tool bar: its module buttons and help with their icons, a click opens the module.
TEST_F(LayoutHostTest, ToolBarShowsTheLayoutsButtonsAndTheyAct) {
  ASSERT_EQ(Start(), S_OK);
  auto* bar = host->Widget()->findChild<QToolBar*>("DTM Toolbar");
  ASSERT_NE(bar, nullptr);
  std::vector<QAction*> buttons;
  for (QAction* action : bar->actions())
    if (!action->isSeparator()) buttons.push_back(action);
  // Three modules and the help; the separators between them are actions of the bar too and were
  // passed over above.
  ASSERT_EQ(buttons.size(), 4u);
  for (QAction* button : buttons) {
    const QImage icon = button->icon().pixmap(16, 16).toImage();
    EXPECT_TRUE(ShowsSomething(icon)) << button->text().toStdString();
    EXPECT_FALSE(ShowsKeyColour(icon)) << button->text().toStdString();
  }
  // The buttons stand in the order of the modules, so the third opens module 2. The click takes
  // effect when the loop runs.
  buttons[2]->trigger();
  loop->RunUntilIdle();
  EXPECT_EQ(ActiveModule(), 2);
  testing::Screenshot(*bar, "layout-host-tool-bar");
}

// The module tabs and the tree items show the layout's bitmaps without their key colour.
TEST_F(LayoutHostTest, TabsAndTreeItemsShowTheirIconsWithoutKeyColour) {
  ASSERT_EQ(Start(), S_OK);
  auto* tabs = host->Widget()->findChild<QTabWidget*>();
  ASSERT_NE(tabs, nullptr);
  ASSERT_EQ(tabs->count(), 3);
  for (int tab = 0; tab < tabs->count(); ++tab) {
    const QImage icon = tabs->tabIcon(tab).pixmap(16, 16).toImage();
    EXPECT_TRUE(ShowsSomething(icon)) << tab;
    EXPECT_FALSE(ShowsKeyColour(icon)) << tab;
  }
  QTreeWidget* tree = nullptr;
  for (QTreeWidget* candidate : host->Widget()->findChildren<QTreeWidget*>())
    if (candidate->topLevelItemCount() > 0 && candidate->topLevelItem(0)->text(0).trimmed() == "Setup")
      tree = candidate;
  ASSERT_NE(tree, nullptr);
  // The row's picture: the plus or minus box, then the item's icon.
  const QImage row = tree->topLevelItem(0)->icon(0).pixmap(32, 16).toImage();
  // The picture is 32 wide: the box fills the left half and the icon the right one. Looking at the
  // part from x = 16 keeps the box from passing for an icon.
  EXPECT_TRUE(ShowsSomething(row.copy(16, 0, 16, 16)));
  EXPECT_FALSE(ShowsKeyColour(row));
}

TEST_F(LayoutHostTest, FunctionsOfTheMenuAndToolBarRunAsCommandsOrMethods) {
  const auto sdk = std::make_shared<ObservingSdk>();
  const auto container = std::make_shared<CountingContainer>();
  host->SetContainer(container);
  ASSERT_EQ(Start(sdk), S_OK);
  struct Case {
    std::int64_t command;
    const char* text;
  };
  // Posted as the menu bar (1024) and the tool bar (1228) post them.
  for (const Case c :
       {Case{layout::WM_QX_FUNCTION, "upload"}, Case{layout::WM_CALLFUNCTION, "download"},
        Case{layout::WM_QX_FUNCTION, "refresh"}, Case{layout::WM_QX_FUNCTION, "change_polling_address_method"}}) {
    EXPECT_TRUE(PostWindowMessage(host->CommandWindow(), {WM_COMMAND, c.command, 0, c.text}));
  }
  // Nothing may run at the time of posting. Once the loop runs, the three container commands go to
  // the container, while the method's id goes to the SDK manager.
  EXPECT_THAT(container->commands, ::testing::IsEmpty());
  loop->RunUntilIdle();
  EXPECT_THAT(container->commands, ElementsAre("upload", "download", "refresh"));
  // The method runs in the kernel: the SDK manager's write of an empty value.
  EXPECT_THAT(sdk->writes, ElementsAre("change_polling_address_method "));
}

TEST_F(LayoutHostTest, RowsAreReadOnlyForAUserWhoMayNotChangeTheDevice) {
  const auto sdk = std::make_shared<ObservingSdk>();
  ASSERT_EQ(Start(sdk), S_OK);
  EXPECT_EQ(host->OpenPage({"Device setup", "Setup", "Damping"}), "");
  struct Case {
    std::int32_t level;
    bool writable;
  };
  // Level 0 is the observer's; the next display keeps the lock.
  for (const Case c : {Case{0, false}, Case{3, true}, Case{0, false}}) {
    // The user level is no parameter of the page, the header or the tree, so a single observer
    // takes it.
    EXPECT_EQ(sdk->Deliver("__KVX__FDTUserLevel", SDKAttribute::Value, Variant(c.level)), 1);
    // Opening the display again builds new rows, which must get the lock from the page and not
    // from the delivery. Going from 0 to 3 and back to 0 shows that the lock is lifted and also
    // set again.
    EXPECT_EQ(host->OpenPage({"Device setup", "Setup", "Damping"}), "");
    const auto editors = host->Widget()->findChildren<QLineEdit*>();
    ASSERT_EQ(editors.size(), 5);
    EXPECT_EQ(editors[1]->isReadOnly(), !c.writable) << c.level;
    // Checked beside the editor's flag, because Write decides for itself whether the row may
    // write.
    EXPECT_EQ(host->Page()->Rows()[1]->Write("3"), c.writable) << c.level;
  }
}

TEST_F(LayoutHostTest, RefusesAFolderWithoutTheLayout) {
  const std::string folder = (std::filesystem::temp_directory_path() / "no-such-layout-folder").string();
  host->SetLayoutFolder(folder);
  EXPECT_EQ(host->Initialize("", 20100, "", nullptr), E_FAIL);
  EXPECT_EQ(host->Navigation(), nullptr);
  // A single entry, although none of the files is there: the check stops at the layout file, the
  // first one it tries, and gives its path with the system's reason.
  EXPECT_EQ(host->LayoutFailure(), std::vector<std::string>{"the layout could not be read: " + folder +
                                                            "/Q480Layout.xml: No such file or directory"});
}

TEST_F(LayoutHostTest, MessagesAfterReleaseAreDropped) {
  ASSERT_EQ(Start(), S_OK);
  // Held by the test itself, as a control may keep its command window longer than the host is
  // running.
  const ObjectPtr window = host->CommandWindow();
  EXPECT_EQ(host->ReleaseModule(), S_OK);
  // 0 is what a command window without a handler answers. The message asks for modProcess, so the
  // active module staying at 0 shows that it did not get through.
  EXPECT_EQ(SendWindowMessage(window, {WM_COMMAND, layout::WM_DISPLAYMODULE, 0, "modProcess"}), 0);
  EXPECT_EQ(ActiveModule(), 0);
}

TEST_F(LayoutHostTest, TheLanguageMenuSwitchesTheWholeViewToGerman) {
  const RecordingDialog::Installed dialog;
  const auto sdk = std::make_shared<ObservingSdk>();
  ASSERT_EQ(Start(sdk), S_OK);
  EXPECT_EQ(host->Navigation()->ExpandTreePath("modSetup/menuSetup/tag|Jump=true"), S_OK);
  loop->RunUntilIdle();
  // Looks the entry up each time instead of keeping it, since the entries change their texts with
  // the language.
  const auto action = [&](const QString& text) { return ActionNamed(host->Widget(), text); };
  ASSERT_NE(action("German"), nullptr);
  action("German")->trigger();
  loop->RunUntilIdle();
  EXPECT_EQ(ModelLanguage(), "de");
  // The tab, the tree, the page, the menu bar and the dialog.
  const auto* tabs = host->Widget()->findChild<QTabWidget*>("NavigationCtrl");
  ASSERT_NE(tabs, nullptr);
  EXPECT_EQ(tabs->tabText(0).toStdString(), "Geräteeinstellung");
  EXPECT_EQ(ActiveModule(), 0);
  EXPECT_EQ(tabs->currentIndex(), 0) << "the module's tab stays in front";
  EXPECT_THAT(TreeRows(host->Widget(), "Einstellung"),
              ElementsAre("Einstellung||", "Messstellenkennzeichen||", "Dämpfung||", "Abfrageadresse||"));
  // One header for each of the three modules' trees, whether its tab is in front or not.
  EXPECT_THAT(TreeHeaders(host->Widget()),
              ElementsAre("Bezeichnung|Wert|Einheit", "Bezeichnung|Wert|Einheit", "Bezeichnung|Wert|Einheit"));
  ASSERT_FALSE(host->Page()->Rows().empty());
  EXPECT_EQ(host->Page()->Rows()[0]->Label(), "Messstellenkennzeichen");
  EXPECT_NE(action("Ansicht"), nullptr);
  // The last entry, because opening the displays has logged Initialize calls before it. The dialog
  // reads the language from the model, so this also shows that the model was switched before the
  // dialog was told.
  EXPECT_EQ(RecordingDialog::log().back(), "OnLanguageIDChange de");
  // Pages open by the new labels; the tree's values still arrive.
  EXPECT_EQ(host->OpenPage({"Geräteeinstellung", "Einstellung", "Dämpfung"}), "");
  EXPECT_EQ(host->Page()->DisplayId(), "dispOutput");
  sdk->Deliver("tag", SDKAttribute::Value, Variant("TT-7"));
  EXPECT_EQ(TreeRows(host->Widget(), "Einstellung")[1], "Messstellenkennzeichen|TT-7|");
  host->Widget()->show();
  testing::Screenshot(*host->Widget(), "layout-host-german");
  // And back.
  ASSERT_NE(action("Englisch"), nullptr);
  // The menu itself is in German by now, so the way back to English is the entry "Englisch".
  action("Englisch")->trigger();
  loop->RunUntilIdle();
  EXPECT_EQ(tabs->tabText(0).toStdString(), "Device setup");
  EXPECT_THAT(TreeHeaders(host->Widget()), ::testing::Each(std::string("Label|Value|Unit")));
}

// The language given before the start is the one the view starts in; one given later changes it.
TEST_F(LayoutHostTest, StartsInTheLanguageItIsGivenAndFollowsALaterOne) {
  // There is no model yet at this point, so the host has to keep the language until it starts.
  EXPECT_EQ(host->SetLanguage("de"), S_OK);
  ASSERT_EQ(Start(), S_OK);
  loop->RunUntilIdle();
  EXPECT_EQ(ModelLanguage(), "de");
  const auto* tabs = host->Widget()->findChild<QTabWidget*>("NavigationCtrl");
  ASSERT_NE(tabs, nullptr);
  EXPECT_EQ(tabs->tabText(0).toStdString(), "Geräteeinstellung");
  EXPECT_THAT(TreeHeaders(host->Widget()), ::testing::Each(std::string("Bezeichnung|Wert|Einheit")));
  ASSERT_FALSE(host->Page()->Rows().empty());
  EXPECT_EQ(host->Page()->Rows()[0]->Label(), "Messstellenkennzeichen");
  EXPECT_EQ(host->SetLanguage("fr"), S_OK);
  // Checked without running the loop: a direct call switches the view before it returns, whereas a
  // choice in the menu takes effect when the loop runs.
  EXPECT_EQ(tabs->tabText(0).toStdString(), "Configuration");
  // An empty language is refused as an invalid argument.
  EXPECT_EQ(host->SetLanguage(""), E_INVALIDARG);
}

TEST_F(LayoutHostTest, TheLanguageMenuSwitchesTheTabsTreeAndHeadersToFrench) {
  ASSERT_EQ(Start(), S_OK);
  loop->RunUntilIdle();
  QAction* french = ActionNamed(host->Widget(), "French");
  ASSERT_NE(french, nullptr);
  french->trigger();
  loop->RunUntilIdle();
  const auto* tabs = host->Widget()->findChild<QTabWidget*>("NavigationCtrl");
  ASSERT_NE(tabs, nullptr);
  EXPECT_EQ(tabs->tabText(0).toStdString(), "Configuration");
  const auto rows = TreeRows(host->Widget(), "Réglage");
  // TreeRows gives an empty list when no tree has a French root, and front() on that would be
  // undefined, so the test stops here first.
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.front(), "Réglage||");
  EXPECT_THAT(TreeHeaders(host->Widget()),
              ElementsAre("Libellé|Valeur|Unité", "Libellé|Valeur|Unité", "Libellé|Valeur|Unité"));
  host->Widget()->show();
  testing::Screenshot(*host->Widget(), "layout-host-french");
}

// An SDK manager whose help object leaves the page to the caller, and a launcher that records the
// pages it is given in place of starting the desktop's opener.
class HelpingSdk : public ObservingSdk, public ISDKHelp {
public:
  // The flag is left as the caller set it; success alone does not mean that help was shown.
  HRESULT ShowHelp(bool&) override { return S_OK; }
};
class RecordingLauncher : public IHelpLauncher {
public:
  bool Open(const std::string& path) override {
    // Keeps what the file says and not its path: the host hands over a redirect page, and only its
    // text names the help page. It is read at once because the test removes such pages at its end.
    std::ifstream file(path);
    std::stringstream page;
    page << file.rdbuf();
    pages.push_back(page.str());
    return true;
  }
  std::vector<std::string> pages;
};

// Without the bar the list is empty, so callers check its size before they use an index.
std::vector<QAction*> ToolBarButtons(QWidget* host) {
  std::vector<QAction*> buttons;
  if (auto* bar = host->findChild<QToolBar*>("DTM Toolbar"))
    for (QAction* action : bar->actions())
      if (!action->isSeparator()) buttons.push_back(action);
  return buttons;
}

// The help button opens the device's help page of the current language; the tips of the buttons
// follow a language picked in the menu, and the bar keeps its buttons and their icons.
TEST_F(LayoutHostTest, ToolBarHelpOpensTheHelpPageAndItsTipsFollowTheLanguage) {
  const auto launcher = std::make_shared<RecordingLauncher>();
  host->SetHelpLauncher(launcher);
  ASSERT_EQ(Start(std::make_shared<HelpingSdk>()), S_OK);
  std::vector<QAction*> buttons = ToolBarButtons(host->Widget());
  ASSERT_EQ(buttons.size(), 4u);
  std::vector<std::string> tips;
  for (QAction* button : buttons) tips.push_back(button->toolTip().toStdString());
  EXPECT_THAT(tips, ElementsAre("Device setup", "Process variables", "Diagnostics", "Help"));
  buttons[3]->trigger();
  loop->RunUntilIdle();
  ASSERT_EQ(launcher->pages.size(), 1u);
  // The slash in front and the closing quote behind hold the file name at both ends, so neither a
  // longer name nor an address that goes on after it would match.
  EXPECT_NE(launcher->pages[0].find("/Q480Help_en.html\""), std::string::npos) << launcher->pages[0];

  EXPECT_TRUE(PostWindowMessage(host->CommandWindow(), {WM_COMMAND, layout::WM_SETLANGUAGE, 0, "de"}));
  loop->RunUntilIdle();
  // Taken from the bar again, so that the check does not depend on the actions from before the
  // switch still being there.
  buttons = ToolBarButtons(host->Widget());
  ASSERT_EQ(buttons.size(), 4u);
  tips.clear();
  for (QAction* button : buttons) {
    tips.push_back(button->toolTip().toStdString());
    EXPECT_FALSE(button->icon().isNull());
  }
  EXPECT_THAT(tips, ElementsAre("Geräteeinstellung", "Prozessgrößen", "Diagnose", "Hilfe"));
  buttons[3]->trigger();
  loop->RunUntilIdle();
  ASSERT_EQ(launcher->pages.size(), 2u);
  EXPECT_NE(launcher->pages[1].find("/Q480Help_de.html\""), std::string::npos) << launcher->pages[1];
  // Only now, when the launcher has read both pages.
  CLinkLabel::RemoveRedirectPages();
}

TEST_F(LayoutHostTest, TheTextsNameTheHelpPageOfEachLanguageWithAnAnchorPerRow) {
  ASSERT_EQ(Start(), S_OK);
  auto& layout = *std::dynamic_pointer_cast<layout::IGuiXmlModel>(host->Model());
  for (const std::string language : {"en", "de", "fr"}) {
    // Switches the model itself without going through the host, since only the model's answers are
    // of interest here.
    ASSERT_EQ(layout.OnLanguageIDChange(language, nullptr), S_OK) << language;
    std::string path;
    std::int32_t anchors = -1;
    EXPECT_EQ(layout.GetHelpFilePath(layout::kHELPDTM, path, anchors), S_OK) << language;
    EXPECT_EQ(std::filesystem::path(path).filename().string(), "Q480Help_" + language + ".html");
    // With this kind of anchor a parameter's id is the anchor itself, and so the page is searched
    // for id="tag" and the like.
    EXPECT_EQ(anchors, layout::kEQTOID) << language;
    std::ifstream file(path);
    std::stringstream page;
    page << file.rdbuf();
    for (const char* variable : {"tag", "sensor1_damping_value", "sensor_1_type", "device_status"})
      EXPECT_NE(page.str().find(std::string("id=\"") + variable + "\""), std::string::npos) << variable << " " << path;
  }
}

// A click on a module's tab.
void ChooseTab(QTabWidget& tabs, int index) {
  // Sends a press and a release to the middle of the tab, both handled before sendEvent returns.
  // The index must be that of an existing tab, as tabRect gives an empty rectangle for any other.
  QTabBar* bar = tabs.tabBar();
  const QPointF at = bar->tabRect(index).center();
  QMouseEvent press(QEvent::MouseButtonPress, at, bar->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(bar, &press);
  // The button is named as the one released, but the set of buttons still held is empty, as it is
  // when a real click ends.
  QMouseEvent release(QEvent::MouseButtonRelease, at, bar->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(bar, &release);
}

// Adds the language as a parameter to the fixture, so each language gets a host and a loop of its
// own.
class LayoutHostTabTest : public LayoutHostTest, public ::testing::WithParamInterface<const char*> {};

// A module's tab, chosen on the tab bar or by its tool bar button, shows the module's tree and its
// first display; back on a tab, the display of the item selected there. In every language.
TEST_P(LayoutHostTabTest, ATabOrItsToolBarButtonShowsItsModulesDisplay) {
  host->SetLanguage(GetParam());
  ASSERT_EQ(Start(), S_OK);
  loop->RunUntilIdle();
  QWidget* window = host->Widget();
  window->show();
  auto* tabs = window->findChild<QTabWidget*>("NavigationCtrl");
  ASSERT_NE(tabs, nullptr);
  const auto buttons = ToolBarButtons(window);
  ASSERT_EQ(buttons.size(), 4u);
  // Indexed by a case's module number, which is also the number of the module's tab.
  const char* const kModules[] = {"modSetup", "modProcess", "modDiagnosis"};
  struct Case {
    const char* step;
    std::function<void()> act;
    std::int32_t module;
    const char* display;
    const char* firstRow;
  };
  // One run through the view, in which each step starts where the last one ended. The last presses
  // the button of the module already in front: its display must stay dispOutput and not fall back
  // to the module's first.
  const Case cases[] = {
      {"start", [] {}, 0, "dispIdentification", "tag"},
      {"tab-diagnostics", [&] { ChooseTab(*tabs, 2); }, 2, "dispStatus", "device_status"},
      {"button-process", [&] { buttons[1]->trigger(); }, 1, "dispProcess", "sensor1_digital_value"},
      {"tab-setup", [&] { ChooseTab(*tabs, 0); }, 0, "dispIdentification", "tag"},
      // Damping's display, then away and back: the tab keeps its item.
      {"tree-damping",
       [&] { host->Navigation()->ExpandTreePath("modSetup/menuSetup/sensor1_damping_value|Jump=true"); }, 0,
       "dispOutput", "sensor1_digital_units"},
      {"button-diagnostics", [&] { buttons[2]->trigger(); }, 2, "dispStatus", "device_status"},
      {"tab-setup-again", [&] { ChooseTab(*tabs, 0); }, 0, "dispOutput", "sensor1_digital_units"},
      {"button-setup", [&] { buttons[0]->trigger(); }, 0, "dispOutput", "sensor1_digital_units"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    c.act();
    // Runs what the host posted to the manual loop; Qt's own events are a separate queue and are
    // handled further down.
    loop->RunUntilIdle();
    EXPECT_EQ(ActiveModule(), c.module);
    EXPECT_EQ(tabs->currentIndex(), c.module);
    EXPECT_EQ(host->Page()->ModuleId(), kModules[c.module]);
    EXPECT_EQ(host->Page()->DisplayId(), c.display);
    ASSERT_FALSE(host->Page()->Parameters().empty());
    EXPECT_EQ(host->Page()->Parameters().front(), c.firstRow);
    // The page's new rows take their places.
    QApplication::processEvents();
    // Named after language and step, such as layout-host-de-tab-setup, so that no picture
    // overwrites another.
    testing::Screenshot(*window, QString("layout-host-") + GetParam() + "-" + c.step);
  }
}

// The cases go by ids and indices and not by labels, so the same expectations hold in each of the
// three languages.
INSTANTIATE_TEST_SUITE_P(Languages, LayoutHostTabTest, ::testing::Values("en", "de", "fr"));

}  // namespace
}  // namespace qv::display
