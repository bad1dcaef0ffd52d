// The business object as model provider and component provider.

#include <gtest/gtest.h>

#include "Lib/businessobject/tests/BusinessObjectFixture.h"

namespace qv::testing {
namespace {

using ModelProviderTest = BusinessObjectFixture;

// Reads the fixture's business object through its two provider interfaces and checks what each
// call answers at that point of its life. Environment supplies the tag and the frame, a first read
// of a model builds both models, and a component call without support ends in a ComError.
TEST_F(ModelProviderTest, ProviderFieldsBeforeAndAfterEnvironment) {
  IFdtModelProviderPtr provider = bo;
  EXPECT_EQ(provider->systemTag(), "");
  EXPECT_EQ(provider->ParentContainer(), nullptr);
  EXPECT_EQ(provider->ParentComm(), nullptr);
  EXPECT_TRUE(provider->PrivateDialogsEnabled());
  EXPECT_EQ(provider->LocalVersion(), "1.4.173");
  EXPECT_EQ(provider->SdkManager(), nullptr);
  // Until this call the tag is empty and the container null, while the version and the dialog
  // permission already have their values.
  ASSERT_TRUE(bo->Environment("DTM-1", frame));
  EXPECT_EQ(provider->systemTag(), "DTM-1");
  EXPECT_EQ(provider->ParentContainer(), frame);
  EXPECT_EQ(provider->SchemaPath(), "/schemas");
}

TEST_F(ModelProviderTest, ReadingTheModelsBuildsThemOnce) {
  ASSERT_TRUE(bo->Environment("DTM-1", frame));
  bo->SetDDClass("TestDev");
  bo->SetDtmState(DtmState::Running);
  IFdtModelProviderPtr provider = bo;
  const auto online = provider->OnlineComponentsObject();
  ASSERT_NE(online, nullptr);
  EXPECT_NE(bo->ExistingOfflineModel(), nullptr);  // the offline model first
  // The same pointer has to come back: a second read that built a new model would lose what was
  // written to the first.
  EXPECT_EQ(provider->OnlineComponentsObject(), online);
  EXPECT_EQ(provider->OfflineComponentsObject(), bo->ExistingOfflineModel());
  EXPECT_EQ(provider->InformationObject(), information);
}

TEST_F(ModelProviderTest, ComponentProviderAnswersOnlyTheInformation) {
  Configure();
  IComponentProviderPtr components = bo;
  EXPECT_EQ(components->InformationObject(), information);
  // The unary plus turns each captureless lambda into a plain function pointer. Without it the two
  // lambdas have different types and the braced list has no common element type.
  for (auto call : {+[](IComponentProvider& c) { c.ComponentsObject(); },
                    +[](IComponentProvider& c) { c.CheckForSynchronizedData(); }}) {
    try {
      call(*components);
      ADD_FAILURE() << "no E_NOTIMPL";
    } catch (const ComError& error) {
      EXPECT_EQ(error.Number(), E_NOTIMPL);
      // It names the call that failed, so that no user sees an error without a text.
      EXPECT_EQ(error.Source(), "clsFDT12BusinessObject");
      EXPECT_NE(error.Description().find("is not implemented"), std::string::npos) << error.Description();
    }
  }
}

TEST_F(ModelProviderTest, InformationObjectIsNothingWithoutARegisteredClass) {
  // The factory throws instead of returning an object; InformationObject has to turn that into
  // null and not let the ComError out.
  classes.Provide(kInformationClass, []() -> ObjectPtr { throw ComError(E_FAIL, "test", "none"); });
  bo->SetDDClass("TestDev");
  EXPECT_EQ(bo->InformationObject(), nullptr);
}

}  // namespace
}  // namespace qv::testing
