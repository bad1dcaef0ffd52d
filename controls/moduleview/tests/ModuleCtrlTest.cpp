#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QLabel>

#include <memory>
#include <string>
#include <vector>

#include "controls/framebase/testing/TestLayoutModel.h"
#include "controls/moduleview/CModuleCtrl.h"
#include "interfaces/testing/widgets/OffscreenApplication.h"
#include "interfaces/testing/widgets/Screenshot.h"
#include "platform/com/ClassRegistry.h"
#include "platform/com/CreateObject.h"

namespace qv::display {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

// A module with only the SDK module interface, recording what it is told.
class PlainModule : public ISDKUIModule {
public:
  HRESULT Initialize(const std::string& variableId, std::int32_t functionId, const std::string& initString,
                     const ObjectPtr& sdkManager) override {
    Calls().push_back("Initialize " + variableId + " " + std::to_string(functionId) + " " + initString +
                      (sdkManager ? " manager" : " none"));
    return S_OK;
  }
  HRESULT OnConnectionStatusChange(const std::string& busId, std::int32_t status) override {
    Calls().push_back("Connection " + busId + " " + std::to_string(status));
    return S_OK;
  }
  std::int32_t State() override {
    Calls().push_back("State");
    return 0;
  }
  HRESULT ReleaseModule() override {
    Calls().push_back("Release");
    return S_OK;
  }
  HRESULT LockGUI() override {
    Calls().push_back("Lock");
    return S_OK;
  }
  HRESULT UnlockGUI() override {
    Calls().push_back("Unlock");
    return S_OK;
  }
  HRESULT SetLanguage(const std::string& language) override {
    Calls().push_back("Language " + language);
    return S_OK;
  }
};

// A module that is measured and laid out, navigates, and shows a window of its own.
class LayoutModule : public PlainModule,
                     public ISTDGUIModuleLayout,
                     public ISTDGUIModuleNavigate,
                     public IHostedWidget {
public:
  static inline std::weak_ptr<LayoutModule> last;

  // Lets go of the callbacks handed over, as a module does.
  HRESULT Detach() override {
    Calls().push_back("Detach");
    layoutCallback.reset();
    navigateCallback.reset();
    return S_OK;
  }
  HRESULT GetDimension(std::int32_t& label, std::int32_t& value, std::int32_t& unit, std::int32_t& height) override {
    label = 40, value = 120, unit = 0, height = 60;
    return S_OK;
  }
  HRESULT SetLayout(std::int32_t label, std::int32_t value, std::int32_t unit) override {
    Calls().push_back("Layout " + std::to_string(label) + " " + std::to_string(value) + " " + std::to_string(unit));
    return S_OK;
  }
  HRESULT SetLayoutCallback(const ObjectPtr& callback) override {
    layoutCallback = std::dynamic_pointer_cast<ISTDGUIModuleLayoutCB>(callback);
    Calls().push_back("LayoutCallback");
    return S_OK;
  }
  HRESULT SetNavigateCallback(const ObjectPtr& callback) override {
    navigateCallback = std::dynamic_pointer_cast<ISTDGUIModuleNavigateCB>(callback);
    Calls().push_back("NavigateCallback");
    return S_OK;
  }
  QWidget* Widget() override {
    if (!label_) {
      label_ = new QLabel("Sensor matching module");
      label_->setStyleSheet("background: #d8e8f8; border: 1px solid #4070a0;");
    }
    return label_;
  }

  std::shared_ptr<ISTDGUIModuleLayoutCB> layoutCallback;
  std::shared_ptr<ISTDGUIModuleNavigateCB> navigateCallback;

private:
  QLabel* label_ = nullptr;
};

class NotAModule : public Object {};

// The hosting dialog: its layout and navigation requests.
class RecordingDialog : public IBaseDisplayDlg, public ISTDGUIModuleNavigateCB {
public:
  HRESULT SetValidity(const std::string&, const Variant&) override { return S_OK; }
  HRESULT UpdateMenuItems(const Variant&) override { return S_OK; }
  HRESULT SetHandling(const std::string&, const Variant&) override { return S_OK; }
  HRESULT LayoutDisplay() override {
    Calls().push_back("Dialog layout");
    return S_OK;
  }
  HRESULT RestoreFocus(const ObjectPtr&) override { return S_OK; }
  HRESULT SetMenuItemsExt(const Variant&) override { return S_OK; }
  HRESULT SetType(std::int32_t, std::int32_t) override { return S_OK; }
  HRESULT DetachNavigate() override { return S_OK; }
  HRESULT Navigate(std::int32_t value) override {
    Calls().push_back("Dialog navigate " + std::to_string(value));
    return S_OK;
  }
};

class ModuleCtrlTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    testing::OffscreenApplication();
    auto& registry = ClassRegistry::Instance();
    registry.ReplaceClass({"Test.LayoutModule", "", "", "", [] {
                             auto module = std::make_shared<LayoutModule>();
                             LayoutModule::last = module;
                             return ObjectPtr(module);
                           }});
    registry.ReplaceClass({"Test.PlainModule", "", "", "", [] { return ObjectPtr(std::make_shared<PlainModule>()); }});
    registry.ReplaceClass({"Test.NotAModule", "", "", "", [] { return ObjectPtr(std::make_shared<NotAModule>()); }});
  }
  void SetUp() override { Calls().clear(); }
  // The host disconnects the control before it lets go of it.
  void TearDown() override {
    if (control) control->Disconnect();
  }

  HRESULT Bind(const std::string& progId, const ObjectPtr& model = nullptr) {
    return control->SetVariableInfo("matching", progId, "init text", 0, "", "", model, manager, nullptr, 1);
  }

  std::shared_ptr<CModuleCtrl> control =
      std::dynamic_pointer_cast<CModuleCtrl>(CreateObject("ZUVL__000Gui.ModuleCtrl"));
  ObjectPtr manager = std::make_shared<NotAModule>();
  std::shared_ptr<RecordingDialog> dialog = std::make_shared<RecordingDialog>();
};

