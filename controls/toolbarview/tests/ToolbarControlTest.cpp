#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QToolBar>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "controls/framebase/testing/RecordingCommandWindow.h"
#include "controls/framebase/testing/TestLayoutModel.h"
#include "controls/toolbarview/ToolbarControl.h"
#include "interfaces/displaycontrols/ICommandWindow.h"
#include "interfaces/layoutmodel/LayoutModelTypes.h"
#include "interfaces/layoutmodel/QxMessages.h"
#include "interfaces/testing/widgets/OffscreenApplication.h"
#include "interfaces/testing/widgets/Screenshot.h"
#include "platform/com/CreateObject.h"
#include "platform/eventloop/ManualEventLoop.h"

namespace qv::display {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using namespace qv::layout;

// Four 16 x 15 images on the magenta key colour: blue, green, red and grey squares.
QImage IconStrip(int count = 4) {
  QImage strip(16 * count, 15, QImage::Format_RGB888);
  strip.fill(QColor(255, 0, 255));
  const QColor colours[] = {QColor(0x30, 0x60, 0xC0), QColor(0x30, 0xA0, 0x40), QColor(0xC0, 0x30, 0x30),
                            QColor(0x60, 0x60, 0x60)};
  QPainter painter(&strip);
  for (int i = 0; i < count; ++i) painter.fillRect(16 * i + 3, 2, 10, 10, colours[i % 4]);
  return strip;
}

class FakeResources : public IModuleResources {
public:
  bool Toolbar(std::int32_t id, ToolbarResource& toolbar) override {
    const auto found = toolbars.find(id);
    if (found == toolbars.end()) return false;
    toolbar = found->second;
    return true;
  }
  bool Bitmap(std::int32_t id, QImage& bitmap) override {
    if (id != 300) return false;
    bitmap = IconStrip(3);
    return true;
  }
  bool String(std::int32_t id, std::string& text) override {
    if (id == 0 || id > 9000) return false;
    text = "Tip " + std::to_string(id);
    return true;
  }
  std::map<std::int32_t, ToolbarResource> toolbars{{300, {1, 16, 15, {801, 0, 802, 803}}}, {301, {2, 16, 15, {801}}}};
};

class FakeCommands : public IResInfo {
public:
  HRESULT ExecuteCommand(std::uint16_t id) override {
    executed.push_back(id);
    return S_OK;
  }
  HRESULT GetCommandState(std::int32_t id, std::int32_t& checked, std::int32_t& enabled) override {
    if (id == 802) return E_FAIL;
    checked = id == 801 ? 1 : 0;
    if (id == 803) enabled = 0;
    return S_OK;
  }
  std::vector<std::uint16_t> executed;
};

std::string Item(const std::string& type, const std::string& action, const std::string& argument, const std::string& id,
                 int bitmap) {
  return "<TOOLBARITEM_DEC TOOLBAR_ITEMTYPE=\"" + type + "\" TOOLBAR_ACTIONTYPE=\"" + action + "\" TOOLBAR_ACTION=\"" +
         argument + "\" TOOLBAR_ID=\"" + id + "\" TOOLBAR_BITMAPINDEX=\"" + std::to_string(bitmap) + "\"/>";
}

class ToolbarControlTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { testing::OffscreenApplication(); }

  ToolbarControlTest() {
    previous = EventLoop::SetCurrent(loop);
    IconStrip().save(QString::fromStdString((model.Folder() / "icons.bmp").string()), "BMP");
  }
  ~ToolbarControlTest() override {
    control.reset();
    EventLoop::SetCurrent(previous);
  }

  // A bar from the resources' strip with the DTM items behind.
  void LoadDtm() {
    ASSERT_EQ(control->LoadImageList(resources, 300, 16, 15, 4, 0xFFFFFFFF), S_OK);
    ASSERT_EQ(control->LoadDTMToolbar(model.Model(), window), S_OK);
  }
  bool Enabled(std::int32_t command) {
    std::int32_t enabled = -1;
    EXPECT_EQ(control->IsButtonEnabled(command, enabled), S_OK) << command;
    return enabled == 1;
  }

