/*
 * Stands in for a device's kernel and database with one map of objects, so that views can be
 * tested without either. The Add methods fill the map; the mocks' default actions read and change
 * it and pass objects to the GUI manager to be shown. Kernel actions such as starting a menu or
 * writing a variable add a line to calls, which tests compare. Since the actions refer back to
 * this object, it must outlive their use.
 */
#include "Ctrl/testing/ViewTestModel.h"

#include "platform/automation/Conversions.h"
#include "platform/fieldtypes/DDCommand.h"
#include "platform/fieldtypes/DDCommandRef.h"

namespace qv::testing {

using ::testing::_;
using ::testing::Invoke;
using ::testing::Return;

namespace {

// Lower case makes names match regardless of case: "PV" and "pv" are one object. The cast is
// needed because tolower is undefined for negative char values.
std::string Key(const std::string& name) {
  std::string key;
  for (char c : name) key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return key;
}

}  // namespace

ViewTestModel::ViewTestModel()
    : kernel(std::make_shared<::testing::NiceMock<MockDDKernel>>()),
      database(std::make_shared<::testing::NiceMock<MockDDWorkerDB>>()),
      gui(std::make_shared<TestGuiManager>()),
      model(std::make_shared<FakeDDComponents>()) {
  model->Kernel = kernel;
  model->WorkerDB = database;
  model->Gui = gui;
  ON_CALL(*kernel, ComponentModel()).WillByDefault(Invoke([this] { return IDDComponentsPtr(model); }));
  // The call is logged before the lookup, so an unknown menu still leaves an entry, then gives
  // null and shows nothing. The asynchronous variant uses the same function and is finished when
  // it returns.
  auto start = [this](const DDDefinitionPtr& definition) -> DDMenuPtr {
    calls.push_back("StartMenu(" + definition->Name() + ")");
    const auto object = Object(definition->Name());
    if (!object) return nullptr;
    gui->ShowObject(object);
    return object->Menu();
  };
  ON_CALL(*kernel, StartMenu(_)).WillByDefault(Invoke(start));
  ON_CALL(*kernel, AsyncStartMenu(_)).WillByDefault(Invoke(start));
  ON_CALL(*kernel, GetMenu(_)).WillByDefault(Invoke([this](const DDDefinitionPtr& definition) -> DDMenuPtr {
    const auto object = Object(definition->Name());
    return object ? object->Menu() : nullptr;
  }));
  // Entering a menu or edit display shows its stored object. Leaving a variable fetches the edited
  // value from the GUI, stores it and shows the result. Other combinations are only logged, for
  // example "ExecuteMenu(main,reset,1)" for a method.
  auto execute = [this](const DDMenuPtr& menu, DDObjectPtr& object, bool entered) {
    const std::string name = object && object->ObjectDefinition() ? object->ObjectDefinition()->Name() : "?";
    calls.push_back("ExecuteMenu(" + (menu && menu->Definition() ? menu->Definition()->Name() : "?") + "," + name +
                    "," + (entered ? "1" : "0") + ")");
    if (!object) return;
    if (entered && (object->Kind() == DDItemKind::Menu || object->Kind() == DDItemKind::EditDisplay)) {
      if (const auto stored = Object(name)) gui->ShowObject(stored);
      return;
    }
    if (entered || object->Kind() != DDItemKind::Variable) return;
    const Variant value = gui->GetObjectValue(object);
    const auto stored = Object(name);
    // A null value means the GUI has nothing to hand over, so the stored value stays as it is.
    if (value.IsNull() || !stored) return;
    stored->MakeVariable()->SetValue(value);
    gui->ShowObject(stored);
  };
  ON_CALL(*kernel, ExecuteMenu(_, _, _)).WillByDefault(Invoke(execute));
  ON_CALL(*kernel, AsyncExecuteMenu(_, _, _)).WillByDefault(Invoke(execute));
  ON_CALL(*kernel, ExecuteEditDisplay(_, _, _))
      .WillByDefault(Invoke([this](DDEditDisplayPtr&, const DDObjectPtr& object, bool entered) {
        calls.push_back("ExecuteEditDisplay(" +
                        (object && object->ObjectDefinition() ? object->ObjectDefinition()->Name() : "?") + "," +
                        (entered ? "1" : "0") + ")");
      }));
  // Clears the to-be-written mark but does not store the value passed in; a test finds that in the
  // log, as in "WriteVariable(pv=5)".
  ON_CALL(*kernel, WriteVariable(_, _)).WillByDefault(Invoke([this](const DDDefinitionPtr& definition, const Variant& value) {
    calls.push_back("WriteVariable(" + definition->Name() + "=" + CStr(value) + ")");
    if (const auto stored = Object(definition->Name())) stored->MakeVariable()->SetToBeWritten(false);
  }));
  ON_CALL(*kernel, FindWriteCommand(_))
      .WillByDefault(Invoke([this](const DDDefinitionPtr& definition) -> DDCommandRefPtr {
        if (!definition || withoutWriteCommand.contains(definition->Name())) return nullptr;
        auto command = std::make_shared<DDCommand>();
        command->SetDefinition(DDDefinition::Create("write_" + definition->Name(), DDItemKind::Command));
        return std::make_shared<DDCommandRef>(command, 0);
      }));
  // Variables are handed out as copies, so edits reach the map only through WriteObject. Other
  // kinds are the stored objects themselves.
  ON_CALL(*database, ReadObject(_)).WillByDefault(Invoke([this](const DDDefinitionPtr& definition) -> DDObjectPtr {
    const auto object = definition ? Object(definition->Name()) : nullptr;
    if (!object) return nullptr;
    return object->Kind() == DDItemKind::Variable ? object->GetCopy() : object;
  }));
  // Replaces the stored object with a copy. A pointer obtained earlier from AddVariable then no
  // longer refers to the stored one, so fetch it again through Object or Var.
  ON_CALL(*database, WriteObject(_)).WillByDefault(Invoke([this](const DDObjectPtr& object) { Store(object->GetCopy()); }));
  // Setting the mark takes effect only for writable variables that are not local; clearing it
  // works for each variable. Unknown names are ignored.
  ON_CALL(*database, SetVariableToBeWritten(_, _)).WillByDefault(Invoke([this](const DDDefinitionPtr& definition, bool value) {
    const auto object = definition ? Object(definition->Name()) : nullptr;
    const auto variable = object ? object->MakeVariable() : nullptr;
    if (variable) variable->SetToBeWritten(value && variable->CanWrite() && !variable->IsLocal());
  }));
  ON_CALL(*database, IsSynchronized()).WillByDefault(Invoke([this] { return synchronized; }));
}

ViewTestModel::~ViewTestModel() { gui->listeners.clear(); }

// Returns the stored object itself, so changes a test makes to it are seen by the kernel. A second
// call with the same name replaces the first object.
DDObjectPtr ViewTestModel::AddVariable(const std::string& name, std::int32_t typeCode, const Variant& value,
                                       const std::string& label) {
  auto variable = std::make_shared<DDVariable>();
  variable->SetDefinition(DDDefinition::Create(name, DDItemKind::Variable));
  variable->SetLabel(label);
  variable->MutableTypeInfo()->SetTypeCode(typeCode);
  variable->MutableTypeInfo()->SetSize(4);
  variable->SetValue(value);
  variable->SetAvailable(true);
  variable->SetIsChecked(true);
  auto object = DDObject::Create(variable);
  Store(object);
  return object;
}

DDVariablePtr ViewTestModel::Var(const std::string& name) {
  const auto object = Object(name);
  return object ? object->MakeVariable() : nullptr;
}

// An entry is "name:kind", with "!" at the end to set qualifier 1. In "pv:0!" the colon is at 2,
// the name is "pv", and stoi reads 0 and stops at the "!". Without a number after the colon stoi
// throws.
DDObjectPtr ViewTestModel::AddMenu(const std::string& name, const std::vector<std::string>& entries,
                                   const std::string& label) {
  auto menu = std::make_shared<DDMenu>();
  menu->SetDefinition(DDDefinition::Create(name, DDItemKind::Menu));
  menu->SetLabel(label);
  for (const auto& entry : entries) {
    const auto colon = entry.find(':');
    const std::string entryName = entry.substr(0, colon);
    const std::int32_t kind = std::stoi(entry.substr(colon + 1));
    auto item = std::make_shared<DDMenuItem>();
    item->SetDefinition(DDDefinition::Create(entryName, kind));
    if (entry.back() == '!') item->SetQualifier(1, true);
    // Looked up now, not when the menu is shown: add the entries' objects before the menu, or the
    // item holds null.
    item->SetObject(Object(entryName));
    menu->Items()->Add(item);
  }
  auto object = DDObject::Create(menu);
  Store(object);
  return object;
}

DDObjectPtr ViewTestModel::AddMethod(const std::string& name, const std::string& label) {
  auto method = std::make_shared<DDMethod>();
  method->SetDefinition(DDDefinition::Create(name, DDItemKind::Method));
  method->SetLabel(label);
  auto object = DDObject::Create(method);
  Store(object);
  return object;
}

DDObjectPtr ViewTestModel::Object(const std::string& name) {
  const auto found = objects_.find(Key(name));
  return found == objects_.end() ? nullptr : found->second;
}

// Files the object under its definition's name, so the definition must be set first.
void ViewTestModel::Store(const DDObjectPtr& object) { objects_[Key(object->ObjectDefinition()->Name())] = object; }

}  // namespace qv::testing
