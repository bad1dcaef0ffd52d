// The display dialog on the real DTM, its SDK manager and the simulated Q480: a page of the Q480
// layout is built, bound through the callback objects and filled with the transmitter's values.
// The display controls are probes ("Test.ProbeDisplayCtrl") that show what they observe; the
// dialog, the layout model, the callback objects and the SDK layer are the real ones. A page of
// 20 parameters is timed against the aim (printed, not asserted).

#include <gtest/gtest.h>

#include <QLabel>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "frame/tests/BusinessObjectEndToEndFixture.h"
#include "interfaces/displaycontrols/IDisplayDlgControl.h"
#include "interfaces/displaycontrols/IQXTypeConverter.h"
#include "interfaces/displaystack/IHostedWidget.h"
#include "interfaces/dtm/IActiveXCallBack.h"
#include "interfaces/layoutmodel/IGuiXmlModel.h"
#include "interfaces/layoutmodel/LayoutModelTypes.h"
#include "interfaces/testing/widgets/OffscreenApplication.h"
#include "interfaces/testing/widgets/Screenshot.h"
#include "platform/sdk/ISDKDDMenuProvider.h"
#include "platform/sdk/ISDKManager.h"

namespace qv {
namespace {

using testing::BusinessObjectEndToEndFixture;

constexpr std::int32_t kFunction = 1;
constexpr const char* kProbe = "Test.ProbeDisplayCtrl";

// Names the probe for every row that has a control.
class ProbeTypeConverter : public display::IQXTypeConverter {
public:
  HRESULT GetControlProgId(std::int32_t varType, std::int32_t, std::int32_t, std::string& progId) override {
    const bool empty = varType == layout::TYPE_DD_EMPTYFIELD || varType == layout::TYPE_DD_NEWCOLUMN;
    progId = empty ? "" : kProbe;
    return S_OK;
  }
};

// Twenty parameters of the transmitter on one display, in two columns.
std::string TwentyParameterLayout() {
  static const char* names[] = {"tag",
                                "descriptor",
                                "message",
                                "date",
                                "final_assembly_number",
                                "transmitter_revision",
                                "transfer_function",
                                "sensor_1_type",
                                "sensor_1_connection",
                                "loop_current_mode",
                                "config_change_counter",
                                "device_flags",
                                "device_id",
                                "device_type",
                                "hardware_revision",
                                "manufacturer_id",
                                "polling_address",
                                "request_preambles",
                                "software_revision",
                                "universal_revision"};
  std::string rows;
  for (int i = 0; i < 20; ++i) {
    if (i == 10) rows += "<NEWCOLUMN_PARDIS/>";
    rows += std::string("<VARIABLE_PARDIS VAR_REF=\"") + names[i] + "\" CONTROLSTYLE=\"STATIC\"/>";
  }
  return R"(<GUI_LAYOUT xmlns="urn:quorvane:gui-layout" xmlns:tq="urn:quorvane:gui-layout"
      xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" VERSION="1.0">
    <FUNCTION_ID ID="1" IS_ONLINE="1"><MODULE MOD_REF="mod"/></FUNCTION_ID>
    <MODULE_DEC MOD_ID="mod" MOD_INTEGRATION="TAB"><NAVIGATION_AREA><MENU MENU_REF="menu" PARDIS_REF="page"/>
      <MENU_DEC MENU_ID="menu"/></NAVIGATION_AREA>
    <PARDIS_AREA><PARDIS_DEC PARDIS_ID="page" xsi:type="tq:custompardisdecType">)" +
         rows + "</PARDIS_DEC></PARDIS_AREA></MODULE_DEC></GUI_LAYOUT>";
}

class DisplayDialogEndToEndTest : public BusinessObjectEndToEndFixture {
protected:
  static void SetUpTestSuite() {
    BusinessObjectEndToEndFixture::SetUpTestSuite();
    for (const char* path : {QV_SDKMANAGER_PATH, QV_LAYOUTXMLREADER_PATH, QV_DIALOGHOSTVIEW_PATH,
                             QV_PARAMSTATICVIEW_PATH, QV_PROBEDISPLAYCTRL_PATH})
      RegisterModuleFile(path);
  }
  void SetUp() override {
    BusinessObjectEndToEndFixture::SetUp();
    if (previousGui) ClassRegistry::Instance().ReplaceClass(*previousGui);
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
    dtm->GetFunctions(
        "<?xml version=\"1.0\"?><FDT xmlns=\"x-schema:DTMOperationStateSchema.xml\" "
        "operationPhase=\"engineering\"/>");
    ASSERT_TRUE(std::dynamic_pointer_cast<IActiveXCallBack>(dtm)->ActiveXControlInit(kFunction));
  }

  std::shared_ptr<layout::IGuiXmlModel> Model(const std::filesystem::path& folder, const std::string& layoutFile,
                                              const std::string& textsFile) {
    auto model = CreateObjectAs<layout::IGuiXmlModel>(layout::kGuiXmlModelProgId);
    EXPECT_EQ(model->Initialize(folder.string(), layoutFile, textsFile, "en", kFunction, nullptr), S_OK);
    return model;
  }

