/*
 * Forwards kernel calls as small lambdas that look the kernel up inside the trap, so a missing
 * kernel is handled like a failed call. Before a lambda runs, OuterGuards notes the recursion
 * guards already set; if it throws, ReportTrappedError uses that list to clear the newer ones and
 * then shows the message. A per-thread count of running trapped calls helps decide whether that
 * scan is needed. The read-operation and values-at-hand scopes bypass the trap and keep their
 * kernels on stacks. SetComponentModel must come first, since the kernel is reached through the
 * container.
 */
#include "Lib/components/SecureKernelFacade.h"

#include <algorithm>
#include <functional>

#include "Lib/common/modEventDispatcher.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/gui/IDDDTMGUI.h"
#include "interfaces/dd/IDDErrorHandler.h"
#include "interfaces/dd/IDDWorkerDB.h"
#include "platform/automation/Variant.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDCommand.h"
#include "platform/fieldtypes/DDMethod.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv {

namespace {

// Puts the GUI manager's error handler back when the report is done, also when it failed.
class ErrorHandlerRestore {
public:
  ErrorHandlerRestore(IDDDTMGUIPtr gui, IDDErrorHandlerPtr handler)
      : gui_(std::move(gui)), handler_(std::move(handler)) {}
  // A destructor must not let an exception out: that would end the program, here even while an
  // error from the report is already on its way up. A failure to restore the handler is therefore
  // dropped.
  ~ErrorHandlerRestore() {
    try {
      gui_->SetErrorHandler(handler_);
    } catch (const std::exception&) {
    }
  }
  ErrorHandlerRestore(const ErrorHandlerRestore&) = delete;
  ErrorHandlerRestore& operator=(const ErrorHandlerRestore&) = delete;

private:
  IDDDTMGUIPtr gui_;
  IDDErrorHandlerPtr handler_;
};

// The guards are separate bits, so a variable with both set gives 3 and either can be masked out
// alone.
constexpr std::uint8_t kEvaluating = 1;  // a variable's or a command's evaluation guard
constexpr std::uint8_t kReading = 2;     // a variable's read guard

// Gives the guard bits of one entry, or 0 for an entry without an object and for kinds other than
// variable and command. The casts are unchecked and rely on ItemKind matching the object's real
// class.
std::uint8_t GuardsOf(const DDObject& entry) {
  const auto& item = entry.UntypedObject();
  if (!item) return 0;
  switch (item->ItemKind()) {
    case DDItemKind::Variable: {
      const auto& variable = static_cast<const DDVariable&>(*item);
      return static_cast<std::uint8_t>((variable.InRecursion() ? kEvaluating : 0) |
                                       (variable.InReadRecursion() ? kReading : 0));
    }
    case DDItemKind::Command:
      return static_cast<const DDCommand&>(*item).InRecursion() ? kEvaluating : 0;
    default:
      return 0;
  }
}

// Kept per thread, so a trapped call on one thread does not make another thread scan its database.
thread_local int trappedCallsRunning = 0;

}  // namespace

SecureKernelFacade::TrappedCallScope::TrappedCallScope() { ++trappedCallsRunning; }
SecureKernelFacade::TrappedCallScope::~TrappedCallScope() { --trappedCallsRunning; }

// The class name becomes the source of errors raised by the facade itself and of standard
// exceptions wrapped as E_FAIL.
SecureKernelFacade::SecureKernelFacade(std::string className) : className_(std::move(className)) {}
SecureKernelFacade::~SecureKernelFacade() = default;

// A standard exception with the text "bad index" arrives as E_FAIL, so the first line reads
// "-2147467259 : bad index" and the second names the facade class.
std::string SecureKernelFacade::TrappedErrorMessage(const ComError& error) {
  return HResultText(error.Number()) + " : " + error.Description() + "\r\nin " + error.Source() +
         "\r\nPlease report this Error!";
}

