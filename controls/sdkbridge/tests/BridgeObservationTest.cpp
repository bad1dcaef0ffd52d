/*
 * Checks that the bridge tells the GUI manager when the set of observed variables changes, and
 * that it listens there only while something is observed. A fake provider leads from the bridge to
 * a mocked offline model, which hands out a counting GUI manager and a mocked database. Each test
 * enables registrations through bridge items, then compares the manager's listeners and change
 * count with the definitions the bridge collects.
 */
#include "controls/sdkbridge/BridgeObservation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "controls/sdkbridge/SDKManagerBridge.h"
#include "interfaces/gui/IGuiManager.h"
#include "interfaces/gui/IGuiManagerControl.h"
#include "interfaces/testing/FakeFdtModelProvider.h"
#include "interfaces/testing/MockDDComponents.h"
#include "interfaces/testing/MockDDWorkerDB.h"
#include "platform/fieldtypes/DDDataSet.h"
#include "platform/fieldtypes/DDDefinition.h"

namespace qv::sdkbridge {
namespace {

// A GUI manager that keeps its listeners and counts the changes of the observed set it is told of.
class CountingGuiManager : public NullDDDTMGUI, public IGuiManagerControl, public IGuiManager {
public:
  // The message control and dialog calls do nothing here; only the listener list and the change
  // counter matter to the test.
  ObjectPtr MessageControl() override { return nullptr; }
  void SetMessageControl(const ObjectPtr&) override {}
  void SetMessageControlMaker(std::function<ObjectPtr()>) override {}
  void SetPrivateDialogsEnabled(bool) override {}
  void RegisterCtrl(const ObjectPtr& listener) override { listeners.push_back(listener); }
  void UnregisterCtrl(const ObjectPtr& listener) override { std::erase(listeners, listener); }
  void ObservedDataChangeEvent() override { ++observedChanges; }

  std::vector<ObjectPtr> listeners;
  int observedChanges = 0;
};

// The registration needs a sink, but what is delivered to it plays no part in these tests.
class NullSink : public ISDKObserverCallback {
public:
  HRESULT OnChange(std::int32_t, const Variant&) override { return S_OK; }
};

class BridgeObservationTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The cast gives Return the exact pointer type of DDGUI; the manager's other interfaces are
    // still reachable from it by a dynamic cast.
    ON_CALL(*model_, DDGUI()).WillByDefault(::testing::Return(std::static_pointer_cast<IDDDTMGUI>(gui_)));
    ON_CALL(*model_, DDWorkerDB()).WillByDefault(::testing::Return(database_));
    // Only the offline model is set, which is why Observe and Observed both pass false for online.
    provider_->Offline = model_;
    bridge_->Attach(provider_);
  }
  // Detaches the bridge from the provider and the manager before the fixture's members go.
  void TearDown() override { bridge_->Release(); }

  // An enabled value registration of an offline variable; its cookie.
  std::int32_t Observe(const char* variable) {
    auto item = std::make_shared<BridgeItem>(bridge_, variable, false);
    std::shared_ptr<ISDKObserverRegistration> registration;
    EXPECT_EQ(item->NewRegistration(SDKAttribute::Value, registration), S_OK);
    std::int32_t cookie = 0;
    EXPECT_EQ(registration->Register(0, std::make_shared<NullSink>(), cookie), S_OK);
    // The variable joins the observed set here, not at Register, so a test that leaves this out
    // would see no change reported.
    EXPECT_EQ(registration->Enable(cookie), S_OK);
    return cookie;
  }
  std::vector<std::string> Observed() {
    auto set = std::make_shared<DDDataSet>();
    bridge_->CollectDefinitions(false, set);
    std::vector<std::string> names;
    // The data set counts from 1, so the loop includes Count itself.
    for (std::int32_t i = 1; i <= set->Count(); ++i) names.push_back(set->Item(i)->Name());
    return names;
  }

  std::shared_ptr<::testing::NiceMock<testing::MockDDWorkerDB>> database_ =
      std::make_shared<::testing::NiceMock<testing::MockDDWorkerDB>>();
  std::shared_ptr<CountingGuiManager> gui_ = std::make_shared<CountingGuiManager>();
  std::shared_ptr<::testing::NiceMock<testing::MockDDComponents>> model_ =
      std::make_shared<::testing::NiceMock<testing::MockDDComponents>>();
  std::shared_ptr<testing::FakeFdtModelProvider> provider_ = std::make_shared<testing::FakeFdtModelProvider>();
  std::shared_ptr<SDKManagerBridge> bridge_ = std::make_shared<SDKManagerBridge>();
};

// Two variables of one model share a single listener, yet each enabling is reported: the counter
// goes from 0 to 1 and then to 2. Disabling the first raises it to 3.
TEST_F(BridgeObservationTest, TheGuiManagerIsToldEachTimeTheObservedSetChanges) {
  const std::int32_t temperature = Observe("temperature");
  EXPECT_EQ(gui_->listeners.size(), 1u);
  EXPECT_EQ(gui_->observedChanges, 1);
  const std::int32_t damping = Observe("damping");
  EXPECT_EQ(gui_->listeners.size(), 1u) << "one listener per model";
  EXPECT_EQ(gui_->observedChanges, 2);
  EXPECT_EQ(Observed(), (std::vector<std::string>{"temperature", "damping"}));

  // Disabling keeps the registration and its cookie but takes the variable out of the collected
  // definitions.
  ASSERT_EQ(bridge_->SetEnabled(temperature, false), S_OK);
  EXPECT_EQ(gui_->observedChanges, 3);
  EXPECT_EQ(Observed(), std::vector<std::string>{"damping"});
  // The last one gone, the bridge leaves the manager.
  ASSERT_EQ(bridge_->RemoveRegistration(damping), S_OK);
  // The temperature registration still exists, only disabled, so it is the enabled ones that keep
  // the bridge listening.
  EXPECT_TRUE(gui_->listeners.empty());
}

}  // namespace
}  // namespace qv::sdkbridge
