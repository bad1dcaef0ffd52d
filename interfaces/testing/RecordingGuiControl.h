#pragma once
// Objects that register with a GUI manager, for tests. RecordingGuiControl records every
// notification as one line ("ShowObject|name", "LifeSignal|2", "ShowUserMessage|icon|title|prompt",
// ...) into its own list and, when given, a shared one (to see the order across objects); it can
// raise an error from one member and answers user messages with Answer. RecordingGuiContainer adds
// the container interfaces: its refresh and observed sets, its instance handle and thread, and the
// lock of its controls.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "interfaces/gui/IDDDTMGUI.h"
#include "interfaces/gui/IDDDTMGUIUpdateControl.h"
#include "interfaces/gui/IDDPrint.h"
#include "interfaces/gui/IGuiCont2.h"
#include "interfaces/gui/IGuiContainer.h"
#include "interfaces/testing/CompleteTypes.h"
#include "platform/com/errors/ComError.h"

namespace qv::testing {

// Members with an empty or constant body, such as the error handler and UI lock operations, are
// not recorded and cannot be made to fail.
class RecordingGuiControl : public IDDDTMGUI {
public:
  explicit RecordingGuiControl(std::string name = "control",
                               std::shared_ptr<std::vector<std::string>> shared = nullptr)
      : Name(std::move(name)), Shared(std::move(shared)) {}

  std::string Name;
  std::vector<std::string> Calls;
  // Several objects can hold the same list. A control named "a" that is shown object x adds
  // "ShowObject|x" to Calls and "a:ShowObject|x" here.
  std::shared_ptr<std::vector<std::string>> Shared;
  // Compared with the recorded name, not the C++ name: "ComponentModel" makes SetComponentModel
  // fail, while "SetComponentModel" matches nothing. Empty means no failure.
  std::string FailingMember;  // the member that raises E_FAIL
  // Cast unchecked to the answer enumeration, so a test should store one of its values.
  std::int32_t Answer = 0;
  std::int32_t ShownId = 7;   // stored into DisplayId by ShowUserMessage
  Variant Value;              // what GetObjectValue answers
  IDDComponentsPtr Model;
  std::string Language;

  // The number of recorded calls that start with the text.
  int Count(const std::string& prefix) const {
    // Counts by prefix, so "LifeSignal|2" would also match a line "LifeSignal|20". An empty prefix
    // counts every call.
    int count = 0;
    for (const auto& call : Calls) count += call.rfind(prefix, 0) == 0 ? 1 : 0;
    return count;
  }

  void SetErrorHandler(const IDDErrorHandlerPtr&) override {}
  IDDErrorHandlerPtr ErrorHandler() override { return nullptr; }
  void SetComponentModel(const IDDComponentsPtr& ComponentModel) override {
    // Recording comes before the assignment, so when this member is set to fail, Model keeps its
    // old value. LanguageID and the container's lock setters keep the same order.
    Record("ComponentModel", ComponentModel ? "set" : "none");
    Model = ComponentModel;
  }
  IDDComponentsPtr ComponentModel() override { return Model; }
  void SetLanguageID(const std::string& LanguageID) override {
    Record("LanguageID", LanguageID);
    Language = LanguageID;
  }
  std::string LanguageID() override { return Language; }
  IDDDebugTracerPtr TraceObject() override { return nullptr; }
  void ShowObject(const DDObjectPtr& Obj) override { Record("ShowObject", NameOf(Obj)); }
  void HideObject(const DDObjectPtr& Obj) override { Record("HideObject", NameOf(Obj)); }
  void ObjectError(const DDObjectPtr& Obj, std::int32_t ItemIndex) override {
    // The bar is added even without a name: a null object with index 3 is recorded as
    // "ObjectError||3".
    Record("ObjectError", NameOf(Obj) + "|" + std::to_string(ItemIndex));
  }
  void ResponseCodeError(const StatusBytes&, const DDCommandRefPtr&) override { Record("ResponseCodeError", ""); }
  void EvaluationError(const std::string& ErrorMessage) override { Record("EvaluationError", ErrorMessage); }
  Variant GetObjectValue(const DDObjectPtr& Obj) override {
    Record("GetObjectValue", NameOf(Obj));
    return Value;
  }
  UserMessageAnswer::Answer ShowUserMessage(std::int32_t& DisplayId, MessageKind::Kind Icon, const std::string& Title,
                                            const std::string& Prompt, const std::string& HelpString, std::int32_t,
                                            const DDVariablePtr&) override {
    Record("ShowUserMessage", std::to_string(Icon) + "|" + Title + "|" + Prompt);
    // The help text is kept here because the recorded line leaves it out. If Record throws,
    // neither LastHelp nor DisplayId changes.
    LastHelp = HelpString;
    DisplayId = ShownId;
    return static_cast<UserMessageAnswer::Answer>(Answer);
  }
  void HideUserMessage(std::int32_t DisplayId) override { Record("HideUserMessage", std::to_string(DisplayId)); }
  void LifeSignal(LifeSignalKind::Kind LifeSignalCode, Variant&) override {
    Record("LifeSignal", std::to_string(LifeSignalCode));
  }
  void StopCurrentEditing() override { Record("StopCurrentEditing", ""); }
  std::int32_t SetUILock() override { return 0; }
  bool IsUILocked() override { return false; }
  void ReleaseUILock(std::int32_t) override {}

