// Device options (eight plain bits), the number of sensors (an unsigned count with an open upper
// end) and the AC power filter.

#include <algorithm>
#include <utility>

#include "devicemodel/framework/VariableRegistry.h"
#include "devicemodel/variables/tests/SensorFloatVariableTestSupport.h"

namespace qv::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

// Shared by the three reserved bits and also expected on mask 64, which has a description of its
// own. This help alone therefore does not mark a bit as reserved.
constexpr const char* kReservedHelp = "No device option defined for this bit.";

TEST(DeviceOptionVariablesTest, EveryVariableIsRegisteredAndNeedsAnObject) {
  for (const std::string name : {"device_options", "max_sensors", "a_to_d_conversion_info"}) {
    SCOPED_TRACE(name);
    const auto table = VariableTable();
    // Checks the registration apart from the run below, because RunVarAttrs with a null variable
    // fails in any case and would not show that the name is in the table.
    EXPECT_NE(std::find(table.begin(), table.end(), name), table.end()) << "the dispatcher reaches it";
    // Left null on purpose to provoke the error for a missing object.
    DDVariablePtr none;
    try {
      RunVarAttrs(name, none, NoReadsKernel());
      ADD_FAILURE() << "no error";
    } catch (const ComError& error) {
      // 91 is the Visual Basic run-time error for an object variable that is not set. A different
      // ComError would fail here, and another exception type would not be caught at all.
      EXPECT_EQ(error.VbNumber(), 91);
    }
  }
}

TEST(DeviceOptionVariablesTest, DeviceOptionsDescribeAllEightBitsNoneOfThemAStatusBit) {
  // Starts from a variable that already carries entries, so the run has to clear them as well as
  // add its own.
  auto variable = UsedVariable("device_options");
  const auto heldType = variable->TypeInfo();
  EXPECT_EQ(RunVarAttrs("device_options", variable, NoReadsKernel()), variable);

  EXPECT_EQ(variable->Label(), "|en|Device Options");
  EXPECT_EQ(variable->Help(), "Shows which options transmitter is configured to provide.");
  // Besides read-only handling this expects the classes 8 and 11, type code 5 and size 1 on the
  // type object held before the run.
  ExpectReadOnlyOnHeldType(variable, heldType, {8, 11}, 5, 1);
  // The highest of eight single-bit masks, 1 << 7 = 128, which still fits the one-byte size.
  EXPECT_EQ(heldType->MaxBitMask(), 128);
  EXPECT_EQ(BitMasks(variable), (std::vector<std::int32_t>{1, 2, 4, 8, 16, 32, 64, 128}));
  EXPECT_EQ(heldType->EnumValues()->Count(), 0) << "the stale enumeration entry is gone";

  std::vector<std::pair<std::string, std::string>> texts;
  // Texts are gathered in the collection's own order, which the expectation below takes to be
  // ascending by mask, so the pairs line up with 1, 2, 4 and so on up to 128.
  for (const auto& bit : *heldType->BitEnumValues()) {
    texts.emplace_back(bit->Description(), bit->Help());
    EXPECT_EQ(bit->StatusClasses(), nullptr) << bit->Mask();
    EXPECT_EQ(bit->ClassFlags(), nullptr) << bit->Mask();
    EXPECT_EQ(bit->Reference(), nullptr) << bit->Mask();
  }
  // The helps of 8, 16 and 64 are the device description's own, each kept under its mask.
  EXPECT_THAT(texts,
              ElementsAre(Pair("|en|Dual Sensor", "If this bit is set, the device can support a second sensor."),
                          Pair("|en|Reserved", kReservedHelp),
                          Pair("|en|Hot Backup", "If this bit is set, the Hot Backup option is enabled."),
                          Pair("|en|Average", "If this bit is set, the Hot Backup option is enabled."),
                          Pair("|en|Drift Alert",
                               "If this bit is set, the average PV transmitter variable is available."),
                          Pair("|en|Reserved", kReservedHelp),
                          Pair("|en|Min/Max Tracking and TC Resistance", kReservedHelp),
                          Pair("|en|Reserved", kReservedHelp)));

  // A value with every bit set: each bit is described, three of them as reserved.
  int reserved = 0;
  // The mask doubles from 1 to 128 and the loop ends when it reaches 256, which gives eight
  // passes.
  for (std::int32_t mask = 1; mask <= 0xFF; mask <<= 1) {
    const auto bit = heldType->FindBitEnumValue(mask);
    // Stops the test on a missing bit, because the description is read from the pointer next.
    ASSERT_NE(bit, nullptr) << mask;
    EXPECT_FALSE(bit->Description().empty());
    reserved += bit->Description() == "|en|Reserved" ? 1 : 0;
  }
  // The reserved ones are the masks 2, 32 and 128.
  EXPECT_EQ(reserved, 3);
}

