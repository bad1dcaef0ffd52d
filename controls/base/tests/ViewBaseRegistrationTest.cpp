#include <gtest/gtest.h>

#include <typeinfo>

#include "controls/base/ViewBaseStubs.h"
#include "platform/com/CreateObject.h"
#include "platform/com/ModuleRegistration.h"
#include "platform/registry/RegistryHive.h"
#include "platform/registry/tests/TempHive.h"

namespace qv::display {
namespace {

// One expected class: the ProgID without a version, its class identifier, and the description
// stored under the versioned ProgID.
struct StandIn {
  const char* progId;
  const char* clsid;
  const char* description;
};
// The registration test compares the number of classes with the size of this table, so a class
// added to the module needs a row here. ProgID and description do not always share a prefix; both
// are compared exactly as written.
constexpr StandIn kStandIns[] = {
    {"ZUVL__000Gui.BaseDisplayCtrl", "{3655F469-9838-4196-BDAA-0FAEF5BE6EFC}", "ZUVL__000DTM.BaseDisplayCtrl Class"},
    {"ZUVL__000Gui.BaseCallback", "{3BFF182B-74FD-4190-85EC-1BD593CC62BF}", "ZUVL__000DTM.BaseCallback Class"},
    {"ZUVL__000Gui.StatusCallback", "{29CBA69D-BEC9-42D4-B1E1-BCDEEC60FDF8}", "QX.StatusCallback Class"},
    {"ZUVL__000DTM.BaseDisplayDlg", "{C896C63B-B97D-4AC3-BC1A-A88963381F53}", "ZUVL__000Gui.BaseDisplayDlg Class"},
    {"ZUVL__000Gui.BaseRange", "{C9DF3979-78E3-4F6B-A1B9-9477274ED36A}", "ZUVL__000DTM.BaseRange Class"},
    {"ViewBase.BaseAttributes", "{4D2E0DF7-33D7-4B3E-96DB-0FA9CA5F464C}", "BaseAttributes Class"},
};

TEST(ViewBaseRegistrationTest, RegistersAndRemovesItsStandInClasses) {
  testing::TempFolder folder;
  const auto hive = RegistryHive::FromFile(folder.File("registry.reg"));
  // Must come before the registration, so that the entries land in the temporary file and not in
  // whichever hive was the default before.
  RegistryHive::SetDefault(hive);
  const auto registration = RegisterModuleFile(QV_VIEWBASE_PATH);
  EXPECT_EQ(registration.classes.size(), std::size(kStandIns));
  for (const auto& standIn : kStandIns)
    EXPECT_EQ(hive->Value(std::string("HKCR\\") + standIn.progId + "\\CLSID", "").Text(), standIn.clsid);
  // Each also under its ".1" ProgID, the current version.
  for (const auto& standIn : kStandIns) {
    const std::string versioned = std::string(standIn.progId) + ".1";
    EXPECT_EQ(hive->Value("HKCR\\" + versioned + "\\CLSID", "").Text(), standIn.clsid);
    EXPECT_EQ(hive->Value("HKCR\\" + versioned, "").Text(), standIn.description);
    EXPECT_EQ(hive->Value(std::string("HKCR\\") + standIn.progId + "\\CurVer", "").Text(), versioned);
    // Both spellings must lead to the same class. typeid looks at the dynamic type of the object
    // behind the pointer, so two separate instances compare equal.
    const auto byVersion = CreateObject(versioned);
    const auto byProgId = CreateObject(standIn.progId);
    EXPECT_TRUE(typeid(*byVersion) == typeid(*byProgId)) << versioned;
  }
  // With true as second argument the same call removes the entries; afterwards neither the plain
  // nor the versioned key may remain.
  RegisterModuleFile(QV_VIEWBASE_PATH, true);
  for (const auto& standIn : kStandIns) EXPECT_FALSE(hive->KeyExists(std::string("HKCR\\") + standIn.progId));
  for (const auto& standIn : kStandIns) EXPECT_FALSE(hive->KeyExists(std::string("HKCR\\") + standIn.progId + ".1"));
  // The default hive is shared by the process, so it is reset before the temporary folder
  // disappears. A failed EXPECT does not end the test, so this line is still reached.
  RegistryHive::SetDefault(nullptr);
}

TEST(ViewBaseRegistrationTest, StandInsAnswerTheirFixedResults) {
  const auto control = std::dynamic_pointer_cast<BaseDisplayCtrlStub>(CreateObject("ZUVL__000Gui.BaseDisplayCtrl"));
  // The cast yields null for an object of another type; ASSERT stops here before the pointer is
  // used.
  ASSERT_NE(control, nullptr);
  std::int32_t a = 0, b = 0, c = 0;
  EXPECT_EQ(control->GetType(a, b, c), E_FAIL);
  EXPECT_EQ(control->SetLabelRef("x"), E_FAIL);
  EXPECT_EQ(control->Disconnect(), S_OK);
  EXPECT_EQ(control->OnChange(0, Variant(1)), E_NOTIMPL);

  const auto callback = std::dynamic_pointer_cast<BaseCallbackStub>(CreateObject("ZUVL__000Gui.BaseCallback"));
  ASSERT_NE(callback, nullptr);
  EXPECT_EQ(callback->SetControl(control), S_OK);
  // A count of 1 means that the local variable is the sole owner, so whoever connects the two has
  // to keep the control alive.
  EXPECT_EQ(control.use_count(), 1) << "the control is kept without a reference";
  // S_FALSE is a success code, so a caller testing merely for failure goes on as after S_OK.
  EXPECT_EQ(callback->OnChange(0, Variant("value")), S_FALSE);

  EXPECT_EQ(std::dynamic_pointer_cast<ISDKObserverCallback>(CreateObject("ZUVL__000Gui.StatusCallback"))
                ->OnChange(0, Variant()),
            E_NOTIMPL);
  EXPECT_EQ(std::dynamic_pointer_cast<IBaseDisplayDlg>(CreateObject("ZUVL__000DTM.BaseDisplayDlg"))->LayoutDisplay(),
            S_OK);
  EXPECT_EQ(std::dynamic_pointer_cast<IBaseRange>(CreateObject("ZUVL__000Gui.BaseRange"))->SetRange(Variant()), S_OK);
  EXPECT_EQ(
      std::dynamic_pointer_cast<IBaseAttributes>(CreateObject("ViewBase.BaseAttributes"))->SetValidEnumItems(Variant()),
      S_OK);
}

}  // namespace
}  // namespace qv::display
