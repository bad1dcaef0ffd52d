#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <filesystem>
#include <memory>
#include <string>

#include "controls/layouthost/CLayoutHost.h"
#include "controls/layouthost/DisplayPage.h"
#include "interfaces/layoutmodel/QxMessages.h"
#include "interfaces/testing/widgets/OffscreenApplication.h"
#include "interfaces/testing/widgets/Screenshot.h"
#include "platform/eventloop/ManualEventLoop.h"

namespace qv::display {
namespace {

using ::testing::ElementsAre;

class LayoutHostTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    testing::OffscreenApplication();
    for (const char* path : {QV_LAYOUTXMLREADER_PATH, QV_NAVTREEVIEW_PATH, QV_MENUBARVIEW_PATH, QV_TOOLBARVIEW_PATH}) {
      ASSERT_NE(::dlopen(path, RTLD_NOW), nullptr) << ::dlerror();
    }
  }

  LayoutHostTest() { previous = EventLoop::SetCurrent(loop); }
  ~LayoutHostTest() override {
    host.reset();
    EventLoop::SetCurrent(previous);
  }

  HRESULT Start() {
    host->SetLayoutFolder((std::filesystem::path(QV_LAYOUTXMLREADER_PATH).parent_path() / "LayoutXmlReader").string());
    return host->Initialize("", 20100, "", nullptr);
  }
  std::int32_t ActiveModule() const {
    std::int32_t module = -1;
    host->Navigation()->GetActiveModule(module);
    return module;
  }

  std::shared_ptr<ManualEventLoop> loop = std::make_shared<ManualEventLoop>();
  std::shared_ptr<EventLoop> previous;
  std::shared_ptr<CLayoutHost> host = std::make_shared<CLayoutHost>();
};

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
  QWidget* window = host->Widget();
  window->show();
  testing::Screenshot(*window, "layout-host");
}

TEST_F(LayoutHostTest, NavigationAndModuleCommandsOpenTheirTarget) {
  ASSERT_EQ(Start(), S_OK);
  // A tree path selects its item as a user does: the host opens the item's display.
  EXPECT_EQ(host->Navigation()->ExpandTreePath("modSetup/menuSetup/damping_value|Jump=true"), S_OK);
  EXPECT_EQ(host->Page()->DisplayId(), "dispOutput");
  EXPECT_THAT(host->Page()->Parameters(), ElementsAre("digital_units", "damping_value", "transfer_function",
                                                      "loop_current_mode", "change_polling_address_method"));

  struct Case {
    WindowMessage message;
    std::int32_t activeModule;
    const char* display;
  };
  const Case cases[] = {
      // A module chosen in the menu bar or tool bar (posted, so it runs from the loop).
      {{WM_COMMAND, kHostCommandModule, 0, "modDiagnosis"}, 2, "dispOutput"},
      {{WM_COMMAND, kHostCommandModule, 0, "noSuchModule"}, 2, "dispOutput"},
      // A selection of an item the host never added changes nothing.
      {{layout::WM_SELCHANGED, 0, 9999, ""}, 2, "dispOutput"},
      {{layout::WM_SELCHANGED, 7, 0, ""}, 2, "dispOutput"},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(PostWindowMessage(host->CommandWindow(), c.message));
    loop->RunUntilIdle();
    EXPECT_EQ(ActiveModule(), c.activeModule) << c.message.text;
    EXPECT_EQ(host->Page()->DisplayId(), c.display) << c.message.lParam;
  }
}

TEST_F(LayoutHostTest, RefusesAFolderWithoutTheLayout) {
  host->SetLayoutFolder((std::filesystem::temp_directory_path() / "no-such-layout-folder").string());
  EXPECT_EQ(host->Initialize("", 20100, "", nullptr), E_FAIL);
  EXPECT_EQ(host->Navigation(), nullptr);
}

TEST_F(LayoutHostTest, MessagesAfterReleaseAreDropped) {
  ASSERT_EQ(Start(), S_OK);
  const ObjectPtr window = host->CommandWindow();
  EXPECT_EQ(host->ReleaseModule(), S_OK);
  EXPECT_EQ(SendWindowMessage(window, {WM_COMMAND, kHostCommandModule, 0, "modProcess"}), 0);
  EXPECT_EQ(ActiveModule(), 0);
}

}  // namespace
}  // namespace qv::display
