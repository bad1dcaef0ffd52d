// The console container registered with the DTM library's GUI manager (created by ProgID): user
// messages reach the console, and the errors the manager offers its handler are printed once
// without waiting for an answer, unless a handler installed for a silent step takes them first.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <sstream>

#include "frame/host/console/ConsoleContainer.h"
#include "frame/host/console/ConsoleErrorReporter.h"
#include "interfaces/gui/IDDDTMGUI.h"
#include "interfaces/gui/IDDDTMGUIManager.h"
#include "interfaces/testing/MockDDComponents.h"
#include "interfaces/testing/MockDDErrorHandler.h"
#include "platform/com/CreateObject.h"
#include "platform/com/ModuleRegistration.h"
#include "platform/eventloop/EventLoop.h"
#include "platform/eventloop/ManualEventLoop.h"
#include "platform/registry/RegistryHive.h"

namespace qv::testing {
namespace {

using ::testing::_;
using ::testing::Return;

// Wires a real GUI manager to a console that writes into a string stream, so that each test drives
// the manager and reads what a user would see. The manager comes from the registered library,
// while the component model behind both is a fake.
class ConsoleWithGuiManager : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    // The in-memory hive has to be the default before the module registers, since SetUp later
    // finds the class by its ProgID there.
    RegistryHive::SetDefault(RegistryHive::InMemory());
    RegisterModuleFile(QV_DTMCORELIB_PATH);
  }

  void SetUp() override {
    manager = CreateObjectAs<IDDDTMGUI>("DtmCoreLib.CDDDTMGUI");
    manager->SetComponentModel(model);
    console->SetComponentModel(model);
    // Registration goes through the object's second interface; a manager without it would make the
    // cast null and crash here.
    std::dynamic_pointer_cast<IDDDTMGUIManager>(manager)->RegisterCtrl(console);
    manager->SetErrorHandler(std::make_shared<ConsoleErrorReporter>(console));
  }
  void TearDown() override {
    // The manager lets go of the console and the model while both still exist: the fixture's
    // members are destroyed only after TearDown.
    std::dynamic_pointer_cast<IDDDTMGUIManager>(manager)->UnregisterCtrl(nullptr);
    manager->SetComponentModel(nullptr);
  }

  // Declaration order matters, as members are destroyed in reverse: the loop outlives its scope,
  // and the stream outlives the console that holds a pointer to it.
  std::shared_ptr<ManualEventLoop> loop = std::make_shared<ManualEventLoop>();
  ScopedCurrentEventLoop scopedLoop{loop};
  std::ostringstream out;
  std::shared_ptr<ConsoleContainer> console = std::make_shared<ConsoleContainer>(&out);
  std::shared_ptr<FakeDDComponents> model = std::make_shared<FakeDDComponents>();
  IDDDTMGUIPtr manager;
};

TEST_F(ConsoleWithGuiManager, UserMessagesReachTheConsoleInItsLanguage) {
  std::int32_t id = -1;
  // Title and text each carry a default and a German variant after "|de|"; the console shows the
  // default ones, joined as "Note: ...", and keeps only the text in its message list.
  EXPECT_EQ(manager->ShowUserMessage(id, MessageKind::Information, "Note|de|Hinweis",
                                     "Loop may be returned|de|Schleife", "", -1, nullptr),
            0);
  EXPECT_EQ(out.str(), "Note: Loop may be returned\n");
  EXPECT_EQ(console->UserMessages(), (std::deque<std::string>{"Loop may be returned"}));
}

TEST_F(ConsoleWithGuiManager, ErrorsArePrintedOnceAndTakenUnlessASilentHandlerTakesThemFirst) {
  manager->EvaluationError("x.dd: 12, 34: reference evaluates to Nothing");
  auto entry = DDObject::Create(std::make_shared<DDVariable>());
  // The name given here is what the printed object error starts with.
  entry->UntypedObject()->SetDefinition(DDDefinition::Create("tag", 0));
  manager->ObjectError(entry, 2);
  // This response code adds no line: the exact comparison below ends with the object error.
  manager->ResponseCodeError({16, 0, 0}, std::make_shared<DDCommandRef>(std::make_shared<DDCommand>(), 0));
  EXPECT_EQ(out.str(),
            "error: x.dd: 12, 34: reference evaluates to Nothing\n"
            "object error: tag: impossible to communicate with device\n");
  // Errors are printed but not kept among the user messages.
  EXPECT_TRUE(console->UserMessages().empty());

  // The kernel's silent steps put their own handler in front and the reporter back afterwards.
  const auto reporter = manager->ErrorHandler();
  // The handler answers 1, which counts as taken, so the manager's error must not reach the
  // console.
  auto silent = std::make_shared<::testing::NiceMock<MockDDErrorHandler>>();
  ON_CALL(*silent, EvaluationError(_)).WillByDefault(Return(1));
  manager->SetErrorHandler(silent);
  manager->EvaluationError("tried silently");
  manager->SetErrorHandler(reporter);
  EXPECT_EQ(out.str().find("tried silently"), std::string::npos);
}

}  // namespace
}  // namespace qv::testing
