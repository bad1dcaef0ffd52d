/*
 * Fixes at compile time the exact text of the item names that callers look up by string, and sorts
 * a name into library item or reply status item. Both tests read the constants declared here, so a
 * status name edited here changes its test as well. The two groups cannot overlap: neither status
 * name begins with the prefix, so no name passes both tests. The constants are inline, so every
 * source file that includes them shares one array for each name.
 */
#pragma once
// Names of the library's own items (the standard data model's variables, methods, menus and
// arrays, all "__KVX__..."), used by the DTM, its controls, the device data model and the frame,
// and the names of the status items every reply carries.

#include <string_view>

namespace qv {

namespace LibraryItem {
// The item names below spell these seven characters out instead of being built from this constant.
// Change them together, or IsLibraryItemName returns false for the names left behind.
inline constexpr char Prefix[] = "__KVX__";

// Variables.
inline constexpr char DTMOnlineState[] = "__KVX__DTMOnlineState";
inline constexpr char OnlineMode[] = "__KVX__OnlineMode";
inline constexpr char BusCategory[] = "__KVX__BUSCATEGORY";
inline constexpr char DynAvailTime[] = "__KVX__DynAvailTime";
inline constexpr char StaticAvailTime[] = "__KVX__StaticAvailTime";
inline constexpr char RefreshOnConnect[] = "__KVX__RefreshOnConnect";
inline constexpr char ProgressValue[] = "__KVX__ProgressValue";
inline constexpr char ProgressTitle[] = "__KVX__ProgressTitle";
inline constexpr char ProgressSubTitle[] = "__KVX__ProgressSubTitle";
inline constexpr char LastCommunicationError[] = "__KVX__LastCommunicationError";
// The letter case of the text can differ from that of the constant's name, as here and in
// BusCategory. Use the constant instead of retyping the text, because a comparison with == tells
// the two spellings apart.
inline constexpr char LastCommunicationStatus[] = "__KVX__LASTCOMMUNICATIONSTATUS";
inline constexpr char InterfaceVersion[] = "__KVX__InterfaceVersion";
inline constexpr char PrivateDialogEnabled[] = "__KVX__PRIVATEDIALOGENABLED";
inline constexpr char FDTUserLevel[] = "__KVX__FDTUserLevel";
inline constexpr char FDTUserName[] = "__KVX__FDTUserName";
inline constexpr char FDTAdministrator[] = "__KVX__FDTAdministrator";
inline constexpr char FDTLoginLocation[] = "__KVX__FDTLoginLocation";
inline constexpr char FDTOEMService[] = "__KVX__FDTOEMService";
inline constexpr char FDTProjectName[] = "__KVX__FDTProjectName";
inline constexpr char FDTSessionDescription[] = "__KVX__FDTSessionDescription";
inline constexpr char FDTDTMState[] = "__KVX__FDTDTMState";
inline constexpr char DataSetLockState[] = "__KVX__DATASETLOCKSTATE";
inline constexpr char DataSetState[] = "__KVX__DATASETSTATE";
inline constexpr char StorageState[] = "__KVX__STORAGESTATE";
inline constexpr char OnlineActionState[] = "__KVX__ONLINEACTIONSTATE";
inline constexpr char ActiveModalFunctionId[] = "__KVX__ACTIVEMODALFUNCTIONID";
inline constexpr char InvokeFunctionId[] = "__KVX__INVOKEFUNCTIONID";
inline constexpr char DisabledFunctionIds[] = "__KVX__DISABLEDFUNCTIONIDS";
inline constexpr char RetryNo[] = "__KVX__RETRYNO";
// The text cannot be derived from the constant's name: a second part, KVXsingleStorage_, follows
// the prefix. It still starts with the prefix, so it counts as a library item.
inline constexpr char ReconnectRetryNo[] = "__KVX__KVXsingleStorage_RECONNECTRETRYNO";
inline constexpr char HostLocale[] = "__KVX__HostLocale";
inline constexpr char SilMode[] = "__KVX__SIL_MODE";
inline constexpr char SilModeHandling[] = "__KVX__SIL_MODE_HANDLING";
inline constexpr char LastTransactionDuration[] = "__KVX__STAT_LAST_TRANS_DURATION";
// The word order differs from LastTransactionDuration's text: the qualifier comes last here, but
// before TRANS there.
inline constexpr char AverageTransactionDuration[] = "__KVX__STAT_TRANS_DURATION_AVERAGE";
inline constexpr char PatchRev[] = "__KVX__PatchRev";
inline constexpr char AbortProcess[] = "__KVX__abort_process";
inline constexpr char ValidateDeviceResult[] = "__KVX__validate_device_result";

// Methods.
inline constexpr char InitUnitTable[] = "__KVX__init_unit_table";
inline constexpr char InitUpload[] = "__KVX__init_upload";
inline constexpr char PreUpload[] = "__KVX__pre_upload";
inline constexpr char PostUpload[] = "__KVX__post_upload";
inline constexpr char InitDownload[] = "__KVX__init_download";
inline constexpr char PreDownload[] = "__KVX__pre_download";
inline constexpr char PostDownload[] = "__KVX__post_download";
inline constexpr char ValidateDeviceMethod[] = "__KVX__validate_device_method";
inline constexpr char ResetCCFMethod[] = "__KVX__ResetCCFMethod";
inline constexpr char EEPROMCtrlMethod[] = "__KVX__EEPROMCtrlMethod";
inline constexpr char PreSimulationMethod[] = "__KVX__PreSimulationMethod";
inline constexpr char PostSimulationMethod[] = "__KVX__PostSimulationMethod";
inline constexpr char RefreshDatasetMethod[] = "__KVX__METHOD_REFRESH_DATASET";

// Menus.
inline constexpr char ConnectionMenu[] = "__KVX__connection_menu";
// This text is also the beginning of the next two names, so compare whole names: a starts-with
// test against it would match all three.
inline constexpr char UploadVariables[] = "__KVX__upload_variables";
inline constexpr char UploadVariablesExt[] = "__KVX__upload_variables_ext";
inline constexpr char UploadVariablesDyn[] = "__KVX__upload_variables_dyn";
inline constexpr char ProcessVariables[] = "__KVX__process_variables";
inline constexpr char TransmitterStatus[] = "__KVX__transmitter_status";
inline constexpr char StatusDisplay[] = "__KVX__status_display";
inline constexpr char OnlineCompareMenu[] = "__KVX__OnlineCompareMenu";
inline constexpr char OfflineCompareMenu[] = "__KVX__OfflineCompareMenu";

// Arrays.
inline constexpr char DownloadCommands[] = "__KVX__DownloadCommands";
inline constexpr char UploadCommands[] = "__KVX__UploadCommands";
inline constexpr char ExportedVariables[] = "__KVX__ExportedVariables";
}  // namespace LibraryItem

// The status items every reply carries, beside its data.
namespace ReplyStatusItem {
// Has no library prefix, so IsLibraryItemName is false for it; code that singles out both kinds of
// name has to call both tests.
inline constexpr char ResponseCode[] = "response_code";
inline constexpr char DeviceStatus[] = "device_status";
}  // namespace ReplyStatusItem

// Whether a name is one of the library's own items ("__KVX__...").
inline constexpr bool IsLibraryItemName(std::string_view name) { return name.starts_with(LibraryItem::Prefix); }

// Whether a name is one of the status items of a reply (response code, device status).
inline constexpr bool IsReplyStatusItemName(std::string_view name) {
  // The string_view operand makes these comparisons go by content, not by address. They need the
  // whole name in the same case: "response_code" gives true, while "Response_Code",
  // "response_code_2" and an empty name give false. A status item added above needs its own term
  // here.
  return name == ReplyStatusItem::ResponseCode || name == ReplyStatusItem::DeviceStatus;
}

}  // namespace qv