  // The dialog of a display, initialised online against the SDK manager and active.
  HRESULT ShowDisplay(const ObjectPtr& model, const std::string& module, const std::string& menu,
                      const std::string& display) {
    const ObjectPtr manager = std::dynamic_pointer_cast<Object>(provider->SdkManager());
    // The probes stand for the display controls.
    ClassRegistry::Instance().ReplaceClass({display::kQXTypeConverterProgId, "", "", "",
                                            [] { return ObjectPtr(std::make_shared<ProbeTypeConverter>()); }});
    std::shared_ptr<ISDKDDMenu> ddMenu;
    std::dynamic_pointer_cast<ISDKDDMenuProvider>(manager)->GetDDMenu(model, module, menu, display, true, ddMenu);
    dialog = CreateObjectAs<display::IDisplayDlgControl>(display::kDisplayDlgControlProgId);
    Window()->resize(520, 260);
    const HRESULT result = dialog->Initialize(module, menu, display, model, manager, manager, ddMenu, nullptr, nullptr,
                                              0, layout::DISPLAY_CUSTOM);
    dialog->DisplayActivation(1);
    return result;
  }
  QWidget* Window() const { return std::dynamic_pointer_cast<IHostedWidget>(dialog)->Widget(); }

  // The probes that observe a value (their labels).
  QList<QLabel*> Observing() const {
    QList<QLabel*> labels;
    for (QLabel* label : Window()->findChildren<QLabel*>())
      if (label->property("observes").toBool()) labels.push_back(label);
    return labels;
  }
  QString TextOf(const QString& id) const {
    for (QLabel* label : Observing())
      if (label->property("variableId").toString() == id) return label->text();
    return {};
  }
  // Every observing probe has a value, and the refresh cycle has read the transmitter (the tag
  // shows the transmitter's).
  bool TransmitterValuesArrived() const {
    const QList<QLabel*> labels = Observing();
    if (labels.empty()) return false;
    for (QLabel* label : labels)
      if (!label->property("hasValue").toBool()) return false;
    return TextOf("tag").startsWith(QString::fromStdString("tag   " + device->State().configuration.tag));
  }

  // Windows only while the test runs: the other suites run as a console process.
  const qv::testing::ScopedOffscreenApplication application;
  std::shared_ptr<display::IDisplayDlgControl> dialog;
};

TEST_F(DisplayDialogEndToEndTest, AQ480PageShowsTheTransmittersValues) {
  OpenOnline();
  const auto folder = std::filesystem::path(QV_LAYOUTXMLREADER_PATH).parent_path() / "LayoutXmlReader";
  auto model = Model(folder, "Q480Layout.xml", "Q480Texts.xml");
  EXPECT_GE(ShowDisplay(model, "modSetup", "menuSetup", "dispIdentification"), 0);
  // The first values come from the data set; the refresh cycle then reads the transmitter's.
  for (int step = 0; step < 600 && !TransmitterValuesArrived(); ++step) loop->AdvanceTime(10);
  ASSERT_TRUE(TransmitterValuesArrived());
  EXPECT_EQ(Observing().size(), 6);
  EXPECT_EQ(TextOf("descriptor"), "descriptor   Q480 TEMPERATURE");
  qv::testing::Screenshot(*Window(), "q480-identification");
}

// The method row of a display stays while its DD keeps the method valid: the SDK manager reports a
// method's validity as it does a variable's.
TEST_F(DisplayDialogEndToEndTest, AMethodRowStaysOnItsPage) {
  OpenOnline();
  auto model = Model(std::filesystem::path(QV_LAYOUTXMLREADER_PATH).parent_path() / "LayoutXmlReader", "Q480Layout.xml",
                     "Q480Texts.xml");
  EXPECT_GE(ShowDisplay(model, "modSetup", "menuSetup", "dispOutput"), 0);
  for (int step = 0; step < 100; ++step) loop->AdvanceTime(10);
  QStringList shown;
  for (QLabel* label : Window()->findChildren<QLabel*>()) shown << label->property("variableId").toString();
  EXPECT_TRUE(shown.contains("change_polling_address_method")) << shown.join(", ").toStdString();
  EXPECT_TRUE(shown.contains("sensor1_damping_value")) << shown.join(", ").toStdString();
}

TEST_F(DisplayDialogEndToEndTest, BenchmarkAPageOfTwentyParametersBuiltAndComplete) {
  OpenOnline();
  const auto folder = std::filesystem::temp_directory_path() / ("dialog-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "layout.xml") << TwentyParameterLayout();
  std::ofstream(folder / "texts.xml") << "<LANGUAGE_SUPPORT xmlns=\"urn:quorvane:gui-texts\"><LANG ID=\"en\" "
                                         "DEFAULT=\"1\"><SCOPE ID=\"GLOBAL\"/></LANG></LANGUAGE_SUPPORT>";
  auto model = Model(folder, "layout.xml", "texts.xml");

  const auto wallStart = std::chrono::steady_clock::now();
  const std::clock_t cpuStart = std::clock();
  EXPECT_GE(ShowDisplay(model, "mod", "menu", "page"), 0);
  // The simulated transmitter answers without latency: the loop runs what is due and virtual waits
  // cost nothing.
  std::int32_t virtualMs = 0;
  for (; virtualMs < 5000 && !TransmitterValuesArrived(); ++virtualMs) loop->AdvanceTime(1);
  const double wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count();
  const double cpuMs = 1000.0 * static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
  std::filesystem::remove_all(folder);
  ASSERT_TRUE(TransmitterValuesArrived());
  EXPECT_EQ(Observing().size(), 20);
  std::printf(
      "[ BENCH    ] display page of 20 parameters built and complete: %.1f ms real, %.1f ms CPU, "
      "%d ms virtual (aim < 100 ms)\n",
      wallMs, cpuMs, virtualMs);
}

}  // namespace
}  // namespace qv
