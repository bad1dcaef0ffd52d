#pragma once
// TestDataModel: a small data model for kernel tests. Items are built with the Add* helpers and
// registered by the Init* operation of their kind; an item's attributes are those it was built
// with, and an attribute hook per name (Compute) lets a test compute them from current values
// through the kernel, as DD code does. Method bodies are hooks too. The model counts its compute
// calls and records its body runs.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dd/IDDDataModel.h"
#include "interfaces/dd/IDDWorkerDB.h"
#include "platform/automation/Collection.h"
#include "platform/fieldtypes/DDArray.h"
#include "platform/fieldtypes/DDArrayElement.h"
#include "platform/fieldtypes/DDArrayElementList.h"
#include "platform/fieldtypes/DDClassFlags.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDCollection.h"
#include "platform/fieldtypes/DDCollectionMember.h"
#include "platform/fieldtypes/DDCollectionMemberList.h"
#include "platform/fieldtypes/DDCommand.h"
#include "platform/fieldtypes/DDDataItem.h"
#include "platform/fieldtypes/DDDataItemList.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDDefinitionList.h"
#include "platform/fieldtypes/DDEditDisplay.h"
#include "platform/fieldtypes/DDEditDisplayItem.h"
#include "platform/fieldtypes/DDEditDisplayItemList.h"
#include "platform/fieldtypes/DDEnumValue.h"
#include "platform/fieldtypes/DDItemList.h"
#include "platform/fieldtypes/DDMenu.h"
#include "platform/fieldtypes/DDMenuItem.h"
#include "platform/fieldtypes/DDMenuItemList.h"
#include "platform/fieldtypes/DDMethod.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDRefreshRelation.h"
#include "platform/fieldtypes/DDResponseCode.h"
#include "platform/fieldtypes/DDResponseCodeList.h"
#include "platform/fieldtypes/DDTransaction.h"
#include "platform/fieldtypes/DDTransactionList.h"
#include "platform/fieldtypes/DDTypeInfo.h"
#include "platform/fieldtypes/DDUnitRelation.h"
#include "platform/fieldtypes/DDVariable.h"
#include "platform/fieldtypes/DDWriteAsOne.h"
#include "platform/fieldtypes/DDWriteAsOneItem.h"
#include "platform/fieldtypes/DDWriteAsOneItemList.h"

namespace qv::testing {

class TestDataModel : public IDDDataModel {
public:
  using ComputeHook = std::function<void(const IDDKernelPtr& kernel, const std::shared_ptr<DDItem>& item)>;
  using BodyHook = std::function<void(const IDDKernelPtr& kernel, DDObjectPtr& context, bool& inAbort)>;

  std::vector<DDObjectPtr> Items;                    // in registration order
  std::map<std::string, ComputeHook> Compute;        // attribute code by item name
  std::map<std::string, BodyHook> Bodies;            // method bodies by name
  std::map<std::string, int> ComputeCalls;           // by item name
  std::vector<std::string> BodyRuns;                 // "name" or "name(abort)"
  bool SkipExisting = false;                         // register only names the database lacks

  // --- builders ---
  static DDDefinitionPtr Def(const std::string& name, std::int32_t kind) { return DDDefinition::Create(name, kind); }

  DDVariablePtr AddVariable(const std::string& name, std::int32_t typeCode, Variant value = Variant(),
                            bool local = false) {
    auto variable = std::make_shared<DDVariable>();
    variable->SetDefinition(Def(name, DDItemKind::Variable));
    variable->SetLabel(name);
    variable->MutableTypeInfo()->SetTypeCode(typeCode);
    variable->MutableTypeInfo()->SetSize(typeCode >= DDTypeCode::Ascii && typeCode <= DDTypeCode::Password ? 512 : 4);
    variable->SetValue(std::move(value));
    if (local) variable->ClassFlags()->SetItem(DDClassFlag::Local, true);
    Register(variable);
    return variable;
  }

  DDCommandPtr AddCommand(const std::string& name, std::int32_t number, std::int32_t operation) {
    auto command = std::make_shared<DDCommand>();
    command->SetDefinition(Def(name, DDItemKind::Command));
    command->SetNumber(number);
    command->SetOperation(operation);
    Register(command);
    return command;
  }

