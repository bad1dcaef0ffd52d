// The edit control's observers with the callback objects of ParamStaticView.so, created by ProgID:
// unit, ranges and status reach the control through them, and Disconnect unhooks them.

#include <gtest/gtest.h>

#include <map>

#include "controls/common/display/tests/FakeSdk.h"
#include "controls/framebase/testing/TestLayoutModel.h"
#include "controls/parameditview/CEditDisplayCtrl.h"
#include "interfaces/displaycontrols/DisplayControlTypes.h"
#include "interfaces/layoutmodel/LayoutModelTypes.h"
#include "interfaces/testing/widgets/OffscreenApplication.h"
#include "platform/com/ModuleRegistration.h"
#include "platform/eventloop/ManualEventLoop.h"

namespace qv::display {
namespace {

using namespace qv::layout;

// The fake SDK that keeps the sink of each attribute code's registration.
class SinkKeepingSdk : public test::FakeSdk {
public:
  HRESULT NewRegistration(std::int32_t code, std::shared_ptr<ISDKObserverRegistration>& registration) override {
    // Register is not told the attribute code, so the code is kept from here. This works as long
    // as each Register directly follows its own NewRegistration.
    code_ = code;
    return FakeSdk::NewRegistration(code, registration);
  }
  HRESULT Register(std::int32_t callbackId, const std::shared_ptr<ISDKObserverCallback>& sink,
                   std::int32_t& cookie) override {
    sinks[code_] = sink;
    return FakeSdk::Register(callbackId, sink, cookie);
  }
  std::map<std::int32_t, std::shared_ptr<ISDKObserverCallback>> sinks;

private:
  std::int32_t code_ = 0;
};

class EditCallbackObjectsTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    testing::OffscreenApplication();
    // The callback objects' module must be registered before a control's set-up creates them by
    // ProgID.
    RegisterModuleFile(QV_PARAMSTATICVIEW_PATH);
    // The %COND% format makes the set-up attach the Format observer too, which the first test
    // expects among the sinks.
    model_ = new test::TestLayoutModel(
        "<VAR_DEC VAR_ID=\"temp\"><DATATYPE>DD_FLOAT</DATATYPE><GUI_FORMAT FORMAT_CONTROL=\"%COND%\"/></VAR_DEC>",
        "en");
  }
  static void TearDownTestSuite() { delete model_; }

  void SetUp() override {
    sdk->self = sdk;
    // The widget is made first, so the set-up finds an edit field to configure.
    control->Widget();
    control->SetType(PAR_VARIABLE, 0, CONTROL_EDIT);
    control->SetVariableInfo("temp", "", "", kDISPLAYALWAYS, "", "", model_->Model(), sdk, sdk, 1);
    control->EnableObservers(1);
    // Gives both tests a received value: 21.5 is what the later range and format steps work on.
    control->OnChange(1, Variant(21.5));
  }

  std::shared_ptr<ManualEventLoop> loop = std::make_shared<ManualEventLoop>();
  ScopedCurrentEventLoop scope{loop};
  std::shared_ptr<SinkKeepingSdk> sdk = std::make_shared<SinkKeepingSdk>();
  std::shared_ptr<CEditDisplayCtrl> control = std::make_shared<CEditDisplayCtrl>();
  static inline test::TestLayoutModel* model_ = nullptr;
};

TEST_F(EditCallbackObjectsTest, AttributesArriveThroughTheirCallbackObjects) {
  for (const std::int32_t code : {SDKAttribute::Value, SDKAttribute::Ranges, SDKAttribute::Unit,
                                  SDKAttribute::StateWithError, SDKAttribute::Format})
    EXPECT_TRUE(sdk->sinks.count(code)) << code;
  // Calling a kept sink stands for the SDK reporting a change, so the value takes the path through
  // the callback object.
  sdk->sinks[SDKAttribute::Unit]->OnChange(0, Variant("degC"));
  EXPECT_EQ(control->UnitText(), "degC");
  sdk->sinks[SDKAttribute::StateWithError]->OnChange(0, Variant(2));
  EXPECT_EQ(control->ShownState(), 2);
  // 21.5 lies outside 0 to 10, so the new ranges alone turn the icon to Invalid without another
  // value arriving.
  sdk->sinks[SDKAttribute::Ranges]->OnChange(0, Variant(VariantArray{0.0, 10.0}));
  EXPECT_EQ(control->ShownState(), EntryState::Invalid);
  // The stored value is formatted again, which gives "21.5".
  sdk->sinks[SDKAttribute::Format]->OnChange(0, Variant("%.1f"));
  EXPECT_EQ(control->DisplayedText(), "21.5");
  control->Disconnect();
}

TEST_F(EditCallbackObjectsTest, DisconnectUnhooksTheCallbackObjects) {
  // The local copy keeps the callback object alive, so it can still be called after Disconnect.
  const auto unit = sdk->sinks[SDKAttribute::Unit];
  // Drops the fake's references, which would otherwise count in the last check.
  sdk->sinks.clear();
  control->Disconnect();
  EXPECT_EQ(control->CallbackObject(CallbackKind::Unit), nullptr);
  // The late call must find no control behind the object, so the unit stays empty.
  unit->OnChange(0, Variant("bar"));
  EXPECT_EQ(control->UnitText(), "");
  // Only the fixture's own pointer may remain; a higher count would mean that something still
  // holds the control after Disconnect.
  EXPECT_EQ(control.use_count(), 1) << "no callback object keeps the control";
}

}  // namespace
}  // namespace qv::display
