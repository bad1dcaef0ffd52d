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
#include <optional>
#include <string>
#include <vector>

#include "Lib/businessobject/clsDTMFunction.h"
#include "Lib/jobs/IJobOwner.h"
#include "interfaces/dtm/DTMOnlineState.h"
#include "interfaces/dtm/DtmState.h"
#include "interfaces/dtm/IActiveXCallBack.h"
#include "interfaces/dtm/IDtmInternalFunctions.h"
#include "interfaces/FieldTypesFwd.h"
#include "interfaces/dtm/ICommBusinessObject.h"
#include "interfaces/dtm/IComponentProvider.h"
#include "interfaces/dtm/IFdtModelProvider.h"
#include "platform/automation/Variant.h"
#include "platform/fdt/DtmDiagnosisAdapter.h"
#include "platform/fdt/DtmOnlineDiagnosisAdapter.h"
#include "platform/fdt/IDtm.h"
#include "platform/fdt/IDtmActiveXInformation.h"
#include "platform/fdt/IDtmInformation.h"
#include "platform/fdt/IDtmChannel.h"
#include "platform/fdt/IDtmDocumentation.h"
#include "platform/fdt/IDtmImportExport.h"
#include "platform/fdt/IDtmOnlineParameter.h"
#include "platform/fdt/IDtmParameter.h"
#include "platform/fdt/IFdtEvents.h"
#include "platform/fdt/IFdtCommunicationEvents.h"
#include "platform/fdt/IInternalFDT12Util.h"
#include "platform/sdk/IDtmSDK.h"

namespace qv {

class CAsnycDataHandler;
class CAuditTrailManager;
class CDDBOWatcher;
class ComError;
class CDDComponents;
class CDDSiStorManager;
class CStdCodeParams;
struct FDT12DataSet;
class CXMLTester;
class Collection;
class IDtmEvents;
class IFdtCommunicationEvents;
class ISDKManager;
class PropertyBag;
class clsDiagnosis;

class clsFDT12BusinessObject : public IDtm,
                               public IInternalFDT12Util,
                               public IFdtCommunicationEvents,
                               public IDtmOnlineParameter,
                               public IDtmParameter,
                               public IDtmImportExport,
                               public IDtmDocumentation,
                               public IDtmChannel,
                               public DtmDiagnosisAdapter,
                               public DtmOnlineDiagnosisAdapter,
                               public IFdtEvents,
                               public IFdtModelProvider,
                               public IComponentProvider,
                               public IJobOwner,
                               public ICommBusinessObject,
                               public IDtmActiveXInformation,
                               public IDtmInformation,
                               public IActiveXCallBack,
                               public IDtmInternalFunctions,
                               public IDtmSDK,
                               public IDtmSDK2,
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

  // --- IDtmDocumentation: a function's documentation document, or the DTM's own print request ---
  std::string GetDocumentation(const std::string& functionCall) override;
  // Whether the function may be documented now: a Boolean, or Empty when no rule knows it.
  Variant CanPrintFunction(std::int16_t functionId);
  // The model's "<menu>_print" menu, else the menu itself, as its kernel facade gives it; nullptr.
  DDObjectPtr PrintMenuObject(const std::string& menuName, const IDDComponentsPtr& model);

  // --- IDtmChannel: the primary variable's value and unit ---
  std::shared_ptr<IFdtChannelCollection> GetChannels() override;

  // --- IDtmDiagnosis: the offline data set checked, and compared with another instance's ---
  bool Verify() override;
  bool InitCompare(const std::string& systemTag) override;
  bool ReleaseCompare() override;
  // The compare menu of a model: "__KVX__OfflineCompareMenu", else its upload menu; nullptr.
  DDMenuPtr GetOfflineCompareMenu(const IDDComponentsPtr& model);
  const std::shared_ptr<clsDiagnosis>& DiagnosisComponent() const { return diagnosisComponent_; }

  // --- IDtmOnlineDiagnosis: the data set compared with the device, and the device's status ---
  std::string GetDeviceStatus() override;
  // The device's status entries ("" when none) and its flag: "ok", "warning" or "error".
  std::string GetCurrentDeviceStatus(std::string& flag);
  // The longest the online compare waits for a queued connect.
  static constexpr std::uint32_t kCompareConnectWaitMs = 30000;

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
  std::vector<std::string> ActiveFunctionInvokeIds() override;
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
  void AddActiveFunction(const std::string& invokeId, std::int32_t functionId = 0);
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