TEST_F(ModuleCtrlTest, InitialisesTheModuleWithCallbacksStatusLanguageThenItsVariable) {
  ASSERT_NE(control, nullptr);
  control->OnConnectionStatusChange("bus7", 1);
  control->SetFunctionID(20100);
  EXPECT_EQ(Bind("Test.LayoutModule"), S_OK);
  EXPECT_THAT(Calls(), ElementsAre("LayoutCallback", "NavigateCallback", "Connection bus7 1", "Language en",
                                   "Initialize matching 20100 init text manager"));
  EXPECT_EQ(control->GetStatus(), 1);
}

TEST_F(ModuleCtrlTest, FunctionIdReachesTheModuleOnlyAtTheNextBinding) {
  Bind("Test.PlainModule");
  control->SetFunctionID(7);
  EXPECT_THAT(Calls(), ElementsAre("Connection  2", "Language en", "Initialize matching 0 init text manager"));
  Calls().clear();
  Bind("Test.PlainModule");
  EXPECT_THAT(Calls().back(), "Initialize matching 7 init text manager");
}

TEST_F(ModuleCtrlTest, ProgIdThatGivesNoModuleBindsNothing) {
  for (const char* progId : {"Test.NoSuchClass", "Test.NotAModule"}) {
    SCOPED_TRACE(progId);
    EXPECT_EQ(Bind(progId), S_FALSE);
    EXPECT_EQ(control->Module(), nullptr);
    // Measured by its stored size: a larger width already asked for stays.
    std::int32_t label = 9, value = 300, unit = 9, height = 0;
    EXPECT_EQ(control->GetDimension(label, value, unit, height), S_OK);
    EXPECT_EQ(std::vector<std::int32_t>({label, value, unit, height}), std::vector<std::int32_t>({0, 300, 0, 20}));
  }
  EXPECT_THAT(Calls(), IsEmpty());
}

