#pragma once
// Test doubles around the component container: classes provided under ProgIDs for the duration of
// a test, a GUI manager, a communication wrapper and kernel information that record what they are
// told, and a kernel that evaluates a small data model held in the real parameter database.

#include <gmock/gmock.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Lib/database/IArrayCommandsTarget.h"
#include "interfaces/dd/IDDCommWrapper.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dd/IVariableWriteOutcome.h"
#include "interfaces/gui/IDDDTMGUI.h"
#include "interfaces/gui/IDDDTMGUIUpdateControl.h"
#include "interfaces/dd/IDDErrorHandler.h"
#include "interfaces/dd/IDDKernel.h"
#include "interfaces/dd/IDDKernel2.h"
#include "interfaces/dd/IDDWorkerDB.h"
#include "interfaces/dd/IKernelInformation.h"
#include "interfaces/testing/CompleteTypes.h"
#include "platform/fieldtypes/DDCodes.h"
#include "interfaces/testing/RecordingDebugTracer.h"
#include "platform/com/ClassRegistry.h"
#include "platform/com/errors/ComError.h"

namespace qv::testing {

// One list of events shared by the doubles, to check the order of calls across them.
using EventLog = std::vector<std::string>;

// Provides classes under ProgIDs while it lives; the registrations that were there before come
// back afterwards.
class ProvidedClasses {
public:
  ProvidedClasses() = default;
  ~ProvidedClasses() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second) {
        ClassRegistry::Instance().ReplaceClass(*it->second);
      } else {
        ClassRegistry::Instance().UnregisterClass(it->first);
      }
    }
  }
  ProvidedClasses(const ProvidedClasses&) = delete;
  ProvidedClasses& operator=(const ProvidedClasses&) = delete;

  void Provide(const std::string& progId, std::function<ObjectPtr()> factory) {
    if (!provided_.count(progId)) saved_.emplace_back(progId, ClassRegistry::Instance().FindByProgId(progId));
    provided_.insert(progId);
    ClassEntry entry;
    entry.progId = progId;
    entry.factory = std::move(factory);
    ClassRegistry::Instance().ReplaceClass(std::move(entry));
  }
  // The object itself for every creation.
  void ProvideObject(const std::string& progId, ObjectPtr object) {
    Provide(progId, [object] { return object; });
  }

private:
  std::vector<std::pair<std::string, std::optional<ClassEntry>>> saved_;
  std::set<std::string> provided_;
};

// GUI manager double: records notifications and locks, keeps its component model like the real one.
class FakeGui : public IDDDTMGUI, public IDDDTMGUIUpdateControl {
public:
  explicit FakeGui(std::shared_ptr<EventLog> log = std::make_shared<EventLog>()) : Log(std::move(log)) {}

  std::shared_ptr<EventLog> Log;
  IDDComponentsPtr Model;
  bool SawKernelInformationWhenAttached = false;
  IDDErrorHandlerPtr Handler;
  std::vector<std::string> EvaluationErrors;
  std::vector<IDDErrorHandlerPtr> HandlerAtReport;
  std::shared_ptr<RecordingDebugTracer> Tracer = std::make_shared<RecordingDebugTracer>();
  std::int32_t NextLock = 0;
  std::set<std::int32_t> Locks;
  bool UpdateLocked = false;
  bool RefuseDetach = false;

