/*
 * Checks how the bridge starts and stops user interface modules inside a container, and that it
 * answers the help request of a label link. The bridge asks the container for a module by ProgID,
 * initialises it with itself as manager and keeps it under the invoke identifier until a stop, a
 * replacement or its own release. Container and modules write to one shared log, so the tests can
 * check the order of calls across both.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "controls/sdkbridge/SDKManagerBridge.h"
#include "platform/sdk/ISDKUIContainer.h"

namespace qv::sdkbridge {
namespace {

// Writes into the log of the container that made it, held by reference, so it must make no entry
// after that container is gone.
class RecordingModule : public ISDKUIModule {
public:
  explicit RecordingModule(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
  HRESULT Initialize(const std::string& variableId, std::int32_t functionId, const std::string& initString,
                     const ObjectPtr& sdkManager) override {
    // The fields are parted by bars, so empty ones stay visible: "Sdk.Trend Initialize||4711|" has
    // no variable id and no init string.
    log_.push_back(name_ + " Initialize|" + variableId + "|" + std::to_string(functionId) + "|" + initString);
    manager = sdkManager;
    return S_OK;
  }
  std::int32_t State() override { return 0; }
  HRESULT ReleaseModule() override {
    log_.push_back(name_ + " Release");
    return S_OK;
  }
  ObjectPtr manager;

private:
  std::vector<std::string>& log_;
  std::string name_;
};

// A module that offers nothing beyond its state.
class BareModule : public ISDKUIModule {
public:
  std::int32_t State() override { return 0; }
};

// Places a module per known ProgID; an unknown ProgID does not start.
class RecordingContainer : public ISDKUIContainer {
public:
  std::shared_ptr<ISDKUIModule> StartSDKUI(const std::string& progId) override {
    log.push_back("StartSDKUI|" + progId);
    if (progId == "Bare.Module") return std::make_shared<BareModule>();
    // Matches the prefix only: searching backwards from position 0 can find "Sdk." nowhere but at
    // the start.
    if (progId.rfind("Sdk.", 0) != 0) return nullptr;
    auto module = std::make_shared<RecordingModule>(log, progId);
    // Kept by ProgID so that a test can look at the module afterwards; starting the same ProgID
    // again would replace the entry.
    modules[progId] = module;
    return module;
  }
  std::vector<std::string> log;
  std::map<std::string, std::shared_ptr<RecordingModule>> modules;
};

// manager_ refers to the bridge through its interface and must stay declared after bridge_, since
// members are initialised in the order of declaration.
class BridgeUserInterfaceTest : public ::testing::Test {
protected:
  std::shared_ptr<SDKManagerBridge> bridge_ = std::make_shared<SDKManagerBridge>();
  std::shared_ptr<RecordingContainer> container_ = std::make_shared<RecordingContainer>();
  ISDKUIManager& manager_ = *bridge_;
};

TEST_F(BridgeUserInterfaceTest, TheManagerOffersHelpThatLetsTheLinkOpenThePage) {
  // The display controls hand the SDK manager to their label links, which ask it for ISDKHelp.
  const ObjectPtr manager = bridge_;
  const auto help = std::dynamic_pointer_cast<ISDKHelp>(manager);
  ASSERT_NE(help, nullptr);
  // Starts as false, so the true checked below can only come from ShowHelp.
  bool launchBrowser = false;
  EXPECT_EQ(help->ShowHelp(launchBrowser), S_OK);
  EXPECT_TRUE(launchBrowser);
}

TEST_F(BridgeUserInterfaceTest, StartedModuleIsPlacedInitialisedAndReleasedByItsInvokeIdentifier) {
  manager_.StartUI("Sdk.Trend", 4711, "invoke-1", container_);
  // The module is placed first and initialised second, with the function identifier 4711 handed
  // through.
  ASSERT_EQ(container_->log, (std::vector<std::string>{"StartSDKUI|Sdk.Trend", "Sdk.Trend Initialize||4711|"}));
  EXPECT_EQ(container_->modules["Sdk.Trend"]->manager, std::static_pointer_cast<Object>(bridge_));
  EXPECT_EQ(bridge_->StartedUICount(), 1u);

  // The container stops with the DTM's function identifier, not the SDK one.
  manager_.StopUI(12, "other-invoke");
  EXPECT_EQ(bridge_->StartedUICount(), 1u);
  manager_.StopUI(12, "invoke-1");
  // The repeated stop finds nothing under that identifier: the log stays at three entries, namely
  // start, initialise and one release.
  manager_.StopUI(12, "invoke-1");
  EXPECT_EQ(container_->log.back(), "Sdk.Trend Release");
  EXPECT_EQ(container_->log.size(), 3u);
  EXPECT_EQ(bridge_->StartedUICount(), 0u);
}

// Without a container there is nobody to ask, so the first start leaves no log entry. The second
// is asked for and refused. Neither may leave an entry behind that a later stop would try to
// release.
TEST_F(BridgeUserInterfaceTest, StartThatPlacesNoModuleKeepsNothing) {
  manager_.StartUI("Sdk.Trend", 1, "invoke-1", nullptr);
  manager_.StartUI("Unknown.Module", 1, "invoke-1", container_);
  EXPECT_EQ(container_->log, std::vector<std::string>{"StartSDKUI|Unknown.Module"});
  EXPECT_EQ(bridge_->StartedUICount(), 0u);
  manager_.StopUI(1, "invoke-1");

  // A module without set-up or release of its own still runs and stops.
  manager_.StartUI("Bare.Module", 1, "invoke-2", container_);
  EXPECT_EQ(bridge_->StartedUICount(), 1u);
  manager_.StopUI(1, "invoke-2");
  EXPECT_EQ(bridge_->StartedUICount(), 0u);
}

TEST_F(BridgeUserInterfaceTest, ModulesOfOtherInvocationsStayUntilTheManagerIsReleased) {
  manager_.StartUI("Sdk.Trend", 1, "invoke-1", container_);
  manager_.StartUI("Sdk.Limits", 2, "invoke-2", container_);
  manager_.StartUI("Sdk.Setup", 3, "invoke-3", container_);
  // A second start under the same invocation replaces (and releases) the first module.
  manager_.StartUI("Sdk.Replacement", 3, "invoke-3", container_);
  EXPECT_EQ(container_->log.back(), "Sdk.Setup Release");
  manager_.StopUI(2, "invoke-2");
  // Emptied so that only the releases made by the bridge's own Release are left to compare;
  // Sdk.Limits was already released by its stop.
  container_->log.clear();

  bridge_->Release();
  std::vector<std::string> released = container_->log;
  // Sorted because the order in which the remaining modules are released isn't part of what is
  // checked.
  std::sort(released.begin(), released.end());
  EXPECT_EQ(released, (std::vector<std::string>{"Sdk.Replacement Release", "Sdk.Trend Release"}));
  EXPECT_EQ(bridge_->StartedUICount(), 0u);
}

}  // namespace
}  // namespace qv::sdkbridge