SecureKernelFacade::RecursionGuards SecureKernelFacade::OuterGuards() const {
  RecursionGuards guards;
  // The callers take this snapshot before they create their own TrappedCallScope, so an outermost
  // call sees a count of 0. With the order reversed, every call would count itself and scan the
  // whole database.
  if (trappedCallsRunning == 0 && GetMessageLoopLevel() < 1) return guards;
  const auto database = componentModel_ ? componentModel_->DDWorkerDB() : nullptr;
  if (!database) return guards;
  for (const auto& entry : database->NewEnum()) {
    if (!entry) continue;
    // The entry's address serves only as a key for comparison. The list does not own the entry and
    // nothing reads through the pointer.
    if (const std::uint8_t set = GuardsOf(*entry)) guards.emplace_back(entry.get(), set);
  }
  // ClearGuardsSetSince does a binary search on this list, which needs it sorted.
  std::sort(guards.begin(), guards.end());
  return guards;
}

void SecureKernelFacade::ClearGuardsSetSince(const IDDWorkerDBPtr& database, const RecursionGuards& outer) {
  for (const auto& entry : database->NewEnum()) {
    if (!entry) continue;
    std::uint8_t set = GuardsOf(*entry);
    if (!set) continue;
    // Stored bits are never 0, so a key with 0 sorts just before the pair for the same entry, and
    // lower_bound lands on that pair if there is one.
    const RecursionGuards::value_type key{entry.get(), 0};
    const auto before = std::lower_bound(outer.begin(), outer.end(), key);
    // Takes away the bits that were already set before the call. With 3 set now and 1 set before,
    // 3 & ~1 leaves 2, so only the read guard is cleared and the outer evaluation keeps its own.
    if (before != outer.end() && before->first == key.first) set = static_cast<std::uint8_t>(set & ~before->second);
    if (!set) continue;
    const auto definition = entry->ObjectDefinition();
    // A command has just the evaluation guard, so it is finished here; a variable may need one or
    // both of the calls below.
    if (entry->UntypedObject()->ItemKind() == DDItemKind::Command) {
      database->SetCommandInRecursion(definition, false);
      continue;
    }
    if (set & kEvaluating) database->SetVariableInRecursion(definition, false);
    if (set & kReading) database->SetVariableInReadRecursion(definition, false);
  }
}

void SecureKernelFacade::ReportTrappedError(const ComError& error, const RecursionGuards& outer) {
  // The local pointer keeps the container alive until the report ends, even if SetComponentModel
  // replaces the member meanwhile.
  const IDDComponentsPtr components = componentModel_;
  if (!components) return;

  const auto database = components->DDWorkerDB();
  // This runs inside a catch handler, and the neighbouring catch clauses do not cover code in a
  // handler. The new error therefore leaves the trapped call in place of the original one.
  if (!database) RaiseVbError(VbErrorCode::ObjectNotSet, className_);
  // Done before the GUI manager is looked up, so the guards are cleared even when the message
  // can't be shown. A guard left set would make later evaluations of that item look like
  // recursion.
  ClearGuardsSetSince(database, outer);

  const auto gui = components->DDGUI();
  if (!gui) RaiseVbError(VbErrorCode::ObjectNotSet, className_);
  // No handler may take the report; the one installed comes back afterwards.
  const ErrorHandlerRestore restore(gui, gui->ErrorHandler());
  // Must follow the creation of the restore object, which has read the old handler by then. In the
  // other order null would be saved and put back.
  gui->SetErrorHandler(nullptr);
  gui->EvaluationError(TrappedErrorMessage(error));
}

// Looks the kernel up anew on each call, so a replaced container or kernel takes effect with the
// next operation. Inside the trap, a missing container gives the fallback silently, because the
// report has nowhere to go; a container without a kernel does lead to a report.
IDDKernelPtr SecureKernelFacade::Kernel() {
  if (!componentModel_) RaiseVbError(VbErrorCode::ObjectNotSet, className_);
  auto kernel = componentModel_->DDKernel();
  if (!kernel) RaiseVbError(VbErrorCode::ObjectNotSet, className_);
  return kernel;
}