  void SetErrorHandler(const IDDErrorHandlerPtr& NewHandler) override { Handler = NewHandler; }
  IDDErrorHandlerPtr ErrorHandler() override { return Handler; }
  void SetComponentModel(const IDDComponentsPtr& ComponentModel) override {
    if (!ComponentModel && RefuseDetach) throw ComError(E_FAIL, "FakeGui", "refused");
    Model = ComponentModel;
    if (Model) SawKernelInformationWhenAttached = Model->KernelInformation() != nullptr;
  }
  IDDComponentsPtr ComponentModel() override { return Model; }
  void SetLanguageID(const std::string&) override {}
  std::string LanguageID() override { return "en"; }
  IDDDebugTracerPtr TraceObject() override { return Tracer; }
  void ShowObject(const DDObjectPtr& Obj) override;
  void HideObject(const DDObjectPtr&) override {}
  void ObjectError(const DDObjectPtr&, std::int32_t) override {}
  void ResponseCodeError(const StatusBytes&, const DDCommandRefPtr&) override {}
  void EvaluationError(const std::string& ErrorMessage) override {
    HandlerAtReport.push_back(Handler);
    EvaluationErrors.push_back(ErrorMessage);
    Log->push_back("EvaluationError");
  }
  Variant GetObjectValue(const DDObjectPtr&) override { return Variant::Null(); }
  UserMessageAnswer::Answer ShowUserMessage(std::int32_t&, MessageKind::Kind, const std::string&, const std::string&,
                                            const std::string&, std::int32_t, const DDVariablePtr&) override {
    return UserMessageAnswer::Confirmed;
  }
  void HideUserMessage(std::int32_t) override {}
  void LifeSignal(LifeSignalKind::Kind, Variant&) override {}
  void StopCurrentEditing() override { Log->push_back("StopCurrentEditing"); }
  std::int32_t SetUILock() override {
    Locks.insert(++NextLock);
    Log->push_back("SetUILock");
    return NextLock;
  }
  bool IsUILocked() override { return !Locks.empty(); }
  void ReleaseUILock(std::int32_t IdLock) override {
    Locks.erase(IdLock);
    Log->push_back("ReleaseUILock");
  }
  bool LockUpdate() override { return UpdateLocked; }
  void SetLockUpdate(bool Value) override {
    UpdateLocked = Value;
    Log->push_back(Value ? "LockUpdate" : "UnlockUpdate");
  }
  void RefreshView() override { Log->push_back("RefreshView"); }
};

// Communication wrapper double. LastResult can be decided per call.
class FakeComm : public IDDCommWrapper {
public:
  explicit FakeComm(std::shared_ptr<EventLog> log = std::make_shared<EventLog>()) : Log(std::move(log)) {}

  std::shared_ptr<EventLog> Log;
  IDDComponentsPtr Model;
  bool EmulateFlag = true;
  std::int32_t Result = 0;
  std::function<std::int32_t()> ResultSource;

  void SetComponentModel(const IDDComponentsPtr& ComponentModel) override { Model = ComponentModel; }
  IDDComponentsPtr ComponentModel() override { return Model; }
  TransactionOutcome ExecuteCommand(std::int16_t, const DDTransactionPtr&) override {
    return TransactionOutcome::Local();
  }
  bool AsyncExecuteCommand(DDCommandRefPtr&) override { return false; }
  TransactionOutcome TakeAsyncOutcome(const DDCommandRefPtr&) override { return TransactionOutcome::Local(); }
  std::int32_t LastResult() override { return ResultSource ? ResultSource() : Result; }
  void SetLastResult(std::int32_t Value) override { Result = Value; }
  StatusBytes LastStatus() override { return {}; }
  std::vector<std::uint8_t> LastData() override { return {0, 0, 0}; }
  void Initialize() override { Log->push_back("Comm.Initialize"); }
  bool LinkEnded() override { return false; }
  void SetTryUnanswered(bool) override {}
  bool Emulate() override {
    Log->push_back("Comm.Emulate");
    return EmulateFlag;
  }
  void SetEmulate(bool Value) override {
    EmulateFlag = Value;
    Log->push_back(std::string("Comm.SetEmulate:") + (Value ? "true" : "false"));
  }
  void GetAddressInformation(std::int32_t& PolAddr, std::string& TagName, std::string& LongAddr) override {
    PolAddr = 0;
    TagName = "TAG";
    LongAddr = "";
    Log->push_back("GetAddressInformation");
  }
  void SetAddressInformation(std::int32_t, const std::string&, const std::string&) override {}
};

// Kernel information double: its standard menu entry 1 can be a text or a failure.
class FakeKernelInformation : public IKernelInformation {
public:
  std::optional<std::string> UploadMenu = std::string("upload_variables");
  std::string Path = "/nonexistent";
  std::string Name = "TestDev.so";

