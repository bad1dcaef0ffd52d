// The component-model factory and the display texts, created by ProgID as a frame creates them.

#include <gtest/gtest.h>

#include "Lib/components/CDDComponents.h"
#include "Lib/components/tests/ContainerFixture.h"
#include "Lib/database/CDDWorkerDB.h"
#include "Lib/kernel/KernelServices.h"
#include "interfaces/dd/IComponentModelFactory.h"
#include "interfaces/gui/IDDDisplayText.h"
#include "platform/automation/Variant.h"
#include "platform/com/errors/ComError.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDTypeInfo.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv::testing {
namespace {

class ComponentModelFactoryTest : public ContainerFixture {
protected:
  // The base goes first: it makes the doubles and registers the container's classes, and `comm`
  // must exist before a wrapper is asked for. The lambda reads `comm` at each creation, so the
  // factory is handed the very object the tests inspect.
  void SetUp() override {
    ContainerFixture::SetUp();
    classes.Provide("DtmCoreLib.CDDCommWrapper", [this] { return ObjectPtr(comm); });
    factory = CreateObjectAs<IComponentModelFactory>("DtmCoreLib.CComponentModelFactory");
  }

  IComponentModelFactoryPtr factory;
};

TEST_F(ComponentModelFactoryTest, OnlineModelWiresEveryPartWithTheLibrarysGuiManager) {
  const auto model = factory->CreateOnlineModel(kDataModelClass);
  EXPECT_EQ(model->DDKernel(), kernel);
  EXPECT_NE(model->DDKernelExtension(), nullptr);
  // The extension is an object of its own in front of the kernel, so handing out the kernel twice
  // would fail here.
  EXPECT_NE(model->DDKernelExtension(), model->DDKernel());
  EXPECT_EQ(model->KernelInformation(), information);
  EXPECT_NE(std::dynamic_pointer_cast<CDDWorkerDB>(model->DDWorkerDB()), nullptr);
  EXPECT_EQ(model->DDGUI(), gui);
  EXPECT_EQ(model->HARTComm(), comm);
  EXPECT_EQ(kernel->Model, model);
  EXPECT_EQ(gui->Model, model);
  EXPECT_EQ(comm->Model, model);
  EXPECT_EQ(kernel->InitializedWith, kDataModelClass);
  // FakeGui samples this inside SetComponentModel, so it is true only if the kernel information
  // was in the model before the GUI was attached.
  EXPECT_TRUE(gui->SawKernelInformationWhenAttached);
  EXPECT_TRUE(HasStandardDataModelFactory());

  // The local pointer keeps the model alive past the release, so both directions can be checked:
  // the parts no longer point to the model, and the model no longer returns its kernel.
  factory->ReleaseModel(model);
  EXPECT_EQ(kernel->Model, nullptr);
  EXPECT_EQ(gui->Model, nullptr);
  EXPECT_EQ(comm->Model, nullptr);
  EXPECT_EQ(model->DDKernel(), nullptr);
}

TEST_F(ComponentModelFactoryTest, FailingPartRaisesItsErrorAndLeavesNoPartAttached) {
  // Replaces the fixture's registration. ProvidedClasses saved the entry from before the first
  // Provide, so that one still comes back at the end.
  classes.Provide(kInformationClass, []() -> ObjectPtr { throw ComError(E_FAIL, "test", "no information"); });
  EXPECT_THROW(factory->CreateOnlineModel(kDataModelClass), ComError);
  EXPECT_EQ(kernel->Model, nullptr);
}

TEST_F(ComponentModelFactoryTest, OfflineModelHoldsOnlyADatabase) {
  const auto model = factory->CreateOfflineModel();
  EXPECT_NE(model->DDWorkerDB(), nullptr);
  EXPECT_EQ(model->DDKernel(), nullptr);
  EXPECT_EQ(model->HARTComm(), nullptr);
  DDDefinitionPtr menu;
  try {
    model->Upload(menu);
    // Reached when Upload returns without raising; without this line the test would then pass
    // silently.
    ADD_FAILURE() << "Upload of an offline model";
  } catch (const ComError& error) {
    EXPECT_EQ(error.Number(), E_NOTIMPL);
  }
  factory->ReleaseModel(model);  // not a container: nothing to do, nothing raised
}

TEST(DisplayTextTest, FormatsValuesAndPicksLanguages) {
  const auto texts = CreateObjectAs<IDDDisplayText>("DtmCoreLib.CDDDisplayText");
  auto variable = std::make_shared<DDVariable>();
  variable->MutableTypeInfo()->SetTypeCode(DDTypeCode::Integer);
  variable->MutableTypeInfo()->SetSize(2);
  variable->SetValue(Variant(std::int16_t{42}));
  EXPECT_EQ(texts->VariableDisplayString(variable), "42");
  EXPECT_EQ(texts->LanguageText("|en|Yes|de|Ja", "de"), "Ja");
  // There is no text for fr, so the en entry is returned rather than an empty string.
  EXPECT_EQ(texts->LanguageText("|en|Yes|de|Ja", "fr"), "Yes");
  EXPECT_EQ(texts->ResourceString(-123456), "");
}

}  // namespace
}  // namespace qv::testing
