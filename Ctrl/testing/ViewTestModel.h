#pragma once
// An in-memory component model for the parameter view's headless tests: a database of DD objects,
// a kernel whose menu start and leaving of an entry behave as the real one's do for the view (the
// started menu is shown through the GUI manager, a left variable takes the value the GUI manager
// gets from the views), and a GUI manager that passes what it shows on to its listeners.

#include <gmock/gmock.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "interfaces/gui/IDDDTMGUIManager.h"
#include "interfaces/gui/IDDDTMGUIUpdateControl.h"
#include "interfaces/gui/IGuiManager.h"
#include "interfaces/gui/NullDDDTMGUI.h"
#include "interfaces/testing/MockDDComponents.h"
#include "interfaces/testing/MockDDKernel.h"
#include "interfaces/testing/MockDDWorkerDB.h"
#include "platform/fieldtypes/DDClassFlags.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDMenu.h"
#include "platform/fieldtypes/DDMenuItem.h"
#include "platform/fieldtypes/DDMenuItemList.h"
#include "platform/fieldtypes/DDMethod.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDTypeInfo.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv::testing {

class TestGuiManager : public NullDDDTMGUI, public IDDDTMGUIManager, public IGuiManager, public IDDDTMGUIUpdateControl {
public:
  std::vector<std::shared_ptr<IDDDTMGUI>> listeners;
  std::vector<std::string> shown;
  int observedChanges = 0;
  int stopEditing = 0;
  bool lockUpdate = false;
  IDDDTMGUIPtr active;
  bool inplaceAcknowledge = false;
  std::vector<std::string> messages;  // "icon|title|prompt"

  void ShowObject(const DDObjectPtr& Obj) override {
    if (Obj && Obj->ObjectDefinition()) shown.push_back(Obj->ObjectDefinition()->Name());
    for (const auto& listener : listeners) listener->ShowObject(Obj);
  }
  void HideObject(const DDObjectPtr& Obj) override {
    for (const auto& listener : listeners) listener->HideObject(Obj);
  }
  Variant GetObjectValue(const DDObjectPtr& Obj) override {
    for (const auto& listener : listeners) {
      Variant value = listener->GetObjectValue(Obj);
      if (!value.IsNull() && !value.IsEmpty()) return value;
    }
    return Variant::Null();
  }
  void StopCurrentEditing() override {
    ++stopEditing;
    for (const auto& listener : listeners) listener->StopCurrentEditing();
  }
  UserMessageAnswer::Answer ShowUserMessage(std::int32_t&, MessageKind::Kind Icon, const std::string& Title,
                                            const std::string& Prompt, const std::string&, std::int32_t,
                                            const DDVariablePtr&) override {
    messages.push_back(std::to_string(Icon) + "|" + Title + "|" + Prompt);
    return UserMessageAnswer::Confirmed;
  }
  void ObservedDataChangeEvent() override { ++observedChanges; }
  bool LockUpdate() override { return lockUpdate; }
  void SetLockUpdate(bool Value) override { lockUpdate = Value; }
  void RefreshView() override {}
  ObjectPtr MessageControl() override { return nullptr; }
  void SetMessageControl(const ObjectPtr&) override {}
  void SetMessageControlMaker(std::function<ObjectPtr()>) override {}
  void SetPrivateDialogsEnabled(bool) override {}
  void RegisterCtrl(const ObjectPtr&) override {}
  void UnregisterCtrl(const ObjectPtr&) override {}
  IDDDTMGUIPtr ActiveControl() override { return active; }
  void SetActiveControl(const IDDDTMGUIPtr& Control) override { active = Control; }
  bool InplaceAcknowledge() override { return inplaceAcknowledge; }
  void SetInplaceAcknowledge(bool Value) override { inplaceAcknowledge = Value; }
  std::vector<std::string> StackInformation() override { return {}; }
};

class ViewTestModel {
public:
  ViewTestModel();
  ~ViewTestModel();

  // A variable in the database (valid, available, checked, writable).
  DDObjectPtr AddVariable(const std::string& name, std::int32_t typeCode, const Variant& value,
                          const std::string& label = "Label");
  DDVariablePtr Var(const std::string& name);
  // A menu of entries "name:kind" (kind 0 variable, 2 menu, 3 edit display, 4 method); "!" after the
  // kind marks the entry read-only.
  DDObjectPtr AddMenu(const std::string& name, const std::vector<std::string>& entries, const std::string& label = "Menu");
  DDObjectPtr AddMethod(const std::string& name, const std::string& label = "Method");
  DDObjectPtr Object(const std::string& name);
  void Store(const DDObjectPtr& object);

  std::shared_ptr<::testing::NiceMock<MockDDKernel>> kernel;
  std::shared_ptr<::testing::NiceMock<MockDDWorkerDB>> database;
  std::shared_ptr<TestGuiManager> gui;
  std::shared_ptr<FakeDDComponents> model;
  bool synchronized = true;
  std::set<std::string> withoutWriteCommand;  // variables the kernel finds no write command for
  // Kernel calls in order: "StartMenu(m)", "ExecuteMenu(m,x,1)", "WriteVariable(x=5)" ...
  std::vector<std::string> calls;

private:
  std::map<std::string, DDObjectPtr> objects_;
};

}  // namespace qv::testing