TEST(DeviceOptionVariablesTest, SensorCountIsAReadOnlyByteOfAtLeastOneWithNoUpperBound) {
  auto variable = NewVariable("max_sensors");
  // Classes 0 to 12 and the write flag are switched on first, so only a run that clears them can
  // leave just 8 and 11 and a read-only variable.
  for (std::int32_t code = 0; code < 13; ++code) variable->ClassFlags()->SetItem(code, true);
  variable->SetHandling(0, true);
  const auto heldType = variable->TypeInfo();
  EXPECT_EQ(RunVarAttrs("max_sensors", variable, NoReadsKernel()), variable);

  EXPECT_EQ(variable->Label(), "|en|Number of Sensors");
  EXPECT_EQ(variable->Help(), "The maximum number of external sensor inputs possible for this device.");
  ExpectReadOnlyOnHeldType(variable, heldType, {8, 11}, 3, 1);
  // The kind is checked along with the value, since a factor of 1 stored as a double would pass
  // the value check alone.
  EXPECT_EQ(heldType->ScalingFactor().VarType(), VT_I2);
  EXPECT_EQ(heldType->ScalingFactor().ToDouble(), 1.0);
  EXPECT_EQ(heldType->DisplayFormat(), "2u");
  EXPECT_EQ(heldType->EditFormat(), "%G");
  EXPECT_EQ(heldType->LastRangeIndex(), 0);
  // Has to hold before the minimum is fetched. The opposite end is checked with its own flag, as
  // one range can have a lower limit and no upper one.
  ASSERT_TRUE(heldType->IsMinValueSet(0));
  EXPECT_EQ(heldType->MinValue(0).VarType(), VT_I2);
  EXPECT_EQ(heldType->MinValue(0).ToDouble(), 1.0);
  EXPECT_FALSE(heldType->IsMaxValueSet(0)) << "the upper end stays open";
  EXPECT_EQ(variable->ConstantUnit(), "");

  // Again: the same attributes, still one pair with an open upper end.
  EXPECT_EQ(RunVarAttrs("max_sensors", variable, NoReadsKernel()), variable);
  // The second run works on the same type object, so leftovers of the first would be visible in
  // the checks that follow.
  EXPECT_EQ(variable->TypeInfo(), heldType);
  // Still 0, which shows that setting the minimum again reuses the first range and does not append
  // a second.
  EXPECT_EQ(heldType->LastRangeIndex(), 0);
  EXPECT_EQ(heldType->MinValue(0).ToDouble(), 1.0);
  EXPECT_FALSE(heldType->IsMaxValueSet(0));
  ExpectReadOnly(variable);
}

TEST(DeviceOptionVariablesTest, PowerFilterOffersSixtyAndFiftyHertzReadAndWrite) {
  auto variable = UsedVariable("a_to_d_conversion_info");
  // Write is switched off beforehand, so finding it on afterwards can only be the work of the run.
  variable->SetHandling(0, false);
  const auto heldType = variable->TypeInfo();
  EXPECT_EQ(RunVarAttrs("a_to_d_conversion_info", variable, NoReadsKernel()), variable);

  EXPECT_EQ(variable->Label(), "|en|AC Power Filter");
  EXPECT_EQ(variable->Help(), "Selects A/D Power Line Frequency Noise Rejection and Update Rate.");
  EXPECT_EQ(ClassCodes(variable), (std::vector<std::int32_t>{0, 11}));
  EXPECT_TRUE(variable->Handling(0)) << "write";
  EXPECT_TRUE(variable->Handling(1)) << "read";
  // The checks below go through the pointer taken before the run, so they mean something only if
  // the variable still holds that same type.
  ASSERT_EQ(variable->TypeInfo(), heldType);
  EXPECT_EQ(heldType->TypeCode(), 4);
  EXPECT_EQ(heldType->Size(), 1);
  // The highest key and not the number of entries: the two keys are 0 and 1.
  EXPECT_EQ(heldType->MaxEnumValue(), 1);
  EXPECT_EQ(EnumKeys(variable), (std::vector<std::int32_t>{0, 1}));
  EXPECT_EQ(heldType->EnumValue(0)->Description(), "|en|60 Hz");
  EXPECT_EQ(heldType->EnumValue(0)->Help(), "Normal update rate; noise rejection calculated for 60 Hz line power");
  EXPECT_EQ(heldType->EnumValue(1)->Description(), "|en|50 Hz");
  EXPECT_EQ(heldType->EnumValue(1)->Help(), "Normal update rate; noise rejection calculated for 50 Hz line power");
  // The type ends up with enumeration entries only, the mirror image of device_options, where the
  // enumeration has to be empty.
  EXPECT_EQ(heldType->BitEnumValues()->Count(), 0) << "the stale bit is gone";
}

// Entries are added again at every run; the type then holds each once, as after the first run.
TEST(DeviceOptionVariablesTest, EvaluatedAgainTheEntriesAreHeldOnce) {
  // Both variables are created outside the loop, because three runs must act on the same objects
  // for repeated entries to be able to pile up.
  auto options = NewVariable("device_options");
  auto filter = NewVariable("a_to_d_conversion_info");
  for (int run = 0; run < 3; ++run) {
    RunVarAttrs("device_options", options, NoReadsKernel());
    RunVarAttrs("a_to_d_conversion_info", filter, NoReadsKernel());
  }
  EXPECT_EQ(BitMasks(options), (std::vector<std::int32_t>{1, 2, 4, 8, 16, 32, 64, 128}));
  // Besides the set of keys, one text per variable is checked, so that an entry replaced by a
  // later run still has to carry its own description.
  EXPECT_EQ(options->TypeInfo()->BitEnumValue(64)->Description(), "|en|Min/Max Tracking and TC Resistance");
  EXPECT_EQ(EnumKeys(filter), (std::vector<std::int32_t>{0, 1}));
  EXPECT_EQ(filter->TypeInfo()->EnumValue(1)->Description(), "|en|50 Hz");
}

}  // namespace
}  // namespace qv::testing
