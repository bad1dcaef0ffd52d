#include <gtest/gtest.h>

#include "Lib/database/tests/DatabaseTestSupport.h"
#include "Lib/kernel/KernelServices.h"
#include "Lib/stdmodel/CFDTDataModel.h"
#include "Lib/stdmodel/StandardVariables.h"
#include "platform/fieldtypes/DDEnumValue.h"
#include "platform/fieldtypes/DDEnumValueList.h"

namespace qv {
namespace {

using ::testing::_;
using ::testing::Return;

class CFDTDataModelTest : public testing::DatabaseFixture {
protected:
  CFDTDataModelTest() {
    ON_CALL(*kernel, ReadVariable(_)).WillByDefault([this](const DDDefinitionPtr& definition) {
      auto variable = std::make_shared<DDVariable>();
      variable->SetDefinition(definition);
      variable->SetValue(others[definition->Name()]);
      return variable;
    });
  }

  DDVariablePtr Compute(const std::string& name) {
    DDVariablePtr variable = Var(name);
    return standard.ComputeVarAttrs(kernel, model, name, variable);
  }

  CFDTDataModel standard;
  std::map<std::string, Variant> others{{"__KVX__InterfaceVersion", Variant(252)}, {"__KVX__SIL_MODE_HANDLING", Variant(0)}};
};

TEST_F(CFDTDataModelTest, RegistersTheVariablesWhereTheDeviceHasNone) {
  AddVariable("__kvx__retryno", {Variant(9)});  // a device variable; names compare without case
  standard.InitVariables(model, nullptr, nullptr);
  EXPECT_EQ(db->Count(), 34);
  EXPECT_EQ(StandardVariables::Names().size(), 34u);
  EXPECT_EQ(StandardVariables::Names().front(), "__KVX__DynAvailTime");
  EXPECT_EQ(StandardVariables::Names().back(), "__KVX__STAT_TRANS_DURATION_AVERAGE");
  EXPECT_EQ(standard.SkippedItems().Count(), 1);
  DDVariablePtr device = Var("__kvx__retryno");
  auto computed = standard.ComputeVarAttrs(kernel, model, "__KVX__RETRYNO", device);
  EXPECT_EQ(computed->Label(), "");
  EXPECT_EQ(computed->Value().ToLong(), 9);
  auto other = testing::NewVariable("pv")->MakeVariable();
  EXPECT_EQ(standard.ComputeVarAttrs(kernel, model, "pv", other)->Label(), "");
}

TEST_F(CFDTDataModelTest, RegisteredVariablesHoldTheirInitialValues) {
  standard.InitVariables(model, nullptr, nullptr);
  // Read from the database before any attributes are computed (the communication wrapper reads
  // __KVX__RefreshOnConnect so at each connect).
  EXPECT_EQ(Var("__KVX__RefreshOnConnect")->Value().ToLong(), 1);
  EXPECT_EQ(Var("__KVX__DynAvailTime")->Value().ToLong(), 10);
  EXPECT_TRUE(Var("__KVX__ProgressTitle")->Value().IsEmpty());
  db->WriteValue(testing::Def("__KVX__RETRYNO"), Variant(std::int16_t{9}));
  EXPECT_EQ(Compute("__KVX__RETRYNO")->Value().ToLong(), 9);  // computing keeps the run-time value
}

TEST_F(CFDTDataModelTest, EveryVariableByItsTable) {
  standard.InitVariables(model, nullptr, nullptr);
  struct Row {
    const char* name;
    const char* label;
    int type;
    Variant initial;
    bool available;
  } rows[] = {
      {"__KVX__DynAvailTime", "Dynamic Parameter Refresh", 4, Variant(std::int16_t{10}), false},
      {"__KVX__StaticAvailTime", "Static Parameter Refresh", 4, Variant(std::int16_t{0}), false},
      {"__KVX__ProgressValue", "Progress", 1, Variant(-1.0), false},
      {"__KVX__ProgressTitle", "Action", 7, Variant(), false},
      {"__KVX__OnlineMode", "Online Mode", 4, Variant(std::int16_t{0}), true},
      {"__KVX__DTMOnlineState", "Online Mode", 4, Variant(std::int16_t{0}), true},
      {"__KVX__InterfaceVersion", "Interface Version", 4, Variant(252), true},
      {"__KVX__FDTUserName", "User Name", 7, Variant(""), true},
      {"__KVX__BUSCATEGORY", "Bus Type", 4, Variant(std::int16_t{1}), true},
      {"__KVX__FDTDTMState", "FDT DTM State", 4, Variant(0), false},
      {"__KVX__RETRYNO", "Retry No.", 3, Variant(std::int16_t{5}), false},
      {"__KVX__DATASETSTATE", "DataSet State", 4, Variant(0), false},
      {"__KVX__KVXsingleStorage_RECONNECTRETRYNO", "Reconnect Retry No", 2, Variant(std::int16_t{2}), false},
      {"__KVX__STAT_TRANS_DURATION_AVERAGE", "Stat Average Transactions Duration", 1, Variant(std::int16_t{0}), false},
  };
  for (const auto& row : rows) {
    auto v = Compute(row.name);
    EXPECT_TRUE(v->IsLocal()) << row.name;
    EXPECT_EQ(v->Label().rfind(row.label, 0), 0u) << row.name << ": " << v->Label();
    EXPECT_EQ(v->TypeInfo()->TypeCode(), row.type) << row.name;
    EXPECT_EQ(v->Value().IsEmpty(), row.initial.IsEmpty()) << row.name;
    EXPECT_TRUE(row.initial.IsEmpty() || ValueEquals(v->Value(), row.initial)) << row.name;
    EXPECT_EQ(v->Available(), row.available) << row.name;
  }
  auto sub = Compute("__KVX__ProgressSubTitle");
  EXPECT_TRUE(sub->IsLocal());
  EXPECT_TRUE(sub->Value().IsEmpty());

  auto bus = Compute("__KVX__BUSCATEGORY");
  ASSERT_EQ(bus->TypeInfo()->EnumValues()->Count(), 7);
  EXPECT_EQ(bus->TypeInfo()->EnumValues()->Item(5)->Description(), "E7584C3F-B457-404d-AC58-CFEB3D3245BB");
  EXPECT_EQ(bus->TypeInfo()->EnumValues()->Item(1)->Help(), "HART");
  EXPECT_EQ(bus->TypeInfo()->MaxEnumValue(), 7);
  auto state = Compute("__KVX__DTMOnlineState");
  EXPECT_EQ(state->TypeInfo()->EnumValues()->Item(7)->Value(), 10);
  EXPECT_EQ(state->TypeInfo()->EnumValues()->Item(9)->Description().rfind("Connected", 0), 0u);
  auto retry = Compute("__KVX__RETRYNO");
  EXPECT_EQ(retry->TypeInfo()->Size(), 1);
  EXPECT_EQ(retry->TypeInfo()->MinValue(0).ToLong(), 5);
  EXPECT_EQ(retry->TypeInfo()->MaxValue(0).ToLong(), 100);
  EXPECT_EQ(Compute("__KVX__DynAvailTime")->Help().rfind("timer interval for refresh of dynamic parameters", 0), 0u);
}

TEST_F(CFDTDataModelTest, ComputedAttributesFollowOtherVariables) {
  standard.InitVariables(model, nullptr, nullptr);
  EXPECT_FALSE(Compute("__KVX__RefreshOnConnect")->Validity());
  others["__KVX__InterfaceVersion"] = Variant(1);
  EXPECT_TRUE(Compute("__KVX__RefreshOnConnect")->Validity());
  EXPECT_TRUE(Compute("__KVX__SIL_MODE")->CanWrite());
  others["__KVX__SIL_MODE_HANDLING"] = Variant(1);
  auto sil = Compute("__KVX__SIL_MODE");
  EXPECT_FALSE(sil->CanWrite());
  EXPECT_TRUE(sil->CanRead());
}

TEST_F(CFDTDataModelTest, ComputingAgainKeepsTheRunTimeValue) {
  standard.InitVariables(model, nullptr, nullptr);
  auto state = Compute("__KVX__DATASETSTATE");
  state->SetValue(Variant(3));
  auto again = standard.ComputeVarAttrs(kernel, model, "__KVX__DATASETSTATE", state);
  EXPECT_EQ(again->Value().ToLong(), 3);
  EXPECT_EQ(again->TypeInfo()->EnumValues()->Count(), 5);  // the enumeration is built anew, not doubled
}

TEST(CFDTDataModelFactory, InstalledEveryNewKernelGetsTheStandardModel) {
  CFDTDataModel::Install();
  EXPECT_TRUE(std::dynamic_pointer_cast<CFDTDataModel>(CreateStandardDataModel()));
  SetStandardDataModelFactory({});
}

}  // namespace
}  // namespace qv
