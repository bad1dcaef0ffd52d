#pragma once
// CHARTKernel: the HART DD kernel of one component model. It loads the parameter database from the
// device data model and the standard DTM data model, evaluates DD items on demand, finds and runs
// the HART command transactions that read and write variables, and runs menus, edit displays,
// write-as-one relations, methods, pre- and post-actions, refresh and unit relations, arrays and
// collections.
//
// The member functions are spread over several files by topic (KernelRead.cpp, KernelExecute.cpp,
// ...); CHARTKernel.cpp holds the core: settings, tracing, loading and item evaluation.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Lib/database/IArrayCommandsTarget.h"
#include "Lib/database/DatabaseServices.h"
#include "Lib/database/IDDWorkerDBInternal.h"
#include "Lib/kernel/CommandAttributeCache.h"
#include "Lib/kernel/RelationMembership.h"
#include "Lib/kernel/ValueReadTracker.h"
#include "Lib/kernel/VariableAttributeCache.h"
#include "interfaces/dd/IDDKernel.h"
#include "interfaces/dd/IDDKernel2.h"
#include "interfaces/dd/IDDKernel3.h"
#include "interfaces/dd/IKernelReadOperation.h"
#include "interfaces/dd/IKernelValuesAtHand.h"
#include "interfaces/dd/ICommandExecuteOutcome.h"
#include "interfaces/dd/IVariableReadOutcome.h"
#include "interfaces/dd/ITransactionVerdictRecord.h"
#include "interfaces/dd/IVariableWriteOutcome.h"
#include "interfaces/dd/StatusBytes.h"
#include "interfaces/dd/TransactionOutcome.h"
#include "platform/automation/Variant.h"

