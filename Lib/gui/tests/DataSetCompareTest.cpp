// The data-set compare of two models over their compare menus.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "Lib/gui/clsDiagnosis.h"
#include "interfaces/testing/MockDDComponents.h"
#include "interfaces/testing/MockDDWorkerDB.h"
#include "interfaces/testing/NullDDKernel.h"
#include "platform/fdt/testing/MockDtmEvents.h"

namespace qv::testing {
namespace {

using ::testing::_;

// One model's data set: database entries by name, computed and available unless a test says
// otherwise, behind a fake component model.
struct DataSet {
  DataSet() {
    ON_CALL(*database, ReadObject(_)).WillByDefault([this](const DDDefinitionPtr& definition) {
      const auto it = entries.find(definition->Name());
      return it == entries.end() ? nullptr : it->second;
    });
    model->WorkerDB = database;
    model->Kernel = std::make_shared<NullDDKernel>();
  }
  DDVariablePtr Add(const std::string& name, Variant value) {
    auto variable = std::make_shared<DDVariable>();
    variable->SetDefinition(DDDefinition::Create(name, 0));
    variable->MutableTypeInfo()->SetTypeCode(4);
    variable->SetValidity(true);
    variable->SetValue(std::move(value));
    variable->SetAvailable(true);
    auto entry = DDObject::Create(variable);
    entry->SetAttributesAvailable(true);
    entries[name] = entry;
    return variable;
  }
  std::map<std::string, DDObjectPtr> entries;
  std::shared_ptr<::testing::NiceMock<MockDDWorkerDB>> database = std::make_shared<::testing::NiceMock<MockDDWorkerDB>>();
  std::shared_ptr<FakeDDComponents> model = std::make_shared<FakeDDComponents>();
};

DDMenuPtr Menu(const std::vector<std::pair<std::string, std::int32_t>>& items) {
  auto menu = std::make_shared<DDMenu>();
  menu->SetItems(std::make_shared<DDMenuItemList>());
  for (const auto& [name, kind] : items) {
    auto item = std::make_shared<DDMenuItem>();
    item->SetDefinition(DDDefinition::Create(name, kind));
    menu->Items()->Add(item);
  }
  return menu;
}

class DataSetCompare : public ::testing::Test {
protected:
  void SetUp() override {
    for (auto* set : {&mine, &theirs}) {
      set->Add("upper_range", Variant(100.0));
      set->Add("tag", Variant(std::string("TT-301")));
    }
    diagnosis.SetDtmEvents(events);
  }
  void Init(DDMenuPtr first, DDMenuPtr second) {
    diagnosis.InitCompare("OTHER", mine.model, theirs.model, std::move(first), std::move(second));
  }
  DDMenuPtr Upload() { return Menu({{"upper_range", 0}, {"tag", 0}, {"device_status", 0}, {"trim", 4}}); }

