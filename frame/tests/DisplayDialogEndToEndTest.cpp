// The display dialog on the real DTM, its SDK manager and the simulated Q480: a page of the Q480
// layout is built, bound through the callback objects and filled with the transmitter's values.
// The display controls here are probes under the display controls' ProgIDs that show what they
// observe; the dialog, the type converter, the callback objects and the SDK layer are the real ones.
// A page of 20 parameters is timed against the aim (printed, not asserted).

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <QLabel>
#include <QPointer>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "controls/common/display/DisplayVariable.h"
#include "controls/framebase/FrameDisplayCtrl.h"
#include "controls/frametesting/TestLayoutModel.h"
#include "frame/tests/BusinessObjectEndToEndFixture.h"
#include "interfaces/displaycontrols/IDisplayDlgControl.h"
#include "interfaces/displaycontrols/IQXTypeConverter.h"
#include "interfaces/dtm/IActiveXCallBack.h"
#include "interfaces/displaystack/IHostedWidget.h"
#include "interfaces/layoutmodel/IGuiXmlModel.h"
#include "interfaces/layoutmodel/LayoutModelTypes.h"
#include "interfaces/testing/widgets/OffscreenApplication.h"
#include "interfaces/testing/widgets/Screenshot.h"
#include "platform/automation/Conversions.h"
#include "platform/sdk/ISDKDDMenuProvider.h"
#include "platform/sdk/ISDKManager.h"

namespace qv {
namespace {

using namespace qv::display;
using testing::BusinessObjectEndToEndFixture;

// A display control that observes its variable's value through the SDK manager and shows it.
class ProbeDisplayCtrl : public CFrameDisplayCtrl,
                         public IHostedWidget,
                         public ISDKObserverCallback,
                         public std::enable_shared_from_this<ProbeDisplayCtrl> {
public:
  ~ProbeDisplayCtrl() override {
    if (label_ && !label_->parent()) delete label_.data();
  }
  HRESULT SetVariableInfo(const std::string& varId, const std::string&, const std::string&, std::int32_t,
                          const std::string&, const std::string&, const ObjectPtr&, const ObjectPtr& sdkManager,
                          const ObjectPtr&, std::int32_t status) override {
    variableId = varId;
    if (parType_ == layout::PAR_VARIABLE) binding_.AttachObserver(varId, sdkManager, shared_from_this(), status);
    Show();
    return S_OK;
  }
  HRESULT EnableObservers(std::int32_t status) override {
    binding_.SwitchObserver(status);
    return CFrameDisplayCtrl::EnableObservers(status);
  }
  HRESULT SetType(std::int32_t parType, std::int32_t varType, std::int32_t controlType) override {
    parType_ = parType;
    return CFrameDisplayCtrl::SetType(parType, varType, controlType);
  }
  HRESULT OnChange(std::int32_t, const Variant& value) override {
    text = CStr(value);
    hasValue = true;
    Show();
    return S_OK;
  }
  HRESULT GetDimension(std::int32_t& label, std::int32_t& value, std::int32_t& unit, std::int32_t& height) override {
    label = 150, value = 140, unit = 0, height = 22;
    return S_OK;
  }
  HRESULT GetSize(std::int32_t& dx, std::int32_t& dy) override {
    dx = 290, dy = 22;
    return S_OK;
  }
  HRESULT SetSize(std::int32_t, std::int32_t) override { return S_OK; }
  HRESULT Disconnect() override {
    binding_.DisableObservers();
    binding_.ReleaseObservers();
    dialog_.reset();
    return S_OK;
  }
  HRESULT Display() override { return S_OK; }
  QWidget* Widget() override {
    if (!label_) label_ = new QLabel;
    Show();
    return label_;
  }
  bool Observes() const { return parType_ == layout::PAR_VARIABLE; }

  std::string variableId;
  std::string text;
  bool hasValue = false;

private:
  void Show() {
    if (label_) label_->setText(QString::fromStdString(variableId + "   " + text));
  }
  std::int32_t parType_ = 0;
  CDisplayVariable binding_;
  QPointer<QLabel> label_;
};

constexpr std::int32_t kFunction = 1;

class DisplayDialogEndToEndTest : public BusinessObjectEndToEndFixture {
protected:
  static void SetUpTestSuite() {
    BusinessObjectEndToEndFixture::SetUpTestSuite();
    qv::testing::OffscreenApplication();
    for (const char* path : {QV_SDKMANAGER_PATH, QV_LAYOUTXMLREADER_PATH, QV_DIALOGHOSTVIEW_PATH,
                             QV_PARAMSTATICVIEW_PATH})
      RegisterModuleFile(path);
    for (const char* progId : {kStaticDisplayCtrl, kEditDisplayCtrl, kEnumDisplayCtrl, kButtonDisplayCtrl})
      ClassRegistry::Instance().ReplaceClass({progId, "", "", "", [] {
                                                auto probe = std::make_shared<ProbeDisplayCtrl>();
                                                Probes().push_back(probe);
                                                return ObjectPtr(probe);
                                              }});
  }
  static std::vector<std::weak_ptr<ProbeDisplayCtrl>>& Probes() {
    static std::vector<std::weak_ptr<ProbeDisplayCtrl>> probes;
    return probes;
  }
  void SetUp() override {
    BusinessObjectEndToEndFixture::SetUp();
    if (previousGui) ClassRegistry::Instance().ReplaceClass(*previousGui);
    Probes().clear();
  }
  void TearDown() override {
    if (dialog) dialog->Disconnect();
    dialog.reset();
    BusinessObjectEndToEndFixture::TearDown();
  }