  ObjectPtr ManufacturerIcon() override { return nullptr; }
  std::string ManufacturerName() override { return "Maker"; }
  ObjectPtr DeviceIcon() override { return nullptr; }
  std::string DeviceName() override { return "Device"; }
  std::string DeviceDescription() override { return ""; }
  std::string ExternalHelpFile() override { return ""; }
  std::string StdMenuEntry(std::int32_t Index) override {
    if (Index != 1) return "";
    if (!UploadMenu) throw ComError(E_FAIL, "FakeKernelInformation", "no menu");
    return *UploadMenu;
  }
  std::string ExtMenuEntry(std::int32_t) override { return ""; }
  void GetExtMenuDescription(std::int32_t, const std::string&, std::string&, std::string&) override {}
  std::string ServerPath() override { return Path; }
  std::string ServerName() override { return Name; }
  std::string GetLocalVersion() override { return "1"; }
};

// A kernel over a small data model kept in the container's real database. GetVariable returns the
// database's copy (validity by rule), ReadVariable marks the variable available unless it is to
// fail, WriteVariable stores the progress variables and clears the mark of a written variable
// unless its write is to fail, and tells each write's outcome. Everything it is asked is logged.
class ModelKernel : public IDDKernel, public IDDKernel2, public IArrayCommandsTarget, public IVariableWriteOutcome {
public:
  explicit ModelKernel(std::shared_ptr<EventLog> log = std::make_shared<EventLog>()) : Log(std::move(log)) {}

  std::shared_ptr<EventLog> Log;
  IDDComponentsPtr Model;
  std::string InitializedWith;
  // Fills the database in InitializeDB.
  std::function<void(IDDWorkerDB&)> Builder;
  std::map<std::string, DDMenuPtr> Menus;
  // A variable is valid only while the named variable is available.
  std::map<std::string, std::string> ValidWhenAvailable;
  std::set<std::string> FailingReads;
  // Reads that raise.
  std::set<std::string> RaisingReads;
  // Variables made unavailable again when another variable is read.
  std::map<std::string, std::string> ReadInvalidates;
  // Writes that fail (the comm wrapper reports FailResult, the mark stays).
  std::set<std::string> FailingWrites;
  std::int32_t FailResult = -1;
  // Writes that "succeed" quietly without clearing the mark.
  std::set<std::string> QuietWrites;
  // Writes that raise, the progress variables' too.
  std::set<std::string> RaisingWrites;
  std::shared_ptr<FakeComm> Comm;
  std::vector<std::shared_ptr<COptCommandData>> ArrayCommandList;
  // The progress title at every WriteVariable.
  std::vector<std::string> TitleAtWrite;

  IDDWorkerDB& Database();
  int Count(const std::string& event) const;

