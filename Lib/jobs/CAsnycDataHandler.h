#pragma once
// CAsnycDataHandler (spelled so): the job handler of one business object. A first-in first-out
// queue of CJobStatusClass jobs keyed by invoke identifier, run one step per event of its pump (a
// timer every 300 ms and a signal after each queuing): only the job at the head runs, its kind's
// start routine on the first step, its trigger on each later one, its end routine when the
// trigger says it is done. A step that arrives while another runs returns at once. A job that
// starts or ends, and a change of the DTM state (SignalPump), bring the next step forward to the
// next pass of the loop instead of the next tick.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Lib/jobs/CJobStatusClass.h"
#include "interfaces/FieldTypesFwd.h"
#include "interfaces/gui/IGuiContainer.h"
#include "interfaces/InterfacesFwd.h"
#include "interfaces/gui/NullDDDTMGUI.h"
#include "platform/automation/Object.h"

namespace qv {

class IDtmEvents;
class IJobOwner;
class IJobRoutines;
class UiAsyncPump;

class clsXmlConverter;
class CStdCodeParams;
class IAuditTrailManager;

// It listens to the online model's GUI manager: the end of each asynchronous transaction reaches
// the running job through LifeSignal; the language and the control lock are kept; every other
// notification is ignored.
class CAsnycDataHandler : public NullDDDTMGUI,
                          public IGuiContainer,
                          public std::enable_shared_from_this<CAsnycDataHandler> {
public:
  static constexpr int kPumpIntervalMs = 300;
  // The longest a job waits for the frame or the device before it gives up with a message.
  static constexpr std::uint32_t kWaitLimitMs = 60000;

  CAsnycDataHandler();
  ~CAsnycDataHandler() override;
  CAsnycDataHandler(const CAsnycDataHandler&) = delete;
  CAsnycDataHandler& operator=(const CAsnycDataHandler&) = delete;

  // The first call keeps the model provider (which must also be an IJobOwner) and creates the
  // queue; every call takes the system tag and the frame's events, and the online model once
  // the provider has one.
  void Initialize(const std::string& systemTag, const IFdtModelProviderPtr& modelProvider,
                  const std::shared_ptr<IDtmEvents>& events);
  // Stops the pump and drops the business object; the queue stays. Raises nothing.
  void PrepareTermination() noexcept;

  // Queues a job (a key already queued, or no queue yet: nothing queued); returns the key.
  std::string StartJob(const std::string& InvokeID, std::int32_t Kind);
  // Marks the job of that key (the head for an empty key) cancelled.
  void CancelJob(const std::string& InvokeID);
  // Marks every queued job aborted.
  void AbortOnlineJobs();
  // Ends and removes the queued upload and download jobs (a failed one that has not ended yet
  // too) and gives back their user-interface locks.
  void CancelOnlineJobs();
  bool JobExists(const std::string& InvokeID) const;
  bool HasConnectJob() const;
  // The device description's verdict on the device connected through the model.
  bool ValidateDevice(const IDDComponentsPtr& model);
  std::size_t QueuedJobs() const { return jobs_ ? jobs_->size() : 0; }

  // --- IDDDTMGUI (the rest ignored) ---
  void SetLanguageID(const std::string& LanguageID) override { languageId_ = LanguageID; }
  std::string LanguageID() override { return languageId_; }
  Variant GetObjectValue(const DDObjectPtr&) override;
  // Code 3: the asynchronous transaction of the running job ended; its reply is checked.
  void LifeSignal(LifeSignalKind::Kind LifeSignalCode, Variant& SignalObject) override;

  // --- IGuiContainer ---
  bool SyncProcessLock() override { return false; }
  void SetSyncProcessLock(bool) override {}
  IDDComponentsPtr GetComponentModel(bool) override { return nullptr; }
  bool LockControls() override { return lockControls_; }
  void SetLockControls(bool Value) override { lockControls_ = Value; }
  void RemoveAllMenus() override {}
  void SetExternalHelpFile(const std::string&) override {}
  enumBottomBarStyle BottomBarStyle() override { return static_cast<enumBottomBarStyle>(0); }
  void SetBottomBarStyle(enumBottomBarStyle) override {}

  // --- for the job routines ---
  // Runs an optional DD method of the online model; False when it asked to abort.
  bool RunJobMethod(const std::string& methodName);
  void LockGui(CJobStatusClass* job);
  void UnlockGui(CJobStatusClass* job);
  bool IsGuiLocked() const { return guiLocked_; }
  // The transactions of the commands a DD array lists, as the job's work list.
  void CollectArrayCommands(CJobStatusClass& job, const std::string& arrayName);
  const std::shared_ptr<clsXmlConverter>& XmlConverter() const { return xmlConverter_; }
  // The head job, or nullptr.
  CJobStatusClassPtr HeadJob() const;
  // The queued job of that key, or nullptr.
  CJobStatusClassPtr Job(const std::string& InvokeID) const;
  void SignalPump();
  // The audit-trail manager of this DTM instance, or nullptr.
  std::shared_ptr<IAuditTrailManager> AuditTrail() const;
  void sendProgressBar(const std::string& title, std::int32_t percent, bool show);
  // One trace line "Asynchronous " + text through the model's GUI manager; nothing without one.
  void TraceJobStep(const IDDComponentsPtr& model, const std::string& text);
  bool HasDownloadMethodFlag(std::int32_t mask) const;
  void RefreshAddressInformation();
  // The upload and download try every read of their work the device did not answer (the end's
  // refresh of the address information too): set once their start found the device connected,
  // taken back when the job ends.
  void TryUnansweredFor(const CJobStatusClass& job, bool tries);
  // Starts or continues the job's bounded wait; True once it has lasted kWaitLimitMs.
  bool WaitedTooLong(CJobStatusClass& job) const;
  // Tells the frame's user (OnErrorMessage) under the system tag; errors ignored.
  void ReportError(const std::string& text);
  // A string-table text, and any multi-language text, in the frame's user language.
  std::string JobText(std::int32_t id) const;
  std::string InJobLanguage(const std::string& text) const;
  // Shows a variable's failed transaction to the user ("Command Error"); the message stays until
  // the user dismisses it.
  void ShowFailingVariable(const DDVariablePtr& variable);
  // The variable's label, its name where DD information is shown, and its error text.
  std::string FailingVariableText(const DDVariable& variable) const;
  // "Label (name): error text", the DD name alone for a value without a label; "busy" for a busy
  // reply without a text.
  std::string FailedValueText(const DDVariable& variable) const;
  // After a successful upload or download, when set: the device's configuration-changed flag is
  // reset by its command, if the device has one.
  void ResetConfigurationChangeFlag();
  // The job's finished transaction was answered busy, or the device was not reached.
  bool BusyOrNoDevice(const CJobStatusClass& job);
  // (Re)starts the job's current transaction asynchronously.
  void StartJobTransaction(CJobStatusClass& job);
  // The DTM's settings (their defaults before any were read) and the audit-trail mode (0 without).
  static const CStdCodeParams& JobSettings();
  std::int32_t AuditMode() const;
  // True while the job's transaction is in flight; one that never completes fails the job.
  bool TransactionInFlight(CJobStatusClass& job);
  // Gives the online database back the data set's availability times.
  void RestoreAvailabilityTimes();
  // The closing audit-trail record of an upload or download ("<Action> finished (...)") and the
  // end of the job's audit-trail transaction.
  void AuditJobFinished(const CJobStatusClass& job, const std::string& action);

  const std::string& SystemTag() const { return systemTag_; }
  const std::shared_ptr<IDtmEvents>& Events() const { return events_; }
  IFdtModelProviderPtr ModelProvider() const { return modelProvider_.lock(); }
  std::shared_ptr<IJobOwner> BusinessObject() const { return businessObject_.lock(); }
  const IDDComponentsPtr& OnlineModel() const { return onlineModel_; }
  IDDComponentsPtr OfflineModel() const;
  std::int32_t& ProgressPercent() { return progressPercent_; }

  // Toggles the progress percent between 0 and 100 and sends it with the title, hidden.
  void SendActivity(const std::string& title);

  // Runs one pump step now (what the timer and the signal do).
  void PumpStep();

private:
  bool IsOfflineModelReady() const;
  void ProcessJobQueue();
  IJobRoutines* RoutinesOf(std::int32_t kind) const;
  void RemoveJob(const std::string& InvokeID);
  std::vector<CJobStatusClassPtr>::iterator Find(const std::string& InvokeID);
  std::vector<CJobStatusClassPtr>::const_iterator Find(const std::string& InvokeID) const;

  std::unique_ptr<std::vector<CJobStatusClassPtr>> jobs_;
  std::shared_ptr<UiAsyncPump> pump_;
  bool inProcess_ = false;
  // The business object owns the handler: its references back are weak.
  std::weak_ptr<IFdtModelProvider> modelProvider_;
  std::weak_ptr<IJobOwner> businessObject_;
  std::string systemTag_;
  std::shared_ptr<IDtmEvents> events_;
  IDDComponentsPtr onlineModel_;
  std::int32_t progressPercent_ = 0;
  bool lockControls_ = false;
  std::map<std::int32_t, std::unique_ptr<IJobRoutines>> routines_;
  std::string languageId_ = "en";
  bool guiLocked_ = false;
  std::shared_ptr<clsXmlConverter> xmlConverter_;
};

using CAsnycDataHandlerPtr = std::shared_ptr<CAsnycDataHandler>;

}  // namespace qv
