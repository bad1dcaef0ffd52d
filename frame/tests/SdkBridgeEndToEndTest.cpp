// The SDK manager of the layout-driven user interface on the real DTM, its real GUI manager and
// the simulated Q480: an observed parameter follows the transmitter's value, delivered from the
// event loop, and a write through the SDK layer's DD processing reaches the transmitter and ends
// with a "done" status; a write the DTM or the device refuses ends as failed, with the device's
// reason.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "frame/tests/BusinessObjectEndToEndFixture.h"
#include "interfaces/dtm/IActiveXCallBack.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/OleDate.h"
#include "platform/fieldtypes/DDClock.h"
#include "platform/sdk/ISDKDDProcessing.h"
#include "platform/sdk/ISDKManager.h"
#include "platform/sdk/ISDKObserver.h"
#include "platform/sdk/SDKAsyncStatus.h"

namespace qv {
namespace {

using testing::BusinessObjectEndToEndFixture;

class RecordingSink : public ISDKObserverCallback {
public:
  HRESULT OnChange(std::int32_t callbackId, const Variant& value) override {
    ids.push_back(callbackId);
    values.push_back(value);
    return S_OK;
  }
  std::vector<std::int32_t> ids;
  std::vector<Variant> values;
};

// The online parameterization, in whose window the layout-driven user interface runs.
constexpr std::int32_t kFunction = 1;

class DisplayMenu : public ISDKDDMenu {
public:
  std::string MenuId() override { return "dispOutput"; }
  std::int32_t RowCount() override { return 1; }
  std::string Row(std::int32_t) override { return "tag"; }
};

class SdkBridgeEndToEndTest : public BusinessObjectEndToEndFixture {
protected:
  static void SetUpTestSuite() {
    BusinessObjectEndToEndFixture::SetUpTestSuite();
    RegisterModuleFile(QV_SDKMANAGER_PATH);
  }
  void SetUp() override {
    BusinessObjectEndToEndFixture::SetUp();
    // The library's own GUI manager: the bridge stands among its containers.
    if (previousGui) ClassRegistry::Instance().ReplaceClass(*previousGui);
    // The refresh cycle orders the values by their dates: both clocks follow the virtual one.
    const auto virtualDate = [loop = loop] { return 46000.5 + loop->TickCount() / 86400000.0; };
    SetNowSource(virtualDate);
    SetDDDateSource(virtualDate);
  }

  // A registration of the attribute, enabled as a control enables it.
  std::int32_t Observe(const std::string& variable, std::int32_t code, const std::shared_ptr<RecordingSink>& sink,
                       ObjectPtr& item) {
    auto manager = std::dynamic_pointer_cast<ISDKObserverManager>(provider->SdkManager());
    EXPECT_NE(manager, nullptr);
    if (!manager) return 0;
    EXPECT_EQ(manager->LookupItem(true, variable, item), S_OK);
    std::shared_ptr<ISDKObservable> observable;
    EXPECT_EQ(manager->GetObservable(item, observable), S_OK);
    if (!observable) return 0;
    std::shared_ptr<ISDKObserverRegistration> registration;
    EXPECT_EQ(observable->NewRegistration(code, registration), S_OK);
    std::int32_t cookie = 0;
    EXPECT_EQ(registration->Register(7, sink, cookie), S_OK);
    EXPECT_EQ(registration->Enable(cookie), S_OK);
    registrations.push_back({registration, cookie});
    return cookie;
  }

  // As a frame opens the function in whose window the user interface runs: the frame asks for the
  // functions (the user's level reaches the models), the window takes the data-set lock.
  void OpenFunction() {
    dtm->GetFunctions(
        "<?xml version=\"1.0\"?><FDT xmlns=\"x-schema:DTMOperationStateSchema.xml\" "
        "operationPhase=\"engineering\"/>");
    ASSERT_TRUE(std::dynamic_pointer_cast<IActiveXCallBack>(dtm)->ActiveXControlInit(kFunction));
  }