  void SetComponentModel(const IDDComponentsPtr& ComponentModel) override { Model = ComponentModel; }
  IDDComponentsPtr ComponentModel() override { return Model; }
  void SetDataModel(const IDDDataModelPtr&) override {}
  IDDDataModelPtr DataModel() override { return nullptr; }
  void AsyncReadVariable(const DDDefinitionPtr&) override { Unsupported(); }
  DDVariablePtr ReadVariable(const DDDefinitionPtr& Definition) override;
  DDVariablePtr GetVariable(const DDDefinitionPtr& Definition) override;
  void WriteVariable(const DDDefinitionPtr& Definition, const Variant& Value) override;
  VariableWriteOutcome WriteVariableWithOutcome(const DDDefinitionPtr& Definition, const Variant& Value) override;
  DDCommandPtr GetCommand(const DDDefinitionPtr&) override { Unsupported(); }
  DDCommandPtr GetSafeCommand(const DDDefinitionPtr&) override { Unsupported(); }
  void ExecuteCommand(const DDCommandPtr&, std::int16_t) override { Unsupported(); }
  void AsyncExecuteCommandStart(const DDCommandRefPtr&) override { Unsupported(); }
  void AsyncExecuteCommandEnd(DDCommandRefPtr&) override { Unsupported(); }
  DDMenuPtr StartMenu(const DDDefinitionPtr&) override { Unsupported(); }
  void ExecuteMenu(const DDMenuPtr&, DDObjectPtr&, bool) override { Unsupported(); }
  DDWriteAsOnePtr StartWriteAsOne(const DDDefinitionPtr&) override { Unsupported(); }
  void ExecuteWriteAsOne(DDWriteAsOnePtr&, DDVariablePtr&, bool) override { Unsupported(); }
  DDEditDisplayPtr StartEditDisplay(const DDDefinitionPtr&) override { Unsupported(); }
  void ExecuteEditDisplay(DDEditDisplayPtr&, const DDObjectPtr&, bool) override { Unsupported(); }
  void ExecuteMethod(const DDDefinitionPtr& Mthd, DDObjectPtr& Context, bool& InAbort) override;
  void ExecuteRefresh(const DDDefinitionPtr&, const DDDefinitionPtr&) override { Unsupported(); }
  void ExecuteUnit(const DDDefinitionPtr&, const DDDefinitionPtr&) override { Unsupported(); }
  void ExecuteRelations(const DDDefinitionPtr&) override { Unsupported(); }
  DDArrayPtr GetArray(const DDDefinitionPtr&) override { Unsupported(); }
  DDCollectionPtr GetCollection(const DDDefinitionPtr&) override { Unsupported(); }
  DDCommandRefPtr FindReadCommand(const DDDefinitionPtr&, const DDCommandRefPtr&) override { Unsupported(); }
  DDCommandRefPtr FindWriteCommand(const DDDefinitionPtr&) override { Unsupported(); }
  void ExecutePreWrites(const DDDataItemListPtr&) override { Unsupported(); }
  void ExecutePostWrites(const DDDataItemListPtr&) override { Unsupported(); }
  void ExecutePreReads(const DDDataItemListPtr&) override { Unsupported(); }
  void ExecutePostReads(const DDDataItemListPtr&) override { Unsupported(); }
  void ExecuteActions(const DDItemListPtr&, const DDObjectPtr&) override { Unsupported(); }
  DDObjectPtr ReadArrayElement(const DDArrayPtr&, const Variant&) override { Unsupported(); }
  DDObjectPtr ReadCollectionMember(const DDCollectionPtr&, const Variant&) override { Unsupported(); }
  void InitializeDB(const std::string& DataModelClass) override;
  DDMenuPtr GetMenu(const DDDefinitionPtr& Definition) override;
  DDEditDisplayPtr GetEditDisplay(const DDDefinitionPtr&) override { Unsupported(); }
  DDMethodPtr GetMethod(const DDDefinitionPtr& Definition) override;
  DDWriteAsOnePtr GetWriteAsOne(const DDDefinitionPtr&) override { Unsupported(); }
  DDItemListPtr Commands() override { Unsupported(); }
  DDVariablePtr CalculateVariableType(const DDDefinitionPtr& Definition) override { return GetVariable(Definition); }
  bool GetVariableValidity(const DDDefinitionPtr&) override { Unsupported(); }
  bool GetMethodValidity(const DDDefinitionPtr&) override { Unsupported(); }
  DDMenuPtr AsyncStartMenu(const DDDefinitionPtr&) override { Unsupported(); }
  void AsyncExecuteMenu(const DDMenuPtr&, DDObjectPtr&, bool) override { Unsupported(); }

  void SetArrayCommands(std::vector<std::shared_ptr<COptCommandData>> ArrayCommands) override {
    ArrayCommandList = std::move(ArrayCommands);
  }
  const std::vector<std::shared_ptr<COptCommandData>>& ArrayCommands() const override { return ArrayCommandList; }

private:
  [[noreturn]] static void Unsupported() { throw ComError(E_NOTIMPL, "ModelKernel", "not part of the test model"); }
};

// Items of a test model.
struct VariableSpec {
  std::string Name;
  bool Read = true;
  bool Write = true;
  bool Dynamic = false;
  bool Local = false;
  Variant Value = Variant(0.0);
  std::vector<std::string> RelationSources = {};
  bool Available = false;
};
DDObjectPtr MakeVariableEntry(const VariableSpec& spec);
DDObjectPtr MakeMethodEntry(const std::string& name, bool valid);
DDObjectPtr MakeMenuEntry(const std::string& name);
// A menu of items; a name starting with "!" is a read-only item, "menu:" names a menu item.
DDMenuPtr MakeMenu(const std::string& name, const std::vector<std::string>& items);

// The value of a variable in a database, Empty when unknown.
Variant ValueOf(IDDWorkerDB& database, const std::string& name);
bool ToBeWritten(IDDWorkerDB& database, const std::string& name);
bool AvailableIn(IDDWorkerDB& database, const std::string& name);

}  // namespace qv::testing