  // --- function table ---
  bool IsFunctionBlocked(std::int32_t functionId);
  bool IsHiddenInHost(std::int32_t functionId);
  // True when the program hosting the DTM is one of the restricted hosts (computed once).
  bool IsRestrictedHost();
  // The executable names (upper case, matched as parts of the host's name) of the restricted hosts.
  static void SetRestrictedHosts(std::vector<std::string> names);
  void LoadSdkFunctions();
  // nullptr until the first GetFunctions loads them.
  const std::vector<clsDTMFunction>* SdkFunctions() const { return sdkFunctions_ ? &*sdkFunctions_ : nullptr; }
  static std::vector<std::int32_t> ParseFunctionList(const std::string& text);
  bool IsPrintableStdFunction(std::int32_t functionId) const;
  bool RegisteredFunctionPrintable(std::int32_t functionId, bool online, bool& printable);
  bool SdkFunctionPrintable(std::int32_t functionId, bool& printable);

  // --- function invocation: IDtmActiveXInformation, IActiveXCallBack, IDtmInternalFunctions ---
  std::string GetActiveXGuid(const std::string& functionCall) override;
  std::string GetActiveXProgId(const std::string& functionCall) override;
  bool ActiveXControlInit(std::int32_t FunctionID) override;
  bool ActiveXControlRelease(std::int32_t FunctionID) override;
  void ActiveXControlOpened(const std::string& InvokeID) override;
  void ActiveXControlClosed(const std::string& InvokeID) override;
  bool AXInitialize(std::int32_t FunctionID, const std::string& InvokeID) override;
  bool AXRelease(std::int32_t FunctionID, const std::string& InvokeID) override;
  bool InvokeInternalFunction(std::int32_t FunctionId, const std::string& InvokeID) override;
  const std::vector<clsDTMFunction>& ActiveFunctions() const { return activeFunctions_; }
  const std::vector<std::int32_t>& OpenFunctions() const { return openFunctions_; }
  static IKernelInformationPtr CreateKernelInformation(const std::string& progId);
  void WriteStdValue(const std::string& name, const Variant& value);

  // --- IDtmSDK, IDtmSDK2: the SDK modules' calls, passed to the frame ---
  bool StartFunction(std::int32_t FunctionID) override;
  std::string GetInstanceRelatedPath() override;
  std::string GetProjectRelatedPath() override;
  void OnProgress(const std::string& bstrTitle, std::int16_t sValue, bool bEnabled) override;
  void OnErrorMessage(const std::string& bstrMessage) override;
  std::string UserDialog(const std::string& bstrXMLDoc) override;
  bool StopFunction(std::int32_t lFunctionID, const std::string& strInvokeId) override;

