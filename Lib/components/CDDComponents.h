#pragma once
// CDDComponents: one component model. Creates and holds the DD kernel, the kernel facade callers use,
// the device's kernel information, the parameter database, the GUI manager and the communication
// wrapper, and attaches each of them to itself; hands out a fresh builtin library per method run.
// Every part keeps the container as its component model, so container and parts refer to each
// other: PrepareTermination breaks these cycles and must be called before the owner lets go.
// Also the synchronous bulk operations Upload, Download and WriteChanges.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dd/IMethodOutcomeRecord.h"
#include "interfaces/dd/ITransactionVerdictRecord.h"
#include "interfaces/gui/IUndoRetryRecord.h"
#include "interfaces/gui/IUndoStateRecord.h"
#include "interfaces/gui/IWaitForCancelRecord.h"

namespace qv {

class CDDComponents : public IDDComponents,
                      public IMethodOutcomeRecord,
                      public ITransactionVerdictRecord,
                      public IWaitForCancelRecord,
                      public IUndoRetryRecord,
                      public IUndoStateRecord,
                      public std::enable_shared_from_this<CDDComponents> {
public:
  static constexpr const char* kProgId = "DtmCoreLib.CDDComponents";
  static constexpr const char* kClsid = "{EB87F24A-8AA7-4D08-AD54-0EFD891ACA7A}";

  static constexpr const char* kDefaultKernelClass = "DtmCoreLib.CHARTKernel";
  static constexpr const char* kDefaultKernelExtensionClass = "DtmCoreLib.CSecureKernel";
  static constexpr const char* kBuiltinLibClass = "DtmCoreLib.CDDBuiltinLib";
  // The library's GUI manager class, created with every component model.
  static constexpr const char* kGuiManagerClass = "DtmCoreLib.CDDDTMGUI";

  CDDComponents();
  ~CDDComponents() override;
  CDDComponents(const CDDComponents&) = delete;
  CDDComponents& operator=(const CDDComponents&) = delete;

  // --- IDDComponents ---
  IDDKernelPtr DDKernel() override { return kernel_; }
  IDDKernelPtr DDKernelExtension() override { return kernelExtension_; }
  IKernelInformationPtr KernelInformation() override { return kernelInformation_; }
  // A new object of the class DDBuitlinLibName, attached to this container and bound to the run.
  IDDBuiltinLibPtr DDBuiltinLib(const DDObjectPtr& CurrentObject, const std::string& CurrentMethodName) override;
  IDDWorkerDBPtr DDWorkerDB() override { return workerDB_; }
  IDDDTMGUIPtr DDGUI() override { return gui_; }
  IDDCommWrapperPtr HARTComm() override { return commWrapper_; }
  void Upload(DDDefinitionPtr& Menu) override;
  void Download(DDDefinitionPtr& Menu) override;
  void WriteChanges() override;

  // --- IMethodOutcomeRecord ---
  void ClearMethodOutcome() override {
    methodOutcome_ = MethodOutcome::NotRun;
    methodFailedValue_.clear();
    methodLastSend_ = {};
    methodRefusedStep_ = {};
  }
  void SetMethodOutcome(MethodOutcome Outcome) override { methodOutcome_ = Outcome; }
  MethodOutcome LastMethodOutcome() override { return methodOutcome_; }
  void SetMethodFailedValue(const std::string& Name) override { methodFailedValue_ = Name; }
  std::string MethodFailedValue() override { return methodFailedValue_; }
  void SetMethodLastSend(const MethodSend& Send) override { methodLastSend_ = Send; }
  MethodSend MethodLastSend() override { return methodLastSend_; }
  void SetMethodRefusedStep(const RefusedStep& Step) override { methodRefusedStep_ = Step; }
  RefusedStep MethodRefusedStep() override { return methodRefusedStep_; }

  // --- ITransactionVerdictRecord ---
  void SetLastJudgedTransaction(const JudgedTransaction& Judged) override { lastJudged_ = Judged; }
  JudgedTransaction LastJudgedTransaction() override { return lastJudged_; }

  // --- IWaitForCancelRecord ---
  void SetWaitingForCancel(bool Waiting) override { waitingForCancel_ = Waiting; }
  bool WaitingForCancel() override { return waitingForCancel_; }

  // --- IUndoRetryRecord ---
  void SetUndoRetry(const std::string& Restores, std::int32_t TriesLeft, std::int32_t SecondsLeft,
                    bool Retrying) override {
    undoRestores_ = Restores;
    undoTriesLeft_ = TriesLeft;
    undoSecondsLeft_ = SecondsLeft;
    undoRetrying_ = Retrying;
    if (!Restores.empty() && undoWatcher_) undoWatcher_();
  }
  void WatchUndoRetry(std::function<void()> Marked) override { undoWatcher_ = std::move(Marked); }
  void ClearUndoRetry() override {
    SetUndoRetry({}, 0, 0, false);
    undoEndsAtCancel_ = false;
    undoUnanswered_ = false;
  }
  std::string UndoRestores() override { return undoRestores_; }
  std::int32_t UndoTriesLeft() override { return undoTriesLeft_; }
  std::int32_t UndoSecondsLeft() override { return undoSecondsLeft_; }
  bool UndoRetrying() override { return undoRetrying_; }
  void SetUndoEndsAtCancel(bool Ends) override { undoEndsAtCancel_ = Ends; }
  bool UndoEndsAtCancel() override { return undoEndsAtCancel_; }
  void SetUndoUnanswered(bool Unanswered) override { undoUnanswered_ = Unanswered; }
  bool UndoUnanswered() override { return undoUnanswered_; }
  void StopUndoRetry() override { undoRetryStopped_ = true; }
  bool UndoRetryStopped() override { return undoRetryStopped_; }

  // --- IUndoStateRecord ---
  void SetStateMayRemain(const UndoStateNames& State, bool MayRemain) override {
    const auto found = FindState(State.id);
    if (MayRemain == (found != statesMayRemain_.end())) return;
    if (MayRemain) {
      statesMayRemain_.push_back({State, false});
    } else {
      statesMayRemain_.erase(found);
    }
    StatesChanged();
  }
  void SetUndoSent(UndoStateId State) override {
    const auto found = FindState(State);
    if (found == statesMayRemain_.end() || found->undoSent) return;
    found->undoSent = true;
    StatesChanged();
  }
  std::vector<std::string> StatesMayRemain() override {
    std::vector<std::string> named;
    for (const auto& state : statesMayRemain_) named.push_back(state.undoSent ? state.names.sent : state.names.notSent);
    return named;
  }
  void SetChangeOnTheWire(const std::optional<UndoStateNames>& State) override {
    const auto id = [](const std::optional<UndoStateNames>& state) {
      return state ? std::optional(state->id) : std::nullopt;
    };
    if (id(State) == id(changeOnTheWire_)) return;
    changeOnTheWire_ = State;
    StatesChanged();
  }
  std::string ChangeOnTheWire() override { return changeOnTheWire_ ? changeOnTheWire_->notSent : std::string(); }
  void WatchStatesMayRemain(std::function<void(const std::vector<std::string>&)> Changed) override {
    statesWatcher_ = std::move(Changed);
  }

  // --- the container's own properties (plain data members) ---
  void SetDDKernel(IDDKernelPtr Value) { kernel_ = std::move(Value); }
  void SetDDKernelExtension(IDDKernelPtr Value) { kernelExtension_ = std::move(Value); }
  void SetKernelInformation(IKernelInformationPtr Value) { kernelInformation_ = std::move(Value); }
  void SetDDWorkerDB(IDDWorkerDBPtr Value) { workerDB_ = std::move(Value); }
  const IDDDTMGUIPtr& DDDTMGUI() const noexcept { return gui_; }
  void SetDDDTMGUI(IDDDTMGUIPtr Value) { gui_ = std::move(Value); }
  const IDDCommWrapperPtr& HARTCommWrapper() const noexcept { return commWrapper_; }
  void SetHARTCommWrapper(IDDCommWrapperPtr Value) { commWrapper_ = std::move(Value); }

  const std::string& KernelClass() const noexcept { return kernelClass_; }
  void SetKernelClass(std::string Value) { kernelClass_ = std::move(Value); }
  const std::string& KernelExtensionClass() const noexcept { return kernelExtensionClass_; }
  void SetKernelExtensionClass(std::string Value) { kernelExtensionClass_ = std::move(Value); }
  const std::string& CommWrapperClass() const noexcept { return commWrapperClass_; }
  void SetCommWrapperClass(std::string Value) { commWrapperClass_ = std::move(Value); }
  const std::string& DataModelClass() const noexcept { return dataModelClass_; }
  void SetDataModelClass(std::string Value) { dataModelClass_ = std::move(Value); }
  const std::string& UpDownloadMenuName() const noexcept { return upDownloadMenuName_; }
  void SetUpDownloadMenuName(std::string Value) { upDownloadMenuName_ = std::move(Value); }
  bool IsSynchronized() const noexcept { return isSynchronized_; }
  void SetIsSynchronized(bool Value) noexcept { isSynchronized_ = Value; }
  // The builtin library's ProgID (spelled so); set by Initialize.
  const std::string& DDBuitlinLibName() const noexcept { return builtinLibName_; }
  void SetDDBuitlinLibName(std::string Value) { builtinLibName_ = std::move(Value); }

  // Creates and wires the parts by their class names (which must be set before), loads the data
  // models into the database and configures the command optimisation. SecureKernel false: the
  // kernel itself serves as DDKernelExtension. A failing step ends with its ComError; the parts
  // created before stay.
  void Initialize(bool SecureKernel);
  // Detaches every part from the container and releases them; raises nothing.
  void PrepareTermination();

  // The kernel information's ProgID beside a data-model class: the text before the first "."
  // (the whole text without one) followed by ".KernelInformation".
  static std::string KernelInformationClass(const std::string& dataModelClass);

private:
  IDDComponentsPtr Self();
  void RunOptionalMethod(const std::string& name);
  DDDefinitionPtr StandardMenuDefinition();

  IDDKernelPtr kernel_;
  IDDKernelPtr kernelExtension_;
  IKernelInformationPtr kernelInformation_;
  IDDWorkerDBPtr workerDB_;
  IDDDTMGUIPtr gui_;
  IDDCommWrapperPtr commWrapper_;

  std::string kernelClass_ = kDefaultKernelClass;
  std::string kernelExtensionClass_ = kDefaultKernelExtensionClass;
  std::string commWrapperClass_;
  std::string dataModelClass_;
  std::string upDownloadMenuName_;
  std::string builtinLibName_;
  bool isSynchronized_ = false;
  MethodOutcome methodOutcome_ = MethodOutcome::NotRun;
  std::string methodFailedValue_;
  MethodSend methodLastSend_;
  RefusedStep methodRefusedStep_;
  JudgedTransaction lastJudged_;
  bool waitingForCancel_ = false;
  std::string undoRestores_;
  std::int32_t undoTriesLeft_ = 0;
  std::int32_t undoSecondsLeft_ = 0;
  bool undoRetrying_ = false;
  bool undoEndsAtCancel_ = false;
  bool undoUnanswered_ = false;
  bool undoRetryStopped_ = false;
  std::function<void()> undoWatcher_;
  struct StateMayRemain {
    UndoStateNames names;
    bool undoSent;
  };
  std::vector<StateMayRemain> statesMayRemain_;
  std::optional<UndoStateNames> changeOnTheWire_;
  std::function<void(const std::vector<std::string>&)> statesWatcher_;
  std::vector<StateMayRemain>::iterator FindState(UndoStateId id) {
    return std::find_if(statesMayRemain_.begin(), statesMayRemain_.end(),
                        [id](const StateMayRemain& state) { return state.names.id == id; });
  }
  // The watcher hears the states, then the change on the wire where it is none of them.
  void StatesChanged() {
    if (!statesWatcher_) return;
    auto named = StatesMayRemain();
    if (changeOnTheWire_ && FindState(changeOnTheWire_->id) == statesMayRemain_.end()) {
      named.push_back(changeOnTheWire_->notSent);
    }
    statesWatcher_(named);
  }
};

using CDDComponentsPtr = std::shared_ptr<CDDComponents>;

}  // namespace qv
