#pragma once
// A data set for the document tests: a real kernel and database with a small device model and the
// library's standard model, in a component container with a data-model class, kernel information
// whose library lies in a temporary folder, a communication wrapper that keeps the tag and polling
// address, a registry hive in memory with the class's key, and a business object whose frame
// records error messages and progress.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Lib/components/CDDComponents.h"
#include "Lib/database/tests/DatabaseTestSupport.h"
#include "Lib/kernel/testing/KernelTestBench.h"
#include "Lib/stdmodel/CFDTDataModel.h"
#include "interfaces/dtm/DtmRegistryKeys.h"
#include "interfaces/dtm/IFdtModelProvider.h"
#include "interfaces/testing/MockKernelInformation.h"
#include "platform/eventloop/ManualEventLoop.h"
#include "platform/fieldtypes/DDBitEnumValue.h"
#include "platform/fieldtypes/DDEnumValue.h"
#include "platform/fdt/IDtmEvents.h"
#include "platform/fdt/IFdtContainer.h"
#include "platform/com/ModuleRegistration.h"
#include "platform/fieldtypes/DDTypeInfo.h"
#include "platform/registry/RegistryHive.h"

namespace qv::testing {

// Keeps the tag and polling address, and writes them into the database as the real wrapper does.
class AddressCommWrapper : public FakeCommWrapper {
public:
  std::int32_t PollingAddress = 3;
  std::string Tag = "TT-101";
  std::string LongAddress = "1A2B3C4D5E";
  std::shared_ptr<IDDWorkerDB> Database;
  void GetAddressInformation(std::int32_t& PolAddr, std::string& TagName, std::string& LongAddr) override {
    PolAddr = PollingAddress;
    TagName = Tag;
    LongAddr = LongAddress;
  }
  void SetAddressInformation(std::int32_t PolAddr, const std::string& TagName, const std::string&) override {
    PollingAddress = PolAddr;
    Tag = TagName;
    if (!Database) return;
    Database->WriteValue(DDDefinition::Create("polling_address", 0), Variant(PolAddr));
    Database->WriteValue(DDDefinition::Create("tag", 0), Variant(TagName));
  }
};

class RecordingDtmFrame : public IFdtContainer, public IDtmEvents {
public:
  std::vector<std::string> Errors;
  std::vector<std::string> Progress;  // "title|percent|shown"
  std::string GetXmlSchemaPath() override { return ""; }
  bool LockDataSet(const std::string&) override { return true; }
  bool UnlockDataSet(const std::string&) override { return true; }
  bool SaveRequest(const std::string&) override { return true; }
  void OnApplicationClosed(const std::string&) override {}
  void OnDownloadFinished(const std::string&, bool) override {}
  void OnErrorMessage(const std::string&, const std::string& message) override { Errors.push_back(message); }
  void OnFunctionChanged(const std::string&) override {}
  void OnInvokedFunctionFinished(const std::string&, bool) override {}
  void OnOnlineStateChanged(const std::string&, bool) override {}
  void OnParameterChanged(const std::string&, const std::string&) override {}
  void OnPreparedToRelease(const std::string&) override {}
  void OnPreparedToReleaseCommunication(const std::string&) override {}
  void OnPrint(const std::string&, const std::string&) override {}
  void OnProgress(const std::string&, const std::string& title, std::int16_t percent, bool show) override {
    Progress.push_back(title + "|" + std::to_string(percent) + "|" + (show ? "1" : "0"));
  }
  void OnUploadFinished(const std::string&, bool) override {}
};

class RecordingModelProvider : public IFdtModelProvider {
public:
  std::shared_ptr<RecordingDtmFrame> Frame = std::make_shared<RecordingDtmFrame>();
  std::string systemTag() override { return "DTM-1"; }
  IFdtContainerPtr ParentContainer() override { return Frame; }
  IFdtCommunicationPtr ParentComm() override { return nullptr; }
  std::string SchemaPath() override { return ""; }
  bool PrivateDialogsEnabled() override { return false; }
  std::string LocalVersion() override { return "1.0.0"; }
  IDDComponentsPtr OnlineComponentsObject() override { return nullptr; }
  IDDComponentsPtr OfflineComponentsObject() override { return nullptr; }
  IKernelInformationPtr InformationObject() override { return nullptr; }
  ISDKManagerPtr SdkManager() override { return nullptr; }
};

// A small device: tag, polling address, a ranged float, an enumerated unit, a password, a date,
// a wide unsigned, a bit-enumerated status, a read-only value, a value no command writes, one
// write command and an export menu ("export") with a
// sub-menu.
inline void BuildSmallTransmitter(TestDataModel& d) {
  d.AddVariable("tag", DDTypeCode::Ascii, Variant(std::string("TT-101")))->MutableTypeInfo()->SetSize(8);
  d.AddVariable("polling_address", DDTypeCode::Unsigned, Variant(std::int32_t{3}));
  auto pv = d.AddVariable("upper_range_value", DDTypeCode::Float, Variant(100.0f));
  pv->MutableTypeInfo()->SetLastRangeIndex(0);
  pv->MutableTypeInfo()->SetMinValue(0, Variant(-200.0f));
  pv->MutableTypeInfo()->SetMaxValue(0, Variant(850.0f));
  auto unit = d.AddVariable("pv_unit", DDTypeCode::Enumerated, Variant(std::int32_t{32}));
  for (auto [value, text] : {std::pair{32, "degC"}, std::pair{33, "degF"}}) {
    auto entry = std::make_shared<DDEnumValue>();
    entry->SetValue(value);
    entry->SetDescription(text);
    unit->MutableTypeInfo()->AddEnumValue(value, entry);
  }
  d.AddVariable("secret", DDTypeCode::Password, Variant(std::string("hunter2")));
  d.AddVariable("final_assembly_date", DDTypeCode::Date, Variant(std::int32_t{(1 << 16) + (1 << 8) + 100}));
  d.AddVariable("serial_counter", DDTypeCode::Unsigned, Variant(std::int32_t{7}));
  auto status = d.AddVariable("alarm_mask", DDTypeCode::BitEnumerated, Variant(std::int32_t{0}));
  for (std::int32_t mask : {1, 4, 16}) {
    auto entry = std::make_shared<DDBitEnumValue>();
    entry->SetMask(mask);
    entry->SetDescription("bit " + std::to_string(mask));
    status->MutableTypeInfo()->AddBitEnumValue(mask, entry);
  }
  d.AddVariable("hardware_revision", DDTypeCode::Unsigned, Variant(std::int32_t{1}))->SetHandling(DDHandling::Write, false);
  d.AddVariable("no_value", DDTypeCode::Float, Variant());
  d.AddVariable("longTag", DDTypeCode::Ascii, Variant(std::string("LONG TAG OF THE Q480")));
  // One write command carries every writable value but no_value, which no command can write.
  auto write = d.AddCommand("write_settings", 130, DDOperation::Write);
  std::vector<DDDataItemPtr> request;
  for (const char* name : {"tag", "polling_address", "upper_range_value", "pv_unit", "secret", "final_assembly_date",
                           "serial_counter", "alarm_mask", "longTag"})
    request.push_back(TestDataModel::VarItem(name));
  TestDataModel::AddTransaction(write, 0, std::move(request), {});
  d.AddMenu("export", "Export",
            {{"tag", 0}, {"polling_address", 0}, {"upper_range_value", 0}, {"pv_unit", 0}, {"sub", 2},
             {"secret", 0}, {"hardware_revision", 0}, {"no_value", 0}, {"longTag", 0}});
  d.AddMenu("sub", "Sub", {{"serial_counter", 0}});
}

// The Q480's own device data model, registered by its library file in a hive in memory, with the
// DTM key of its class.
inline constexpr const char* kQ480Class = "TxDevDesc.DDDataModel";
inline void RegisterQ480(const char* libraryFile) {
  RegistryHive::SetDefault(RegistryHive::InMemory());
  RegisterModuleFile(libraryFile);
  RegistryHive::Default()->SetString(std::string(kDtmRegistryKey) + "\\" + kQ480Class, "Description", "Q480 DTM");
}

// Gives every device variable a value its check accepts: a typical one of its type, or the
// variable's own fallback.
inline void FillQ480Values(const IDDComponentsPtr& model) {
  for (const auto& entry : model->DDWorkerDB()->NewEnum()) {
    const auto definition = entry->ObjectDefinition();
    if (!entry->MakeVariable() || definition->Name().rfind("__KVX__", 0) == 0) continue;
    const auto variable = model->DDKernel()->GetVariable(definition);
    if (!variable) continue;
    Variant value;
    switch (variable->TypeInfo()->TypeCode()) {
      case DDTypeCode::Float: value = Variant(12.345f); break;
      case DDTypeCode::Double: value = Variant(0.1); break;
      case DDTypeCode::Integer: case DDTypeCode::Unsigned: case DDTypeCode::Index: value = Variant(std::int32_t{3}); break;
      case DDTypeCode::Ascii: case DDTypeCode::PackedAscii: value = Variant(std::string("Q480 TEXT")); break;
      case DDTypeCode::Date: value = Variant(std::int32_t{(15 << 16) + (3 << 8) + 124}); break;
      default: break;
    }
    if (value.IsEmpty() || !variable->CheckValue(value, true)) value = variable->FallbackValue();
    model->DDWorkerDB()->WriteValue(definition, value);
  }
}

class DocumentFixture : public ::testing::Test {
protected:
  static constexpr const char* kClass = "TestDev.DDDataModel";