  static DDDataItemPtr VarItem(const std::string& name, bool info = false, bool index = false) {
    auto item = std::make_shared<DDDataItem>();
    item->SetKind(DDDataItemKind::Variable);
    item->SetDefinition(Def(name, DDItemKind::Variable));
    item->SetIsInfo(info);
    item->SetIsIndex(index);
    return item;
  }
  static DDDataItemPtr ConstItem(Variant value) {
    auto item = std::make_shared<DDDataItem>();
    item->SetKind(DDDataItemKind::Constant);
    item->SetValue(std::move(value));
    return item;
  }

  static DDTransactionPtr AddTransaction(const DDCommandPtr& command, std::int32_t number,
                                         std::vector<DDDataItemPtr> request, std::vector<DDDataItemPtr> reply) {
    auto transaction = std::make_shared<DDTransaction>();
    transaction->SetNumber(number);
    for (auto& item : request) transaction->Request()->Add(item);
    for (auto& item : reply) transaction->Reply()->Add(item);
    command->Transactions()->Add(transaction);
    return transaction;
  }

  static void AddResponseCode(const std::shared_ptr<DDResponseCodeList>& list, std::int32_t value, std::int32_t type,
                              const std::string& description, const std::string& help) {
    auto code = std::make_shared<DDResponseCode>();
    code->SetValue(value);
    code->SetType(type);
    code->SetDescription(description);
    code->SetHelp(help);
    list->Add(code);
  }

  DDMenuPtr AddMenu(const std::string& name, const std::string& label,
                    const std::vector<std::pair<std::string, std::int32_t>>& items) {
    auto menu = std::make_shared<DDMenu>();
    menu->SetDefinition(Def(name, DDItemKind::Menu));
    menu->SetLabel(label);
    for (const auto& [itemName, kind] : items) {
      auto item = std::make_shared<DDMenuItem>();
      item->SetDefinition(Def(itemName, kind));
      menu->Items()->Add(item);
    }
    Register(menu);
    return menu;
  }

  DDMethodPtr AddMethod(const std::string& name, const std::string& label, bool valid = true) {
    auto method = std::make_shared<DDMethod>();
    method->SetDefinition(Def(name, DDItemKind::Method));
    method->SetLabel(label);
    method->SetValidity(valid);
    Register(method);
    return method;
  }

  DDRefreshRelationPtr AddRefresh(const std::string& name, const std::vector<std::string>& triggers,
                                  const std::vector<std::string>& targets) {
    auto relation = std::make_shared<DDRefreshRelation>();
    relation->SetDefinition(Def(name, DDItemKind::RefreshRelation));
    for (const auto& trigger : triggers) relation->WatchList()->Add(Def(trigger, DDItemKind::Variable));
    for (const auto& target : targets) relation->UpdateList()->Add(Def(target, DDItemKind::Variable));
    Register(relation);
    return relation;
  }

  DDUnitRelationPtr AddUnit(const std::string& name, const std::string& unitVariable,
                            const std::vector<std::string>& dependents) {
    auto relation = std::make_shared<DDUnitRelation>();
    relation->SetDefinition(Def(name, DDItemKind::UnitRelation));
    relation->SetUnitVariable(Def(unitVariable, DDItemKind::Variable));
    for (const auto& dependent : dependents) relation->UpdateList()->Add(Def(dependent, DDItemKind::Variable));
    Register(relation);
    return relation;
  }

  DDArrayPtr AddArray(const std::string& name, const std::vector<std::pair<std::int32_t, DDDefinitionPtr>>& elements) {
    auto array = std::make_shared<DDArray>();
    array->SetDefinition(Def(name, DDItemKind::Array));
    for (const auto& [index, definition] : elements) {
      auto element = std::make_shared<DDArrayElement>();
      element->SetIndex(index);
      element->SetDefinition(definition);
      array->Elements()->Add(element);
    }
    Register(array);
    return array;
  }