IDDKernel2Ptr SecureKernelFacade::Kernel2() {
  // The cast shares ownership with the original pointer, so the kernel stays alive while the
  // caller uses this interface.
  auto kernel = std::dynamic_pointer_cast<IDDKernel2>(Kernel());
  if (!kernel) throw ComError(E_NOINTERFACE, className_, "The kernel does not implement IDDKernel2");
  return kernel;
}

// --- own state and the untrapped data model ---

void SecureKernelFacade::SetComponentModel(const IDDComponentsPtr& ComponentModel) { componentModel_ = ComponentModel; }
IDDComponentsPtr SecureKernelFacade::ComponentModel() { return componentModel_; }
// With no trap here, the error that Kernel raises for a missing container or kernel goes to the
// caller, so the component model has to be set before the data model.
void SecureKernelFacade::SetDataModel(const IDDDataModelPtr& DataModel) { Kernel()->SetDataModel(DataModel); }
IDDDataModelPtr SecureKernelFacade::DataModel() { return Kernel()->DataModel(); }

// --- forwarded inside the trap ---

void SecureKernelFacade::ForwardAsyncReadVariable(const DDDefinitionPtr& Definition) {
  TrappedVoid([&] { Kernel()->AsyncReadVariable(Definition); });
}
void SecureKernelFacade::ForwardAsyncExecuteCommandStart(const DDCommandRefPtr& Reference) {
  TrappedVoid([&] { Kernel()->AsyncExecuteCommandStart(Reference); });
}
void SecureKernelFacade::ForwardAsyncExecuteCommandEnd(DDCommandRefPtr& Reference) {
  // Reference is captured by reference, so a replacement made by the kernel reaches the caller
  // even if the call fails afterwards.
  TrappedVoid([&] { Kernel()->AsyncExecuteCommandEnd(Reference); });
}

