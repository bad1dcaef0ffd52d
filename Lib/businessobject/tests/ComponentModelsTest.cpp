// The offline and online component models the business object builds, their settings, standard
// variables and links, and their taking apart.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Lib/businessobject/tests/BusinessObjectFixture.h"
#include "Lib/components/CDDComponents.h"
#include "Lib/database/CDDWorkerDB.h"
#include "Lib/gui/clsFdtDialogProvider.h"
#include "Lib/kernel/CHARTKernel.h"
#include "interfaces/dd/IDDCommWrapper.h"
#include "interfaces/gui/IModalMessage.h"
#include "interfaces/gui/NullDDDTMGUI.h"
#include "platform/sdk/ISDKManager.h"

namespace qv::testing {
namespace {

// Offline() and Online() only look at the models bo already holds and build nothing. They give
// null before a model is built, after a failed build and after PrepareTermination(), so tests can
// use them to check for absence. OfflineComponents() and OnlineComponents() are the calls that
// build.
class ComponentModelsTest : public BusinessObjectFixture {
protected:
  IDDComponentsPtr Offline() { return bo->ExistingOfflineModel(); }
  IDDComponentsPtr Online() { return bo->ExistingOnlineModel(); }
};

// An SDK manager that records the calls it gets.
class RecordingSdkManager : public ISDKManager {
public:
  // Kept in the order of arrival, because the test compares the whole sequence.
  std::vector<std::string> Calls;
  // A null argument is recorded under another name, so that setting the callback and clearing it
  // can be told apart.
  void SetDtmCallback(const ObjectPtr& Dtm) override { Calls.push_back(Dtm ? "Callback" : "NoCallback"); }
  void Attach(const ObjectPtr&) override { Calls.push_back("Attach"); }
  void SetPersistentData(const Variant&) override { Calls.push_back("SetPersistentData"); }
  // Not recorded, so a read does not disturb the sequence the test compares.
  Variant GetPersistentData() override { return Variant(); }
  void Release() override { Calls.push_back("Release"); }
};

TEST_F(ComponentModelsTest, BothModelsAreBuiltByClassNameWithTheirKinds) {
  Configure();
  auto offline = std::dynamic_pointer_cast<CDDComponents>(Offline());
  auto online = std::dynamic_pointer_cast<CDDComponents>(Online());
  ASSERT_TRUE(offline && online);
  // Both models share class names, menu and standard values. What sets them apart is checked after
  // the loop: the kernel's model kind (0 offline, 1 online) and the synchronized flag, which only
  // the online extension starts with.
  for (const auto& model : {offline, online}) {
    EXPECT_EQ(model->DataModelClass(), "TestDev.DDDataModel");
    EXPECT_EQ(model->KernelExtensionClass(), "DtmCoreLib.clsSecureKernel");
    EXPECT_EQ(model->CommWrapperClass(), "DtmCoreLib.CDDCommWrapper");
    EXPECT_EQ(model->KernelClass(), CDDComponents::kDefaultKernelClass);
    EXPECT_EQ(model->UpDownloadMenuName(), "upload_variables");
    EXPECT_TRUE(model->HARTComm()->Emulate());
    EXPECT_EQ(ValueIn(model, "__KVX__InterfaceVersion").ToLong(), 1);
    EXPECT_EQ(ValueIn(model, "__KVX__PRIVATEDIALOGENABLED").ToLong(), 1);
    EXPECT_EQ(ValueIn(model, "__KVX__KVXsingleStorage_RECONNECTRETRYNO").ToLong(), 2);
  }
  auto offlineKernel = std::dynamic_pointer_cast<CHARTKernel>(offline->DDKernel());
  auto onlineKernel = std::dynamic_pointer_cast<CHARTKernel>(online->DDKernel());
  EXPECT_EQ(offlineKernel->ModelKind(), 0);
  EXPECT_EQ(onlineKernel->ModelKind(), 1);
  EXPECT_EQ(offlineKernel->SystemTag(), "DTM-1");
  EXPECT_FALSE(Extension(offline)->IsSynchronized());
  EXPECT_TRUE(Extension(online)->IsSynchronized());
  EXPECT_FALSE(Extension(offline)->IsDirty());
  // Asking again must return the same object, or values written to the first model would be lost
  // to later callers.
  EXPECT_EQ(bo->OfflineComponents(), offline);  // built once
  EXPECT_EQ(bo->OnlineComponents(), online);
}

TEST_F(ComponentModelsTest, SettingsReachTheKernelsAndStandardVariables) {
  hive->SetDword(kDtmRegistryKey, "WriteAllVariablesAfterEdit", 1);
  // Written before Configure(), which builds the models checked below. The 7 replaces the default
  // of 2 that the previous test sees in both models.
  hive->SetDword(DeviceKeyPath(), "ReconnectRetryNo", 7);
  Configure();
  auto offlineKernel = std::dynamic_pointer_cast<CHARTKernel>(Offline()->DDKernel());
  auto onlineKernel = std::dynamic_pointer_cast<CHARTKernel>(Online()->DDKernel());
  EXPECT_FALSE(offlineKernel->WriteAllVariablesAfterEdit());  // never offline
  EXPECT_TRUE(onlineKernel->WriteAllVariablesAfterEdit());
  EXPECT_EQ(ValueIn(Offline(), "__KVX__KVXsingleStorage_RECONNECTRETRYNO").ToLong(), 7);
  EXPECT_EQ(ValueIn(Online(), "__KVX__KVXsingleStorage_RECONNECTRETRYNO").ToLong(), 7);
}

// The user's nation comes from the country of the host's locale.
TEST_F(ComponentModelsTest, HostLocaleIsTheNationOfTheLocalesCountry) {
  const char* saved = std::getenv("LC_ALL");
  // Copied into a string at once, because the pointer from getenv() may become invalid when
  // setenv() changes the variable.
  const std::string before = saved ? saved : "";
  ::setenv("LC_ALL", "de_DE.UTF-8", 1);
  // LC_ALL outranks the other locale variables, so it must be set before the models take the
  // host's locale. The country part DE of de_DE gives 94 in both models.
  Configure();
  EXPECT_EQ(ValueIn(Offline(), "__KVX__HostLocale").ToLong(), 94);
  EXPECT_EQ(ValueIn(Online(), "__KVX__HostLocale").ToLong(), 94);
  // The environment belongs to the whole process, so later tests would inherit the German locale.
  // A variable that was not set is removed again instead of being left empty.
  if (saved) {
    ::setenv("LC_ALL", before.c_str(), 1);
  } else {
    ::unsetenv("LC_ALL");
  }
}

TEST_F(ComponentModelsTest, StaticRefreshDefaultTakesTheNextEnumerationValue) {
  struct Case {
    std::uint32_t setting;
    std::int32_t expected;  // __KVX__StaticAvailTime: 0, 120, 300, 600, 1200, 1800, 3600; default 0
  };
  // 250 lies between the entries 120 and 300 and moves up to 300, while 600 is an entry and stays.
  // 5000 is above the last entry, 3600, so the default 0 is used.
  for (const Case c : {Case{250, 300}, Case{600, 600}, Case{5000, 0}, Case{0, 0}}) {
    hive->SetDword(DeviceKeyPath(), "StaticRefreshDefault", c.setting);
    // Each case gets its own instance, because the setting has to be in the registry before
    // InitNew() builds the offline model. Config() is not needed to read the value.
    auto instance = CreateObjectAs<clsFDT12BusinessObject>(clsFDT12BusinessObject::kProgId);
    ASSERT_TRUE(instance->Environment("DTM", frame));
    ASSERT_TRUE(instance->InitNew(kDeviceTypeDocument));
    EXPECT_EQ(ValueIn(instance->ExistingOfflineModel(), "__KVX__StaticAvailTime").ToLong(), c.expected) << c.setting;
    instance->PrepareTermination();
  }
}

TEST_F(ComponentModelsTest, OnlineModelStartsUnavailableWithTheSingleStorageValuesOfTheDataSet) {
  Configure();
  auto offline = Offline();
  auto online = Online();
  // This value comes from the data set and counts as available in the online model although no
  // device has been read.
  auto entry = online->DDWorkerDB()->ReadObject(Def("dev_KVXsingleStorage_MODE"));
  ASSERT_TRUE(entry && entry->Variable());
  EXPECT_EQ(entry->Variable()->Value().ToLong(), 3);
  EXPECT_TRUE(entry->Variable()->Available());
  auto temperature = online->DDWorkerDB()->ReadObject(Def("temperature"));
  ASSERT_TRUE(temperature && temperature->Variable());
  // A plain device variable stays unavailable online until it is read, while its offline twin is
  // available from the start.
  EXPECT_FALSE(temperature->Variable()->Available());
  EXPECT_TRUE(offline->DDWorkerDB()->ReadObject(Def("temperature"))->Variable()->Available());
  EXPECT_EQ(ValueIn(online, "__KVX__BUSCATEGORY").ToLong(), ValueIn(offline, "__KVX__BUSCATEGORY").ToLong());
}

TEST_F(ComponentModelsTest, GuiManagersGetTheFramesPermissionAndLanguage) {
  Configure();
  for (const auto& model : {Offline(), Online()}) {
    auto gui = GuiOf(model);
    ASSERT_TRUE(gui);
    EXPECT_TRUE(gui->PrivateDialogs);
    EXPECT_EQ(gui->Language, "en");
  }
}

TEST_F(ComponentModelsTest, DataModelThatCannotBeCreatedShowsTheFailureAndRaises) {
  // Replaces the data model's factory by one that throws, so the failure comes from inside the
  // building of the model.
  classes.Provide(kDataModelClass, []() -> ObjectPtr { throw ComError(E_FAIL, "test", "no model"); });
  ASSERT_TRUE(bo->Environment("DTM-1", frame));
  // Names the device class directly instead of going through InitNew(), so that
  // OfflineComponents() below is the call that fails and its error can be caught here.
  bo->SetDDClass("TestDev");
  try {
    bo->OfflineComponents();
    // Reached only when nothing was raised. Without this line the test would pass silently in that
    // case.
    ADD_FAILURE() << "a model without data model";
  } catch (const ComError& error) {
    // The number is a signed 32-bit value, negative for a failure code, so it is cast before the
    // comparison with the hexadecimal form.
    EXPECT_EQ(static_cast<std::uint32_t>(error.Number()), 0x80045002u);
    EXPECT_EQ(error.Source(), "clsFDT12BusinessObject");
    EXPECT_EQ(error.Description(), "Component Model: Class TestDev.DDDataModel creation failed!");
  }
  ASSERT_EQ(messageBoxes.size(), 1u);
  // The message box shows the inner error, E_FAIL as the signed decimal -2147467259 with its own
  // text, while the raised error carries the number and text of the business object.
  EXPECT_EQ(messageBoxes[0], "DTM Instanciation Error|Component Model: Class TestDev.DDDataModel creation failed!\r\n"
                             "(Error = -2147467259 - no model)");
  // A model whose building failed is not kept.
  EXPECT_EQ(Offline(), nullptr);
}

TEST_F(ComponentModelsTest, SdkManagerIsAttachedAndReleasedWhenRegistered) {
  auto manager = std::make_shared<RecordingSdkManager>();
  // Must be registered before Configure(), during which the manager is created and gets its calls.
  classes.ProvideObject(clsFDT12BusinessObject::kSdkManagerClass, manager);
  Configure();
  EXPECT_EQ(bo->SdkManager(), manager);
  EXPECT_EQ(manager->Calls, (std::vector<std::string>{"Callback", "Attach", "SetPersistentData"}));
  bo->PrepareTermination();
  // Only the last call is checked, so other calls may come between the start sequence and Release.
  EXPECT_EQ(manager->Calls.back(), "Release");
  EXPECT_EQ(bo->SdkManager(), nullptr);
}

// A modal-message object that keeps what the business object gives it and, as the real one,
// hands its model on to the dialog provider.
class RecordingModalMessage : public NullDDDTMGUI, public IModalMessage {
public:
  IDDDTMGUIPtr Dialog;
  IDDComponentsPtr Model;
  void SetComponentModel(const IDDComponentsPtr& model) override {
    Model = model;
    // The model reaches only a dialog provider that was set earlier, because SetfdtDialog() does
    // not pass on a model already kept here.
    if (Dialog) Dialog->SetComponentModel(model);
  }
  IDDComponentsPtr ComponentModel() override { return Model; }
  IDDDTMGUIPtr fdtDialog() override { return Dialog; }
  void SetfdtDialog(const IDDDTMGUIPtr& Provider) override { Dialog = Provider; }
  std::string DTMTitle() override { return ""; }
  void SetDTMTitle(const std::string&) override {}
};

// The modal-message object is made when either model's GUI manager shows its first message, once
// for both; it gets a dialog provider of this DTM and keeps the offline model.
TEST_F(ComponentModelsTest, ModalMessagesAreMadeAtTheFirstMessageWithADialogProviderOfThisDtm) {
  auto modal = std::make_shared<RecordingModalMessage>();
  int made = 0;
  // The factory hands out the same object each time, so identical pointers below would prove
  // nothing by themselves. The counter shows that it ran once.
  classes.Provide(clsFDT12BusinessObject::kModalMessageClass, [&] {
    ++made;
    return ObjectPtr(modal);
  });
  Configure();
  EXPECT_EQ(made, 0) << "no message shown yet";
  ASSERT_TRUE(GuiOf(Offline())->MessagesMaker && GuiOf(Online())->MessagesMaker);
  // The online side asks first on purpose: the object must still end up with the offline model, as
  // the last check shows.
  EXPECT_EQ(GuiOf(Online())->MessagesMaker(), modal);
  EXPECT_EQ(GuiOf(Offline())->MessagesMaker(), modal);
  EXPECT_EQ(made, 1);
  auto provider = std::dynamic_pointer_cast<clsFdtDialogProvider>(modal->Dialog);
  ASSERT_NE(provider, nullptr);
  // The provider has to lead back to this very instance, since several DTMs can live in one
  // process.
  EXPECT_EQ(std::dynamic_pointer_cast<clsFDT12BusinessObject>(provider->ModelProvider()), bo);
  EXPECT_EQ(modal->ComponentModel(), Offline());
}

TEST_F(ComponentModelsTest, NoModalMessageIsMadeOnceTheModelsAreGone) {
  int made = 0;
  classes.Provide(clsFDT12BusinessObject::kModalMessageClass, [&] {
    ++made;
    return ObjectPtr(std::make_shared<RecordingModalMessage>());
  });
  Configure();
  // The function is copied while the models exist, because after PrepareTermination() no GUI
  // manager can be reached through them. The copy outlives the models and must then give null
  // without running the factory.
  const auto maker = GuiOf(Offline())->MessagesMaker;
  ASSERT_TRUE(maker);
  bo->PrepareTermination();
  EXPECT_EQ(maker(), nullptr);
  EXPECT_EQ(made, 0);
}

TEST_F(ComponentModelsTest, PrepareTerminationTwiceIsHarmless) {
  Configure();
  // Held separately so that it survives its model and can be asked afterwards whether it still
  // refers to it.
  auto offlineGui = GuiOf(Offline());
  bo->PrepareTermination();
  EXPECT_EQ(Offline(), nullptr);
  EXPECT_EQ(Online(), nullptr);
  EXPECT_EQ(offlineGui->ComponentModel(), nullptr);  // the parts let go of their model
  EXPECT_NO_THROW(bo->PrepareTermination());
}

TEST_F(ComponentModelsTest, FdtCallsAreTracedThroughTheOfflineGuiManager) {
  Configure();
  // The offline model already exists after InitNew(), so its GUI manager can take the trace of
  // Config(). The text contains the result, so it is written after the result is known.
  EXPECT_GE(GuiOf(Offline())->CountTrace("FDT-Call: Config() = True"), 1);
}

}  // namespace
}  // namespace qv::testing