namespace qv {

class COptCommandData;
class IAuditTrailManager;
class IDeferredTraceSource;
class IDeferredTraceText;

class CHARTKernel : public IDDKernel,
                    public IDDKernel2,
                    public IDDKernel3,
                    public IArrayCommandsTarget,
                    public IKernelReadOperation,
                    public IKernelValuesAtHand,
                    public IVariableWriteOutcome,
                    public ICommandExecuteOutcome,
                    public IVariableReadOutcome,
                    public std::enable_shared_from_this<CHARTKernel> {
public:
  static constexpr const char* kProgId = "DtmCoreLib.CHARTKernel";
  static constexpr const char* kClsid = "{1B865DB8-9818-4334-992F-42E42A3518A7}";
  // The evaluation counter starts again at 0 when it is advanced from above this.
  static constexpr std::int32_t kEvaluationCounterLimit = 2000000000;

  CHARTKernel();
  ~CHARTKernel() override;
  CHARTKernel(const CHARTKernel&) = delete;
  CHARTKernel& operator=(const CHARTKernel&) = delete;

  // --- IDDKernel ---
  void SetComponentModel(const IDDComponentsPtr& ComponentModel) override;
  IDDComponentsPtr ComponentModel() override;
  void SetDataModel(const IDDDataModelPtr& DataModel) override;
  IDDDataModelPtr DataModel() override;
  void AsyncReadVariable(const DDDefinitionPtr& Definition) override;
  DDVariablePtr ReadVariable(const DDDefinitionPtr& Definition) override;
  DDVariablePtr GetVariable(const DDDefinitionPtr& Definition) override;
  void WriteVariable(const DDDefinitionPtr& Definition, const Variant& Value) override;
  DDCommandPtr GetCommand(const DDDefinitionPtr& Definition) override;
  DDCommandPtr GetSafeCommand(const DDDefinitionPtr& Definition) override;
  void ExecuteCommand(const DDCommandPtr& Command, std::int16_t TransactionNumber) override;
  void AsyncExecuteCommandStart(const DDCommandRefPtr& Reference) override;
  void AsyncExecuteCommandEnd(DDCommandRefPtr& Reference) override;
  DDMenuPtr StartMenu(const DDDefinitionPtr& Definition) override;
  void ExecuteMenu(const DDMenuPtr& Menu, DDObjectPtr& Obj, bool IsEntered) override;
  DDWriteAsOnePtr StartWriteAsOne(const DDDefinitionPtr& Definition) override;
  void ExecuteWriteAsOne(DDWriteAsOnePtr& WriteAsOne, DDVariablePtr& Var, bool IsEntered) override;
  DDEditDisplayPtr StartEditDisplay(const DDDefinitionPtr& Definition) override;
  void ExecuteEditDisplay(DDEditDisplayPtr& EdDis, const DDObjectPtr& Obj, bool IsEntered) override;
  void ExecuteMethod(const DDDefinitionPtr& Mthd, DDObjectPtr& Context, bool& InAbort) override;
  void ExecuteRefresh(const DDDefinitionPtr& Relation, const DDDefinitionPtr& ObjectDef) override;
  void ExecuteUnit(const DDDefinitionPtr& Relation, const DDDefinitionPtr& ObjectDef) override;
  void ExecuteRelations(const DDDefinitionPtr& Definition) override;
  DDArrayPtr GetArray(const DDDefinitionPtr& Definition) override;
  DDCollectionPtr GetCollection(const DDDefinitionPtr& Definition) override;
  DDCommandRefPtr FindReadCommand(const DDDefinitionPtr& Definition, const DDCommandRefPtr& Previous) override;
  DDCommandRefPtr FindWriteCommand(const DDDefinitionPtr& Definition) override;
  void ExecutePreWrites(const DDDataItemListPtr& DataItems) override;
  void ExecutePostWrites(const DDDataItemListPtr& DataItems) override;
  void ExecutePreReads(const DDDataItemListPtr& DataItems) override;
  void ExecutePostReads(const DDDataItemListPtr& DataItems) override;
  void ExecuteActions(const DDItemListPtr& Actions, const DDObjectPtr& Context) override;
  DDObjectPtr ReadArrayElement(const DDArrayPtr& ArrayObject, const Variant& Index) override;
  DDObjectPtr ReadCollectionMember(const DDCollectionPtr& CollectionObject, const Variant& Ident) override;
  void InitializeDB(const std::string& DataModelClass) override;
  DDMenuPtr GetMenu(const DDDefinitionPtr& Definition) override;
  DDEditDisplayPtr GetEditDisplay(const DDDefinitionPtr& Definition) override;
  DDMethodPtr GetMethod(const DDDefinitionPtr& Definition) override;
  DDWriteAsOnePtr GetWriteAsOne(const DDDefinitionPtr& Definition) override;
  DDItemListPtr Commands() override;
  DDVariablePtr CalculateVariableType(const DDDefinitionPtr& Definition) override;
  bool GetVariableValidity(const DDDefinitionPtr& Definition) override;
  bool GetMethodValidity(const DDDefinitionPtr& Definition) override;

  // --- IDDKernel2 ---
  DDMenuPtr AsyncStartMenu(const DDDefinitionPtr& Definition) override;
  void AsyncExecuteMenu(const DDMenuPtr& Menu, DDObjectPtr& Obj, bool IsEntered) override;

  // --- IKernelReadOperation ---
  void BeginReadOperation() override;
  void EndReadOperation() override;

  // --- IKernelValuesAtHand ---
  void BeginValuesAtHand() override;
  void EndValuesAtHand() override;

  // --- IVariableWriteOutcome ---
  VariableWriteOutcome WriteVariableWithOutcome(const DDDefinitionPtr& Definition, const Variant& Value) override;

  // --- ICommandExecuteOutcome ---
  TransactionOutcome ExecuteCommandWithOutcome(const DDCommandPtr& Command, std::int16_t TransactionNumber) override;

  // --- IVariableReadOutcome ---
  VariableReadOutcome ReadVariableWithOutcome(const DDDefinitionPtr& Definition) override;

  // --- IArrayCommandsTarget: the command optimisation table ---
  void SetArrayCommands(std::vector<std::shared_ptr<COptCommandData>> ArrayCommands) override;
  const std::vector<std::shared_ptr<COptCommandData>>& ArrayCommands() const override;

  // --- library-internal ---
  // The asynchronous read step of the GUI manager's refresh cycle: the reference started, or
  // nullptr when nothing was started.
  DDCommandRefPtr AsyncReadVariableEx(const DDDefinitionPtr& Definition) override;

  const std::string& SystemTag() const noexcept { return systemTag_; }
  void SetSystemTag(std::string Value) { systemTag_ = std::move(Value); }
  // 0 offline (data set) model, 1 online model.
  std::int32_t ModelKind() const noexcept { return modelKind_; }
  void SetModelKind(std::int32_t Value) noexcept { modelKind_ = Value; }
  bool WriteAllVariablesAfterEdit() const noexcept { return writeAllVariablesAfterEdit_; }
  void SetWriteAllVariablesAfterEdit(bool Value) noexcept { writeAllVariablesAfterEdit_ = Value; }
  bool DisableRefreshRelations() const noexcept { return disableRefreshRelations_; }
  void SetDisableRefreshRelations(bool Value) noexcept { disableRefreshRelations_ = Value; }
  bool DisableUnitRelations() const noexcept { return disableUnitRelations_; }
  void SetDisableUnitRelations(bool Value) noexcept { disableUnitRelations_ = Value; }
  bool ForceReadInvalidVariables() const noexcept { return forceReadInvalidVariables_; }
  void SetForceReadInvalidVariables(bool Value) noexcept { forceReadInvalidVariables_ = Value; }
  bool AutoDetectStaticObjects() const noexcept { return autoDetectStaticObjects_; }
  void SetAutoDetectStaticObjects(bool Value) noexcept { autoDetectStaticObjects_ = Value; }
  bool OptimizeStaticRelations() const noexcept { return optimizeStaticRelations_; }
  void SetOptimizeStaticRelations(bool Value) noexcept { optimizeStaticRelations_ = Value; }
  bool DetectConditionalObjects() const noexcept { return detectConditionalObjects_; }
  // Also sets the database's flag of that name.
  void SetDetectConditionalObjects(bool Value);
  // Whether stale attributes whose read values are unchanged are kept (default) or computed
  // again: of commands, arrays, collections, variables and the lists of relations.
  void SetAttributeReuse(AttributeReuse Value) {
    commandAttributes_.SetMode(Value);
    if (Value == AttributeReuse::Never) variableAttributes_.Clear();
  }
  AttributeReuse GetAttributeReuse() const noexcept { return commandAttributes_.Mode(); }
  // Stale attributes are kept where what they read is unchanged: with the reuse on and without
  // conditional-object detection (whose own dependencies decide what is stale).
  bool ReusesAttributes() const noexcept { return commandAttributes_.Enabled() && !detectConditionalObjects_; }

  // The standard DTM data model (made by the registered factory when the kernel is created).
  const IDDDataModelPtr& StandardDataModel() const noexcept { return standardDataModel_; }
  void SetStandardDataModel(IDDDataModelPtr Model) { standardDataModel_ = std::move(Model); }

  // State open to the library (and its tests).
  std::int32_t EvaluationCounter() const noexcept { return evaluationCounter_; }
  bool RecursionResolve() const noexcept { return recursionResolve_; }
  const DDItemListPtr& RelationList() const noexcept { return relationList_; }
  // The static relations that a variable triggers (nullptr when none).
  DDDataSetPtr StaticRelations(const std::string& VariableName) const;
  const std::string& LastEnteredName() const noexcept { return lastEnteredName_; }
  const DDDefinitionPtr& PendingAuditDefinition() const noexcept { return pendingAuditDefinition_; }
  const std::string& PendingAuditDocument() const noexcept { return pendingAuditDocument_; }

  // Every variable definition of the database, keyed by name; fetched on first use.
  const std::shared_ptr<Collection>& GetAllVariables();

private:
  // One operation's frame on the GUI manager's trace stack.
  struct TraceFrame {
    IDDDebugTracerPtr tracer;
    const char* name = "";  // a text that outlives the frame
    std::int32_t level = 0;
    // An external tracer takes what the frame traces; without one, the result line, the exit
    // text and the level texts reach no one and are not built.
    bool forwarded = false;
    // Without an external tracer: the trace object that builds the frame's texts only when they
    // are read.
    IDeferredTraceText* deferred = nullptr;
  };
  // Evaluation steps that differ between the kinds of items.
  template <class T>
  struct ItemEvaluation;

  // Trace protocol.
  TraceFrame OpenTraceFrame(const char* name);
  // The caches below follow the GUI manager asked.
  void FollowTraceGui(const IDDDTMGUIPtr& gui);
  bool TraceForwarded(const IDDDebugTracerPtr& tracer);
  void WriteTraceLine(const TraceFrame& frame, const std::string& text);
  // "> Def: " and the definition's trace text ("Nothing" for none).
  void WriteDefinitionLine(const TraceFrame& frame, const DDDefinitionPtr& definition);
  void BreakTraceStack(const TraceFrame& frame);
  void CloseTraceFrame(const TraceFrame& frame, const std::string& text);
  void CloseTraceExit(const TraceFrame& frame, int exitNumber);
  // The result line (resultLine() gives its text), then the frame closed with its exit number.
  template <class ResultLine>
  void CloseTraceResult(const TraceFrame& frame, int exitNumber, const ResultLine& resultLine) {
    if (frame.forwarded) WriteTraceLine(frame, resultLine());
    CloseTraceExit(frame, exitNumber);
  }
  void TraceLevelText(const TraceFrame& frame, std::int32_t level, const std::string& text);
  // Trace texts that never show a password in clear.
  static std::string VariableTrace(const DDVariablePtr& variable, std::int32_t level);
  static std::string ObjectTrace(const DDObjectPtr& object, std::int32_t level);
  static std::string ValueTrace(const DDVariablePtr& variable, const Variant& value);

  // Parts of the component model.
  IDDWorkerDBPtr Database() const;
  IDDWorkerDBPtr RequireDatabase() const;
  // The database's library-internal services, or nullptr when the database lacks them.
  IDDWorkerDBInternalPtr DatabaseInternal() const;
  IDDDTMGUIPtr Gui() const;
  IDDCommWrapperPtr Comm() const;
  IDDKernelPtr ModelKernel();
  IDDKernelPtr Self();
  // The entry as ReadObject gives it, or with inspect the stored entry (InspectEntry).
  DDObjectPtr RequireEntry(const DDDefinitionPtr& definition, const char* source, bool inspect = false);
  // As RequireEntry, through the database and its internal services given (null: none).
  DDObjectPtr RequireEntry(const DDDefinitionPtr& definition, const char* source, const IDDWorkerDBPtr& db,
                           const IDDWorkerDBInternalPtr& internal, bool inspect);
  // The stored entry, for a look at once that changes nothing (a copy where the database offers
  // no internal services); null when there is none.
  DDObjectPtr InspectEntry(const DDDefinitionPtr& definition);
  // The entry of an array element or collection member found by a lookup (null: none), arrays
  // and collections with their attributes computed; traced as the lookup's result.
  DDObjectPtr FoundItemEntry(const TraceFrame& frame, const DDDefinitionPtr& found);

  // Core evaluation.
  void AdvanceEvaluationCounter() noexcept;
  template <class T>
  std::shared_ptr<T> EvaluateItem(const DDDefinitionPtr& definition, const ItemEvaluation<T>& steps);
  void RecordStaticObject(const DDObjectPtr& entry);
  void AddStaticRelation(const DDDefinitionPtr& variable, const DDDefinitionPtr& relation);
  DDVariablePtr GetVariableCore(const DDDefinitionPtr& definition);
  static void MarkInfoReplies(const DDCommandPtr& command);

  // Read.
  void PrepareUnitVariable(const DDVariablePtr& variable);
  Variant SubstituteValue(const DDVariablePtr& variable);
  void MarkCannotBeRead(const DDVariablePtr& variable);
  void EndReadRecursion(const DDVariablePtr& variable, const DDDefinitionPtr& definition);
  void RecordConditionalRead(const DDVariable& variable, const DDDefinitionPtr& definition);
  void SendReadCommand(const DDCommandRefPtr& reference, TransactionOutcome* ownOutcome);
  DDCommandRefPtr AsyncReadStart(const DDDefinitionPtr& definition, bool extended);

  // Command selection.
  DDCommandRefPtr SearchCommand(const DDDefinitionPtr& definition, const DDCommandRefPtr& previous, bool write);
  DDCommandRefPtr DirectRule(const DDCommandPtr& command, const DDTransactionPtr& transaction,
                             const DDDefinitionPtr& definition, bool write);
  DDCommandRefPtr ArrayRule(DDCommandPtr& command, DDTransactionPtr& transaction, const DDDefinitionPtr& definition,
                            bool write, int depth);
  DDCommandRefPtr ElementTry(DDCommandPtr& command, DDTransactionPtr& transaction, const DDDefinitionPtr& arrayDef,
                             std::int32_t index, const DDDefinitionPtr& indexVariable,
                             const DDDefinitionPtr& definition, bool write, int depth);
  void ChooseOtherIndexes(const DDTransactionPtr& transaction, const DDDefinitionPtr& indexVariable, bool write);
  bool CollectionHolds(const DDDefinitionPtr& collection, const DDDefinitionPtr& definition, int depth);
  void StoreSearchIndex(const DDDefinitionPtr& indexVariable, std::int32_t index);

  // Execution. A transaction whose request holds a variable that is not valid is not sent: the
  // two entries then return none and false; a transaction sent gives what it left.
  std::optional<TransactionOutcome> ExecuteTransaction(const DDCommandPtr& command, std::int16_t number);
  bool StartTransaction(const DDCommandRefPtr& reference);
  // Reads a request item that holds no value (unless read is true: it was just read); false when no
  // read gives it one.
  bool RequireRequestValue(const DDDataItemPtr& item, bool read);
  // True when the request item's variable, not one to be written, carries the error of a failed
  // read from the device.
  static bool RequestReadFailed(const DDDataItemPtr& item);
  // A request item a transaction was not sent for: one without a value, or whose read failed, or
  // (misfit not empty) one whose value the command cannot carry, and why.
  struct UnsentItem {
    std::string name;
    std::string misfit;
  };
  // Puts the failure of a transaction not sent for the item on it (unless its own read failed: it
  // keeps that cause) and on the values it was to write; returns the text.
  std::string RecordNotSent(const DDCommandPtr& command, const DDTransactionPtr& transaction, const UnsentItem& unsent);
  // The values the reply was to bring (those not in the request) carry the failure, as a failed
  // reply leaves them: a value whose read never went out is not waited for again.
  void MarkUnreadReply(const DDTransactionPtr& transaction, std::int32_t code, const std::string& text);
  // False when the transaction must not be sent; *unsent then names the request item, or stays
  // empty.
  bool PrepareTransaction(const DDCommandPtr& command, const DDTransactionPtr& transaction, bool async,
                          const TraceFrame& frame, UnsentItem* unsent = nullptr);
  // False when a request item online lacks a value no read gives, failed its read (read: the items
  // just read), or holds one the command cannot carry; *unsent then names it.
  bool RequestValuesSendable(const DDTransactionPtr& transaction, const std::set<const DDDataItem*>& read,
                             const TraceFrame& frame, UnsentItem* unsent);
  // outcome: what the wrapper handed back with the transaction (answered locally: without a device).
  void CompleteTransaction(const DDCommandRefPtr& reference, const DDTransactionPtr& transaction,
                           const TransactionOutcome& outcome);
  DDDataSet StoreRequestItems(const DDTransactionPtr& transaction, bool delivered);
  void StoreReplyItems(const DDCommandPtr& command, const DDTransactionPtr& transaction, const DDDataSet& written);
  void RelateReplyItems(const DDTransactionPtr& transaction);
  // The error code the transaction's status gives its reply variables (0: none); a transaction
  // the wrapper sent and took no reply over fails.
  std::int32_t EvaluateTransactionStatus(const DDCommandRefPtr& reference, const TransactionOutcome& outcome);
  // Tells the component model how the kernel judged a reply that reached the device.
  void RecordJudgedTransaction(const JudgedTransaction& judged);
  // Gives the reply variables the transaction's error code and text (-1: no communication);
  // operation: the command's DDOperation; refused: an error response code, whose verdict replaces a
  // value's mark of a reply cut short.
  void MarkReplyVariables(const DDDataSet& replyVariables, std::int32_t code, const std::string& text,
                          std::int32_t operation, bool refused);
  // Stores the library's record of the last communication error when it changes.
  void StoreLastCommunicationError(const std::string& errorText);
  // Read operations: a failed read transaction without request variables is remembered while an
  // operation is open. SkipFailedRead is true when the reference failed so in the open operation:
  // the wrapper's last result is that failure's again (and an asynchronous read is reported ended).
  // result: the failed transaction's own.
  void RememberFailedRead(const DDCommandRefPtr& reference, const DDTransactionPtr& transaction, std::int32_t result);
  bool SkipFailedRead(const DDCommandRefPtr& reference, bool async);
  void RecordReplyUnitTexts(const DDDataItemListPtr& reply);
  static std::uint8_t ItemByte(const DDDataItemPtr& item);

  // Write.
  // The status the transaction's outcome carries; none for a reply of one item or none.
  std::optional<StatusBytes> GetTransactionStatusBytes(const DDTransactionPtr& transaction,
                                                       const TransactionOutcome& outcome);
  void SetDataSetState(std::int32_t state);
  void SetStorageState(std::int32_t state);
  void ReadBack(const DDDefinitionPtr& definition);
  // The steps of WriteVariable, on what it found for the variable.
  struct VariableWrite {
    const DDDefinitionPtr& definition;
    const Variant& value;
    DDVariablePtr variable;
    DDObjectPtr entry;
    IDDWorkerDBPtr db;
    IDDDTMGUIPtr gui;
    VariableWriteOutcome* outcome;  // the outcome asked for by WriteVariableWithOutcome, or none
  };
  // Stores a device variable's value and sends it by the variable's write command; false when it
  // is not sent (not valid, or no write command).
  // Runs the unit relations whose unit variable is the one given, so that the values in its unit
  // are converted before a command carries them with the new unit.
  void ConvertUnitDependents(const DDDefinitionPtr& unitVariable);
  bool WriteDeviceVariable(const VariableWrite& write);
  void SendWriteCommand(const VariableWrite& write, const DDCommandRefPtr& reference);
  // The device refused the value: the variable is read back.
  void TakeRefusedWrite(const VariableWrite& write, const DDCommandRefPtr& reference, const StatusBytes& status);
  void RecordWriteAuditEvent(const VariableWrite& write, const std::shared_ptr<IAuditTrailManager>& manager);
  void WriteLocalVariable(const VariableWrite& write);

  // Access rights: whether the data set is locked or the user only observes. Without a user-level
  // variable the level counts as "Observer" only when missingLevelDenies is set.
  bool EditingLocked(bool missingLevelDenies);

  // Menus.
  void MarkMenuReadOnly(const DDMenuPtr& menu);
  DDMenuPtr PrepareMenu(bool readFromDevice, const DDDefinitionPtr& definition);
  DDMenuPtr StartMenuCore(bool readFromDevice, const DDDefinitionPtr& definition, const char* traceName);
  void ExecuteMenuVariable(const DDMenuPtr& menu, const DDMenuItemPtr& item, DDObjectPtr& obj, bool isEntered);
  void ExecuteMenuMethod(const DDMenuPtr& menu, const DDMenuItemPtr& item, const DDObjectPtr& obj);
  std::string LabelPath(const std::string& first, const std::string& second);

  // Relations.
  void RunRelation(const DDDefinitionPtr& relation, const DDDefinitionPtr& context);
  void AddPendingContext(const DDDefinitionPtr& relation, const DDDefinitionPtr& context);
  std::vector<DDDefinitionPtr> GetPendingContexts(const DDDefinitionPtr& relation) const;
  void RemovePendingContexts(const DDDefinitionPtr& relation);
  // Computes a relation's lists, recording the variables they name.
  template <class R, class Compute>
  std::shared_ptr<R> ComputeSpecifier(const DDDefinitionPtr& relation, const DDObjectPtr& entry,
                                      std::shared_ptr<R> item, Compute compute);

  // Actions.
  void RunVariableActions(const DDDataItemListPtr& items, const char* traceName, int which);

  // State.
  IDDComponentsPtr componentModel_;
  mutable DatabaseServices databaseServices_;
  IDDDataModelPtr dataModel_;
  IDDDataModelPtr standardDataModel_;
  DDItemListPtr commandList_;
  DDItemListPtr relationList_;
  bool recursionResolve_ = false;
  std::int32_t evaluationCounter_ = 0;
  // Whether the trace objects of the GUI manager last asked forward to an external tracer (a
  // connection without a tracer never gets one later), and the manager as a source of deferring
  // trace objects; asked again for another GUI manager.
  const IDDDTMGUI* traceGui_ = nullptr;
  std::weak_ptr<IDDDTMGUI> traceGuiAlive_;
  std::optional<bool> guiForwardsTrace_;
  IDeferredTraceSource* traceSource_ = nullptr;
  // The values read while relations, arrays and collections are computed.
  ValueReadTracker valueReads_;
  DDDefinitionPtr currentOwner_;
  std::unordered_map<std::string, DDDataSetPtr> staticRelations_;  // folded variable name
  std::shared_ptr<Collection> allVariables_;
  // Pending contexts of relation runs: folded relation name -> contexts in the order of adding.
  std::unordered_map<std::string, std::vector<DDDefinitionPtr>> pendingContexts_;
  // The relations each variable's change runs.
  RelationMembership relationMembership_;
  // The commands' last computed attributes with the values they read.
  CommandAttributeCache commandAttributes_;
  // The variables whose last computation changed nothing, with the values it read.
  VariableAttributeCache variableAttributes_;
  std::vector<std::shared_ptr<COptCommandData>> arrayCommands_;

  std::string lastEnteredName_;
  DDDefinitionPtr pendingAuditDefinition_;
  std::string pendingAuditDocument_;
  std::string auditTransactionId_;
  // The outcome WriteVariableWithOutcome hands to the WriteVariable call it makes; that call takes
  // it at once, so that a write nested in its wait for the device fills none.
  VariableWriteOutcome* requestedWriteOutcome_ = nullptr;
  // The outcome ReadVariableWithOutcome hands to the ReadVariable call it makes, taken as that
  // call begins: the reads it runs nested report nothing there.
  TransactionOutcome* requestedReadOutcome_ = nullptr;
  // Edit displays entered from a read-only menu item (folded names).
  std::unordered_set<std::string> readOnlyEditDisplays_;

  std::string systemTag_;
  std::int32_t modelKind_ = 0;
  bool writeAllVariablesAfterEdit_ = false;
  bool disableRefreshRelations_ = false;
  bool disableUnitRelations_ = false;
  bool forceReadInvalidVariables_ = false;
  bool autoDetectStaticObjects_ = false;
  bool optimizeStaticRelations_ = false;
  bool detectConditionalObjects_ = false;

  std::int32_t readOperationDepth_ = 0;
  // Open scopes of values at hand, and the reads they left unsent so far.
  std::int32_t valuesAtHandDepth_ = 0;
  std::int64_t readsNotSent_ = 0;
  // (command number, transaction number) -> the wrapper's result of its failure.
  std::map<std::pair<std::int32_t, std::int32_t>, std::int32_t> failedReads_;
};

using CHARTKernelPtr = std::shared_ptr<CHARTKernel>;

}  // namespace qv