// Only calls the protected version, so a derived class can override this method and still reach
// the kernel through the trap.
void SecureKernelFacade::AsyncReadVariable(const DDDefinitionPtr& Definition) { ForwardAsyncReadVariable(Definition); }
DDVariablePtr SecureKernelFacade::ReadVariable(const DDDefinitionPtr& Definition) {
  // The typed empty pointer also fixes the result type of Trapped; a bare nullptr would be deduced
  // as nullptr_t.
  return Trapped(DDVariablePtr{}, [&] { return Kernel()->ReadVariable(Definition); });
}
VariableReadOutcome SecureKernelFacade::ReadVariableWithOutcome(const DDDefinitionPtr& Definition) {
  // The fallback carries kCommFailed, so a trapped error can't pass for a completed read.
  return Trapped(VariableReadOutcome{.transaction = {.result = kCommFailed}},
                 [&] { return outcomeReader_.Read(Kernel(), Definition); });
}
DDVariablePtr SecureKernelFacade::GetVariable(const DDDefinitionPtr& Definition) {
  return Trapped(DDVariablePtr{}, [&] { return Kernel()->GetVariable(Definition); });
}
void SecureKernelFacade::WriteVariable(const DDDefinitionPtr& Definition, const Variant& Value) {
  TrappedVoid([&] { Kernel()->WriteVariable(Definition, Value); });
}
VariableWriteOutcome SecureKernelFacade::WriteVariableWithOutcome(const DDDefinitionPtr& Definition,
                                                                  const Variant& Value) {
  const VariableWriteOutcome notWritten{.result = VariableWriteOutcome::Result::NotWritten};
  return Trapped(notWritten, [&] {
    // The kernel is fetched once and held, so the interface check and the plain write below
    // address the same object.
    const auto kernel = Kernel();
    if (const auto writer = std::dynamic_pointer_cast<IVariableWriteOutcome>(kernel)) {
      return writer->WriteVariableWithOutcome(Definition, Value);
    }
    // If this throws, the default outcome below is not reached and the caller gets NotWritten.
    kernel->WriteVariable(Definition, Value);
    return VariableWriteOutcome{};
  });
}
DDCommandPtr SecureKernelFacade::GetCommand(const DDDefinitionPtr& Definition) {
  return Trapped(DDCommandPtr{}, [&] { return Kernel()->GetCommand(Definition); });
}
DDCommandPtr SecureKernelFacade::GetSafeCommand(const DDDefinitionPtr& Definition) {
  return Trapped(DDCommandPtr{}, [&] { return Kernel()->GetSafeCommand(Definition); });
}
void SecureKernelFacade::ExecuteCommand(const DDCommandPtr& Command, std::int16_t TransactionNumber) {
  TrappedVoid([&] { Kernel()->ExecuteCommand(Command, TransactionNumber); });
}
TransactionOutcome SecureKernelFacade::ExecuteCommandWithOutcome(const DDCommandPtr& Command,
                                                                 std::int16_t TransactionNumber) {
  // The qv:: is needed: inside the class the plain name finds this two-parameter member, which
  // hides the free function that takes the kernel as well.
  return Trapped(TransactionOutcome{.result = kCommFailed},
                 [&] { return qv::ExecuteCommandWithOutcome(Kernel(), Command, TransactionNumber); });
}
void SecureKernelFacade::AsyncExecuteCommandStart(const DDCommandRefPtr& Reference) {
  ForwardAsyncExecuteCommandStart(Reference);
}
void SecureKernelFacade::AsyncExecuteCommandEnd(DDCommandRefPtr& Reference) { ForwardAsyncExecuteCommandEnd(Reference); }
DDMenuPtr SecureKernelFacade::StartMenu(const DDDefinitionPtr& Definition) {
  return Trapped(DDMenuPtr{}, [&] { return Kernel()->StartMenu(Definition); });
}
void SecureKernelFacade::ExecuteMenu(const DDMenuPtr& Menu, DDObjectPtr& Obj, bool IsEntered) {
  TrappedVoid([&] { Kernel()->ExecuteMenu(Menu, Obj, IsEntered); });
}
DDWriteAsOnePtr SecureKernelFacade::StartWriteAsOne(const DDDefinitionPtr& Definition) {
  return Trapped(DDWriteAsOnePtr{}, [&] { return Kernel()->StartWriteAsOne(Definition); });
}
void SecureKernelFacade::ExecuteWriteAsOne(DDWriteAsOnePtr& WriteAsOne, DDVariablePtr& Var, bool IsEntered) {
  TrappedVoid([&] { Kernel()->ExecuteWriteAsOne(WriteAsOne, Var, IsEntered); });
}
DDEditDisplayPtr SecureKernelFacade::StartEditDisplay(const DDDefinitionPtr& Definition) {
  return Trapped(DDEditDisplayPtr{}, [&] { return Kernel()->StartEditDisplay(Definition); });
}
void SecureKernelFacade::ExecuteEditDisplay(DDEditDisplayPtr& EdDis, const DDObjectPtr& Obj, bool IsEntered) {
  TrappedVoid([&] { Kernel()->ExecuteEditDisplay(EdDis, Obj, IsEntered); });
}
void SecureKernelFacade::ExecuteMethod(const DDDefinitionPtr& Mthd, DDObjectPtr& Context, bool& InAbort) {
  // Context and InAbort have no fallback. After a trapped error they hold whatever the kernel last
  // wrote to them, or the caller's own values if it wrote nothing.
  TrappedVoid([&] { Kernel()->ExecuteMethod(Mthd, Context, InAbort); });
}
void SecureKernelFacade::ExecuteRefresh(const DDDefinitionPtr& Relation, const DDDefinitionPtr& ObjectDef) {
  TrappedVoid([&] { Kernel()->ExecuteRefresh(Relation, ObjectDef); });
}
void SecureKernelFacade::ExecuteUnit(const DDDefinitionPtr& Relation, const DDDefinitionPtr& ObjectDef) {
  TrappedVoid([&] { Kernel()->ExecuteUnit(Relation, ObjectDef); });
}
void SecureKernelFacade::ExecuteRelations(const DDDefinitionPtr& Definition) {
  TrappedVoid([&] { Kernel()->ExecuteRelations(Definition); });
}
DDArrayPtr SecureKernelFacade::GetArray(const DDDefinitionPtr& Definition) {
  return Trapped(DDArrayPtr{}, [&] { return Kernel()->GetArray(Definition); });
}
DDCollectionPtr SecureKernelFacade::GetCollection(const DDDefinitionPtr& Definition) {
  return Trapped(DDCollectionPtr{}, [&] { return Kernel()->GetCollection(Definition); });
}
DDCommandRefPtr SecureKernelFacade::FindReadCommand(const DDDefinitionPtr& Definition,
                                                    const DDCommandRefPtr& Previous) {
  return Trapped(DDCommandRefPtr{}, [&] { return Kernel()->FindReadCommand(Definition, Previous); });
}
DDCommandRefPtr SecureKernelFacade::FindWriteCommand(const DDDefinitionPtr& Definition) {
  return Trapped(DDCommandRefPtr{}, [&] { return Kernel()->FindWriteCommand(Definition); });
}
void SecureKernelFacade::ExecutePreWrites(const DDDataItemListPtr& DataItems) {
  // Nothing tells the caller of a trapped error here; the same holds for the other forwarded
  // operations that return nothing.
  TrappedVoid([&] { Kernel()->ExecutePreWrites(DataItems); });
}
void SecureKernelFacade::ExecutePostWrites(const DDDataItemListPtr& DataItems) {
  TrappedVoid([&] { Kernel()->ExecutePostWrites(DataItems); });
}
void SecureKernelFacade::ExecutePreReads(const DDDataItemListPtr& DataItems) {
  TrappedVoid([&] { Kernel()->ExecutePreReads(DataItems); });
}
void SecureKernelFacade::ExecutePostReads(const DDDataItemListPtr& DataItems) {
  TrappedVoid([&] { Kernel()->ExecutePostReads(DataItems); });
}
void SecureKernelFacade::ExecuteActions(const DDItemListPtr& Actions, const DDObjectPtr& Context) {
  TrappedVoid([&] { Kernel()->ExecuteActions(Actions, Context); });
}
DDObjectPtr SecureKernelFacade::ReadArrayElement(const DDArrayPtr& ArrayObject, const Variant& Index) {
  return Trapped(DDObjectPtr{}, [&] { return Kernel()->ReadArrayElement(ArrayObject, Index); });
}
DDObjectPtr SecureKernelFacade::ReadCollectionMember(const DDCollectionPtr& CollectionObject, const Variant& Ident) {
  return Trapped(DDObjectPtr{}, [&] { return Kernel()->ReadCollectionMember(CollectionObject, Ident); });
}
void SecureKernelFacade::InitializeDB(const std::string& DataModelClass) {
  // If this fails while the container still has no database, the report can't run and raises its
  // own error, so that failure does reach the caller.
  TrappedVoid([&] { Kernel()->InitializeDB(DataModelClass); });
}
DDMenuPtr SecureKernelFacade::GetMenu(const DDDefinitionPtr& Definition) {
  return Trapped(DDMenuPtr{}, [&] { return Kernel()->GetMenu(Definition); });
}
DDEditDisplayPtr SecureKernelFacade::GetEditDisplay(const DDDefinitionPtr& Definition) {
  return Trapped(DDEditDisplayPtr{}, [&] { return Kernel()->GetEditDisplay(Definition); });
}
DDMethodPtr SecureKernelFacade::GetMethod(const DDDefinitionPtr& Definition) {
  return Trapped(DDMethodPtr{}, [&] { return Kernel()->GetMethod(Definition); });
}
DDWriteAsOnePtr SecureKernelFacade::GetWriteAsOne(const DDDefinitionPtr& Definition) {
  return Trapped(DDWriteAsOnePtr{}, [&] { return Kernel()->GetWriteAsOne(Definition); });
}
DDItemListPtr SecureKernelFacade::Commands() {
  // After a trapped error the list is null, not empty, so a caller has to test it before
  // iterating.
  return Trapped(DDItemListPtr{}, [&] { return Kernel()->Commands(); });
}
DDVariablePtr SecureKernelFacade::CalculateVariableType(const DDDefinitionPtr& Definition) {
  return Trapped(DDVariablePtr{}, [&] { return Kernel()->CalculateVariableType(Definition); });
}
bool SecureKernelFacade::GetVariableValidity(const DDDefinitionPtr& Definition) {
  // An error counts as not valid, so an item whose validity can't be worked out is not offered as
  // valid.
  return Trapped(false, [&] { return Kernel()->GetVariableValidity(Definition); });
}
bool SecureKernelFacade::GetMethodValidity(const DDDefinitionPtr& Definition) {
  return Trapped(false, [&] { return Kernel()->GetMethodValidity(Definition); });
}