  DataSet mine;
  DataSet theirs;
  std::shared_ptr<::testing::StrictMock<MockDtmEvents>> events = std::make_shared<::testing::StrictMock<MockDtmEvents>>();
  clsDiagnosis diagnosis;
};

TEST_F(DataSetCompare, EqualDataSetsCompareEqualWithoutMessages) {
  mine.Add("device_status", Variant(std::int32_t{1}));
  theirs.Add("device_status", Variant(std::int32_t{2}));
  Init(Upload(), Upload());
  EXPECT_TRUE(diagnosis.Compare());
}

TEST_F(DataSetCompare, TheFirstDifferenceIsReportedWithTheOtherTag) {
  struct Case {
    std::function<void(DataSet&, DataSet&)> change;
    std::string message;
  };
  const std::vector<Case> cases = {
      {[](DataSet&, DataSet& b) { b.Add("tag", Variant(std::string("tt-301"))); }, "COMPARE FAILED (VALUE): VARIABLE tag"},
      {[](DataSet&, DataSet& b) { b.entries["tag"]->MakeVariable()->SetValidity(false); },
       "COMPARE FAILED (VALIDITY): VARIABLE tag"},
      {[](DataSet&, DataSet& b) { b.entries["upper_range"]->MakeVariable()->MutableTypeInfo()->SetTypeCode(5); },
       "COMPARE FAILED (KIND): VARIABLE upper_range"},
      {[](DataSet& a, DataSet& b) {
         a.entries["tag"]->MakeVariable()->SetAvailable(false);
         b.Add("tag", Variant(std::string("other")));
       },
       "COMPARE FAILED (VALUE): VARIABLE tag"},  // compared from the second side
  };
  for (const auto& c : cases) {
    DataSet first;
    DataSet second;
    for (auto* set : {&first, &second}) {
      set->Add("upper_range", Variant(100.0));
      set->Add("tag", Variant(std::string("TT-301")));
    }
    c.change(first, second);
    diagnosis.InitCompare("OTHER", first.model, second.model, Upload(), Upload());
    EXPECT_CALL(*events, OnErrorMessage("OTHER", c.message));
    EXPECT_FALSE(diagnosis.Compare());
    ::testing::Mock::VerifyAndClearExpectations(events.get());
  }
}

// A packed text is compared as the device stores it, its padding blanks no difference; any other
// text compares exactly.
TEST_F(DataSetCompare, APackedTextsPaddingIsNoDifference) {
  for (const bool packed : {true, false}) {
    DataSet first;
    DataSet second;
    first.Add("upper_range", Variant(100.0));
    second.Add("upper_range", Variant(100.0));
    first.Add("tag", Variant(std::string("TT-301")));
    second.Add("tag", Variant(std::string("TT-301  ")));
    if (packed) {
      for (auto* set : {&first, &second}) set->entries["tag"]->MakeVariable()->MutableTypeInfo()->SetTypeCode(8);
    } else {
      EXPECT_CALL(*events, OnErrorMessage("OTHER", "COMPARE FAILED (VALUE): VARIABLE tag"));
    }
    diagnosis.InitCompare("OTHER", first.model, second.model, Upload(), Upload());
    EXPECT_EQ(diagnosis.Compare(), packed) << (packed ? "packed" : "plain");
    ::testing::Mock::VerifyAndClearExpectations(events.get());
  }
}

TEST_F(DataSetCompare, DynamicLocalAndUnavailableVariablesAreNotCompared) {
  for (auto flag : {9, 12}) {
    mine.Add("tag", Variant(std::string("A")))->ClassFlags()->SetItem(flag, true);
    theirs.Add("tag", Variant(std::string("B")))->ClassFlags()->SetItem(flag, true);
    Init(Upload(), Upload());
    EXPECT_TRUE(diagnosis.Compare()) << "class flag " << flag;
  }
  mine.Add("tag", Variant(std::string("A")))->SetAvailable(false);
  theirs.Add("tag", Variant(std::string("B")))->SetAvailable(false);
  EXPECT_TRUE(diagnosis.Compare());
}

TEST_F(DataSetCompare, DifferentMenusFailWithoutAMessage) {
  Init(Upload(), Menu({{"upper_range", 0}, {"tag", 0}}));
  EXPECT_FALSE(diagnosis.Compare());
  Init(Upload(), Menu({{"upper_range", 0}, {"descriptor", 0}, {"device_status", 0}, {"trim", 4}}));
  EXPECT_FALSE(diagnosis.Compare());
}

TEST_F(DataSetCompare, NothingPreparedOrReleasedComparesUnequal) {
  EXPECT_FALSE(diagnosis.Compare());
  Init(Upload(), Upload());
  EXPECT_EQ(diagnosis.ComponentModel(1), theirs.model);
  EXPECT_EQ(diagnosis.UploadMenu(2), nullptr);
  EXPECT_EQ(diagnosis.ComponentModel(2), nullptr);
  diagnosis.ReleaseCompare();
  EXPECT_FALSE(diagnosis.Compare());
  EXPECT_EQ(diagnosis.systemTag(), "");
}

TEST_F(DataSetCompare, AVariableMissingFromADataSetIsAnError) {
  mine.entries.erase("tag");
  Init(Upload(), Upload());
  EXPECT_THROW(diagnosis.Compare(), ComError);
}

}  // namespace
}  // namespace qv::testing
