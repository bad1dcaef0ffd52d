// The menu bar on the real DTM, its SDK manager and the simulated Q480: the Q480 layout's popup
// of the loop current mode shows the transmitter's mode, and a mode picked in it is written to the
// transmitter; a mode the write-protected transmitter refuses gives way to the device's mode.
// The menu bar, the layout model, the callback objects and the SDK layer are the real ones.

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "frame/tests/BusinessObjectEndToEndFixture.h"
#include "interfaces/displaycontrols/IFrameControls.h"
#include "interfaces/displaystack/IHostedWidget.h"
#include "interfaces/dtm/IActiveXCallBack.h"
#include "interfaces/layoutmodel/IGuiXmlModel.h"
#include "interfaces/testing/widgets/OffscreenApplication.h"
#include "interfaces/testing/widgets/Screenshot.h"
#include "platform/sdk/ISDKManager.h"

namespace qv {
namespace {

using testing::BusinessObjectEndToEndFixture;

constexpr std::int32_t kFunction = 1;

class MenuBarEndToEndTest : public BusinessObjectEndToEndFixture {
protected:
  static void SetUpTestSuite() {
    BusinessObjectEndToEndFixture::SetUpTestSuite();
    for (const char* path : {QV_SDKMANAGER_PATH, QV_LAYOUTXMLREADER_PATH, QV_PARAMSTATICVIEW_PATH, QV_MENUBARVIEW_PATH})
      RegisterModuleFile(path);
  }
  void SetUp() override {
    BusinessObjectEndToEndFixture::SetUp();
    if (previousGui) ClassRegistry::Instance().ReplaceClass(*previousGui);
  }
  void TearDown() override {
    // The host disconnects the bar before it lets go of it: its observations end.
    if (const auto control = std::dynamic_pointer_cast<display::IMenuBarCtrl>(bar)) control->Disconnect();
    bar.reset();
    BusinessObjectEndToEndFixture::TearDown();
  }

  // Connected with the parameterization's window open; the menu bar of the Q480 layout on it.
  void ShowMenuBar() {
    Configure();
    Connect();
    dtm->GetFunctions(
        "<?xml version=\"1.0\"?><FDT xmlns=\"x-schema:DTMOperationStateSchema.xml\" "
        "operationPhase=\"engineering\"/>");
    ASSERT_TRUE(std::dynamic_pointer_cast<IActiveXCallBack>(dtm)->ActiveXControlInit(kFunction));
    const auto folder = std::filesystem::path(QV_LAYOUTXMLREADER_PATH).parent_path() / "LayoutXmlReader";
    model = CreateObjectAs<layout::IGuiXmlModel>(layout::kGuiXmlModelProgId);
    ASSERT_EQ(model->Initialize(folder.string(), "Q480Layout.xml", "Q480Texts.xml", "en", kFunction, nullptr), S_OK);
    auto control = CreateObjectAs<display::IMenuBarCtrl>(display::kMenuBarCtrlProgId);
    bar = control;
    const ObjectPtr manager = std::dynamic_pointer_cast<Object>(provider->SdkManager());
    ASSERT_EQ(control->Initialize(model, manager, 0), S_OK);
    Widget()->resize(360, Widget()->sizeHint().height());
    Widget()->show();
    std::int32_t height = 0;
    ASSERT_EQ(control->LoadDtmMenu(model, nullptr, &height), S_OK);
  }
  QWidget* Widget() const { return std::dynamic_pointer_cast<IHostedWidget>(bar)->Widget(); }

  QMenu* LoopCurrentPopup() const {
    for (QMenu* menu : Widget()->findChildren<QMenu*>())
      if (menu->title() == "Loop current") return menu;
    return nullptr;
  }
  // The checked entry of the enabled popup; empty while it is disabled or has none.
  std::string CheckedMode() const {
    QMenu* popup = LoopCurrentPopup();
    if (!popup || !popup->isEnabled()) return {};
    for (QAction* action : popup->actions())
      if (action->isChecked()) return action->text().toStdString();
    return {};
  }
  bool AdvanceUntil(const std::function<bool()>& done) {
    for (int step = 0; step < 600 && !done(); ++step) loop->AdvanceTime(10);
    return done();
  }

  const qv::testing::ScopedOffscreenApplication application;
  std::shared_ptr<layout::IGuiXmlModel> model;
  ObjectPtr bar;
};

TEST_F(MenuBarEndToEndTest, AModePickedInTheMenuReachesTheTransmitter) {
  ShowMenuBar();
  ASSERT_TRUE(AdvanceUntil([&] { return CheckedMode() == "Enabled"; })) << "the popup shows the device's mode";
  ASSERT_EQ(LoopCurrentPopup()->actions().size(), 2);
  QAction* disabled = LoopCurrentPopup()->actions()[0];
  ASSERT_EQ(disabled->text(), "Disabled");
  disabled->trigger();
  // Written when the device has it and the write has ended (the entries can be chosen again).
  const auto written = [&] {
    return device->State().configuration.loopCurrentMode == 0 && CheckedMode() == "Disabled" &&
           LoopCurrentPopup()->actions()[1]->isEnabled();
  };
  EXPECT_TRUE(AdvanceUntil(written)) << CheckedMode();
  QMenu* popup = LoopCurrentPopup();
  popup->popup(Widget()->mapToGlobal(QPoint(0, Widget()->height())));
  qv::testing::Screenshot(*popup, "menu-bar-loop-current");
  popup->hide();
}

TEST_F(MenuBarEndToEndTest, AModeTheWriteProtectedTransmitterRefusesGivesWayToItsMode) {
  ShowMenuBar();
  ASSERT_TRUE(AdvanceUntil([&] { return CheckedMode() == "Enabled"; }));
  device->State().configuration.writeProtect = 1;
  LoopCurrentPopup()->actions()[0]->trigger();
  // The write has ended (the entries can be chosen again) and the device's mode is checked again.
  const auto refused = [&] { return CheckedMode() == "Enabled" && LoopCurrentPopup()->actions()[0]->isEnabled(); };
  loop->AdvanceTime(10);
  EXPECT_TRUE(AdvanceUntil(refused)) << CheckedMode();
  EXPECT_EQ(device->State().configuration.loopCurrentMode, 1);
}

}  // namespace
}  // namespace qv
