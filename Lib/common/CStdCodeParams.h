#pragma once
// The DTM's settings, read from the registry once by Initialize and served read-only afterwards.
// Each setting is looked up in the device key (the DD class's sub-key of the DTM key), then in the
// generic DTM key, except "Mode" (emulator key only) and "Timeout"/"BusyTimeout" (HART key only).

#include <cstdint>
#include <memory>
#include <string>

#include "interfaces/dtm/DtmRegistryKeys.h"
#include "platform/automation/Object.h"
#include "platform/automation/Variant.h"

namespace qv {

class CStdCodeParams : public Object {
public:
  CStdCodeParams();

  // Stores the DD class name, builds the device key path from it and reads every setting.
  // A value that cannot be converted by its setting's rule gives that setting its default; the
  // other settings are read all the same.
  void Initialize(const std::string& DATAMODELCLASSNAME);

  const std::string& DataModelClassName() const { return dataModelClassName_; }
  const std::string& DeviceKeyPath() const { return deviceKeyPath_; }

  std::int32_t PrmAuditTrailMode() const { return auditTrailMode_; }
  bool PrmEnableMultipleGUIInstance() const { return enableMultipleGUIInstance_; }
  bool PrmUseConnectionMenu() const { return useConnectionMenu_; }
  bool PrmOfflineUIsWhenOfflineOnly() const { return offlineUIsWhenOfflineOnly_; }
  bool PrmExportUploadMenu() const { return exportUploadMenu_; }
  bool PrmAllowDownloadMenu() const { return allowDownloadMenu_; }
  std::int16_t PrmDownloadMethod() const { return downloadMethod_; }
  bool PrmShowInVerifyInvalidVariables() const { return showInVerifyInvalidVariables_; }
  bool PrmCompareShowErrorVariables() const { return compareShowErrorVariables_; }
  std::int32_t PrmRegValVerifyMode() const { return verifyMode_; }
  bool PrmForceReadInvalidVariables() const { return forceReadInvalidVariables_; }
  bool PrmWriteAllVariablesAfterEdit() const { return writeAllVariablesAfterEdit_; }
  bool PrmForcePrivateDialogEnabled() const { return forcePrivateDialogEnabled_; }
  std::int32_t PrmDispatchMessageFilterMethod() const { return dispatchMessageFilterMethod_; }
  bool PrmRegObserverDiagnosisView_Enabled() const { return observerDiagnosisViewEnabled_; }
  std::int16_t PrmReconnectRetryNo() const { return reconnectRetryNo_; }
  bool PrmAutoDetectStaticObjects() const { return autoDetectStaticObjects_; }
  bool PrmOptimizeStaticRelations() const { return optimizeStaticRelations_; }
  bool PrmDetectConditionalObjects() const { return detectConditionalObjects_; }
  // How stale attributes are treated: 0 computed again, 1 kept while the values they read are
  // unchanged, 2 as 1 but command attributes kept for good (a fault that tests must notice).
  std::int32_t PrmAttributeReuse() const { return attributeReuse_; }
  const std::string& PrmNonPrintableStdFuncs() const { return nonPrintableStdFuncs_; }
  bool PrmDisableUnitRecalculation() const { return disableUnitRecalculation_; }
  bool PrmEnableHostVariableFilter() const { return enableHostVariableFilter_; }
  bool PrmFilterDDObjectsForGUI() const { return filterDDObjectsForGUI_; }
  bool PrmDisableDownloadRefreshRelations() const { return disableDownloadRefreshRelations_; }
  bool PrmDisableDownloadUnitRelations() const { return disableDownloadUnitRelations_; }
  bool PrmDisableUploadRefreshRelations() const { return disableUploadRefreshRelations_; }
  bool PrmDisableUploadUnitRelations() const { return disableUploadUnitRelations_; }
  bool PrmRefreshAfterDownload() const { return refreshAfterDownload_; }
  bool PrmShowOnlineActionVariables() const { return showOnlineActionVariables_; }
  bool PrmUseMenuDownloadOrder() const { return useMenuDownloadOrder_; }
  bool PrmDontCopyDataAfterDownload() const { return dontCopyDataAfterDownload_; }
  bool PrmResetConfigurationFlag() const { return resetConfigurationFlag_; }
  bool PrmContinueDownloadAfterError() const { return continueDownloadAfterError_; }
  bool PrmContinueUploadAfterError() const { return continueUploadAfterError_; }
  bool PrmEnableAutoRecoverConnection() const { return enableAutoRecoverConnection_; }
  std::int16_t PrmEmulatorMode() const { return emulatorMode_; }
  // Variants holding a 16-bit integer (milliseconds).
  Variant PrmSyncTimeout() const { return Variant(syncTimeout_); }
  Variant PrmBusyTimeout() const { return Variant(busyTimeout_); }

  // The named value's data from the device key, else from the generic DTM key, else
  // DefaultValue. Reads the registry on every call and never raises.
  Variant ReadRegistryValue(const std::string& RegistryKey, const Variant& DefaultValue) const;

private:
  Variant ReadValueFromKeys(const std::string& firstKey, const std::string& secondKey, const std::string& name,
                            const Variant& defaultValue) const;
  static Variant ReadValueFromKey(const std::string& keyPath, const std::string& name, const Variant& defaultValue);
  void LoadSettings();

  std::string dataModelClassName_;
  std::string deviceKeyPath_;

  std::int32_t auditTrailMode_ = 0;
  bool enableMultipleGUIInstance_ = true;
  bool useConnectionMenu_ = true;
  bool offlineUIsWhenOfflineOnly_ = false;
  bool exportUploadMenu_ = false;
  bool allowDownloadMenu_ = false;
  std::int16_t downloadMethod_ = 0;
  bool showInVerifyInvalidVariables_ = false;
  bool compareShowErrorVariables_ = false;
  std::int32_t verifyMode_ = 0;
  bool forceReadInvalidVariables_ = true;
  bool writeAllVariablesAfterEdit_ = false;
  bool forcePrivateDialogEnabled_ = false;
  std::int32_t dispatchMessageFilterMethod_ = 1;
  bool observerDiagnosisViewEnabled_ = false;
  std::int16_t reconnectRetryNo_ = 2;
  bool autoDetectStaticObjects_ = false;
  bool optimizeStaticRelations_ = false;
  bool detectConditionalObjects_ = false;
  std::int32_t attributeReuse_ = 1;
  std::string nonPrintableStdFuncs_;
  bool disableUnitRecalculation_ = false;
  bool enableHostVariableFilter_ = false;
  bool filterDDObjectsForGUI_ = false;
  bool disableDownloadRefreshRelations_ = false;
  bool disableDownloadUnitRelations_ = false;
  bool disableUploadRefreshRelations_ = false;
  bool disableUploadUnitRelations_ = false;
  bool refreshAfterDownload_ = false;
  bool showOnlineActionVariables_ = false;
  bool useMenuDownloadOrder_ = false;
  bool dontCopyDataAfterDownload_ = false;
  bool resetConfigurationFlag_ = false;
  bool continueDownloadAfterError_ = false;
  bool continueUploadAfterError_ = false;
  bool enableAutoRecoverConnection_ = false;
  std::int16_t emulatorMode_ = 0;
  std::int16_t syncTimeout_ = 20000;
  std::int16_t busyTimeout_ = 30000;
};

using CStdCodeParamsPtr = std::shared_ptr<CStdCodeParams>;

// The library's settings object of the calling thread (nullptr until the business object makes one).
CStdCodeParamsPtr& StdCodeParams();

}  // namespace qv