  // Connected, the function opened and the tag observed; the GUI manager's refresh cycle has read
  // what the bridge observes.
  std::shared_ptr<RecordingSink> ObserveTagInAnOpenedFunction(ObjectPtr& item) {
    auto sink = std::make_shared<RecordingSink>();
    Configure();
    Connect();
    OpenFunction();
    EXPECT_NE(Observe("tag", SDKAttribute::Value, sink, item), 0);
    loop->AdvanceTime(3000);
    return sink;
  }

  void TearDown() override {
    for (auto& [registration, cookie] : registrations) registration->Release(cookie);
    BusinessObjectEndToEndFixture::TearDown();
    SetDDDateSource({});
    SetNowSource({});
  }

  std::vector<std::pair<std::shared_ptr<ISDKObserverRegistration>, std::int32_t>> registrations;
};

TEST_F(SdkBridgeEndToEndTest, AnObservedValueFollowsTheTransmitterFromTheLoop) {
  Configure();
  Connect();
  auto sink = std::make_shared<RecordingSink>();
  ObjectPtr item;
  ASSERT_NE(provider->OnlineComponentsObject(), nullptr);
  ASSERT_NE(provider->OnlineComponentsObject()->DDWorkerDB()->ReadObject(
                DDDefinition::Create("sensor1_digital_value", DDItemKind::Variable)),
            nullptr);
  ASSERT_NE(Observe("sensor1_digital_value", SDKAttribute::Value, sink, item), 0);
  EXPECT_TRUE(sink->values.empty()) << "delivered inside the call that enabled it";
  loop->AdvanceTime(10);
  ASSERT_FALSE(sink->values.empty());
  EXPECT_EQ(sink->ids.front(), 7);

  device->State().process.sensor1 = 80.0;
  device->State().process.noise = 0.0;
  for (int second = 0; second < 60 && (sink->values.empty() || CDbl(sink->values.back()) < 79.0); ++second)
    loop->AdvanceTime(1000);
  ASSERT_FALSE(sink->values.empty());
  EXPECT_NEAR(CDbl(sink->values.back()), 80.0, 1.0) << "the refresh cycle read the new value";
}

TEST_F(SdkBridgeEndToEndTest, AWriteReachesTheTransmitterAndEndsDone) {
  ObjectPtr item;
  auto sink = ObserveTagInAnOpenedFunction(item);
  ASSERT_FALSE(sink->values.empty());
  EXPECT_EQ(CStr(sink->values.back()).substr(0, 6), "TT-480");
  auto processing = std::dynamic_pointer_cast<ISDKDDProcessing>(provider->SdkManager());
  ASSERT_NE(processing, nullptr);
  auto menu = std::make_shared<DisplayMenu>();
  auto status = std::make_shared<SDKAsyncStatus>();
  ASSERT_EQ(processing->BeginEdit(menu, item, 0), S_OK);
  ASSERT_EQ(processing->Write(menu, item, Variant("BRIDGE1"), status), S_OK);
  EXPECT_EQ(status->State(), SDKWriteStatus::Started) << "the end is posted";
  loop->AdvanceTime(10);
  ASSERT_EQ(processing->EndEdit(menu, item, 0), S_OK);
  EXPECT_EQ(status->State(), SDKWriteStatus::Done) << status->StatusText();
  EXPECT_TRUE(status->Success());
  EXPECT_EQ(device->State().configuration.tag.substr(0, 7), "BRIDGE1") << "the transmitter took the tag";
  ASSERT_FALSE(sink->values.empty());
  EXPECT_EQ(CStr(sink->values.back()).substr(0, 7), "BRIDGE1") << "the observer saw the written value";
}

TEST_F(SdkBridgeEndToEndTest, ARefusedWriteEndsFailedWithItsReason) {
  struct Case {
    const char* name;
    const char* value;
    bool writeProtected;
    const char* reason;  // the start of the status text; empty: not checked
  };
  const Case cases[] = {
      // Packed ASCII has no lower-case letters: the DTM refuses the value before sending it.
      {"refused by the DTM's check", "lower case", false, ""},
      // The device answers the write with its response code and keeps its tag.
      {"refused by the write-protected device", "PROT1", true, "In write protect mode"},
  };
  ObjectPtr item;
  auto sink = ObserveTagInAnOpenedFunction(item);
  auto processing = std::dynamic_pointer_cast<ISDKDDProcessing>(provider->SdkManager());
  ASSERT_NE(processing, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    device->State().configuration.writeProtect = c.writeProtected ? 1 : 0;
    auto status = std::make_shared<SDKAsyncStatus>();
    ASSERT_EQ(processing->Write(std::make_shared<DisplayMenu>(), item, Variant(c.value), status), S_OK);
    loop->AdvanceTime(10);
    EXPECT_TRUE(SDKWriteStatus::IsFailure(status->State())) << status->State();
    EXPECT_FALSE(status->Success());
    EXPECT_EQ(status->StatusText().rfind(c.reason, 0), 0u) << status->StatusText();
    EXPECT_EQ(device->State().configuration.tag.substr(0, 6), "TT-480");
  }
  // Writable again, the same road ends done.
  device->State().configuration.writeProtect = 0;
  auto status = std::make_shared<SDKAsyncStatus>();
  ASSERT_EQ(processing->Write(std::make_shared<DisplayMenu>(), item, Variant("OPEN1"), status), S_OK);
  loop->AdvanceTime(10);
  EXPECT_EQ(status->State(), SDKWriteStatus::Done) << status->StatusText();
}

// A write of the message posted on the loop runs while the write of the tag waits for the device,
// and the device refuses it: each write ends with its own outcome.
TEST_F(SdkBridgeEndToEndTest, AWriteRefusedWhileAnotherWaitsFailsAloneWithItsReason) {
  ObjectPtr tag;
  auto sink = ObserveTagInAnOpenedFunction(tag);
  auto processing = std::dynamic_pointer_cast<ISDKDDProcessing>(provider->SdkManager());
  ASSERT_NE(processing, nullptr);
  ObjectPtr message;
  ASSERT_EQ(
      std::dynamic_pointer_cast<ISDKObserverManager>(provider->SdkManager())->LookupItem(true, "message", message),
      S_OK);
  device->InjectFault(SimFault::RefusalOn(17, 7));

  auto tagStatus = std::make_shared<SDKAsyncStatus>();
  auto messageStatus = std::make_shared<SDKAsyncStatus>();
  bool nested = false;
  loop->Post([&] {
    nested = true;
    EXPECT_EQ(processing->Write(std::make_shared<DisplayMenu>(), message, Variant("REFUSED"), messageStatus), S_OK);
  });
  ASSERT_EQ(processing->Write(std::make_shared<DisplayMenu>(), tag, Variant("FIRST1"), tagStatus), S_OK);
  ASSERT_TRUE(nested) << "the second write ran while the first waited";
  loop->AdvanceTime(10);

  EXPECT_EQ(tagStatus->State(), SDKWriteStatus::Done) << tagStatus->StatusText();
  EXPECT_TRUE(tagStatus->Success());
  EXPECT_EQ(device->State().configuration.tag.substr(0, 6), "FIRST1");
  EXPECT_TRUE(SDKWriteStatus::IsFailure(messageStatus->State())) << messageStatus->State();
  EXPECT_FALSE(messageStatus->Success());
  EXPECT_EQ(messageStatus->StatusText().rfind("In write protect mode", 0), 0u) << messageStatus->StatusText();
  EXPECT_EQ(device->State().configuration.message.substr(0, 9), "SIMULATED") << "the device kept its message";
}

}  // namespace
}  // namespace qv
