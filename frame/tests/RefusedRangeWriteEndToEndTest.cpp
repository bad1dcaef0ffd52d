// Range writes the transmitter refuses, through the kernel: the result of the transaction tells
// the refusal, the device keeps its range, and the model does not take the refused value for the
// device's.

#include "frame/host/testing/SimulatedSessionTest.h"
#include "frame/host/testing/LastResult.h"
#include "interfaces/dd/CommResult.h"
#include "platform/automation/Variant.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv {
namespace {

class RefusedRangeWrite : public testing::SimulatedSessionTest {
protected:
  // Connected, with the PV's units read: the range command carries them.
  void ConnectWithUnits() {
    ConnectOrFail();
    ASSERT_EQ(session->Read("sensor1_digital_units")->Value().ToLong(), 32);
  }
};

TEST_F(RefusedRangeWrite, TheResultTellsTheRefusalAndTheRangeStays) {
  struct Case {
    const char* name;
    float value;
    int responseCode;
  };
  const Case cases[] = {
      {"upperRange_value", 5000.0f, 11},   // upper range value too high
      {"upperRange_value", -500.0f, 12},   // upper range value too low
      {"lowerRange_value", 5000.0f, 9},    // lower range value too high
      {"lowerRange_value", -500.0f, 10},   // lower range value too low
      {"upperRange_value", 0.0f, 29},      // span zero
  };
  ConnectWithUnits();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.value));
    const auto before = device->CommandCount(35);
    session->Write({{c.name, Variant(c.value)}});
    EXPECT_EQ(device->CommandCount(35), before + 1);
    EXPECT_NE(testing::LastResult(*session), kCommSuccess) << "refused with response code " << c.responseCode;
    EXPECT_FLOAT_EQ(device->State().configuration.upperRangeValue, 100.0f);
    EXPECT_FLOAT_EQ(device->State().configuration.lowerRangeValue, 0.0f);
  }
  // An accepted write afterwards succeeds again.
  session->Write({{"upperRange_value", Variant(120.0f)}});
  EXPECT_EQ(testing::LastResult(*session), kCommSuccess);
  EXPECT_FLOAT_EQ(device->State().configuration.upperRangeValue, 120.0f);
}

// A warning (span too small) is no refusal: the device took the range.
TEST_F(RefusedRangeWrite, AWarningLeavesTheWriteASuccess) {
  ConnectWithUnits();
  session->Write({{"upperRange_value", Variant(0.5f)}});
  EXPECT_EQ(testing::LastResult(*session), kCommSuccess);
  EXPECT_FLOAT_EQ(device->State().configuration.upperRangeValue, 0.5f);
}

TEST_F(RefusedRangeWrite, AWriteProtectedDeviceRefusesTheRange) {
  ConnectWithUnits();
  device->State().configuration.writeProtect = 1;
  session->Write({{"upperRange_value", Variant(150.0f)}});
  EXPECT_NE(testing::LastResult(*session), kCommSuccess);
  EXPECT_FLOAT_EQ(device->State().configuration.upperRangeValue, 100.0f);
}

}  // namespace
}  // namespace qv
