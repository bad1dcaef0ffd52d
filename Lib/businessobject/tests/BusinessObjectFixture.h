/*
 * Swaps the process-wide services a business object uses for test ones, creates the object, and
 * puts neutral settings back afterwards. SetUp leaves the object without an environment, so a
 * derived test can still change the registry or the frame before Configure takes it through its
 * first states. Parser errors and message boxes end up as text in vectors, where a test can check
 * them without a dialog. Work queued on the event loop runs only when Pump moves the virtual time
 * forward.
 */
#pragma once
// A business object created by its ProgID as a frame creates it, over a small test device: the
// device class "TestDev" registered in the DTM's registry key, its data model and kernel
// information provided under their ProgIDs, a recording GUI manager per component model, the
// library's real kernel, facade, database and communication wrapper, a fake frame and the
// manual event loop.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Lib/businessobject/clsFDT12BusinessObject.h"
#include "platform/fdt/testing/FakeFrame.h"
#include "Lib/businessobject/testing/FakeGuiManager.h"
#include "Lib/common/CStdCodeParams.h"
#include "Lib/components/CDDComponents.h"
#include "Lib/components/tests/ComponentsTestSupport.h"
#include "Lib/documents/clsXml.h"
#include "Lib/kernel/testing/TestDataModel.h"
#include "interfaces/dtm/DtmRegistryKeys.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dd/IDDKernel.h"
#include "interfaces/dd/IDDWorkerDB.h"
#include "interfaces/dd/IDataBaseExtension.h"
#include "platform/com/CreateObject.h"
#include "platform/eventloop/ManualEventLoop.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDVariable.h"
#include "platform/registry/RegistryHive.h"
#include "platform/registry/RegistryKey.h"

namespace qv::testing {

// The sub device type starts with "TestDev", the same prefix that the registry key and the
// provided class names use.
inline constexpr const char* kDeviceTypeDocument =
    "<FDT xmlns=\"x-schema:DTMParameterSchema.xml\" xmlns:fdt=\"x-schema:FDTDataTypesSchema.xml\">"
    "<fdt:DtmDeviceType subDeviceType=\"TestDev.Q480.V6\"/></FDT>";

// The attributes are pasted in as they are, so the caller passes finished XML such as
// userName="Ann", with special characters already escaped.
inline std::string UserInfo(const std::string& attributes) {
  return "<FDT xmlns:fdt=\"x-schema:FDTDataTypesSchema.xml\"><FDTUserInformation " + attributes + "/></FDT>";
}

inline const std::string kPlanningEngineer =
    UserInfo("userLevel=\"planningEngineer\" projectName=\"P1\" userName=\"Ann\"");

class BusinessObjectFixture : public ::testing::Test {
protected:
  // Also the last part of DeviceKeyPath; the two strings have to stay equal.
  static constexpr const char* kDataModelClass = "TestDev.DDDataModel";
  static constexpr const char* kInformationClass = "TestDev.KernelInformation";

  void SetUp() override {
    // Registry writes stay in memory, and the hive becomes the default before the business object
    // exists.
    hive = RegistryHive::InMemory();
    RegistryHive::SetDefault(hive);
    hive->SetString(DeviceKeyPath(), "Description", "Test device");
    clsXml::SetParserErrorPresenter([this](const std::string& text) { parserErrors.push_back(text); });
    clsFDT12BusinessObject::SetMessageBoxPresenter(
        [this](const std::string& title, const std::string& text) { messageBoxes.push_back(title + "|" + text); });
    // The data model and the GUI manager are made anew for each request, while the kernel
    // information is one shared object. Its factory reads the member when it is called, so a test
    // may change or replace information before the first request.
    classes.Provide(kDataModelClass, [this] { return ObjectPtr(NewDataModel()); });
    classes.Provide(kInformationClass, [this] { return ObjectPtr(information); });
    classes.Provide(CDDComponents::kGuiManagerClass, [this] {
      guis.push_back(std::make_shared<FakeGuiManager>());
      return ObjectPtr(guis.back());
    });
    frame = std::make_shared<FakeFrame>();
    // Plays the part of a frame that has stored the data: the offline model then counts as saved.
    // A test that assigns another frame loses this hook.
    frame->OnSave = [this] { SetDirty(false); };
    // Comes last, when the hive, presenters and classes it may ask for are in place.
    bo = CreateObjectAs<clsFDT12BusinessObject>(clsFDT12BusinessObject::kProgId);
  }