  DocumentFixture() {
    RegistryHive::SetDefault(hive);
    hive->SetString(ClassKey(), "Description", "Q480 DTM");
    bench.Kernel->SetStandardDataModel(std::make_shared<CFDTDataModel>());
    comm->Database = bench.Db;
    comm->Emulating = true;  // the data set: no device behind it
    bench.Components->Comm = comm;
    comm->SetComponentModel(bench.Components);
    bench.Components->Information = information;
    ON_CALL(*information, DeviceName()).WillByDefault(::testing::Return(std::string("Q480 V06.02")));
    ON_CALL(*information, DeviceDescription()).WillByDefault(::testing::Return(std::string("Temperature Transmitter")));
    ON_CALL(*information, ManufacturerName()).WillByDefault(::testing::Return(std::string("THORNVALE")));
    ON_CALL(*information, GetLocalVersion()).WillByDefault(::testing::Return(std::string(" 1.4.173.1")));
    ON_CALL(*information, ServerPath()).WillByDefault(::testing::Return(folder.Path().string()));
    ON_CALL(*information, ServerName()).WillByDefault(::testing::Return(std::string("TestDev.so")));
    model->SetDDKernel(bench.Kernel);
    model->SetDDKernelExtension(bench.Kernel);
    model->SetDDWorkerDB(bench.Db);
    model->SetDDDTMGUI(bench.Gui);
    model->SetHARTCommWrapper(comm);
    model->SetKernelInformation(information);
    model->SetDataModelClass(kClass);
  }
  ~DocumentFixture() override {
    // The parts belong to the bench: the container lets go of them without detaching them.
    model->SetDDKernel(nullptr);
    model->SetDDKernelExtension(nullptr);
    model->SetDDWorkerDB(nullptr);
    model->SetDDDTMGUI(nullptr);
    model->SetHARTCommWrapper(nullptr);
    RegistryHive::SetDefault(nullptr);
  }

  static std::string ClassKey() { return std::string(kDtmRegistryKey) + "\\" + kClass; }

  // Loads the database; the user may edit.
  void Load() {
    bench.Load();
    bench.Db->WriteValue(KernelTestBench::Var("__KVX__FDTUserLevel"), Variant(std::int16_t{3}));
  }

  std::shared_ptr<ManualEventLoop> loop = std::make_shared<ManualEventLoop>();
  ScopedCurrentEventLoop scopedLoop{loop};
  std::shared_ptr<RegistryHive> hive = RegistryHive::InMemory();
  TempDir folder;
  KernelTestBench bench;
  std::shared_ptr<AddressCommWrapper> comm = std::make_shared<AddressCommWrapper>();
  std::shared_ptr<::testing::NiceMock<MockKernelInformation>> information =
      std::make_shared<::testing::NiceMock<MockKernelInformation>>();
  std::shared_ptr<CDDComponents> model = std::make_shared<CDDComponents>();
  std::shared_ptr<RecordingModelProvider> business = std::make_shared<RecordingModelProvider>();
};

}  // namespace qv::testing