  std::string LastHelp;

protected:
  void Record(const std::string& member, const std::string& detail) {
    // An empty detail drops the bar too, so showing an object without a name is recorded as plain
    // "ShowObject".
    const std::string line = detail.empty() ? member : member + "|" + detail;
    Calls.push_back(line);
    if (Shared) Shared->push_back(Name + ":" + line);
    // Thrown last, after both lists are updated, with this object's name passed along to tell
    // which one failed.
    if (member == FailingMember) throw ComError(E_FAIL, Name, member + " failed");
  }
  static std::string NameOf(const DDObjectPtr& Obj) {
    // Accepts a null object and an object without a definition; both give an empty name.
    const auto definition = Obj ? Obj->ObjectDefinition() : nullptr;
    return definition ? definition->Name() : std::string();
  }
};

// Adds no list of its own: container calls land in the same Calls as control calls, in the order
// they arrive.
class RecordingGuiContainer : public RecordingGuiControl,
                              public IGuiCont2,
                              public IGuiContainer,
                              public IDDDTMGUIUpdateControl,
                              public IDDPrint {
public:
  using RecordingGuiControl::RecordingGuiControl;

  std::vector<std::string> RefreshNames;   // variables the container refreshes
  std::vector<std::string> ObservedNames;  // variables it observes
  std::intptr_t Instance = 1;              // another module unless a test sets this library's
  std::int32_t Thread = 0;
  bool Locked = false;
  bool Updating = false;
  bool Prints = false;

  std::int32_t ThreadId() override { return Thread; }
  std::intptr_t hAppInstance() override { return Instance; }
  void CollectRefreshData(const DDDataSetPtr& DynData) override { Fill(DynData, RefreshNames, "CollectRefreshData"); }
  void CollectObservedData(const DDDataSetPtr& ObsData) override { Fill(ObsData, ObservedNames, "CollectObservedData"); }

  bool SyncProcessLock() override { return false; }
  void SetSyncProcessLock(bool) override {}
  // Ignores its flag and gives the model last stored through SetComponentModel, which may be null.
  IDDComponentsPtr GetComponentModel(bool) override { return Model; }
  bool LockControls() override { return Locked; }
  void SetLockControls(bool Value) override {
    // Only the setter is recorded; reading the lock leaves no trace. The update lock below does
    // the same.
    Record("LockControls", Value ? "true" : "false");
    Locked = Value;
  }
  void RemoveAllMenus() override { Record("RemoveAllMenus", ""); }
  void SetExternalHelpFile(const std::string&) override {}
  enumBottomBarStyle BottomBarStyle() override { return bbsNone; }
  void SetBottomBarStyle(enumBottomBarStyle) override {}

  bool LockUpdate() override { return Updating; }
  void SetLockUpdate(bool Value) override {
    Record("LockUpdate", Value ? "true" : "false");
    Updating = Value;
  }
  void RefreshView() override { Record("RefreshView", ""); }

  bool DoPrint(const std::string& FunctionId, const std::string& PrintType, Variant& PrintResult) override {
    Record("DoPrint", FunctionId + "|" + PrintType);
    // PrintResult is written only when Prints is true; otherwise the caller's value stays. A
    // container named "view" answers "view.bmp", which is just a name, as no file is written here.
    if (Prints) PrintResult = Variant(Name + ".bmp");
    return Prints;
  }

private:
  void Fill(const DDDataSetPtr& set, const std::vector<std::string>& names, const std::string& member) {
    // Recorded once per request, before anything is added, so a forced failure leaves the set
    // unchanged and an empty name list still shows up as a call.
    Record(member, "");
    // Adds to what the caller's set already holds, without clearing it, so several containers can
    // fill one set in turn. The set must not be null once there are names to add.
    for (const auto& name : names) set->Add(DDDefinition::Create(name, 0));
  }
};

}  // namespace qv::testing