DDMenuPtr SecureKernelFacade::AsyncStartMenu(const DDDefinitionPtr& Definition) {
  // Kernel2 is called inside the lambda, so a kernel without IDDKernel2 leads to a report and a
  // null menu instead of an exception.
  return Trapped(DDMenuPtr{}, [&] { return Kernel2()->AsyncStartMenu(Definition); });
}
void SecureKernelFacade::AsyncExecuteMenu(const DDMenuPtr& Menu, DDObjectPtr& Obj, bool IsEntered) {
  TrappedVoid([&] { Kernel2()->AsyncExecuteMenu(Menu, Obj, IsEntered); });
}

namespace {

// A scope opened on the kernel of the moment, kept so that it ends on the same kernel.
template <typename Scope>
void OpenScope(std::vector<std::shared_ptr<Scope>>& open, const std::function<IDDKernelPtr()>& kernel,
               void (Scope::*begin)()) {
  // A kernel that can't be fetched, or that lacks the interface, ends up as a null entry, without
  // a report to the user.
  auto scope = TryValue([&] { return std::dynamic_pointer_cast<Scope>(kernel()); });
  // Null is pushed too, so that each End finds the entry of its own Begin. If the outer Begin met
  // a supporting kernel and the inner one did not, the first End pops null and does nothing, and
  // the second closes the outer scope.
  open.push_back(scope ? *scope : nullptr);
  if (open.back()) (*open.back().*begin)();
}

template <typename Scope>
void CloseScope(std::vector<std::shared_ptr<Scope>>& open, void (Scope::*end)()) {
  // An End without a matching Begin is ignored.
  if (open.empty()) return;
  // The entry is taken off the stack before the scope is ended, so it is gone even if that call
  // throws. The local pointer keeps the kernel alive until the call returns.
  const auto scope = std::move(open.back());
  open.pop_back();
  if (scope) (*scope.*end)();
}

}  // namespace

void SecureKernelFacade::BeginReadOperation() {
  // Calling through the member pointer is still a virtual call, so it runs the kernel's own
  // override.
  OpenScope(openReadOperations_, [&] { return Kernel(); }, &IKernelReadOperation::BeginReadOperation);
}

void SecureKernelFacade::EndReadOperation() {
  CloseScope(openReadOperations_, &IKernelReadOperation::EndReadOperation);
}

void SecureKernelFacade::BeginValuesAtHand() {
  // Has its own stack, so these scopes and read operations may overlap in any order; within one
  // kind, the scope opened last is closed first.
  OpenScope(openValuesAtHand_, [&] { return Kernel(); }, &IKernelValuesAtHand::BeginValuesAtHand);
}

void SecureKernelFacade::EndValuesAtHand() { CloseScope(openValuesAtHand_, &IKernelValuesAtHand::EndValuesAtHand); }

}  // namespace qv
