#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/paramstaticview/CStaticStatusCallback.h"
#include "controls/paramstaticview/tests/RecordingTargets.h"
#include "interfaces/displaycontrols/IStaticCallbacks.h"
#include "platform/com/ClassRegistry.h"
#include "platform/com/CreateObject.h"
#include "platform/sdk/ISDKObserver.h"

namespace qv::display {
namespace {

using test::RecordingControl;
using test::RecordingDialog;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

struct Targets {
  std::shared_ptr<RecordingControl> control = std::make_shared<RecordingControl>();
  std::shared_ptr<RecordingDialog> dialog = std::make_shared<RecordingDialog>();
  std::vector<std::string> Calls() const {
    std::vector<std::string> calls = control->calls;
    calls.insert(calls.end(), dialog->calls.begin(), dialog->calls.end());
    return calls;
  }
};

using HookUp = std::function<HRESULT(IStaticStatusCallback&, const Targets&)>;

struct ForwardCase {
  const char* name;
  HookUp hookUp;
  std::vector<Variant> values;
  std::vector<std::string> expected;
};

std::vector<ForwardCase> ForwardCases() {
  const VariantArray ranges{Variant(0.0), Variant(100.0)};
  return {
      {"Status", [](auto& cb, auto& t) { return cb.SetStatusWindow(t.control); }, {Variant(3)}, {"SetState Long 3"}},
      {"Ranges",
       [](auto& cb, auto& t) { return cb.SetRangesWindow(t.control); },
       {Variant(VariantArray{ranges})},
       {"SetRange " + test::Arg(Variant(VariantArray{ranges}))}},
      {"HandlingAsLong",
       [](auto& cb, auto& t) { return cb.SetHandlingWindow(t.dialog, "PV_UNIT"); },
       {Variant(std::int16_t{2})},
       {"SetHandling PV_UNIT Long 2"}},
      {"Enum",
       [](auto& cb, auto& t) { return cb.SetEnumWindow(t.control); },
       {Variant("1;2")},
       {"SetValidEnumItems String \"1;2\""}},
      {"ExtEnum",
       [](auto& cb, auto& t) { return cb.SetExtEnumWindow(t.control); },
       {Variant("3")},
       {"SetExtValidEnumItems String \"3\""}},
      {"FormatAsText", [](auto& cb, auto& t) { return cb.SetFormatWindow(t.control); }, {Variant(5)}, {"SetFormat 5"}},
      {"LabelRefAsText",
       [](auto& cb, auto& t) { return cb.SetLabelRefWindow(t.control); },
       {Variant("2")},
       {"SetLabelRef 2"}},
      {"MenuItems",
       [](auto& cb, auto& t) { return cb.SetMenuItemsExtWindow(t.dialog); },
       {Variant(7)},
       {"SetMenuItemsExt Long 7"}},
      {"TypeOfLong", [](auto& cb, auto& t) { return cb.SetTypeWindow(t.dialog, 4); }, {Variant(9)}, {"SetType 9 4"}},
      {"TypeOfOtherKindIsZero",
       [](auto& cb, auto& t) { return cb.SetTypeWindow(t.dialog, 4); },
       {Variant(std::int16_t{9})},
       {"SetType 0 4"}},
      {"ValidityOnlyWhenChanged",
       [](auto& cb, auto& t) { return cb.SetValidityWindow(t.control, "PV"); },
       {Variant(1), Variant(1), Variant(0)},
       {"SetValidity 1", "SetValidity 0"}},
      {"TransparentKeepsHookUpId",
       [](auto& cb, auto& t) { return cb.SetTransparentObserverWindow(t.control, 5); },
       {Variant(3)},
       {"SetTransparentObserver 5 Long 3"}},
      {"RawKeepsHookUpId",
       [](auto& cb, auto& t) { return cb.SetRawObserverWindow(t.dialog, 6); },
       {Variant(1)},
       {"OnChange 6 Long 1"}},
  };
}

class StatusForwarding : public ::testing::TestWithParam<ForwardCase> {};

TEST_P(StatusForwarding, ForwardsEachNotificationToItsTarget) {
  const ForwardCase& c = GetParam();
  Targets targets;
  auto callback = CreateObjectAs<IStaticStatusCallback>(kStaticStatusCallbackProgId);
  ASSERT_EQ(c.hookUp(*callback, targets), S_OK);
  auto sink = std::dynamic_pointer_cast<ISDKObserverCallback>(callback);
  for (const Variant& value : c.values) EXPECT_EQ(sink->OnChange(99, value), S_OK);
  EXPECT_THAT(targets.Calls(), ElementsAreArray(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Kinds, StatusForwarding, ::testing::ValuesIn(ForwardCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StaticStatusCallback, DeviceStatusDisplayTakesNoState) {
  Targets targets;
  targets.control->deviceStatus = 1;
  auto callback = CreateObjectAs<IStaticStatusCallback>("ZUVL__000Gui.StaticStatusCallback.1");
  callback->SetStatusWindow(targets.control);
  EXPECT_EQ(std::dynamic_pointer_cast<ISDKObserverCallback>(callback)->OnChange(0, Variant(3)), S_OK);
  EXPECT_THAT(targets.Calls(), IsEmpty());
}

TEST(StaticStatusCallback, WithoutTargetOrAfterUnhookingNothingIsForwarded) {
  Targets targets;
  auto callback = CreateObjectAs<IStaticStatusCallback>(kStaticStatusCallbackProgId);
  auto sink = std::dynamic_pointer_cast<ISDKObserverCallback>(callback);
  EXPECT_EQ(sink->OnChange(0, Variant(1)), S_OK);  // before any hook-up
  callback->SetFormatWindow(targets.control);
  callback->SetFormatWindow(nullptr);
  EXPECT_EQ(sink->OnChange(0, Variant("x")), S_OK);
  callback->SetRangesWindow(targets.dialog);  // offers no IBaseRange: an empty target
  EXPECT_EQ(sink->OnChange(0, Variant(1)), S_OK);
  EXPECT_THAT(targets.Calls(), IsEmpty());
  // The unhooked target is no longer held.
  std::weak_ptr<RecordingControl> released = targets.control;
  targets.control.reset();
  EXPECT_TRUE(released.expired());
}

TEST(StaticStatusCallback, TargetFailureAndUnconvertibleValueEndTheNotification) {
  Targets targets;
  targets.control->result = E_FAIL;
  auto callback = CreateObjectAs<IStaticStatusCallback>(kStaticStatusCallbackProgId);
  auto sink = std::dynamic_pointer_cast<ISDKObserverCallback>(callback);
  callback->SetStatusWindow(targets.control);
  EXPECT_EQ(sink->OnChange(0, Variant(2)), E_FAIL);
  callback->SetValidityWindow(targets.control, "PV");
  targets.control->result = S_OK;
  EXPECT_LT(sink->OnChange(0, Variant("not a number")), 0);
  EXPECT_THAT(targets.Calls(), ElementsAre("SetState Long 2"));
}

TEST(StaticUnitCallback, PassesOnOnlyAChangedText) {
  Targets targets;
  auto callback = CreateObjectAs<IStaticUnitCallback>(kStaticUnitCallbackProgId);
  auto sink = std::dynamic_pointer_cast<ISDKObserverCallback>(callback);
  EXPECT_EQ(sink->OnChange(0, Variant("degC")), S_FALSE);  // no control yet
  callback->SetUnitWindow(targets.control);
  EXPECT_EQ(sink->OnChange(0, Variant("degC")), S_OK);
  EXPECT_EQ(sink->OnChange(0, Variant("degC")), S_FALSE);
  EXPECT_EQ(sink->OnChange(0, Variant(32)), S_OK);
  EXPECT_EQ(sink->OnChange(0, Variant("")), S_OK);
  EXPECT_THAT(targets.Calls(), ElementsAre("SetUnit degC", "SetUnit 32", "SetUnit "));
}

TEST(StaticValidityCallback, HoldsBackARepeatedBooleanOnly) {
  struct Case {
    std::vector<Variant> values;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases{
      {{Variant(true), Variant(true), Variant(false)}, {"SetValidity PV Boolean True", "SetValidity PV Boolean False"}},
      {{Variant(1), Variant(1)}, {"SetValidity PV Long 1", "SetValidity PV Long 1"}},
      {{Variant(1), Variant(true), Variant(true)}, {"SetValidity PV Long 1", "SetValidity PV Boolean True"}},
  };
  for (const Case& c : cases) {
    Targets targets;
    auto callback = CreateObjectAs<IStaticValidityCallback>(kStaticValidityCallbackProgId);
    auto sink = std::dynamic_pointer_cast<ISDKObserverCallback>(callback);
    callback->SetControlWindow(targets.dialog, "PV");
    for (const Variant& value : c.values) EXPECT_EQ(sink->OnChange(0, value), S_OK);
    EXPECT_THAT(targets.Calls(), ElementsAreArray(c.expected));
  }
}

TEST(StaticAvailableAndValidityCallbacks, WithoutDialogAnswerSFalseAndPassOnFailures) {
  Targets targets;
  auto available = CreateObjectAs<IStaticAvailableCallback>(kStaticAvailableCallbackProgId);
  auto validity = CreateObjectAs<IStaticValidityCallback>(kStaticValidityCallbackProgId);
  auto availableSink = std::dynamic_pointer_cast<ISDKObserverCallback>(available);
  auto validitySink = std::dynamic_pointer_cast<ISDKObserverCallback>(validity);
  EXPECT_EQ(availableSink->OnChange(0, Variant(1)), S_FALSE);
  EXPECT_EQ(validitySink->OnChange(0, Variant(1)), S_FALSE);
  available->SetControlWindow(targets.dialog);
  validity->SetControlWindow(targets.dialog, "TV");
  targets.dialog->result = E_FAIL;
  EXPECT_EQ(availableSink->OnChange(0, Variant(2)), E_FAIL);
  EXPECT_EQ(validitySink->OnChange(0, Variant(false)), E_FAIL);
  EXPECT_THAT(targets.Calls(), ElementsAre("UpdateMenuItems Long 2", "SetValidity TV Boolean False"));
}

TEST(ParamStaticViewModule, RegistersEachSinkWithItsVersionedProgId) {
  struct Case {
    const char* progId;
    const char* clsid;
    const char* description;
  };
  for (const Case& c : std::vector<Case>{
           {"ZUVL__000Gui.StaticStatusCallback", "{2FD33011-0837-40B1-91A7-E0109121CA90}",
            "ZUVL__000DTM.StaticStatusCallback Class"},
           {"ZUVL__000Gui.StaticUnitCallback", "{A11D8C3D-0F15-4490-A373-443AD9B269E5}",
            "ZUVL__000DTM.StaticUnitCallback Class"},
           {"ZUVL__000Gui.StaticValidityCallback", "{B844B312-292D-48D5-B80D-A1C0BD06B545}",
            "ZUVL__000DTM.StaticValidityCallback Class"},
           {"ZUVL__000Gui.StaticAvailableCallback", "{01C6BD3F-5141-425E-8AA6-454E5841825B}",
            "ZUVL__000DTM.StaticAvailableCallback Class"},
       }) {
    SCOPED_TRACE(c.progId);
    auto entry = ClassRegistry::Instance().FindByProgId(c.progId);
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->clsid, c.clsid);
    EXPECT_EQ(entry->description, c.description);
    EXPECT_TRUE(std::dynamic_pointer_cast<ISDKObserverCallback>(CreateObject(std::string(c.progId) + ".1")));
    EXPECT_TRUE(std::dynamic_pointer_cast<ISDKObserverCallback>(CreateObjectByClsid(c.clsid)));
  }
  EXPECT_THROW(CreateObject("ZUVL__000Gui.StaticRangeCallback"), ComError);
  // A new status callback serves no kind until it is hooked up; a hook-up sets its kind.
  auto status = std::dynamic_pointer_cast<CStaticStatusCallback>(CreateObject(kStaticStatusCallbackProgId));
  ASSERT_TRUE(status);
  EXPECT_EQ(status->CurrentKind(), CStaticStatusCallback::Kind::None);
  status->SetTypeWindow(nullptr, 1);
  EXPECT_EQ(status->CurrentKind(), CStaticStatusCallback::Kind::Type);
}

}  // namespace
}  // namespace qv::display
