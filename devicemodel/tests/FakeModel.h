#pragma once
// Small fakes for driving the device data model without a kernel: a database that files AddObject
// entries in order under their names without regard to case, keeping the first; a kernel that
// serves variable values the test sets and computes arrays and collections through the model;
// a GUI manager that records evaluation errors; and the container that hands them out.

#include <gmock/gmock.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "devicemodel/framework/DDDataModel.h"
#include "interfaces/testing/CompleteTypes.h"
#include "interfaces/testing/MockDDComponents.h"
#include "interfaces/testing/MockDDDTMGUI.h"
#include "interfaces/testing/MockDDKernel.h"
#include "interfaces/testing/MockDDWorkerDB.h"

namespace qv::testing {

inline std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

class FakeDatabase : public ::testing::NiceMock<MockDDWorkerDB> {
public:
  std::vector<DDObjectPtr> entries;

  FakeDatabase() {
    ON_CALL(*this, AddObject).WillByDefault([this](const DDObjectPtr& entry) {
      const auto key = Lower(entry->ObjectDefinition()->Name());
      for (const auto& stored : entries)
        if (Lower(stored->ObjectDefinition()->Name()) == key) return;
      entries.push_back(entry);
    });
    ON_CALL(*this, ReadObject).WillByDefault([this](const DDDefinitionPtr& definition) -> DDObjectPtr {
      for (const auto& stored : entries)
        if (Lower(stored->ObjectDefinition()->Name()) == Lower(definition->Name())) return stored;
      return nullptr;
    });
    ON_CALL(*this, Count).WillByDefault([this] { return static_cast<std::int32_t>(entries.size()); });
  }

  std::vector<DDObjectPtr> OfKind(std::int32_t kind) const {
    std::vector<DDObjectPtr> found;
    for (const auto& entry : entries)
      if (entry->ObjectDefinition()->Kind() == kind) found.push_back(entry);
    return found;
  }
};

class RecordingGui : public ::testing::NiceMock<MockDDDTMGUI> {
public:
  std::vector<std::string> errors;
  RecordingGui() {
    ON_CALL(*this, EvaluationError).WillByDefault([this](const std::string& message) { errors.push_back(message); });
  }
};

// A kernel whose variables hold the values the test sets (Empty otherwise) and whose arrays and
// collections are computed by the model under test, unless the test supplies its own.
class FakeKernel : public ::testing::NiceMock<MockDDKernel> {
public:
  std::map<std::string, Variant> values;
  std::map<std::string, DDVariablePtr> variables;      // whole variables, e.g. code tables
  std::map<std::string, DDCollectionPtr> collections;  // collections supplied by the test
  std::map<std::string, int> reads;                    // ReadVariable calls per name
  std::vector<std::string> readOrder;                  // ReadVariable calls in order
  std::shared_ptr<DDDataModel> model = std::make_shared<DDDataModel>();
  std::weak_ptr<IDDComponents> container;
  std::weak_ptr<IDDKernel> self;

  FakeKernel() {
    ON_CALL(*this, ReadVariable).WillByDefault([this](const DDDefinitionPtr& definition) {
      ++reads[definition->Name()];
      readOrder.push_back(definition->Name());
      return Variable(definition->Name());
    });
    ON_CALL(*this, GetArray).WillByDefault([this](const DDDefinitionPtr& definition) { return Array(definition->Name()); });
    ON_CALL(*this, GetCollection).WillByDefault([this](const DDDefinitionPtr& definition) {
      return Collection(definition->Name());
    });
    ON_CALL(*this, ReadArrayElement).WillByDefault([this](const DDArrayPtr& array, const Variant& index) -> DDObjectPtr {
      if (!array) return nullptr;
      for (const auto& element : *array->Elements())
        if (ValueEquals(Variant(element->Index()), index)) return Entry(element->Definition());
      return nullptr;
    });
    ON_CALL(*this, ReadCollectionMember)
        .WillByDefault([this](const DDCollectionPtr& collection, const Variant& name) -> DDObjectPtr {
          if (!collection) return nullptr;
          for (const auto& member : *collection->Members())
            if (member->Name() == name.ToString()) return Entry(member->Definition());
          return nullptr;
        });
  }

  DDVariablePtr Variable(const std::string& name) {
    if (const auto found = variables.find(name); found != variables.end()) return found->second;
    auto variable = std::make_shared<DDVariable>();
    variable->SetDefinition(DDDefinition::Create(name, 0));
    if (const auto value = values.find(name); value != values.end()) variable->SetValue(value->second);
    return variable;
  }

  DDArrayPtr Array(const std::string& name) {
    auto array = std::make_shared<DDArray>();
    array->SetDefinition(DDDefinition::Create(name, 8));
    model->ComputeArrayAttrs(self.lock(), container.lock(), name, array);
    return array;
  }

  DDCollectionPtr Collection(const std::string& name) {
    if (const auto found = collections.find(name); found != collections.end()) return found->second;
    auto collection = std::make_shared<DDCollection>();
    collection->SetDefinition(DDDefinition::Create(name, 9));
    model->ComputeCollectionAttrs(self.lock(), container.lock(), name, collection);
    return collection;
  }

  DDObjectPtr Entry(const DDDefinitionPtr& definition) {
    if (!definition) throw ComError(E_FAIL, "FakeKernel", "member without a definition");
    switch (definition->Kind()) {
      case 8:
        return Array(definition->Name())->MakeObject();
      case 9:
        return Collection(definition->Name())->MakeObject();
      case 0:
        return Variable(definition->Name())->MakeObject();
      default: {
        auto method = std::make_shared<DDMethod>();
        method->SetDefinition(definition);
        return method->MakeObject();
      }
    }
  }
};

// A collection with the given members, each a variable (kind 0) unless a kind is given.
inline DDCollectionPtr MakeCollection(const std::string& name,
                                      std::vector<std::tuple<std::string, std::string, int>> members) {
  auto collection = std::make_shared<DDCollection>();
  collection->SetDefinition(DDDefinition::Create(name, 9));
  for (const auto& [member, item, kind] : members) {
    auto entry = std::make_shared<DDCollectionMember>();
    entry->SetName(member);
    entry->SetDefinition(DDDefinition::Create(item, kind));
    collection->Members()->Add(entry);
  }
  return collection;
}

// The parts wired together.
struct FakeModel {
  std::shared_ptr<FakeDatabase> database = std::make_shared<FakeDatabase>();
  std::shared_ptr<RecordingGui> gui = std::make_shared<RecordingGui>();
  std::shared_ptr<FakeKernel> kernel = std::make_shared<FakeKernel>();
  std::shared_ptr<FakeDDComponents> components = std::make_shared<FakeDDComponents>();
  std::shared_ptr<DDDataModel> model = kernel->model;
  DDItemListPtr commandList = std::make_shared<DDItemList>();
  DDItemListPtr relationList = std::make_shared<DDItemList>();

  FakeModel() {
    components->WorkerDB = database;
    components->Gui = gui;
    components->Kernel = kernel;
    kernel->container = components;
    kernel->self = kernel;
  }

  // The eight registrations in the kernel's order.
  void InitAll() {
    model->InitVariables(components, commandList, relationList);
    model->InitCommands(components, commandList, relationList);
    model->InitMenus(components, commandList, relationList);
    model->InitEditDisplays(components, commandList, relationList);
    model->InitMethods(components, commandList, relationList);
    model->InitRelations(components, commandList, relationList);
    model->InitArrays(components, commandList, relationList);
    model->InitCollections(components, commandList, relationList);
  }
};

}  // namespace qv::testing
