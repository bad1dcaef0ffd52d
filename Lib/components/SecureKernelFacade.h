#pragma once
// SecureKernelFacade: what the library's two kernel facades share. Every IDDKernel and IDDKernel2
// operation is forwarded to the kernel that the component container holds at the moment of the
// call; an error raised anywhere below it is trapped, reported once to the user as a DD evaluation
// error, and the caller receives the operation's empty result (nothing, nullptr, false) instead.
// ComponentModel is the facade's own; DataModel is forwarded without the trap here.
//
// The report clears the variable and command recursion guards that the failed call left set, and
// only those: guards already set when the call began belong to evaluations further up the
// re-entrant stack, which are still running and keep their cycle detection. It shows three lines:
// "<number in signed decimal> : <description>", "in <source>", "Please report this Error!".
// While it is shown the GUI manager's error handler is removed (so that no handler swallows it),
// and put back afterwards. Without a container nothing is reported. A failure of the report itself
// (no database, no GUI manager) reaches the caller.

#include <cstdint>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "interfaces/dd/IDDKernel.h"
#include "interfaces/dd/IDDKernel2.h"
#include "interfaces/dd/ICommandExecuteOutcome.h"
#include "interfaces/dd/IKernelReadOperation.h"
#include "interfaces/dd/IKernelValuesAtHand.h"
#include "interfaces/dd/IVariableReadOutcome.h"
#include "interfaces/dd/IVariableWriteOutcome.h"
#include "interfaces/dd/VariableOutcomeReader.h"
#include "interfaces/InterfacesFwd.h"
#include "platform/com/errors/ComError.h"

namespace qv {

class SecureKernelFacade : public IDDKernel,
                           public IDDKernel2,
                           public IKernelReadOperation,
                           public IKernelValuesAtHand,
                           public IVariableWriteOutcome,
                           public ICommandExecuteOutcome,
                           public IVariableReadOutcome {
public:
  ~SecureKernelFacade() override;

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

  // --- IKernelReadOperation: the operation ends on the kernel it began on ---
  void BeginReadOperation() override;
  void EndReadOperation() override;

  // --- IKernelValuesAtHand: the scope ends on the kernel it began on ---
  void BeginValuesAtHand() override;
  void EndValuesAtHand() override;

  // --- IVariableWriteOutcome: the kernel's own outcome; a kernel without one writes and tells
  // nothing, and a trapped error leaves the value not written, with no result ---
  VariableWriteOutcome WriteVariableWithOutcome(const DDDefinitionPtr& Definition, const Variant& Value) override;

  // --- ICommandExecuteOutcome: the kernel's own outcome; a trapped error fails the transaction ---
  TransactionOutcome ExecuteCommandWithOutcome(const DDCommandPtr& Command, std::int16_t TransactionNumber) override;

  // --- IVariableReadOutcome: the kernel's own outcome; a trapped error reads nothing and fails ---
  VariableReadOutcome ReadVariableWithOutcome(const DDDefinitionPtr& Definition) override;

  // The three lines shown for a trapped error.
  static std::string TrappedErrorMessage(const ComError& error);

protected:
  explicit SecureKernelFacade(std::string className);

  // The container's kernel now; raises 91 without a container or kernel.
  IDDKernelPtr Kernel();
  // The kernel's IDDKernel2; raises E_NOINTERFACE when it has none.
  IDDKernel2Ptr Kernel2();

  // The recursion guards of the database's entries that are set at one moment: entry and guard bits.
  using RecursionGuards = std::vector<std::pair<const void*, std::uint8_t>>;

  // Counts the trapped calls running on this thread while it lives.
  class TrappedCallScope {
  public:
    TrappedCallScope();
    ~TrappedCallScope();
    TrappedCallScope(const TrappedCallScope&) = delete;
    TrappedCallScope& operator=(const TrappedCallScope&) = delete;
  };

  // Runs a forwarded call inside the trap; after a trapped error, reports it and returns the
  // fallback.
  template <class Result, class Call>
  Result Trapped(Result fallback, Call&& call) {
    const RecursionGuards outer = OuterGuards();
    const TrappedCallScope scope;
    try {
      return std::forward<Call>(call)();
    } catch (const ComError& error) {
      ReportTrappedError(error, outer);
    } catch (const std::exception& error) {
      ReportTrappedError(ComError(E_FAIL, className_, error.what()), outer);
    }
    return fallback;
  }
  template <class Call>
  void TrappedVoid(Call&& call) {
    const RecursionGuards outer = OuterGuards();
    const TrappedCallScope scope;
    try {
      std::forward<Call>(call)();
    } catch (const ComError& error) {
      ReportTrappedError(error, outer);
    } catch (const std::exception& error) {
      ReportTrappedError(ComError(E_FAIL, className_, error.what()), outer);
    }
  }

  // outer: the guards that were set when the failed call began.
  void ReportTrappedError(const ComError& error, const RecursionGuards& outer);

  // The forwarding of the three asynchronous calls, without any buffering.
  void ForwardAsyncReadVariable(const DDDefinitionPtr& Definition);
  void ForwardAsyncExecuteCommandStart(const DDCommandRefPtr& Reference);
  void ForwardAsyncExecuteCommandEnd(DDCommandRefPtr& Reference);

private:
  // The guards of evaluations that may be running further up when a trapped call begins: the
  // guards set now in the container's database, sorted by entry. Such evaluations run only while
  // another trapped call or a synchronous wait is in progress; otherwise (and without a database)
  // there are none, and the scan is spared.
  RecursionGuards OuterGuards() const;
  // Clears every guard set now that was not set in outer.
  static void ClearGuardsSetSince(const IDDWorkerDBPtr& database, const RecursionGuards& outer);

  std::string className_;
  IDDComponentsPtr componentModel_;
  VariableOutcomeReader outcomeReader_;
  std::vector<std::shared_ptr<IKernelReadOperation>> openReadOperations_;
  std::vector<std::shared_ptr<IKernelValuesAtHand>> openValuesAtHand_;
};

}  // namespace qv