  std::shared_ptr<ManualEventLoop> loop = std::make_shared<ManualEventLoop>();
  std::shared_ptr<EventLoop> previous;
  test::TestLayoutModel model{
      "<TOOLBAR TOOLBAR_IMAGELIST=\"icons.bmp\">" + Item("TOOLBAR_BUTTON", "MODULE", "", "modSetup", 0) +
          Item("TOOLBAR_SEPARATOR", "", "", "", 0) + Item("TOOLBAR_CHECK", "MODULE", "", "chk", 0) +
          Item("TOOLBAR_BUTTON", "FUNCTION", "7", "toolInfoRange", 1) +
          Item("TOOLBAR_BUTTON", "FUNCTIONONLINE", "12", "online", 2) +
          Item("TOOLBAR_BUTTON", "FUNCTION", "70", "f70", 9) + "</TOOLBAR>",
      "en"};
  std::shared_ptr<ToolbarControl> control =
      std::dynamic_pointer_cast<ToolbarControl>(CreateObject("ZUVL__000Gui.ToolbarControl"));
  std::shared_ptr<test::RecordingCommandWindow> window = std::make_shared<test::RecordingCommandWindow>();
  std::shared_ptr<FakeResources> resources = std::make_shared<FakeResources>();
  std::shared_ptr<FakeCommands> commands = std::make_shared<FakeCommands>();
};

TEST_F(ToolbarControlTest, DtmToolbarGivesCommandIdsToButtonsAndChecksOnly) {
  ASSERT_NE(control, nullptr);
  LoadDtm();
  std::vector<std::int32_t> commandsShown;
  for (const auto& button : control->Buttons()) commandsShown.push_back(button.command);
  EXPECT_THAT(commandsShown, ElementsAre(1424, 0, 1425, 1426, 1427, 1428));
  const auto& items = control->Items();
  ASSERT_EQ(items.size(), 5u);
  EXPECT_EQ(items[1].displayArgument, "1426");
  EXPECT_EQ(items[1].functionArgument, "");
  EXPECT_EQ(items[1].commandId, -1);
  // Three images of the resources' strip, then the model's four icons: a bitmap index beyond the
  // icons shows image 0.
  std::vector<std::int32_t> images;
  for (const auto& button : control->Buttons()) images.push_back(button.image);
  EXPECT_THAT(images, ElementsAre(3, 0, 0, 4, 5, 0));
  EXPECT_EQ(control->Images().size(), 7u);
  EXPECT_EQ(qAlpha(control->Images()[3].pixel(0, 0)), 0) << "the key colour is transparent";
}

TEST_F(ToolbarControlTest, FunctionButtonsFollowWritingConnectionAndDisabledIds) {
  LoadDtm();
  struct Case {
    const char* name;
    std::int32_t writable, status;
    const char* disabled;
    bool module, function7, online12, function70;
  };
  const Case cases[] = {
      {"offline", 1, 2, "", true, true, false, true},
      {"connected", 1, 0, "", true, true, true, true},
      {"(7) disables 7 only", 1, 0, "(7)(12)", true, false, false, true},
      {"17 and 70 are other ids", 1, 0, "(17)(700)", true, true, true, true},
      {"read only", 0, 0, "", true, false, false, false},
      {"connection lost again", 1, 1, "", true, true, false, true},
  };
  for (const Case& row : cases) {
    control->SetDTMWriteHandling(row.writable);
    control->OnConnectionStatusChange("bus", row.status);
    control->SetDisabledFunctionIDs(row.disabled);
    EXPECT_EQ(std::vector<bool>({Enabled(1424), Enabled(1426), Enabled(1427), Enabled(1428)}),
              std::vector<bool>({row.module, row.function7, row.online12, row.function70}))
        << row.name;
  }
}

TEST_F(ToolbarControlTest, ClicksPostTheirItemsOwnTextOrSendToTheHostButtonsWindow) {
  LoadDtm();
  control->AddButton(2, 40001, "", window, TBSTATE_ENABLED, TBSTYLE_BUTTON);
  EXPECT_TRUE(control->OnCommand(1424));
  EXPECT_TRUE(control->OnCommand(1426));
  EXPECT_THAT(window->messages, IsEmpty()) << "posted, not sent";
  EXPECT_TRUE(control->OnCommand(40001));
  EXPECT_THAT(window->messages, ElementsAre("40001 4"));
  // The bar is loaded again before the posted messages arrive: each carries its own text.
  control->LoadDTMToolbar(nullptr, window);
  loop->RunUntilIdle();
  EXPECT_THAT(window->messages, ElementsAre("40001 4", "1225 0 modSetup", "1228 0 7"));
  EXPECT_FALSE(control->OnCommand(1424)) << "no items after a load without model";
  EXPECT_FALSE(control->OnCommand(555));
}