  // Connected with the parameterization's window open, as the layout view runs.
  void OpenOnline() {
    Configure();
    Connect();
    dtm->GetFunctions("<?xml version=\"1.0\"?><FDT xmlns=\"x-schema:DTMOperationStateSchema.xml\" "
                      "operationPhase=\"engineering\"/>");
    ASSERT_TRUE(std::dynamic_pointer_cast<IActiveXCallBack>(dtm)->ActiveXControlInit(kFunction));
  }

  // The dialog of a display, initialised online against the SDK manager and active.
  HRESULT ShowDisplay(const ObjectPtr& model, const std::string& module, const std::string& menu,
                      const std::string& display) {
    const ObjectPtr manager = std::dynamic_pointer_cast<Object>(provider->SdkManager());
    std::shared_ptr<ISDKDDMenu> ddMenu;
    std::dynamic_pointer_cast<ISDKDDMenuProvider>(manager)->GetDDMenu(model, module, menu, display, true, ddMenu);
    dialog = CreateObjectAs<IDisplayDlgControl>(kDisplayDlgControlProgId);
    std::dynamic_pointer_cast<IHostedWidget>(dialog)->Widget()->resize(520, 260);
    const HRESULT result =
        dialog->Initialize(module, menu, display, model, manager, manager, ddMenu, nullptr, nullptr, 0,
                           layout::DISPLAY_CUSTOM);
    dialog->DisplayActivation(1);
    return result;
  }

  // Every probe that observes a value has one.
  bool Complete() const {
    std::size_t observing = 0;
    for (const auto& weak : Probes()) {
      auto probe = weak.lock();
      if (!probe || !probe->Observes()) continue;
      ++observing;
      if (!probe->hasValue) return false;
    }
    return observing > 0;
  }
  // The refresh cycle has read the transmitter: the tag shows the transmitter's.
  bool TransmitterValuesArrived() const {
    auto tag = Probe("tag");
    return Complete() && tag && tag->text.substr(0, 6) == device->State().configuration.tag.substr(0, 6);
  }
  std::shared_ptr<ProbeDisplayCtrl> Probe(const std::string& id) const {
    for (const auto& weak : Probes())
      if (auto probe = weak.lock(); probe && probe->variableId == id) return probe;
    return nullptr;
  }