TEST_F(ModuleCtrlTest, LayoutWidthOfTheHostWindowAndTheModulesOwnDimension) {
  struct Case {
    std::int32_t label, value, unit, width;
  };
  Bind("Test.LayoutModule");
  std::int32_t label = 0, value = 0, unit = 0, height = 0;
  control->GetDimension(label, value, unit, height);
  EXPECT_EQ(std::vector<std::int32_t>({label, value, unit, height}), std::vector<std::int32_t>({40, 120, 0, 60}));
  for (const Case& row : {Case{100, 50, 0, 176}, Case{100, 50, 10, 191}, Case{0, 0, -5, 26}}) {
    Calls().clear();
    control->SetLayout(row.label, row.value, row.unit);
    EXPECT_EQ(control->HostRectangle().width, row.width) << row.label << " " << row.value << " " << row.unit;
    EXPECT_EQ(control->HostRectangle().height, 60);
    EXPECT_THAT(Calls(), ElementsAre("Layout " + std::to_string(row.label) + " " + std::to_string(row.value) + " " +
                                     std::to_string(row.unit)));
  }
}

TEST_F(ModuleCtrlTest, FontInfoAndSetSizeGiveTheModuleArea) {
  EXPECT_EQ(control->SetFontInfo("Arial", 0, 0, 120, 400, false, false), S_OK);
  std::int32_t dx = 0, dy = 0;
  control->GetSize(dx, dy);
  EXPECT_EQ(std::make_pair(dx, dy), std::make_pair(400, 120));
  EXPECT_EQ(control->SetSize(250, 30), S_FALSE);
  dx = 0, dy = 100;
  control->GetSize(dx, dy);
  EXPECT_EQ(std::make_pair(dx, dy), std::make_pair(250, 100));
}

TEST_F(ModuleCtrlTest, LanguageOfTheLayoutModelReachesTheModule) {
  test::TestLayoutModel german("", "de");
  Bind("Test.LayoutModule", german.Model());
  EXPECT_EQ(control->Language(), "de");
  EXPECT_THAT(Calls(), ::testing::Contains("Language de"));
  Calls().clear();
  control->OnLanguageIDChange(nullptr);
  EXPECT_EQ(control->Language(), "en");
  EXPECT_THAT(Calls(), IsEmpty());
  control->OnLanguageIDChange(german.Model());
  EXPECT_THAT(Calls(), ElementsAre("Language de"));
}

TEST_F(ModuleCtrlTest, ModuleRequestsReachTheDialogOnlyOnceTheWindowIsReady) {
  Bind("Test.LayoutModule");
  control->SetBaseDisplayDlg(dialog);
  auto module = LayoutModule::last.lock();
  ASSERT_NE(module, nullptr);
  Calls().clear();
  module->layoutCallback->LayoutChanged();
  module->navigateCallback->Navigate(3);
  EXPECT_THAT(Calls(), IsEmpty());
  control->Widget();
  module->layoutCallback->LayoutChanged();
  module->navigateCallback->Navigate(3);
  EXPECT_THAT(Calls(), ElementsAre("Dialog layout", "Dialog navigate 3"));
}

TEST_F(ModuleCtrlTest, LockConnectionAndDisconnectGoToTheModuleInOrder) {
  Bind("Test.LayoutModule");
  control->SetBaseDisplayDlg(dialog);
  control->Widget();
  Calls().clear();
  control->LockGUI();
  control->UnlockGUI();
  control->OnConnectionStatusChange("bus1", 0);
  control->Disconnect();
  EXPECT_THAT(Calls(), ElementsAre("Lock", "Unlock", "Connection bus1 0", "Detach", "Detach", "State", "Release"));
  // Released: no further call reaches it, and its requests no longer reach the dialog.
  Calls().clear();
  control->LockGUI();
  control->Disconnect();
  control->Navigate(1);
  EXPECT_THAT(Calls(), IsEmpty());
}

TEST_F(ModuleCtrlTest, ShowsTheModulesWindowInItsHostWindow) {
  control->SetSize(260, 40);
  QWidget* window = control->Widget();
  Bind("Test.LayoutModule");
  control->SetLayout(120, 80, 30);
  window->resize(300, 70);
  window->show();
  auto* label = window->findChild<QLabel*>();
  ASSERT_NE(label, nullptr);
  EXPECT_TRUE(label->isVisible());
  EXPECT_EQ(label->width(), 120 + 80 + 30 + 31);
  testing::Screenshot(*window, "module-control");
}

}  // namespace
}  // namespace qv::display
