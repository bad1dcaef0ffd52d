/*
 * Scripts a kernel double from name-keyed maps and sets, and builds the database entries and menus
 * it works on. A test fills these tables and the model's database; calls on ModelKernel then look
 * up the definition's name, log events, and change availability or to-be-written marks in the
 * database that the attached component model supplies. The double must therefore be attached
 * before a call that needs the database. Results of ordinary writes also go to the communication
 * double, when one is set, and the free query functions read the resulting state back by name.
 */
#include "Lib/components/tests/ComponentsTestSupport.h"

#include <algorithm>

#include "platform/automation/Conversions.h"

namespace qv::testing {

namespace {
bool IsProgressVariable(const std::string& name) {
  return name == "__KVX__ProgressValue" || name == "__KVX__ProgressTitle";
}
}  // namespace

void FakeGui::ShowObject(const DDObjectPtr& Obj) {
  const auto definition = Obj ? Obj->ObjectDefinition() : nullptr;
  Log->push_back("Show:" + (definition ? definition->Name() : std::string("?")));
}

// Looked up at each call, so the double follows a changed or detached model; detached, it raises
// E_UNEXPECTED instead of dereferencing null.
IDDWorkerDB& ModelKernel::Database() {
  if (!Model || !Model->DDWorkerDB()) throw ComError(E_UNEXPECTED, "ModelKernel", "no database");
  return *Model->DDWorkerDB();
}

int ModelKernel::Count(const std::string& event) const {
  return static_cast<int>(std::count(Log->begin(), Log->end(), event));
}

DDVariablePtr ModelKernel::GetVariable(const DDDefinitionPtr& Definition) {
  auto& database = Database();
  const auto entry = database.ReadObject(Definition);
  const auto variable = entry ? entry->Variable() : nullptr;
  if (!variable) RaiseVbError(VbErrorCode::ObjectNotSet, "ModelKernel");
  const auto rule = ValidWhenAvailable.find(Definition->Name());
  // Validity is worked out anew from the other variable's mark: with a rule a -> b, a is valid
  // while b is available and turns invalid once b's mark is cleared.
  if (rule != ValidWhenAvailable.end()) variable->SetValidity(AvailableIn(database, rule->second));
  return variable;
}

DDVariablePtr ModelKernel::ReadVariable(const DDDefinitionPtr& Definition) {
  const std::string& name = Definition->Name();
  // Logged before the outcome is decided, so Count also includes reads that raise or fail.
  Log->push_back("Read:" + name);
  if (RaisingReads.count(name)) throw ComError(E_FAIL, "ModelKernel", "read of " + name + " failed");
  // A failing read leaves the mark as it was and still returns the variable, so a caller can tell
  // the failure only from the mark.
  if (!FailingReads.count(name)) {
    Database().SetVariableAvailable(Definition, true);
    const auto other = ReadInvalidates.find(name);
    if (other != ReadInvalidates.end()) {
      Database().SetVariableAvailable(DDDefinition::Create(other->second, 0), false);
    }
  }
  return GetVariable(Definition);
}

void ModelKernel::WriteVariable(const DDDefinitionPtr& Definition, const Variant& Value) {
  const std::string& name = Definition->Name();
  // Taken before the write has its effect: a write to the title itself records the previous title,
  // and a raising write is recorded too.
  TitleAtWrite.push_back(CStr(ValueOf(Database(), "__KVX__ProgressTitle")));
  if (RaisingWrites.count(name)) throw ComError(E_FAIL, "ModelKernel", "write failed");
  // Leaves before FailingWrites is consulted, and Comm keeps the result of the last ordinary
  // write.
  if (IsProgressVariable(name)) {
    Database().WriteValue(Definition, Value);
    Log->push_back("Progress:" + CStr(Value));
    return;
  }
  Log->push_back("Write:" + name);
  if (FailingWrites.count(name)) {
    if (Comm) Comm->Result = FailResult;
    return;
  }
  // Set before the quiet check, so a quiet write reports success although its mark stays.
  if (Comm) Comm->Result = 0;
  if (QuietWrites.count(name)) return;
  Database().SetVariableToBeWritten(Definition, false);
}

VariableWriteOutcome ModelKernel::WriteVariableWithOutcome(const DDDefinitionPtr& Definition, const Variant& Value) {
  WriteVariable(Definition, Value);
  if (!FailingWrites.count(Definition->Name())) return {.commResult = kCommSuccess};
  return {.result = VariableWriteOutcome::Result::NotWritten, .commResult = FailResult};
}

void ModelKernel::ExecuteMethod(const DDDefinitionPtr& Mthd, DDObjectPtr& Context, bool& InAbort) {
  // With a null context and InAbort set, a method m logs "Method:m without context in abort".
  Log->push_back("Method:" + Mthd->Name() + (Context ? "" : " without context") + (InAbort ? " in abort" : ""));
}

void ModelKernel::InitializeDB(const std::string& DataModelClass) {
  InitializedWith = DataModelClass;
  Log->push_back("InitializeDB");
  if (Builder) Builder(Database());
}

DDMenuPtr ModelKernel::GetMenu(const DDDefinitionPtr& Definition) {
  Log->push_back("GetMenu:" + Definition->Name());
  // Menus come from the Menus map, not from the database, so an entry made by MakeMenuEntry alone
  // does not suffice.
  const auto it = Menus.find(Definition->Name());
  if (it == Menus.end()) throw ComError(E_FAIL, "ModelKernel", "unknown menu");
  return it->second;
}

DDMethodPtr ModelKernel::GetMethod(const DDDefinitionPtr& Definition) {
  const auto entry = Database().ReadObject(Definition);
  const auto method = entry ? entry->Method() : nullptr;
  if (!method) RaiseVbError(VbErrorCode::ObjectNotSet, "ModelKernel");
  return method;
}

DDObjectPtr MakeVariableEntry(const VariableSpec& spec) {
  auto variable = std::make_shared<DDVariable>();
  variable->SetDefinition(DDDefinition::Create(spec.Name, DDItemKind::Variable));
  variable->SetHandling(DDHandling::Write, spec.Write);
  variable->SetHandling(DDHandling::Read, spec.Read);
  variable->ClassFlags()->SetItem(DDClassFlag::Dynamic, spec.Dynamic);
  variable->ClassFlags()->SetItem(DDClassFlag::Local, spec.Local);
  variable->SetValue(spec.Value);
  auto sources = std::make_shared<DDDefinitionList>();
  for (const auto& source : spec.RelationSources) sources->Add(DDDefinition::Create(source, DDItemKind::Variable));
  variable->SetRelationSources(sources);
  variable->SetAvailable(spec.Available);
  return DDObject::Create(variable);
}

DDObjectPtr MakeMethodEntry(const std::string& name, bool valid) {
  auto method = std::make_shared<DDMethod>();
  method->SetDefinition(DDDefinition::Create(name, DDItemKind::Method));
  method->SetValidity(valid);
  return DDObject::Create(method);
}

DDObjectPtr MakeMenuEntry(const std::string& name) {
  auto menu = std::make_shared<DDMenu>();
  menu->SetDefinition(DDDefinition::Create(name, DDItemKind::Menu));
  return DDObject::Create(menu);
}

DDMenuPtr MakeMenu(const std::string& name, const std::vector<std::string>& items) {
  auto menu = std::make_shared<DDMenu>();
  menu->SetDefinition(DDDefinition::Create(name, DDItemKind::Menu));
  // Taken by value because the prefix is erased from it.
  for (std::string item : items) {
    auto entry = std::make_shared<DDMenuItem>();
    bool readOnly = false;
    // The ! is stripped before menu: is tested, so "!menu:setup" becomes a read-only menu item
    // named setup, while "menu:!setup" gives a menu item named "!setup" without the qualifier.
    if (!item.empty() && item.front() == '!') {
      readOnly = true;
      item.erase(0, 1);
    }
    if (item.rfind("menu:", 0) == 0) {
      entry->SetDefinition(DDDefinition::Create(item.substr(5), DDItemKind::Menu));
    } else {
      entry->SetDefinition(DDDefinition::Create(item, DDItemKind::Variable));
    }
    entry->SetQualifier(DDMenuItemQualifier::ReadOnly, readOnly);
    menu->Items()->Add(entry);
  }
  return menu;
}

Variant ValueOf(IDDWorkerDB& database, const std::string& name) {
  const auto entry = database.ReadObject(DDDefinition::Create(name, DDItemKind::Variable));
  const auto variable = entry ? entry->Variable() : nullptr;
  return variable ? variable->Value() : Variant();
}

bool ToBeWritten(IDDWorkerDB& database, const std::string& name) {
  const auto entry = database.ReadObject(DDDefinition::Create(name, DDItemKind::Variable));
  const auto variable = entry ? entry->Variable() : nullptr;
  // An unknown name gives false, the same as a cleared mark.
  return variable && variable->ToBeWritten();
}

bool AvailableIn(IDDWorkerDB& database, const std::string& name) {
  const auto entry = database.ReadObject(DDDefinition::Create(name, DDItemKind::Variable));
  const auto variable = entry ? entry->Variable() : nullptr;
  return variable && variable->Available();
}

}  // namespace qv::testing