  std::shared_ptr<IDisplayDlgControl> dialog;
};

TEST_F(DisplayDialogEndToEndTest, AQ480PageShowsTheTransmittersValues) {
  OpenOnline();
  ASSERT_NE(::dlopen(QV_LAYOUTXMLREADER_PATH, RTLD_NOW), nullptr);
  auto model = CreateObjectAs<layout::IGuiXmlModel>(layout::kGuiXmlModelProgId);
  const auto folder = std::filesystem::path(QV_LAYOUTXMLREADER_PATH).parent_path() / "LayoutXmlReader";
  ASSERT_EQ(model->Initialize(folder.string(), "Q480Layout.xml", "Q480Texts.xml", "en", kFunction, nullptr), S_OK);

  EXPECT_GE(ShowDisplay(model, "modSetup", "menuSetup", "dispIdentification"), 0);
  ASSERT_NE(Probe("tag"), nullptr);
  // The first values come from the data set; the refresh cycle then reads the transmitter's.
  for (int step = 0; step < 600 && !TransmitterValuesArrived(); ++step) loop->AdvanceTime(10);
  ASSERT_TRUE(Complete());
  EXPECT_EQ(Probe("tag")->text.substr(0, 6), device->State().configuration.tag.substr(0, 6));
  ASSERT_NE(Probe("descriptor"), nullptr);
  EXPECT_EQ(Probe("descriptor")->text.substr(0, 4), "Q480");
  qv::testing::Screenshot(*std::dynamic_pointer_cast<IHostedWidget>(dialog)->Widget(), "q480-identification");
}

// Twenty parameters of the transmitter on one display, in two columns.
std::string TwentyParameterLayout() {
  static const char* names[] = {"tag", "descriptor", "message", "date", "final_assembly_number", "transmitter_revision",
                                "transfer_function", "sensor_1_type", "sensor_1_connection", "loop_current_mode",
                                "config_change_counter", "device_flags", "device_id", "device_type",
                                "hardware_revision", "manufacturer_id", "polling_address", "request_preambles",
                                "software_revision", "universal_revision"};
  std::string rows;
  for (int i = 0; i < 20; ++i) {
    if (i == 10) rows += "<NEWCOLUMN_PARDIS/>";
    rows += std::string("<VARIABLE_PARDIS VAR_REF=\"") + names[i] + "\" CONTROLSTYLE=\"STATIC\"/>";
  }
  return R"(<FUNCTION_ID ID="1" IS_ONLINE="1"><MODULE MOD_REF="mod"/></FUNCTION_ID>
    <MODULE_DEC MOD_ID="mod" MOD_INTEGRATION="TAB"><NAVIGATION_AREA><MENU MENU_REF="menu" PARDIS_REF="page"/>
      <MENU_DEC MENU_ID="menu"/></NAVIGATION_AREA>
    <PARDIS_AREA><PARDIS_DEC PARDIS_ID="page" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"
      xmlns:tq="urn:quorvane:gui-layout" xsi:type="tq:custompardisdecType">)" +
         rows + "</PARDIS_DEC></PARDIS_AREA></MODULE_DEC>";
}

TEST_F(DisplayDialogEndToEndTest, BenchmarkAPageOfTwentyParametersBuiltAndComplete) {
  OpenOnline();
  display::test::TestLayoutModel model{TwentyParameterLayout(), "en"};
  const auto wallStart = std::chrono::steady_clock::now();
  const std::clock_t cpuStart = std::clock();
  EXPECT_GE(ShowDisplay(model.Model(), "mod", "menu", "page"), 0);
  // The simulated transmitter answers without latency: the loop runs what is due, virtual waits cost
  // nothing.
  std::int32_t virtualMs = 0;
  for (; virtualMs < 5000 && !TransmitterValuesArrived(); virtualMs += 1) loop->AdvanceTime(1);
  const double wallMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count();
  const double cpuMs = 1000.0 * static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
  ASSERT_TRUE(TransmitterValuesArrived());
  std::size_t probes = 0;
  for (const auto& weak : Probes()) probes += weak.lock() && weak.lock()->Observes();
  EXPECT_EQ(probes, 20u);
  std::printf("[ BENCH    ] display page of %zu parameters built and complete: %.1f ms real, %.1f ms CPU, "
              "%d ms virtual (aim < 100 ms)\n",
              probes, wallMs, cpuMs, virtualMs);
}

}  // namespace
}  // namespace qv