  void TearDown() override {
    // Termination runs while the test hive and presenters are still installed, so what it reads or
    // reports stays within the test.
    if (bo) bo->PrepareTermination();
    bo.reset();
    StdCodeParams().reset();
    // The presenters set in SetUp capture this fixture and would point to a destroyed object in
    // the next test.
    clsXml::SetParserErrorPresenter([](const std::string&) {});
    clsFDT12BusinessObject::SetMessageBoxPresenter(nullptr);
    RegistryHive::SetDefault(nullptr);
  }

  static std::string DeviceKeyPath() { return std::string(kDtmRegistryKey) + "\\TestDev.DDDataModel"; }

  // A fresh device model for each component model.
  std::shared_ptr<TestDataModel> NewDataModel() {
    auto model = std::make_shared<TestDataModel>();
    model->AddVariable("tag", DDTypeCode::Ascii, Variant("TT-1"));
    model->AddVariable("temperature", DDTypeCode::Float, Variant(21.5f));
    model->AddVariable("dev_KVXsingleStorage_MODE", DDTypeCode::Integer, Variant(std::int16_t{3}));
    model->AddVariable("descriptor", DDTypeCode::Ascii, Variant("first"));
    model->AddMenu("upload_variables", "Upload",
                   {{"tag", DDItemKind::Variable}, {"temperature", DDItemKind::Variable},
                    {"descriptor", DDItemKind::Variable}, {"sub_menu", DDItemKind::Menu}});
    // Lets a test tell whether a step created another component model or used the one it had.
    ++dataModelsCreated;
    return model;
  }

  // Environment, InitNew and Config: state 5 with an offline model.
  void Configure() {
    // On failure ASSERT_TRUE leaves only this helper; the calling test goes on with the failure
    // recorded.
    ASSERT_TRUE(bo->Environment("DTM-1", frame));
    ASSERT_TRUE(bo->InitNew(kDeviceTypeDocument));
    ASSERT_TRUE(bo->Config(kPlanningEngineer));
  }

  static DDDefinitionPtr Def(const std::string& name) { return DDDefinition::Create(name, DDItemKind::Variable); }

  // Gives an empty Variant both when the name is not found and when its entry holds no variable.
  static Variant ValueIn(const IDDComponentsPtr& model, const std::string& name) {
    auto entry = model->DDWorkerDB()->ReadObject(Def(name));
    return entry && entry->Variable() ? entry->Variable()->Value() : Variant();
  }

  static IDataBaseExtensionPtr Extension(const IDDComponentsPtr& model) {
    return std::dynamic_pointer_cast<IDataBaseExtension>(model->DDWorkerDB());
  }

  // Does nothing without a business object or offline model, so the frame's save hook may fire
  // before Config.
  void SetDirty(bool dirty) {
    if (auto model = bo ? bo->ExistingOfflineModel() : nullptr) Extension(model)->SetIsDirty(dirty);
  }

  std::shared_ptr<FakeGuiManager> GuiOf(const IDDComponentsPtr& model) {
    return std::dynamic_pointer_cast<FakeGuiManager>(model->DDGUI());
  }

  // Runs the pump's steps for the given virtual time.
  void Pump(std::int64_t ms = 1000) { loop->AdvanceTime(ms); }

  // Declared ahead of the rest because members are destroyed in reverse order: the business
  // object, frame and GUI managers go while this loop is still the current one. scopedLoop also
  // needs loop to be built first.
  std::shared_ptr<ManualEventLoop> loop = std::make_shared<ManualEventLoop>();
  ScopedCurrentEventLoop scopedLoop{loop};
  std::shared_ptr<RegistryHive> hive;
  ProvidedClasses classes;
  std::shared_ptr<FakeKernelInformation> information = std::make_shared<FakeKernelInformation>();
  std::vector<std::shared_ptr<FakeGuiManager>> guis;
  std::shared_ptr<FakeFrame> frame;
  std::shared_ptr<clsFDT12BusinessObject> bo;
  std::vector<std::string> parserErrors;
  std::vector<std::string> messageBoxes;
  int dataModelsCreated = 0;
};

}  // namespace qv::testing