  DDCollectionPtr AddCollection(const std::string& name,
                                const std::vector<std::pair<std::string, DDDefinitionPtr>>& members) {
    auto collection = std::make_shared<DDCollection>();
    collection->SetDefinition(Def(name, DDItemKind::Collection));
    for (const auto& [memberName, definition] : members) {
      auto member = std::make_shared<DDCollectionMember>();
      member->SetName(memberName);
      member->SetDefinition(definition);
      collection->Members()->Add(member);
    }
    Register(collection);
    return collection;
  }

  DDEditDisplayPtr AddEditDisplay(const std::string& name, const std::vector<DDDefinitionPtr>& displayItems,
                                  const std::vector<DDDefinitionPtr>& editItems) {
    auto display = std::make_shared<DDEditDisplay>();
    display->SetDefinition(Def(name, DDItemKind::EditDisplay));
    for (const auto& definition : displayItems) {
      auto item = std::make_shared<DDEditDisplayItem>();
      item->SetDefinition(definition);
      display->DisplayItems()->Add(item);
    }
    for (const auto& definition : editItems) {
      auto item = std::make_shared<DDEditDisplayItem>();
      item->SetDefinition(definition);
      display->EditItems()->Add(item);
    }
    Register(display);
    return display;
  }

  DDWriteAsOnePtr AddWriteAsOne(const std::string& name, const std::vector<std::string>& variables) {
    auto relation = std::make_shared<DDWriteAsOne>();
    relation->SetDefinition(Def(name, DDItemKind::WriteAsOne));
    for (const auto& variable : variables) {
      auto item = std::make_shared<DDWriteAsOneItem>();
      item->SetDefinition(Def(variable, DDItemKind::Variable));
      relation->Items()->Add(item);
    }
    Register(relation);
    return relation;
  }

  // --- IDDDataModel ---
  CollectionPtr GetCompilerAttrs() override { return std::make_shared<Collection>(); }
  void InitVariables(const IDDComponentsPtr& cm, const DDItemListPtr& c, const DDItemListPtr& r) override {
    Init(cm, c, r, DDItemKind::Variable);
  }
  void InitCommands(const IDDComponentsPtr& cm, const DDItemListPtr& c, const DDItemListPtr& r) override {
    Init(cm, c, r, DDItemKind::Command);
  }
  void InitCollections(const IDDComponentsPtr& cm, const DDItemListPtr& c, const DDItemListPtr& r) override {
    Init(cm, c, r, DDItemKind::Collection);
  }
  void InitMenus(const IDDComponentsPtr& cm, const DDItemListPtr& c, const DDItemListPtr& r) override {
    Init(cm, c, r, DDItemKind::Menu);
  }
  void InitEditDisplays(const IDDComponentsPtr& cm, const DDItemListPtr& c, const DDItemListPtr& r) override {
    Init(cm, c, r, DDItemKind::EditDisplay);
    Init(cm, c, r, DDItemKind::WriteAsOne);
  }
  void InitMethods(const IDDComponentsPtr& cm, const DDItemListPtr& c, const DDItemListPtr& r) override {
    Init(cm, c, r, DDItemKind::Method);
  }
  void InitRelations(const IDDComponentsPtr& cm, const DDItemListPtr& c, const DDItemListPtr& r) override {
    Init(cm, c, r, DDItemKind::RefreshRelation);
    Init(cm, c, r, DDItemKind::UnitRelation);
  }
  void InitArrays(const IDDComponentsPtr& cm, const DDItemListPtr& c, const DDItemListPtr& r) override {
    Init(cm, c, r, DDItemKind::Array);
  }

