// Whether two sensors may back each other up: a raw pair needs no check; otherwise their raw types
// and raw units must agree.

#include <gtest/gtest.h>

#include "devicemodel/methods/HotBackupSteps.h"

namespace qv {
namespace {

TEST(HotBackupSensorPairTest, RawPairsAndMismatches) {
  struct Case {
    const char* name;
    SensorPair pair;
    bool raw;
    bool typesDiffer;
    bool unitsDiffer;
  } cases[] = {
      {"millivolts and a thermocouple in mV", {128, 132, 36, 36}, true, true, false},
      {"a thermocouple and millivolts in mV", {143, 128, 36, 36}, true, true, false},
      {"ohms and an RTD in ohms", {0, 1, 37, 37}, true, true, false},
      {"the last RTD type and ohms in ohms", {16, 0, 37, 37}, true, true, false},
      {"millivolts in mV beside a thermocouple in degC", {128, 132, 36, 32}, false, true, true},
      {"two thermocouples in mV and degC", {132, 131, 36, 32}, false, false, true},
      {"an RTD in degC and a thermocouple in degF", {1, 132, 32, 33}, false, false, false},
      {"ohms beside a type past the RTDs", {0, 17, 37, 37}, false, true, false},
      {"both raw millivolts in ohms", {128, 128, 37, 37}, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.pair.Raw(), c.raw);
    EXPECT_EQ(c.pair.TypesDiffer(), c.typesDiffer);
    EXPECT_EQ(c.pair.UnitsDiffer(), c.unitsDiffer);
  }
}

}  // namespace
}  // namespace qv
