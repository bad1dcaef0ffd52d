/*
 * Checks how the settings object turns registry values into typed settings. Each test writes
 * values into a temporary hive, builds and initializes a fresh object, and compares its getters
 * with the expected results. Covered are the defaults, the precedence of the device key over the
 * generic key, the settings bound to one special key, and the conversion rules for numbers, flags
 * and texts. The order matters: a value has to be in the hive before the object is initialized,
 * because the getters report what was loaded then. The last two tests cover the direct registry
 * lookup and the per-thread settings object.
 */
#include "Lib/common/CStdCodeParams.h"

#include <gtest/gtest.h>

#include <thread>

#include "Lib/common/tests/TempRegistry.h"
#include "platform/automation/Variant.h"

namespace qv {
namespace {

// The device key is a subkey of the generic key, named after the data model class passed to
// Initialize plus a fixed suffix. It must match what DeviceKeyPath() builds for "TxDevDesc",
// otherwise the device values written by these tests would not be found.
const std::string kDeviceKey = std::string(kDtmRegistryKey) + "\\TxDevDesc.DDDataModel";

class StdCodeParamsTest : public testing::TempRegistryTest {
protected:
  // Reads the hive as it stands at the moment of the call. Tests that change a value afterwards
  // must call this again to see the effect in the getters.
  CStdCodeParams Loaded() {
    CStdCodeParams params;
    params.Initialize("TxDevDesc");
    return params;
  }
};

// Two flags differ between a constructed and an initialized object: FilterDDObjectsForGUI and
// EnableAutoRecoverConnection start false here, but become true once Initialize has run on an
// empty registry. Code that uses the object without initializing it therefore sees other settings
// than the registry defaults.
TEST_F(StdCodeParamsTest, ConstructionValuesBeforeInitialize) {
  CStdCodeParams p;
  EXPECT_FALSE(p.PrmFilterDDObjectsForGUI());
  EXPECT_FALSE(p.PrmEnableAutoRecoverConnection());
  EXPECT_TRUE(p.PrmEnableMultipleGUIInstance());
  EXPECT_TRUE(p.PrmUseConnectionMenu());
  EXPECT_TRUE(p.PrmForceReadInvalidVariables());
  EXPECT_EQ(p.PrmDispatchMessageFilterMethod(), 1);
  EXPECT_EQ(p.PrmReconnectRetryNo(), 2);
  // The timeouts are held as 16-bit signed variants, so 32767 is the largest value they can carry.
  // Both defaults, 20000 and 30000, fit.
  EXPECT_EQ(p.PrmSyncTimeout().VarType(), VT_I2);
  EXPECT_EQ(p.PrmSyncTimeout().ToLong(), 20000);
  EXPECT_EQ(p.PrmBusyTimeout().ToLong(), 30000);
  EXPECT_EQ(p.DeviceKeyPath(), "");
}

// Pins the default of each setting listed when neither key holds a value. A changed default alters
// the behaviour of installations that never wrote the value, so this list should change only
// together with an intended change of behaviour.
TEST_F(StdCodeParamsTest, EmptyRegistryGivesTheDefaults) {
  const CStdCodeParams p = Loaded();
  EXPECT_EQ(p.DataModelClassName(), "TxDevDesc");
  EXPECT_EQ(p.DeviceKeyPath(), kDeviceKey);
  EXPECT_EQ(p.PrmAuditTrailMode(), 0);
  EXPECT_TRUE(p.PrmEnableMultipleGUIInstance());
  EXPECT_TRUE(p.PrmUseConnectionMenu());
  EXPECT_FALSE(p.PrmOfflineUIsWhenOfflineOnly());
  EXPECT_FALSE(p.PrmExportUploadMenu());
  EXPECT_FALSE(p.PrmAllowDownloadMenu());
  EXPECT_EQ(p.PrmDownloadMethod(), 0);
  EXPECT_FALSE(p.PrmShowInVerifyInvalidVariables());
  EXPECT_FALSE(p.PrmCompareShowErrorVariables());
  EXPECT_EQ(p.PrmRegValVerifyMode(), 0);
  EXPECT_TRUE(p.PrmForceReadInvalidVariables());
  EXPECT_FALSE(p.PrmWriteAllVariablesAfterEdit());
  EXPECT_FALSE(p.PrmForcePrivateDialogEnabled());
  EXPECT_EQ(p.PrmDispatchMessageFilterMethod(), 1);
  EXPECT_FALSE(p.PrmRegObserverDiagnosisView_Enabled());
  EXPECT_EQ(p.PrmReconnectRetryNo(), 2);
  EXPECT_FALSE(p.PrmAutoDetectStaticObjects());
  EXPECT_FALSE(p.PrmOptimizeStaticRelations());
  EXPECT_FALSE(p.PrmDetectConditionalObjects());
  EXPECT_EQ(p.PrmNonPrintableStdFuncs(), "");
  EXPECT_FALSE(p.PrmDisableUnitRecalculation());
  EXPECT_FALSE(p.PrmEnableHostVariableFilter());
  EXPECT_TRUE(p.PrmFilterDDObjectsForGUI());
  EXPECT_FALSE(p.PrmDisableDownloadRefreshRelations());
  EXPECT_FALSE(p.PrmDisableDownloadUnitRelations());
  EXPECT_FALSE(p.PrmDisableUploadRefreshRelations());
  EXPECT_FALSE(p.PrmDisableUploadUnitRelations());
  EXPECT_FALSE(p.PrmRefreshAfterDownload());
  EXPECT_FALSE(p.PrmShowOnlineActionVariables());
  EXPECT_FALSE(p.PrmUseMenuDownloadOrder());
  EXPECT_FALSE(p.PrmDontCopyDataAfterDownload());
  EXPECT_FALSE(p.PrmResetConfigurationFlag());
  EXPECT_FALSE(p.PrmContinueDownloadAfterError());
  EXPECT_FALSE(p.PrmContinueUploadAfterError());
  EXPECT_TRUE(p.PrmEnableAutoRecoverConnection());
  EXPECT_EQ(p.PrmEmulatorMode(), 0);
  EXPECT_EQ(p.PrmSyncTimeout().VarType(), VT_I2);
  EXPECT_EQ(p.PrmSyncTimeout().ToLong(), 20000);
  EXPECT_EQ(p.PrmBusyTimeout().VarType(), VT_I2);
  EXPECT_EQ(p.PrmBusyTimeout().ToLong(), 30000);
}

// The lookup runs per value, not per key. ReconnectRetryNo is in both keys, so the device's 7
// beats the generic 5, while DownloadMethod and NonPrintableStdFunctions are missing in the device
// key and are taken from the generic one.
TEST_F(StdCodeParamsTest, DeviceKeyWinsOverTheGenericKey) {
  hive_->SetDword(kDeviceKey, "ReconnectRetryNo", 7);
  hive_->SetDword(kDtmRegistryKey, "ReconnectRetryNo", 5);
  hive_->SetDword(kDtmRegistryKey, "DownloadMethod", 3);
  hive_->SetString(kDtmRegistryKey, "NonPrintableStdFunctions", "1;16");
  const CStdCodeParams p = Loaded();
  EXPECT_EQ(p.PrmReconnectRetryNo(), 7);
  EXPECT_EQ(p.PrmDownloadMethod(), 3);
  EXPECT_EQ(p.PrmNonPrintableStdFuncs(), "1;16");
}

// These settings do not follow the device-then-generic lookup. Values of the same name in the
// wrong key must be ignored, so the first half plants decoys and expects the defaults, and the
// second half writes the proper keys and expects 5000, 6000 and 2.
TEST_F(StdCodeParamsTest, TimeoutsCountOnlyInTheHartKeyAndModeOnlyInTheEmulatorKey) {
  hive_->SetDword(kDeviceKey, "Timeout", 1000);
  hive_->SetDword(kDtmRegistryKey, "BusyTimeout", 1000);
  hive_->SetDword(kDtmRegistryKey, "Mode", 2);
  {
    const CStdCodeParams p = Loaded();
    EXPECT_EQ(p.PrmSyncTimeout().ToLong(), 20000);
    EXPECT_EQ(p.PrmBusyTimeout().ToLong(), 30000);
    EXPECT_EQ(p.PrmEmulatorMode(), 0);
  }
  hive_->SetDword(kHartRegistryKey, "Timeout", 5000);
  hive_->SetDword(kHartRegistryKey, "BusyTimeout", 6000);
  hive_->SetDword(kEmulatorRegistryKey, "Mode", 2);
  const CStdCodeParams p = Loaded();
  EXPECT_EQ(p.PrmSyncTimeout().ToLong(), 5000);
  EXPECT_EQ(p.PrmBusyTimeout().ToLong(), 6000);
  EXPECT_EQ(p.PrmEmulatorMode(), 2);
}

// The relation values are bit masks: bit 0 (value 1) disables the refresh relations and bit 1
// (value 2) the unit relations. Upload is 2, so only the unit flag is set; download is 3, so both
// are set. RefreshAfterDownload is a plain flag here, and 3 still turns it on.
TEST_F(StdCodeParamsTest, RelationMasksFeedTwoSettingsEach) {
  hive_->SetDword(kDtmRegistryKey, "DisableUploadRelations", 2);
  hive_->SetDword(kDtmRegistryKey, "DisableDownloadRelations", 3);
  hive_->SetDword(kDtmRegistryKey, "RefreshAfterDownload", 3);
  const CStdCodeParams p = Loaded();
  EXPECT_FALSE(p.PrmDisableUploadRefreshRelations());
  EXPECT_TRUE(p.PrmDisableUploadUnitRelations());
  EXPECT_TRUE(p.PrmDisableDownloadRefreshRelations());
  EXPECT_TRUE(p.PrmDisableDownloadUnitRelations());
  EXPECT_TRUE(p.PrmRefreshAfterDownload());
}

// One row of the flag table. The getter is stored as a pointer to member, so that a single loop
// can check settings with different getters.
struct RuleCase {
  const char* value;
  std::uint32_t data;
  bool (CStdCodeParams::*flag)() const;
  bool expected;
};

// The rows tell three tests apart. ForceReadInvalidVariables is true for 1 but not for 2;
// AutoDetectStaticObjects is true for any of the nonzero data tried; FilterDDObjectsForGUI needs a
// number above zero, so 3 passes while 0xFFFFFFFF, which reads as -1 in signed 32 bits, does not.
// Swapping one test for another would go unnoticed with the data 0 and 1 alone.
TEST_F(StdCodeParamsTest, TheThreeKindsOfBooleanTest) {
  const RuleCase cases[] = {
      {"ForceReadInvalidVariables", 2, &CStdCodeParams::PrmForceReadInvalidVariables, false},
      {"ForceReadInvalidVariables", 1, &CStdCodeParams::PrmForceReadInvalidVariables, true},
      {"AutoDetectStaticObjects", 2, &CStdCodeParams::PrmAutoDetectStaticObjects, true},
      {"AutoDetectStaticObjects", 0xFFFFFFFFu, &CStdCodeParams::PrmAutoDetectStaticObjects, true},
      {"WriteAllVariablesAfterEdit", 0xFFFFFFFFu, &CStdCodeParams::PrmWriteAllVariablesAfterEdit, false},
      {"FilterDDObjectsForGUI", 0, &CStdCodeParams::PrmFilterDDObjectsForGUI, false},
      {"FilterDDObjectsForGUI", 0xFFFFFFFFu, &CStdCodeParams::PrmFilterDDObjectsForGUI, false},
      {"FilterDDObjectsForGUI", 3, &CStdCodeParams::PrmFilterDDObjectsForGUI, true},
      {"Autoreconnect", 0, &CStdCodeParams::PrmEnableAutoRecoverConnection, false},
      {"EnableMultipleInstances", 0, &CStdCodeParams::PrmEnableMultipleGUIInstance, false},
  };
  for (const auto& c : cases) {
    hive_->SetDword(kDtmRegistryKey, c.value, c.data);
    const CStdCodeParams p = Loaded();
    EXPECT_EQ((p.*c.flag)(), c.expected) << c.value << "=" << c.data;
    // Removing the value keeps the rows independent, since the hive lives for the whole test and
    // later rows load all settings again.
    hive_->DeleteValue(kDtmRegistryKey, c.value);
  }
}

TEST_F(StdCodeParamsTest, ThreeValuedSettingsAndFilterMethod) {
  // Numbers outside the known modes fall back to 0 instead of being passed through: 5 gives 0 for
  // both settings, while 1 and 2 are kept.
  const std::pair<std::uint32_t, std::int32_t> verify[] = {{1, 1}, {2, 2}, {5, 0}, {0, 0}};
  for (const auto& [data, expected] : verify) {
    hive_->SetDword(kDtmRegistryKey, "VerifyMode", data);
    hive_->SetDword(kDtmRegistryKey, "AuditTrailMode", data);
    const CStdCodeParams p = Loaded();
    EXPECT_EQ(p.PrmRegValVerifyMode(), expected) << data;
    EXPECT_EQ(p.PrmAuditTrailMode(), expected) << data;
  }
  // The fallback here is 1, not 0: the unlisted 7 becomes 1, whereas 0 is a valid choice of its
  // own and must survive.
  const std::pair<std::uint32_t, std::int32_t> filter[] = {{0, 0}, {2, 2}, {3, 3}, {4, 4}, {7, 1}, {1, 1}};
  for (const auto& [data, expected] : filter) {
    hive_->SetDword(kDtmRegistryKey, "DispatchMessageFilter", data);
    EXPECT_EQ(Loaded().PrmDispatchMessageFilterMethod(), expected) << data;
  }
  // No value has been written for this setting yet, so this checks its default of 1 before the
  // loop below starts to overwrite it.
  EXPECT_EQ(Loaded().PrmAttributeReuse(), 1);
  // Only 0, 1 and 2 come back unchanged among these rows. 3 and 0xFFFFFFFF return to the default
  // 1, so a bad value does not switch the reuse off.
  const std::pair<std::uint32_t, std::int32_t> reuse[] = {{0, 0}, {1, 1}, {2, 2}, {3, 1}, {0xFFFFFFFFu, 1}};
  for (const auto& [data, expected] : reuse) {
    hive_->SetDword(kDtmRegistryKey, "ReuseUnchangedAttributes", data);
    EXPECT_EQ(Loaded().PrmAttributeReuse(), expected) << data;
  }
}

// A string value counts by the number it spells, with blanks around it ignored: " 4 " gives 4 and
// "1" gives true. Settings entered as text thus work like those stored as numbers.
TEST_F(StdCodeParamsTest, TextsAreReadByTheirNumber) {
  hive_->SetString(kDtmRegistryKey, "ObserverDiagnosisViewEnabled", "1");
  hive_->SetString(kDtmRegistryKey, "ReconnectRetryNo", " 4 ");
  const CStdCodeParams p = Loaded();
  EXPECT_TRUE(p.PrmRegObserverDiagnosisView_Enabled());
  EXPECT_EQ(p.PrmReconnectRetryNo(), 4);
}

// One bad value must not stop the loading of the others. Good values are placed around the bad
// ones, so the test fails if an error ends the loading early or resets more than the setting
// concerned.
TEST_F(StdCodeParamsTest, AnUnconvertibleValueFallsBackToItsOwnDefaultOnly) {
  hive_->SetDword(kDtmRegistryKey, "ExportUploadVariables", 1);
  hive_->SetString(kDtmRegistryKey, "DownloadMethod", "fast");
  hive_->SetString(kDtmRegistryKey, "ForceReadInvalidVariables", "yes please");
  hive_->SetDword(kDtmRegistryKey, "ContinueUploadAfterError", 1);
  // 40000 does not fit into the 16-bit variant that holds the timeout, so the default 20000 stays.
  // The busy timeout of 9000 from the same key must still be taken.
  hive_->SetDword(kHartRegistryKey, "Timeout", 40000);
  hive_->SetDword(kHartRegistryKey, "BusyTimeout", 9000);
  const CStdCodeParams p = Loaded();
  EXPECT_TRUE(p.PrmExportUploadMenu());
  EXPECT_EQ(p.PrmDownloadMethod(), 0);
  EXPECT_TRUE(p.PrmForceReadInvalidVariables());
  EXPECT_TRUE(p.PrmContinueUploadAfterError());
  EXPECT_EQ(p.PrmSyncTimeout().ToLong(), 20000);
  EXPECT_EQ(p.PrmBusyTimeout().ToLong(), 9000);
  EXPECT_TRUE(p.PrmEnableAutoRecoverConnection());
}

// Unlike the getters, this call goes to the hive each time, so one object sees all three states in
// turn: the caller's default while no key has the value, then the generic 300, then the device
// key's "600", which hides the generic one.
TEST_F(StdCodeParamsTest, ReadRegistryValueLooksUpBothKeysEveryTime) {
  CStdCodeParams p = Loaded();
  EXPECT_EQ(p.ReadRegistryValue("StaticRefreshDefault", Variant("none")).ToString(), "none");
  hive_->SetDword(kDtmRegistryKey, "StaticRefreshDefault", 300);
  EXPECT_EQ(p.ReadRegistryValue("StaticRefreshDefault", Variant()).ToLong(), 300);
  hive_->SetString(kDeviceKey, "StaticRefreshDefault", "600");
  EXPECT_EQ(p.ReadRegistryValue("StaticRefreshDefault", Variant()).ToString(), "600");
}

// The main thread stores an object, and a new thread then finds its own slot empty. Code that
// starts a thread must therefore set up the settings there before using them.
TEST_F(StdCodeParamsTest, SettingsObjectIsKeptPerThread) {
  StdCodeParams() = std::make_shared<CStdCodeParams>();
  const CStdCodeParams* mine = StdCodeParams().get();
  const CStdCodeParams* other = mine;
  // The thread is joined at once, so the pointer it writes can be read below without a race. It
  // starts out equal to the main thread's pointer, so a null result can only come from the thread.
  std::thread([&] { other = StdCodeParams().get(); }).join();
  EXPECT_NE(mine, nullptr);
  EXPECT_EQ(other, nullptr);
  // Empties the slot of the main thread, so that tests running later in this process do not
  // inherit the object.
  StdCodeParams().reset();
}

}  // namespace
}  // namespace qv
