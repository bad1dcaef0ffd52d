/*
 * Loads the settings in one pass: Initialize fixes the device key path, then LoadSettings looks up
 * each value, converts it by a rule and stores it in its field. Lookup and conversion are guarded
 * separately, and a failure in either ends in the setting's default without stopping the rest. The
 * Prm getters serve the stored fields, whereas ReadRegistryValue goes to the registry again. Each
 * thread has its own pointer to a settings object.
 */
#include "Lib/common/CStdCodeParams.h"

#include "platform/automation/Conversions.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/registry/RegistryHive.h"
#include "platform/registry/RegistryKeyPath.h"

namespace qv {
namespace {

// The value's data, or nothing when the key or the value is missing or the hive cannot be read.
std::optional<Variant> TryReadRegistryData(const std::string& keyPath, const std::string& name) {
  const auto data = TryValue([&]() -> std::optional<Variant> {
    auto hive = RegistryHive::Default();
    if (!hive) return std::nullopt;
    auto value = hive->FindValue(RegistryKeyPath::Parse(keyPath), name);
    if (!value) return std::nullopt;
    return value->Data();
  });
  // Two layers of optional are flattened here: a raised error and a missing value both come out as
  // nothing.
  return data.value_or(std::nullopt);
}

// A setting's rule applied to the value read; a value the rule cannot convert gives the rule
// applied to the setting's default.
template <class Rule>
auto Converted(const Variant& value, const Variant& defaultValue, Rule rule) -> decltype(rule(value)) {
  // Only the first try is guarded. The rule runs on the default unprotected, so a default must be
  // a value that its rule can convert.
  if (const auto converted = TryValue([&] { return rule(value); })) return *converted;
  return rule(defaultValue);
}

// The rules differ for values other than 0 and 1: 2 switches on a NotZero or Positive setting but
// not an IsOne one, and -1 passes NotZero but not Positive.
bool NotZero(const Variant& v) { return CDbl(v) != 0.0; }
bool IsOne(const Variant& v) { return CDbl(v) == 1.0; }
bool Positive(const Variant& v) { return CDbl(v) > 0.0; }
// Bit tests let one registry number carry two switches: 1 sets the first, 2 the second and 3 both.
bool Bit0(const Variant& v) { return (CLng(v) & 1) == 1; }
bool Bit1(const Variant& v) { return (CLng(v) & 2) == 2; }
std::int16_t Int16(const Variant& v) { return CInt(v); }
std::int32_t OneOrTwo(const Variant& v) {
  // Numbers outside the two modes, such as 3 or -1, count as 0.
  const std::int16_t n = CInt(v);
  return (n == 1 || n == 2) ? n : 0;
}
// 0 computes stale attributes again, 1 keeps them while their reads hold, 2 keeps command
// attributes for good (a fault for tests); anything else is the default.
std::int32_t ReuseMode(const Variant& v) {
  const std::int32_t n = CLng(v);
  return n >= 0 && n <= 2 ? n : 1;
}
std::int32_t FilterMethod(const Variant& v) {
  // The value 1 needs no test of its own, since it is also the answer for unknown numbers such as
  // 5.
  const std::int16_t n = CInt(v);
  return (n == 0 || n == 2 || n == 3 || n == 4) ? n : 1;
}
std::string Text(const Variant& v) { return CStr(v); }

// Turns a field's present value into the 1 or 0 that a registry flag would hold, so that the same
// rule can convert it.
Variant FlagDefault(bool field) { return Variant(static_cast<std::int16_t>(field ? 1 : 0)); }
Variant Int(std::int16_t n) { return Variant(n); }

}  // namespace

// Reads nothing: until Initialize runs, the getters give the initial values of the fields.
CStdCodeParams::CStdCodeParams() = default;

void CStdCodeParams::Initialize(const std::string& DATAMODELCLASSNAME) {
  dataModelClassName_ = DATAMODELCLASSNAME;
  // The path must stand before LoadSettings, which looks there first. A class name "Abc" gives the
  // sub-key "Abc.DDDataModel" under the DTM key.
  deviceKeyPath_ = std::string(kDtmRegistryKey) + "\\" + DATAMODELCLASSNAME + "." + "DDDataModel";
  LoadSettings();
}

Variant CStdCodeParams::ReadRegistryValue(const std::string& RegistryKey, const Variant& DefaultValue) const {
  return ReadValueFromKeys(deviceKeyPath_, kDtmRegistryKey, RegistryKey, DefaultValue);
}

Variant CStdCodeParams::ReadValueFromKeys(const std::string& firstKey, const std::string& secondKey,
                                          const std::string& name, const Variant& defaultValue) const {
  // The first key is empty until Initialize has run, and then only the second one is asked. A
  // value found under the first key wins even if its rule later fails to convert it: the setting
  // then takes its default, not the second key's value.
  if (!firstKey.empty()) {
    if (auto data = TryReadRegistryData(firstKey, name)) return *data;
  }
  if (auto data = TryReadRegistryData(secondKey, name)) return *data;
  return defaultValue;
}

Variant CStdCodeParams::ReadValueFromKey(const std::string& keyPath, const std::string& name,
                                         const Variant& defaultValue) {
  if (auto data = TryReadRegistryData(keyPath, name)) return *data;
  return defaultValue;
}

void CStdCodeParams::LoadSettings() {
  // Each setting on its own: looked up, converted by its rule, stored before the next is read.
  auto dtm = [this](const char* name, const Variant& def, auto rule) {
    // The default serves twice: as the answer when the value is missing and as the fallback when
    // the rule fails.
    return Converted(ReadRegistryValue(name, def), def, rule);
  };
  auto one = [](const char* key, const char* name, const Variant& def, auto rule) {
    return Converted(ReadValueFromKey(key, name, def), def, rule);
  };

  enableMultipleGUIInstance_ = dtm("EnableMultipleInstances", Int(1), NotZero);
  // Settings whose default is their own field keep the present value when the registry has none.
  // On a second Initialize that is the value loaded before, not the initial one.
  useConnectionMenu_ = dtm("UseConnectionMenu", FlagDefault(useConnectionMenu_), NotZero);
  offlineUIsWhenOfflineOnly_ = dtm("ShowOfflineUIsWhenOfflineOnly", FlagDefault(offlineUIsWhenOfflineOnly_), NotZero);
  exportUploadMenu_ = dtm("ExportUploadVariables", FlagDefault(exportUploadMenu_), NotZero);
  allowDownloadMenu_ = dtm("AllowDownloadMenu", FlagDefault(allowDownloadMenu_), NotZero);
  downloadMethod_ = dtm("DownloadMethod", Int(downloadMethod_), Int16);
  showInVerifyInvalidVariables_ = dtm("ShowInvalidVariables", Int(0), NotZero);
  compareShowErrorVariables_ = dtm("CompareShowErrorVariables", Int(0), NotZero);
  verifyMode_ = dtm("VerifyMode", Int(0), OneOrTwo);
  forceReadInvalidVariables_ = dtm("ForceReadInvalidVariables", Int(1), IsOne);
  writeAllVariablesAfterEdit_ = dtm("WriteAllVariablesAfterEdit", Int(0), IsOne);
  forcePrivateDialogEnabled_ = dtm("ForcePrivateDialogsEnabled", Int(0), IsOne);
  dispatchMessageFilterMethod_ = dtm("DispatchMessageFilter", Int(1), FilterMethod);
  observerDiagnosisViewEnabled_ = dtm("ObserverDiagnosisViewEnabled", Int(0), NotZero);
  reconnectRetryNo_ = dtm("ReconnectRetryNo", Int(2), Int16);
  autoDetectStaticObjects_ = dtm("AutoDetectStaticObjects", Int(0), NotZero);
  optimizeStaticRelations_ = dtm("OptimizeStaticRelations", Int(0), NotZero);
  detectConditionalObjects_ = dtm("DetectConditionalObjects", Int(0), NotZero);
  attributeReuse_ = dtm("ReuseUnchangedAttributes", Int(1), ReuseMode);
  nonPrintableStdFuncs_ = dtm("NonPrintableStdFunctions", Variant(std::string()), Text);
  disableUnitRecalculation_ = dtm("DisableUnitRecalculation", Int(0), NotZero);
  enableHostVariableFilter_ = dtm("EnableHostVariableFilter", Int(0), IsOne);
  // The field starts as false, but a missing registry value gives true, so the getter's answer
  // changes once Initialize has run. The same holds for "Autoreconnect" below.
  filterDDObjectsForGUI_ = dtm("FilterDDObjectsForGUI", Int(1), Positive);
  auditTrailMode_ = dtm("AuditTrailMode", Int(0), OneOrTwo);
  // The same registry value is read for both fields: 2 disables only the unit relations and 3
  // disables both kinds. The upload pair works alike.
  disableDownloadRefreshRelations_ = dtm("DisableDownloadRelations", Int(0), Bit0);
  disableDownloadUnitRelations_ = dtm("DisableDownloadRelations", Int(0), Bit1);
  disableUploadRefreshRelations_ = dtm("DisableUploadRelations", Int(0), Bit0);
  disableUploadUnitRelations_ = dtm("DisableUploadRelations", Int(0), Bit1);
  refreshAfterDownload_ = dtm("RefreshAfterDownload", Int(0), Bit0);
  showOnlineActionVariables_ = dtm("ShowOnlineActionVariables", Int(0), IsOne);
  useMenuDownloadOrder_ = dtm("UseMenuDownloadOrder", Int(0), IsOne);
  dontCopyDataAfterDownload_ = dtm("DontCopyDataAfterDownload", Int(0), IsOne);
  resetConfigurationFlag_ = dtm("ResetConfigurationFlag", Int(0), IsOne);
  continueDownloadAfterError_ = dtm("ContinueDownloadAfterError", Int(0), IsOne);
  continueUploadAfterError_ = dtm("ContinueUploadAfterError", Int(0), IsOne);
  enableAutoRecoverConnection_ = dtm("Autoreconnect", Int(1), IsOne);
  emulatorMode_ = one(kEmulatorRegistryKey, "Mode", Int(0), Int16);
  // The timeouts are 16-bit, so 32767 milliseconds is the longest that can be stored.
  syncTimeout_ = one(kHartRegistryKey, "Timeout", Int(syncTimeout_), Int16);
  busyTimeout_ = one(kHartRegistryKey, "BusyTimeout", Int(busyTimeout_), Int16);
}

// Returns a reference so that the caller can set or clear the pointer in place. An object set on
// one thread is not seen by another, which starts with a null pointer.
CStdCodeParamsPtr& StdCodeParams() {
  thread_local CStdCodeParamsPtr settings;
  return settings;
}

}  // namespace qv
