// The status, min/max, diagnostic and burst variables inside the real kernel: every one evaluates
// from the model loaded by InitializeDB without an evaluation error and without a transaction,
// copying its texts from the code tables the kernel holds, and each burst message's trigger level
// takes its unit from that message's trigger units.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Lib/kernel/testing/KernelTestBench.h"
#include "devicemodel/framework/DDDataModel.h"
#include "devicemodel/framework/VariableRegistry.h"
#include "platform/fieldtypes/DDBitEnumValue.h"
#include "platform/fieldtypes/DDBitEnumValueList.h"
#include "platform/fieldtypes/DDEnumValue.h"
#include "platform/fieldtypes/DDTypeInfo.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv::testing {
namespace {

// Kind is fixed to Variable, so this helper serves for variable names only; a menu or method name
// would be looked up as the wrong kind of item.
DDDefinitionPtr V(const std::string& name) { return DDDefinition::Create(name, DDItemKind::Variable); }

class StatusAndBurstKernelTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Emulation is switched on before InitializeDB, so that it already holds while the model
    // loads.
    bench.Comm->Emulating = true;
    bench.Kernel->InitializeDB(kDDDataModelProgId);
    // Both logs are emptied after the load, so whatever a test finds in them was caused by its own
    // evaluations and not by InitializeDB.
    bench.Gui->EvaluationErrors.clear();
    bench.Comm->SentLog.clear();
  }

  // The bench must stay declared before the reference below: members are initialised in
  // declaration order, and the reference is bound by dereferencing bench.Kernel.
  KernelTestBench bench;
  IDDKernel& kernel = *bench.Kernel;
};

TEST_F(StatusAndBurstKernelTest, EveryVariableEvaluatesWithoutErrorOrTransaction) {
  std::size_t evaluated = 0;
  for (const char* name : VariableTable()) {
    SCOPED_TRACE(name);
    // The ASSERT checks end the whole test at the first null, because the lines after them
    // dereference the pointer. The EXPECT on the type code lets the loop go on to the remaining
    // names, and the trace says which name failed.
    const auto variable = kernel.GetVariable(V(name));
    ASSERT_NE(variable, nullptr);
    ASSERT_NE(variable->TypeInfo(), nullptr);
    EXPECT_NE(variable->TypeInfo()->TypeCode(), -1) << "attributes computed";
    ++evaluated;
  }
  EXPECT_EQ(evaluated, VariableTable().size());
  // front() is reached only when the expectation fails, since the streamed message is not
  // evaluated on success; an empty list is therefore never asked for its first element.
  EXPECT_TRUE(bench.Gui->EvaluationErrors.empty()) << bench.Gui->EvaluationErrors.front();
  EXPECT_TRUE(bench.Comm->SentLog.empty()) << "command " << bench.Comm->SentLog.front().number;
}

TEST_F(StatusAndBurstKernelTest, CopiedTextsComeFromTheCodeTablesTheKernelHolds) {
  // Looks up one bit's text by its mask, not by its position: 0x04 asks for the entry whose mask
  // is 4. The chain dereferences each result, so name and mask must both exist in the model.
  const auto bit = [&](const char* name, std::int32_t mask) {
    return kernel.GetVariable(V(name))->TypeInfo()->BitEnumValue(mask)->Description();
  };
  const auto entry = [&](const char* name, std::int32_t value) {
    return kernel.GetVariable(V(name))->TypeInfo()->EnumValue(value)->Description();
  };
  EXPECT_EQ(bit("standardized_status_2_mask", 0x02), "Duplicate master detected");
  EXPECT_EQ(bit("analog_channel_fixed1_latched_value", 0x01), "Secondary Analog Channel Fixed");
  EXPECT_EQ(bit("extended_fld_device_status_mask", 0x04), "Critical Power Failure");
  EXPECT_EQ(bit("event_status", 0x02), "Device status event pending");
  // The expected texts keep their language tags, such as |en| here and |fr| and |de| below,
  // because Description() is compared as stored, with no language chosen.
  EXPECT_EQ(bit("device_specific_status_4", 0x08), "|en|Sensor 2 Open");
  EXPECT_EQ(entry("compat_burst_trig_mode_2", 3), "Falling");
  EXPECT_EQ(entry("burst_trigger_classification", 65), "Pressure|fr|Pression|de|Druck");
  // Expected text is read from units_code instead of being written out, so this checks that both
  // variables agree on entry 32, whatever its wording.
  EXPECT_EQ(entry("min_max_units_3", 32), kernel.GetVariable(V("units_code"))->TypeInfo()->EnumValue(32)->Description());
}

TEST_F(StatusAndBurstKernelTest, EachTriggerLevelTakesTheUnitOfItsMessage) {
  const std::pair<const char*, const char*> messages[] = {{"burst_trigger_units", "trigger_level"},
                                                          {"compat_burst_trig_units_1", "compat_burst_trig_level_1"},
                                                          {"compat_burst_trig_units_2", "compat_burst_trig_level_2"}};
  for (const auto& [units, level] : messages) {
    SCOPED_TRACE(level);
    // The value goes straight into the database, so the relations have to be run by hand on the
    // next line before the level's unit text is read. Code 33 in the units variable must then give
    // "degF" on the level paired with it.
    bench.Db->WriteValue(V(units), Variant(std::uint8_t{33}));
    kernel.ExecuteRelations(V(units));
    EXPECT_EQ(kernel.GetVariable(V(level))->UnitText(), "degF");
  }
}

}  // namespace
}  // namespace qv::testing
