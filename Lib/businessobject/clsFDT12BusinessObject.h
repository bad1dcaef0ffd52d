#pragma once
// clsFDT12BusinessObject: the DTM instance the frame creates. It answers the frame's FDT calls,
// keeps the DTM state that gates each of them, builds and owns the offline model (the data set)
// and the online model (the device), and owns the job handler that runs the online work.
// Split by concern: lifecycle, component models, user information and language, model provider.

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Lib/jobs/IJobOwner.h"
#include "interfaces/FieldTypesFwd.h"
#include "interfaces/ICommBusinessObject.h"
#include "interfaces/IComponentProvider.h"
#include "interfaces/IFdtModelProvider.h"
#include "platform/automation/Variant.h"
#include "platform/fdt/IDtm.h"
#include "platform/fdt/IDtmImportExport.h"
#include "platform/fdt/IDtmOnlineParameter.h"
#include "platform/fdt/IDtmParameter.h"
#include "platform/fdt/IFdtEvents.h"
#include "platform/fdt/IFdtCommunicationEvents.h"
#include "platform/fdt/IInternalFDT12Util.h"

namespace qv {

class CAsnycDataHandler;
class CAuditTrailManager;
class ComError;
class CDDComponents;
class CDDSiStorManager;
class CStdCodeParams;
class CXMLTester;
class Collection;
class IDtmEvents;
class IFdtCommunicationEvents;
class ISDKManager;
class PropertyBag;

namespace DtmState {
inline constexpr std::int32_t NewCreated = 1;
inline constexpr std::int32_t NewEnabled = 2;
inline constexpr std::int32_t ExistingCreated = 3;
inline constexpr std::int32_t Running = 4;
inline constexpr std::int32_t Configured = 5;
inline constexpr std::int32_t GoingOffline = 6;
inline constexpr std::int32_t Online = 7;
inline constexpr std::int32_t GoingOnline = 8;
inline constexpr std::int32_t Destroyed = 9;
inline constexpr std::int32_t CommunicationSet = 10;
inline constexpr std::int32_t Zombie = 11;
}  // namespace DtmState

class clsFDT12BusinessObject : public IDtm,
                               public IInternalFDT12Util,
                               public IFdtCommunicationEvents,
                               public IDtmOnlineParameter,
                               public IDtmParameter,
                               public IDtmImportExport,
                               public IFdtEvents,
                               public IFdtModelProvider,
                               public IComponentProvider,
                               public IJobOwner,
                               public ICommBusinessObject,
                               public std::enable_shared_from_this<clsFDT12BusinessObject> {
public:
  static constexpr const char* kProgId = "DtmCoreLib.clsFDT12BusinessObject";
  static constexpr const char* kClsid = "{A4222B88-EFE5-452A-9335-4C2BBEA9B603}";
  static constexpr const char* kSource = "clsFDT12BusinessObject";
  static constexpr const char* kModalMessageClass = "DtmCoreCtrl.clsModalMessage";
  static constexpr const char* kSdkManagerClass = "KVXHSDKZUVL__000Manager.SDKManager";
  static constexpr const char* kKernelExtensionClass = "DtmCoreLib.clsSecureKernel";
  static constexpr const char* kUserRoleTooLow = "User role too low to perform this operation.";
  static constexpr const char* kCommWrapperClass = "DtmCoreLib.CDDCommWrapper";

  // How the creation-failure message box is shown (title, text); replaceable for programs and tests.
  using MessageBoxPresenter = std::function<void(const std::string& title, const std::string& text)>;
  static void SetMessageBoxPresenter(MessageBoxPresenter presenter);
  static void ShowMessageBox(const std::string& title, const std::string& text);

  clsFDT12BusinessObject();
  ~clsFDT12BusinessObject() override;
  clsFDT12BusinessObject(const clsFDT12BusinessObject&) = delete;
  clsFDT12BusinessObject& operator=(const clsFDT12BusinessObject&) = delete;

  // --- IDtm ---
  bool Environment(const std::string& systemTag, const std::shared_ptr<IFdtContainer>& container) override;
  bool InitNew(const std::string& deviceType) override;
  bool Config(const std::string& userInfo) override;
  bool SetCommunication(const std::shared_ptr<IFdtCommunication>& communication) override;
  bool PrepareToReleaseCommunication() override;
  bool ReleaseCommunication() override;
  std::string GetFunctions(const std::string& operationState) override;
  bool InvokeFunctionRequest(const std::string& invokeId, const std::string& functionCall) override;
  bool SetLanguage(std::int32_t languageId) override;
  bool PrivateDialogEnabled(bool enabled) override;
  bool PrepareToDelete() override;
  bool PrepareToRelease() override;

  // --- IFdtCommunicationEvents: passed on to the communication proxy ---
  void OnAbort(const std::string& communicationReference) override;
  void OnConnectResponse(const std::string& invokeId, const std::string& response) override;
  void OnDisconnectResponse(const std::string& invokeId, const std::string& response) override;
  void OnTransactionResponse(const std::string& invokeId, const std::string& response) override;

  // --- communication ---
  bool CompareBusCategory(const std::string& protocols, const std::string& busCategory);
  void SetModelOnlineState(const IDDComponentsPtr& model, std::int32_t state);
  std::int32_t GetModelOnlineState(const IDDComponentsPtr& model);
  void RequeueConnect();

  // --- IDtmOnlineParameter ---
  bool CancelAction(const std::string& invokeId) override;
  bool DownloadRequest(const std::string& invokeId, const std::string& parameterPath) override;
  bool UploadRequest(const std::string& invokeId, const std::string& parameterPath) override;

  // --- IDtmParameter: the offline data set as a parameter document ---
  std::string GetParameters(const std::string& parameterPath) override;
  bool SetParameters(const std::string& parameterPath, const std::string& xmlDocument) override;

  // --- IDtmImportExport: the persisted data set through the frame's stream ---
  bool Import(const std::shared_ptr<IStream>& stream) override;
  bool Export(const std::shared_ptr<IStream>& stream) override;

  // --- IFdtEvents ---
  void OnChildParameterChanged(const std::string& systemTag) override;
  void OnParameterChanged(const std::string& systemTag, const std::string& parameter) override;
  void OnLockDataSet(const std::string& systemTag, const std::string& userName) override;
  bool OnUnlockDataSet(const std::string& systemTag, const std::string& userName) override;

  // --- online actions and the data-set lock ---
  bool IsObserver() const { return userLevel_ == 0; }
  bool UserRoleSufficient() const { return !IsObserver(); }
  std::int32_t GetOnlineState();
  bool LockDataSet();
  bool UnLockDataSet();
  bool BeginOnlineAction(const std::string& InvokeID, std::int32_t Kind) override;
  void EndOnlineAction(const std::string& InvokeID, std::int32_t Kind, bool Success) override;
  std::string LanguageCodeForJobs() override { return languageCode_; }
  void NotifyFunctionChanged() { SendFunctionChanged(); }
  bool OnlineActionRunning() const { return onlineActionRunning_; }
  bool DataSetLockedByOther() const { return dataSetLockedByOther_; }

  // --- IInternalFDT12Util ---
  void GetPersistentData(std::vector<std::uint8_t>& data) override;
  // Moves the instance to Existing Created and loads the data set (errors reach the caller).
  void SetPersistentData(const std::vector<std::uint8_t>& data) override;
  // The frame destroys the instance without a release: the models are taken apart, so that their
  // references to each other and to this object do not keep them alive.
  void PrepareForcedDestruction() override { PrepareTermination(); }

  // The data set saved into and loaded from the frame's property bag.
  void WriteProperties(PropertyBag& bag);
  void ReadProperties(const PropertyBag& bag);

  // --- IFdtModelProvider ---
  std::string systemTag() override { return systemTag_; }
  IFdtContainerPtr ParentContainer() override { return parentContainer_; }
  IFdtCommunicationPtr ParentComm() override { return parentComm_; }
  std::string SchemaPath() override { return schemaPath_; }
  bool PrivateDialogsEnabled() override { return privateDialogsEnabled_; }
  std::string LocalVersion() override;
  IDDComponentsPtr OnlineComponentsObject() override;
  IDDComponentsPtr OfflineComponentsObject() override;
  IKernelInformationPtr InformationObject() override;
  ISDKManagerPtr SdkManager() override { return sdkManager_; }

  // --- IComponentProvider: only InformationObject answers ---
  IDDComponentsPtr ComponentsObject() override;
  bool CheckForSynchronizedData() override;

  // --- IJobOwner / IDtmStateHolder ---
  std::int32_t DtmState() override { return dtmState_; }
  // A change wakes the job handler: a job waiting for the state takes its next step at once.
  void SetDtmState(std::int32_t State) override;
  std::vector<std::string> ActiveFunctionInvokeIds() override { return activeFunctions_; }
  IDDComponentsPtr ExistingOfflineModel() override;
  IDDComponentsPtr ExistingOnlineModel() override;
  void PrepareTermination() override;

  // --- ICommBusinessObject ---
  void CancelOnlineJobs() override;
  void AbortOnlineJobs() override;
  void SetCommEventSink(const std::shared_ptr<IFdtCommunicationEvents>& Sink) override { commEventSink_ = Sink; }

  // --- component models ---
  bool StartDtm();
  IDDComponentsPtr OfflineComponents();
  IDDComponentsPtr OnlineComponents();
  IKernelInformationPtr GetKernelInformation();
  void TraceFdtCall(const std::string& text);

  // --- user information and language ---
  void ApplyUserInformation();
  static std::string GetLanguageCode(std::int32_t languageId);
  static bool IsEnglishLanguage(std::int32_t languageId);
  bool IsLanguageSupported(std::int32_t languageId);

  // --- members other parts read ---
  const std::string& DDClass() const { return ddClass_; }
  void SetDDClass(std::string value) { ddClass_ = std::move(value); }
  std::int32_t UserLevel() const { return userLevel_; }
  const std::string& UserName() const { return userName_; }
  const std::string& ProjectName() const { return projectName_; }
  const std::string& LoginLocation() const { return loginLocation_; }
  const std::string& SessionDescription() const { return sessionDescription_; }
  std::uint8_t Administrator() const { return administrator_; }
  std::uint8_t OemService() const { return oemService_; }
  bool UserInfoPending() const { return userInfoPending_; }
  std::int32_t LanguageId() const { return languageId_; }
  const std::string& LanguageCode() const { return languageCode_; }
  std::int32_t ActiveModalFunctionId() const { return activeModalFunctionId_; }
  void SetActiveModalFunctionId(std::int32_t id) { activeModalFunctionId_ = id; }
  void AddActiveFunction(const std::string& invokeId) { activeFunctions_.push_back(invokeId); }
  void RemoveActiveFunction(const std::string& invokeId);
  const std::shared_ptr<CAsnycDataHandler>& JobHandler() const { return jobHandler_; }
  void SetPersistedStates(std::int32_t dataSetState, std::int32_t storageState) {
    persistedDataSetState_ = dataSetState;
    persistedStorageState_ = storageState;
  }
  Collection& OfflinePersistRecords() { return *offlinePersistRecords_; }
  Collection& OnlinePersistRecords() { return *onlinePersistRecords_; }
  void AddTemporaryFile(std::string path) { temporaryFiles_.push_back(std::move(path)); }
  // This instance's audit-trail manager, made by each successful Config; nullptr before.
  const std::shared_ptr<CAuditTrailManager>& AuditTrail() const { return auditTrailManager_; }

private:
  std::shared_ptr<IDtmEvents> FrameEvents() const;
  bool StateIsOneOf(std::initializer_list<std::int32_t> states) const {
    return std::find(states.begin(), states.end(), dtmState_) != states.end();
  }
  void SendFunctionChanged();
  bool ReadUserInformation(const std::string& userInfo, bool& levelKnown);
  void BuildOfflineModel();
  void BuildOnlineModel();
  [[noreturn]] void RaiseCreationFailure(const ComError& error, bool online);
  void ApplyKernelSettings(const IDDComponentsPtr& model, bool online);
  void ApplyRefreshDefaults();
  void WriteReconnectRetryNo(const IDDComponentsPtr& model);
  void WriteHostLocale(const IDDComponentsPtr& model);
  void WriteModelVariable(const IDDComponentsPtr& model, const std::string& name, const Variant& value);
  void WriteOfflineVariable(const std::string& name, const Variant& value);
  void RestoreAddressInformation(const IDDComponentsPtr& model);
  void AttachSdkManager();
  void InitializeJobHandler();
  void InitializeXmlTester();
  // Makes the audit-trail manager the one of both models (nullptr: none).
  void AttachAuditTrail(const std::shared_ptr<CAuditTrailManager>& manager);
  // A file of the device data model's folder ("" when missing), and what the documents take from
  // its language and bus-category files.
  std::string DeviceClassFile(const std::string& fileName);
  std::string SupportedLanguagesDocument();
  std::string SupportedLanguagesElement();
  std::string BusCategoriesElement();
  // The menu whose variables the parameter document exports, or nullptr.
  DDMenuPtr ExportMenu();
  bool QueueOnlineRequest(const std::string& invokeId, std::int32_t kind);
  void ShowOnlineActionState(std::int32_t state);
  void WriteLockState(std::int32_t state);
  void CollectOfflineRecords(const IDDComponentsPtr& model);
  void CollectOnlineRecords();

  std::int32_t dtmState_ = DtmState::NewCreated;
  std::string systemTag_;
  IFdtContainerPtr parentContainer_;
  IFdtCommunicationPtr parentComm_;
  std::string schemaPath_;
  std::string ddClass_;

  std::shared_ptr<CDDComponents> offlineModel_;
  std::shared_ptr<CDDComponents> onlineModel_;
  IKernelInformationPtr kernelInformation_;
  ObjectPtr modalMessage_;
  std::shared_ptr<CDDSiStorManager> siStorManager_;
  ISDKManagerPtr sdkManager_;
  std::shared_ptr<CXMLTester> xmlTester_;
  std::shared_ptr<CAsnycDataHandler> jobHandler_;
  std::shared_ptr<IFdtCommunicationEvents> commEventSink_;
  std::shared_ptr<CAuditTrailManager> auditTrailManager_;
  std::vector<std::int32_t> nonPrintableFunctions_;

  std::shared_ptr<Collection> offlinePersistRecords_;
  std::shared_ptr<Collection> onlinePersistRecords_;
  Variant persistedSdkData_;
  std::int32_t persistedDataSetState_ = 0;
  std::int32_t persistedStorageState_ = 0;

  std::int32_t userLevel_ = 0;
  std::string projectName_;
  std::string userName_;
  std::uint8_t administrator_ = 0;
  std::uint8_t oemService_ = 0;
  std::string loginLocation_;
  std::string sessionDescription_;
  bool userInfoPending_ = false;

  std::int32_t languageId_ = 1033;
  std::string languageCode_ = "en";
  bool privateDialogsEnabled_ = true;
  bool hostChecked_ = false;
  bool hostListed_ = false;

  std::vector<std::string> activeFunctions_;
  std::vector<std::int32_t> openFunctions_;
  std::int32_t activeModalFunctionId_ = 0;
  bool onlineActionRunning_ = false;
  std::vector<std::string> onlineActions_;
  bool dataSetLockedByOther_ = false;
  std::vector<std::string> temporaryFiles_;
};

}  // namespace qv