TEST_F(ToolbarControlTest, NoBarRefusesButtonsAndBurnsNoCommandIds) {
  std::int32_t checked = 7;
  EXPECT_EQ(control->AddButton(0, 5, "", window, TBSTATE_ENABLED, TBSTYLE_BUTTON), S_FALSE);
  EXPECT_EQ(control->IsButtonChecked(5, checked), S_FALSE);
  EXPECT_EQ(checked, 7);
  EXPECT_EQ(control->LoadDTMToolbar(model.Model(), window), S_FALSE);
  EXPECT_THAT(control->Buttons(), IsEmpty());
  EXPECT_THAT(control->Items(), IsEmpty());
  // Loaded on a bar, the same layout's items match their command ids.
  control->LoadImageList(resources, 300, 16, 15, 4, 0xFFFFFFFF);
  control->LoadDTMToolbar(model.Model(), window);
  control->OnCommand(1427);
  loop->RunUntilIdle();
  EXPECT_THAT(window->messages, ElementsAre("1228 0 12"));
}

TEST_F(ToolbarControlTest, ModuleToolbarRunsItsCommandsAndPollsTheirStates) {
  EXPECT_EQ(control->LoadModuleToolbar(300, resources, window, nullptr, true), S_FALSE) << "no command object";
  EXPECT_EQ(control->LoadModuleToolbar(300, resources, window, commands, false), S_OK);
  std::vector<std::int32_t> shown;
  for (const auto& button : control->Buttons()) shown.push_back(button.command);
  EXPECT_THAT(shown, ElementsAre(0, 801, 0, 802, 803));
  EXPECT_EQ(control->ToolTip(802), "Tip 802");
  EXPECT_EQ(control->ToolTip(0), std::nullopt);
  EXPECT_TRUE(control->OnCommand(802));
  EXPECT_THAT(commands->executed, ElementsAre(802));
  EXPECT_TRUE(Enabled(803));
  loop->AdvanceTime(kToolbarModuleTimerMs);
  std::int32_t checked = 0;
  control->IsButtonChecked(801, checked);
  EXPECT_EQ(checked, 1);
  EXPECT_FALSE(Enabled(803));
  EXPECT_TRUE(Enabled(802)) << "a failed state query leaves the button";
  // A resource of another version loads nothing, and the poll still runs.
  ToolbarControl other;
  EXPECT_EQ(other.LoadModuleToolbar(301, resources, window, commands, true), S_OK);
  EXPECT_THAT(other.Buttons(), IsEmpty());
  EXPECT_TRUE(other.TimerRunning());
}

TEST_F(ToolbarControlTest, ToolTipsFromGuiLabelsThenTheSourcesStrings) {
  LoadDtm();
  EXPECT_EQ(control->ToolTip(1426), std::nullopt) << "tool tips off";
  control->EnableTooltips(resources);
  EXPECT_EQ(control->ToolTip(1426), "Range:");
  EXPECT_EQ(control->ToolTip(1424), "Tip 1424") << "a label the model does not know";
  control->DisableTooltips();
  EXPECT_EQ(control->ToolTip(1424), std::nullopt);
}

TEST_F(ToolbarControlTest, ShowsTheButtonsWithTheirStates) {
  QWidget* bar = control->Widget();
  LoadDtm();
  control->OnConnectionStatusChange("bus", 0);
  control->SetDisabledFunctionIDs("(70)");
  bar->show();
  auto actions = static_cast<QToolBar*>(bar)->actions();
  ASSERT_EQ(actions.size(), 6);
  EXPECT_TRUE(actions[1]->isSeparator());
  EXPECT_TRUE(actions[2]->isChecked());
  EXPECT_FALSE(actions[5]->isEnabled());
  actions[3]->trigger();
  loop->RunUntilIdle();
  EXPECT_THAT(window->messages, ElementsAre("1228 0 7"));
  testing::Screenshot(*bar, "tool-bar");
}

}  // namespace
}  // namespace qv::display
