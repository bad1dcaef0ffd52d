#pragma once
// KernelTestBench: a kernel with the real parameter database and fakes of its other neighbours:
// a test device data model registered under a ProgID, a standard data model with the library's
// standard variables, a GUI manager, a communication wrapper and a component container. Build the
// device model through Device, then call Load().

#include <memory>
#include <string>

#include "Lib/database/CDDWorkerDB.h"
#include "Lib/kernel/CHARTKernel.h"
#include "Lib/kernel/testing/FakeCommWrapper.h"
#include "Lib/kernel/testing/FakeDTMGUI.h"
#include "Lib/kernel/testing/SpyWorkerDB.h"
#include "Lib/kernel/testing/TestDataModel.h"
#include "interfaces/testing/MockDDComponents.h"
#include "platform/com/ClassRegistry.h"

namespace qv::testing {

class KernelTestBench {
public:
  static constexpr const char* kDeviceProgId = "KernelTest.DDDataModel";
  static constexpr const char* kDeviceClsid = "{5A0E3C11-7D2B-4C55-9E0A-3F1B2C4D5E6F}";

  std::shared_ptr<TestDataModel> Device = std::make_shared<TestDataModel>();
  std::shared_ptr<TestDataModel> Standard = std::make_shared<TestDataModel>();
  std::shared_ptr<SpyWorkerDB> Db = std::make_shared<SpyWorkerDB>();
  std::shared_ptr<FakeDTMGUI> Gui = std::make_shared<FakeDTMGUI>();
  std::shared_ptr<FakeCommWrapper> Comm = std::make_shared<FakeCommWrapper>();
  std::shared_ptr<FakeDDComponents> Components = std::make_shared<FakeDDComponents>();
  std::shared_ptr<CHARTKernel> Kernel = std::make_shared<CHARTKernel>();

  KernelTestBench() {
    Standard->SkipExisting = true;
    Standard->AddVariable("__KVX__LastCommunicationError", DDTypeCode::Ascii, Variant(std::string()), true);
    Standard->AddVariable("__KVX__DATASETSTATE", DDTypeCode::Enumerated, Variant(std::int32_t{0}), true);
    Standard->AddVariable("__KVX__STORAGESTATE", DDTypeCode::Enumerated, Variant(std::int32_t{0}), true);
    Standard->AddVariable("__KVX__DATASETLOCKSTATE", DDTypeCode::Unsigned, Variant(std::int16_t{0}), true);
    Standard->AddVariable("__KVX__FDTUserLevel", DDTypeCode::Unsigned, Variant(std::int32_t{3}), true);
    Standard->AddVariable("__KVX__OnlineMode", DDTypeCode::Unsigned, Variant(std::int16_t{0}), true);
    Kernel->SetStandardDataModel(Standard);
    Components->Kernel = Kernel;
    Components->WorkerDB = Db;
    Components->Gui = Gui;
    Components->Comm = Comm;
    Kernel->SetComponentModel(Components);
    Db->SetComponentModel(Components);
    Gui->SetComponentModel(Components);
    Comm->SetComponentModel(Components);
  }

  ~KernelTestBench() {
    Kernel->SetComponentModel(nullptr);
    Db->SetComponentModel(nullptr);
    Components->Kernel = nullptr;
    Components->WorkerDB = nullptr;
    ClassRegistry::Instance().UnregisterClass(kDeviceProgId);
  }

  void Load() {
    auto device = Device;
    ClassEntry entry;
    entry.progId = kDeviceProgId;
    entry.clsid = kDeviceClsid;
    entry.factory = [device]() -> ObjectPtr { return device; };
    ClassRegistry::Instance().ReplaceClass(entry);
    Kernel->InitializeDB(kDeviceProgId);
  }

  static DDDefinitionPtr Var(const std::string& name) { return DDDefinition::Create(name, DDItemKind::Variable); }
  static DDDefinitionPtr Def(const std::string& name, std::int32_t kind) { return DDDefinition::Create(name, kind); }

  // The variable the database holds now.
  DDVariablePtr Stored(const std::string& name) {
    auto entry = Db->ReadObject(Var(name));
    return entry ? entry->MakeVariable() : nullptr;
  }
};

}  // namespace qv::testing
