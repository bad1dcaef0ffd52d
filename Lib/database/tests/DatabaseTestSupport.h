#pragma once
// Test fixture for the parameter database: a database in a fake component model with mock GUI
// manager, kernel and communication wrapper, on a manual event loop, and builders of entries.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "Lib/database/CDDWorkerDB.h"
#include "interfaces/testing/MockDDCommWrapper.h"
#include "interfaces/testing/MockDDComponents.h"
#include "interfaces/testing/MockDDDTMGUI.h"
#include "interfaces/testing/MockDDKernel.h"
#include "platform/automation/Variant.h"
#include "platform/eventloop/EventLoop.h"
#include "platform/eventloop/ManualEventLoop.h"
#include "platform/fieldtypes/DDArray.h"
#include "platform/fieldtypes/DDClassFlags.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDCommand.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDMenu.h"
#include "platform/fieldtypes/DDMethod.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDRefreshRelation.h"
#include "platform/fieldtypes/DDTypeInfo.h"
#include "platform/fieldtypes/DDUnitRelation.h"
#include "platform/fieldtypes/DDVariable.h"
#include "platform/files/testing/TempFolder.h"

namespace qv::testing {

using TempDir = TempFolder;

inline DDDefinitionPtr Def(const std::string& name, std::int32_t kind = DDItemKind::Variable) {
  return DDDefinition::Create(name, kind);
}

struct VariableSpec {
  Variant value;
  bool available = false;
  bool writable = true;
  bool readable = true;
  bool local = false;
  std::int32_t typeCode = DDTypeCode::Integer;
};

// A new variable entry (not yet in a database).
inline DDObjectPtr NewVariable(const std::string& name, const VariableSpec& spec = {}) {
  auto variable = std::make_shared<DDVariable>();
  variable->SetDefinition(Def(name));
  variable->MutableTypeInfo()->SetTypeCode(spec.typeCode);
  variable->SetHandling(DDHandling::Write, spec.writable);
  variable->SetHandling(DDHandling::Read, spec.readable);
  variable->ClassFlags()->SetItem(DDClassFlag::Local, spec.local);
  if (!spec.value.IsEmpty()) variable->SetValue(spec.value);
  variable->SetAvailable(spec.available);
  return DDObject::Create(variable);
}

template <class Item>
DDObjectPtr NewItem(const std::string& name, std::int32_t kind) {
  auto item = std::make_shared<Item>();
  item->SetDefinition(Def(name, kind));
  return DDObject::Create(item);
}

class DatabaseFixture : public ::testing::Test {
protected:
  DatabaseFixture() {
    model->WorkerDB = db;
    model->Gui = gui;
    model->Kernel = kernel;
    model->Comm = comm;
    db->SetComponentModel(model);
    ON_CALL(*gui, LanguageID()).WillByDefault(::testing::Return(std::string("en")));
    ON_CALL(*comm, Emulate()).WillByDefault(::testing::Return(true));
  }
  ~DatabaseFixture() override {
    db->SetComponentModel(nullptr);
    model->WorkerDB.reset();
  }

  // Adds a variable and returns the database's own entry.
  DDObjectPtr AddVariable(const std::string& name, const VariableSpec& spec = {}) {
    db->AddObject(NewVariable(name, spec));
    return db->FindEntry(name);
  }
  DDVariablePtr Var(const std::string& name) { return db->FindEntry(name)->MakeVariable(); }
  template <class Item>
  DDObjectPtr Add(const std::string& name, std::int32_t kind) {
    db->AddObject(NewItem<Item>(name, kind));
    return db->FindEntry(name);
  }

  std::shared_ptr<ManualEventLoop> loop = std::make_shared<ManualEventLoop>();
  ScopedCurrentEventLoop scopedLoop{loop};
  std::shared_ptr<CDDWorkerDB> db = std::make_shared<CDDWorkerDB>();
  std::shared_ptr<::testing::NiceMock<MockDDDTMGUI>> gui = std::make_shared<::testing::NiceMock<MockDDDTMGUI>>();
  std::shared_ptr<::testing::NiceMock<MockDDKernel>> kernel = std::make_shared<::testing::NiceMock<MockDDKernel>>();
  std::shared_ptr<::testing::NiceMock<MockDDCommWrapper>> comm =
      std::make_shared<::testing::NiceMock<MockDDCommWrapper>>();
  std::shared_ptr<FakeDDComponents> model = std::make_shared<FakeDDComponents>();
};

// Matches a DDObject whose definition has the given name.
MATCHER_P(EntryNamed, name, "") { return arg && arg->ObjectDefinition() && arg->ObjectDefinition()->Name() == name; }

}  // namespace qv::testing
