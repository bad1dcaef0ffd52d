/*
 * Checks how the bridge turns a display of the layout model into a menu of parameter rows, and how
 * that menu is observed. The suite loads the layout library and one model once; each test gets a
 * bridge of its own and asks it for a menu by module, menu and display name. The menu then goes
 * through observable, registration and enabling before the loop delivers it to a sink.
 */
#include "controls/sdkbridge/BridgeDDMenu.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "controls/sdkbridge/SDKManagerBridge.h"
#include "interfaces/layoutmodel/IGuiXmlModel.h"
#include "platform/com/CreateObject.h"
#include "platform/eventloop/ManualEventLoop.h"

namespace qv::sdkbridge {
namespace {

// Keeps the callback id and the delivered object of each call; a value that is no object is kept
// as null, so a wrong kind of delivery shows up in the comparison.
class RecordingSink : public ISDKObserverCallback {
public:
  HRESULT OnChange(std::int32_t callbackId, const Variant& value) override {
    calls.emplace_back(callbackId, value.IsObject() ? value.AsObject() : nullptr);
    return S_OK;
  }
  std::vector<std::pair<std::int32_t, ObjectPtr>> calls;
};

class BridgeDDMenuTest : public ::testing::Test {
protected:
  // The Q480 layout as deployed beside the layout model.
  static void SetUpTestSuite() {
    // The library has to be loaded before the model can be created from it by its ProgID.
    ASSERT_NE(::dlopen(QV_LAYOUTXMLREADER_PATH, RTLD_NOW), nullptr) << ::dlerror();
    model_ = CreateObject(layout::kGuiXmlModelProgId);
    const auto folder = std::filesystem::path(QV_LAYOUTXMLREADER_PATH).parent_path() / "LayoutXmlReader";
    ASSERT_EQ(std::dynamic_pointer_cast<layout::IGuiXmlModel>(model_)->Initialize(folder.string(), "Q480Layout.xml",
                                                                                  "Q480Texts.xml", "en", 1, nullptr),
              S_OK);
  }
  static void TearDownTestSuite() { model_.reset(); }

  // Shared by the tests, which only read it, so the layout files are parsed once.
  static inline ObjectPtr model_;
  std::shared_ptr<SDKManagerBridge> bridge_ = std::make_shared<SDKManagerBridge>();
};

TEST_F(BridgeDDMenuTest, MenuOfADisplayListsItsParametersOnly) {
  std::shared_ptr<ISDKDDMenu> menu;
  ASSERT_EQ(bridge_->GetDDMenu(model_, "modProcess", "menuProcess", "dispProcess", true, menu), S_OK);
  EXPECT_EQ(menu->MenuId(), "menuProcess");
  // The new column and the image of the display are no rows.
  ASSERT_EQ(menu->RowCount(), 2);
  EXPECT_EQ(menu->Row(0), "sensor1_digital_value");
  EXPECT_EQ(menu->Row(1), "sensor1_digital_units");
  // An index just past the last row gives an empty name instead of failing.
  EXPECT_EQ(menu->Row(2), "");
  EXPECT_TRUE(std::static_pointer_cast<BridgeDDMenu>(menu)->Online());

  std::shared_ptr<ISDKDDMenu> none;
  // An unknown display and a missing model are both refused, and the caller's pointer stays null.
  EXPECT_EQ(bridge_->GetDDMenu(model_, "modProcess", "menuProcess", "noSuchDisplay", false, none), E_INVALIDARG);
  EXPECT_EQ(bridge_->GetDDMenu(nullptr, "modProcess", "menuProcess", "dispProcess", false, none), E_INVALIDARG);
  EXPECT_EQ(none, nullptr);
}

TEST_F(BridgeDDMenuTest, ObservedMenuDeliversItselfFromTheLoopOnceEnabled) {
  auto loop = std::make_shared<ManualEventLoop>();
  ScopedCurrentEventLoop scope(loop);
  std::shared_ptr<ISDKDDMenu> menu;
  ASSERT_EQ(bridge_->GetDDMenu(model_, "modProcess", "menuProcess", "dispSensor", false, menu), S_OK);
  EXPECT_EQ(menu->RowCount(), 2) << "the headline is no row";

  std::shared_ptr<ISDKObservable> observable;
  ASSERT_EQ(bridge_->GetObservable(menu, observable), S_OK);
  std::shared_ptr<ISDKObserverRegistration> registration;
  ASSERT_EQ(observable->NewRegistration(SDKAttribute::DDMenu, registration), S_OK);
  auto sink = std::make_shared<RecordingSink>();
  std::int32_t cookie = 0;
  ASSERT_EQ(registration->Register(7, sink, cookie), S_OK);
  // Running the loop here shows that registering alone posts nothing.
  loop->RunUntilIdle();
  EXPECT_TRUE(sink->calls.empty()) << "nothing before it is enabled";

  ASSERT_EQ(registration->Enable(cookie), S_OK);
  EXPECT_TRUE(sink->calls.empty()) << "never inside the call";
  loop->RunUntilIdle();
  ASSERT_EQ(sink->calls.size(), 1u);
  EXPECT_EQ(sink->calls[0].first, 7);
  EXPECT_EQ(sink->calls[0].second, std::dynamic_pointer_cast<Object>(menu));

  EXPECT_EQ(registration->Release(cookie), S_OK);
  // A released cookie is no longer known, so it can't be enabled again.
  EXPECT_EQ(registration->Enable(cookie), E_FAIL);
}

}  // namespace
}  // namespace qv::sdkbridge