  // --- IDtmInformation and what other documents take from it ---
  std::string GetInformation() override;
  static std::string DeviceClassification(const std::string& text);
  std::string StatusEntry(std::int32_t index, const std::string& name, const std::string& descriptor);
  DDDefinitionPtr FindCommandByNumber(std::int16_t number);

protected:
  bool IDtmDiagnosis_Compare() override;
  std::string IDtmOnlineDiagnosis_Compare() override;

private:
  static const CStdCodeParams& ActiveSettings();
  std::int32_t FunctionIdOf(const std::string& functionCall);
  std::string FunctionsDocument();
  void UpdateDisabledFunctionIds();
  std::string ModalWarning(const clsDTMFunction& function);
  std::string DeviceTypeElement(const std::string& subKey);
  // The watcher that lets a DD method start a function, registered with the model's GUI manager.
  void AttachWatcher(std::shared_ptr<CDDBOWatcher>& watcher, const IDDComponentsPtr& model, std::int32_t kind);
  static void DetachWatcher(std::shared_ptr<CDDBOWatcher>& watcher, const IDDComponentsPtr& model);
  std::shared_ptr<IDtmEvents> FrameEvents() const;
  // Documentation: the objects and title of a function in its model; the trend's document.
  void CollectDocumentedObjects(std::int16_t functionId, std::vector<DDObjectPtr>& objects, IDDComponentsPtr& model,
                                std::string& title);
  std::string TrendDocumentation();
  std::string DocumentObjects(const std::vector<DDObjectPtr>& objects, const IDDComponentsPtr& model,
                              const std::string& title, const std::string& empty);
  // Online compare: the bounded wait for a queued connect; false when it ran out.
  bool WaitForConnectJob();
  std::string OnlineCompareAnswer(const std::string& comError, const std::string& equal, const std::string& notEqual);
  void AppendBitStatus(std::string& result, const DDVariablePtr& variable, bool deviceStatus, std::int32_t& severity,
                       bool& moreStatus);
  void AppendCommand48Status(std::string& result, std::int32_t& severity);
  bool StateIsOneOf(std::initializer_list<std::int32_t> states) const {
    return std::find(states.begin(), states.end(), dtmState_) != states.end();
  }
  void SendFunctionChanged();
  bool ReadUserInformation(const std::string& userInfo, bool& levelKnown);
  // Takes the current language, English when it is not supported, and gives its code to the
  // models' GUI managers; true when the language was taken. The frame is not told.
  bool ApplyLanguage(const std::vector<IDDComponentsPtr>& models);
  void BuildOfflineModel();
  void BuildOnlineModel();
  // The modal-message object, created when the models' GUI managers show their first user message
  // (a command that shows none loads no control library): with this DTM's dialog provider and the
  // offline model. Tried once; nothing when it cannot be created or the models are gone.
  ObjectPtr ModalMessage();
  // Lets a model's GUI manager make its message control with ModalMessage.
  void GiveModalMessageMaker(const IDDComponentsPtr& model);
  [[noreturn]] void RaiseCreationFailure(const ComError& error, bool online);
  // Ends the offline or the online model and lets it go.
  void DropModel(bool online);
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
  // A parameter write; othersUnavailable: the variables the document does not carry become
  // unavailable once it is applied.
  bool ApplyParameterDocument(const std::string& parameterPath, const std::string& xmlDocument, bool othersUnavailable);
  // The menu whose variables the parameter document exports, or nullptr.
  DDMenuPtr ExportMenu();
  bool QueueOnlineRequest(const std::string& invokeId, std::int32_t kind);
  void ShowOnlineActionState(std::int32_t state);
  void WriteLockState(std::int32_t state);
  // The upload menu's variables as the current values choose them, then the refresh settings, then
  // the values of the variables the held records (or the edits since) keep that another choice lists.
  void CollectOfflineRecords(const IDDComponentsPtr& model, const Collection* held);
  // The data set's offline values into the model, with the units they select.
  void RestoreOfflineValues(const IDDComponentsPtr& model);
  // A data set from a property bag; its errors speak the user's language.
  FDT12DataSet ReadDataSet(const PropertyBag& bag) const;
  // Makes a loaded data set the instance's: DD class, records, persisted states, SDK data.
  void TakeDataSet(const FDT12DataSet& dataSet);
  // The data set as last loaded or saved.
  FDT12DataSet HeldDataSet() const;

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
  bool modalMessageTried_ = false;
  std::shared_ptr<CDDSiStorManager> siStorManager_;
  ISDKManagerPtr sdkManager_;
  std::shared_ptr<CXMLTester> xmlTester_;
  std::shared_ptr<CAsnycDataHandler> jobHandler_;
  std::shared_ptr<IFdtCommunicationEvents> commEventSink_;
  std::shared_ptr<CAuditTrailManager> auditTrailManager_;
  std::vector<std::int32_t> nonPrintableFunctions_;
  std::optional<std::vector<clsDTMFunction>> sdkFunctions_;
  std::shared_ptr<CDDBOWatcher> offlineWatcher_;
  std::shared_ptr<CDDBOWatcher> onlineWatcher_;
  std::string functionTemplates_[3];
  std::string informationTemplate_;
  std::string deviceTypeTemplate_;
  std::string supportedLanguagesCache_;

  std::shared_ptr<Collection> offlinePersistRecords_;
  std::shared_ptr<Collection> onlinePersistRecords_;
  Variant persistedSdkData_;
  std::int32_t persistedDataSetState_ = 0;
  std::int32_t persistedStorageState_ = 0;
  bool dataSetHeld_ = false;  // a data set was loaded or saved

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

  std::vector<clsDTMFunction> activeFunctions_;
  std::vector<std::int32_t> openFunctions_;
  std::int32_t activeModalFunctionId_ = 0;
  bool onlineActionRunning_ = false;
  std::vector<std::string> onlineActions_;
  bool dataSetLockedByOther_ = false;
  std::vector<std::string> temporaryFiles_;
  std::shared_ptr<clsDiagnosis> diagnosisComponent_;
};

}  // namespace qv
