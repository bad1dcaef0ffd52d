// The whole data set of the Q480's device data model (loaded by its file): through its own
// parameter document and through the property bag's bytes, it comes back unchanged.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "Lib/components/CComponentModelFactory.h"
#include "Lib/components/CDDComponents.h"
#include "interfaces/dd/IDDCommWrapper.h"
#include "Lib/documents/FDT12PersistBag.h"
#include "Lib/documents/FDT12Utils.h"
#include "Lib/documents/clsParameters.h"
#include "Lib/documents/tests/DocumentTestBench.h"
#include "platform/automation/Collection.h"
#include "platform/automation/Conversions.h"
#include "platform/com/ModuleRegistration.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/propertybag/PropertyBag.h"

namespace qv {
namespace {

using testing::kQ480Class;

// Each test builds its models through the factory member and compares them as maps from variable
// name to type and value.
class Q480DataSetTest : public ::testing::Test {
protected:
  // Runs once for all tests of the suite; the device class has to be registered before the factory
  // can create its model.
  static void SetUpTestSuite() { testing::RegisterQ480(QV_TXDEVDESC_PATH); }
  static void TearDownTestSuite() { RegistryHive::SetDefault(nullptr); }

  IDDComponentsPtr NewModel() {
    auto model = factory.CreateOnlineModel(kQ480Class);
    models.push_back(model);
    return model;
  }
  // The destructor body runs before the members go, so the factory and the event loop still exist
  // while the models are released. It also runs when a failed ASSERT ends a test early.
  ~Q480DataSetTest() override {
    for (const auto& model : models) factory.ReleaseModel(model);
  }

  // Every variable's value, by name.
  static std::map<std::string, std::string> Values(const IDDComponentsPtr& model) {
    std::map<std::string, std::string> values;
    for (const auto& entry : model->DDWorkerDB()->NewEnum()) {
      const auto variable = entry->MakeVariable();
      if (!variable) continue;
      const Variant& value = variable->Value();
      // The type number stands before the text, so a Long 77 becomes "3:77" and differs from a
      // Double 77. A value that cannot be turned into text shows as "?" and does not stop the
      // comparison.
      values[variable->Definition()->Name()] =
          std::to_string(value.VarType()) + ":" + TryValue([&] { return CStr(value); }).value_or("?");
    }
    return values;
  }

  // The entries that differ, "name: left | right".
  static std::vector<std::string> Differences(const std::map<std::string, std::string>& left,
                                              const std::map<std::string, std::string>& right) {
    std::vector<std::string> out;
    // The names on the left decide what is compared; one that is absent on the right counts as a
    // difference.
    for (const auto& [name, value] : left) {
      const auto other = right.find(name);
      if (other == right.end() || other->second != value)
        out.push_back(name + ": " + value + " | " + (other == right.end() ? "(none)" : other->second));
    }
    return out;
  }

  std::string Document(const IDDComponentsPtr& model) {
    clsParameters parameters;
    // The setter takes the concrete class, so the interface pointer is cast down; a model of
    // another class would arrive as null.
    parameters.SetDDComponents(std::dynamic_pointer_cast<CDDComponents>(model));
    // The standard upload menu: every readable device variable.
    parameters.SetDDMenu(model->DDKernel()->GetMenu(DDDefinition::Create("__KVX__upload_variables", DDItemKind::Menu)));
    return parameters.GetParameters("FDT");
  }

  std::shared_ptr<ManualEventLoop> loop = std::make_shared<ManualEventLoop>();
  // Member order matters: the loop must exist before it is made current, and it must be current
  // before the factory is built. Destruction runs the other way round.
  ScopedCurrentEventLoop scopedLoop{loop};
  CComponentModelFactory factory;
  std::shared_ptr<testing::RecordingModelProvider> business = std::make_shared<testing::RecordingModelProvider>();
  std::vector<IDDComponentsPtr> models;
};

TEST_F(Q480DataSetTest, ItsOwnParameterDocumentChangesNothing) {
  const auto model = NewModel();
  testing::FillQ480Values(model);
  model->HARTComm()->SetAddressInformation(3, "TT-480  ", "");  // the wrapper keeps the tag
  const auto before = Values(model);
  const std::string document = Document(model);
  // Guards against an almost empty document, which would also change nothing and make the checks
  // below pass.
  ASSERT_GT(document.size(), 100000u) << document.size();
  clsParameters parameters;
  parameters.SetDDComponents(std::dynamic_pointer_cast<CDDComponents>(model));
  parameters.SetFDTBusinessObject(business);
  EXPECT_TRUE(parameters.SetParameters("", document)) << ::testing::PrintToString(business->Frame->Errors);
  EXPECT_THAT(Differences(Values(model), before), ::testing::IsEmpty());
  // A second export must match the first character for character, which also covers what the value
  // map does not hold.
  EXPECT_EQ(Document(model), document);
}

TEST_F(Q480DataSetTest, RoundTripThroughThePropertyBag) {
  const auto source = NewModel();
  testing::FillQ480Values(source);
  // Takes every variable of the model, not only those on the upload menu used for the parameter
  // document.
  DDDataSet all;
  for (const auto& entry : source->DDWorkerDB()->NewEnum())
    if (entry->MakeVariable()) all.Add(entry->ObjectDefinition());
  FDT12DataSet saved;
  saved.ddClass = kQ480Class;
  FDT12Utils::ReadPersistentVariables(*saved.offlineRecords, source->DDWorkerDB(), all, false);
  // Makes sure that something substantial was saved before the round trip is judged.
  ASSERT_GT(saved.offlineRecords->Count(), 200);
  PropertyBag bag;
  FDT12PersistBag::Write(bag, saved);
  const FDT12DataSet loaded = FDT12PersistBag::Read(PropertyBag::FromBytes(bag.ToBytes()));

  const auto target = NewModel();
  // A new model could already agree with the source by its defaults. With its numeric values
  // overwritten by 77, they can match again only through the loaded records. Names starting with
  // __KVX__ are left alone.
  for (const auto& entry : target->DDWorkerDB()->NewEnum())  // other values than the source's
    if (const auto variable = entry->MakeVariable();
        variable && variable->Value().IsNumeric() && entry->ObjectDefinition()->Name().rfind("__KVX__", 0) != 0)
      target->DDWorkerDB()->WriteValue(entry->ObjectDefinition(), Variant(std::int32_t{77}));
  FDT12Utils::ReadAllPersistentVariables(*loaded.offlineRecords, target->DDWorkerDB());
  EXPECT_THAT(Differences(Values(target), Values(source)), ::testing::IsEmpty());
}

}  // namespace
}  // namespace qv