  DDArrayPtr ComputeArrayAttrs(const IDDKernelPtr& k, const IDDComponentsPtr&, const std::string& n,
                               DDArrayPtr& o) override {
    return Run(k, n, o);
  }
  DDCommandPtr ComputeCmdAttrs(const IDDKernelPtr& k, const IDDComponentsPtr&, const std::string& n,
                               DDCommandPtr& o) override {
    return Run(k, n, o);
  }
  DDCollectionPtr ComputeCollectionAttrs(const IDDKernelPtr& k, const IDDComponentsPtr&, const std::string& n,
                                         DDCollectionPtr& o) override {
    return Run(k, n, o);
  }
  DDEditDisplayPtr ComputeEditDisplayAttrs(const IDDKernelPtr& k, const IDDComponentsPtr&, const std::string& n,
                                           DDEditDisplayPtr& o) override {
    return Run(k, n, o);
  }
  DDMenuPtr ComputeMenuAttrs(const IDDKernelPtr& k, const IDDComponentsPtr&, const std::string& n,
                             DDMenuPtr& o) override {
    return Run(k, n, o);
  }
  DDMethodPtr ComputeMethodAttrs(const IDDKernelPtr& k, const IDDComponentsPtr&, const std::string& n,
                                 DDMethodPtr& o) override {
    return Run(k, n, o);
  }
  DDRefreshRelationPtr ComputeRefreshSpecifier(const IDDKernelPtr& k, const IDDComponentsPtr&, const std::string& n,
                                               DDRefreshRelationPtr& o) override {
    return Run(k, n, o);
  }
  DDUnitRelationPtr ComputeUnitSpecifier(const IDDKernelPtr& k, const IDDComponentsPtr&, const std::string& n,
                                         DDUnitRelationPtr& o) override {
    return Run(k, n, o);
  }
  DDVariablePtr ComputeVarAttrs(const IDDKernelPtr& k, const IDDComponentsPtr&, const std::string& n,
                                DDVariablePtr& o) override {
    return Run(k, n, o);
  }
  DDWriteAsOnePtr ComputeWriteAsOneSpecifier(const IDDKernelPtr& k, const IDDComponentsPtr&, const std::string& n,
                                             DDWriteAsOnePtr& o) override {
    return Run(k, n, o);
  }
  void ExecuteMethodBody(const IDDKernelPtr& k, const IDDComponentsPtr&, const std::string& n, DDObjectPtr& obj,
                         bool& inAbort) override {
    const auto it = Bodies.find(n);
    if (it == Bodies.end()) return;
    BodyRuns.push_back(inAbort ? n + "(abort)" : n);
    it->second(k, obj, inAbort);
  }
  bool ComputeMethodValidity(const IDDKernelPtr& k, const IDDComponentsPtr& cm, const std::string& n,
                             DDMethodPtr& o) override {
    return ComputeMethodAttrs(k, cm, n, o)->Validity();
  }
  DDVariablePtr ComputeVarType(const IDDKernelPtr& k, const IDDComponentsPtr& cm, const std::string& n,
                               DDVariablePtr& o) override {
    return ComputeVarAttrs(k, cm, n, o);
  }
  bool ComputeVarValidity(const IDDKernelPtr& k, const IDDComponentsPtr& cm, const std::string& n,
                          DDVariablePtr& o) override {
    return ComputeVarAttrs(k, cm, n, o)->Validity();
  }

private:
  void Register(const std::shared_ptr<DDItem>& item) {
    Items.push_back(DDObject::Create(item));
    kinds_[item->Definition()->Name()] = item->ItemKind();
  }

  void Init(const IDDComponentsPtr& cm, const DDItemListPtr& commands, const DDItemListPtr& relations,
            std::int32_t kind) {
    auto db = cm ? cm->DDWorkerDB() : nullptr;
    for (const auto& entry : Items) {
      const auto definition = entry->ObjectDefinition();
      if (!definition || definition->Kind() != kind || !db) continue;
      if (SkipExisting && db->ReadObject(definition)) continue;
      db->AddObject(entry);
      if (kind == DDItemKind::Command) commands->Add(definition);
      if (kind == DDItemKind::RefreshRelation || kind == DDItemKind::UnitRelation) relations->Add(definition);
    }
  }

  std::map<std::string, std::int32_t> kinds_;  // registered names and their kinds

  template <class T>
  std::shared_ptr<T> Run(const IDDKernelPtr& kernel, const std::string& name, std::shared_ptr<T>& item) {
    const auto known = kinds_.find(name);
    if (known == kinds_.end() || !item || known->second != item->ItemKind()) return item;
    ++ComputeCalls[name];
    if (const auto it = Compute.find(name); it != Compute.end()) it->second(kernel, item);
    return item;
  }
};

}  // namespace qv::testing
