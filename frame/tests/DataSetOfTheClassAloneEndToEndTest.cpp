// A data set that holds its class and nothing else: the download writes nothing it does not hold
// and reads every value its list names, those the list names once the PV is read among them, so
// that the data set and the device are then equal.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "frame/host/common/HostExitCode.h"
#include "frame/simdevice/SimDeviceState.h"
#include "frame/tests/DataSetCommandFixture.h"
#include "platform/propertybag/PropertyBag.h"
#include "platform/propertybag/tests/BagEdits.h"

namespace qv {
namespace {

using testing::BagOf;

class DataSetOfTheClassAlone : public testing::DataSetCommandFixture {};

TEST_F(DataSetOfTheClassAlone, ItsDownloadReadsEveryListedValueAndComparesEqual) {
  // For each PV the device may hold: the list names its units and damping once the PV is read.
  for (std::uint8_t pv = 0; pv < kSimVariableCount; ++pv) {
    SCOPED_TRACE(::testing::Message() << "PV " << int{pv});
    device = std::make_shared<SimulatedQ480>();
    device->State().configuration.dynamicVariableCodes[0] = pv;
    // A range within the terminal's limits (-40 to 85 degC).
    if (pv == 1) device->State().configuration.upperRangeValue = 80.0f;
    const std::string tag = device->State().configuration.tag;
    ASSERT_EQ(Run(HostCommand::Upload), kExitDone) << err.str();
    PropertyBag bag;
    bag.Write("DDCLASS", BagOf(Content()).Read("DDCLASS"));
    std::ofstream(file, std::ios::binary | std::ios::trunc) << testing::BytesOf(bag);
    ASSERT_EQ(Run(HostCommand::Download), kExitDone) << out.str() << err.str();
    // Not even a value the device holds already, read on the way to build the list.
    for (const std::uint16_t number : device->Commands().Numbers()) {
      if (device->Commands().Find(number)->writes) {
        EXPECT_EQ(device->CommandCount(number), 0u) << "command " << number;
      }
    }
    EXPECT_EQ(device->State().configuration.tag, tag);
    EXPECT_EQ(Run(HostCommand::Compare), kExitDone) << out.str() << err.str();
    EXPECT_NE(out.str().find("and the device are equal."), std::string::npos) << out.str();
    ASSERT_EQ(Run(HostCommand::Show), kExitDone) << err.str();
    EXPECT_EQ(out.str().find("(no value)"), std::string::npos) << out.str();
  }
}

// Over a device whose range lies outside its PV's limits, which the next download would write and
// the device refuse, the download that read the range is refused naming it, never equal.
TEST_F(DataSetOfTheClassAlone, ARangeReadOutsideThePvsLimitsFailsTheDownload) {
  device->State().configuration.dynamicVariableCodes[0] = 1;
  ASSERT_EQ(Run(HostCommand::Upload), kExitDone) << err.str();
  PropertyBag bag;
  bag.Write("DDCLASS", BagOf(Content()).Read("DDCLASS"));
  std::ofstream(file, std::ios::binary | std::ios::trunc) << testing::BytesOf(bag);
  EXPECT_EQ(Run(HostCommand::Download), kExitError) << out.str() << err.str();
  EXPECT_NE(err.str().find("the download failed: Upper Range Value (upperRange_value): the range 0.000 to 100.000 "
                           "degC lies outside the limits of Terminal Temp, -40.000 to 85.000 degC"),
            std::string::npos)
      << err.str();
  EXPECT_EQ(device->CommandCount(14), 1u) << "both limits by one read";
  EXPECT_EQ(Run(HostCommand::Download), kExitError) << out.str() << err.str();
}

// Given one value, the data set of the class alone is saved with Empty for the others: the
// download writes the value's command with what the device holds besides it (the date beside the
// descriptor), which the data set takes up, so that the two are equal.
TEST_F(DataSetOfTheClassAlone, OneValueSetInItDownloadsAndComparesEqual) {
  ASSERT_EQ(Run(HostCommand::Upload), kExitDone) << err.str();
  PropertyBag bag;
  bag.Write("DDCLASS", BagOf(Content()).Read("DDCLASS"));
  std::ofstream(file, std::ios::binary | std::ios::trunc) << testing::BytesOf(bag);
  ASSERT_EQ(Run(HostCommand::Set, {"descriptor=KD"}), kExitDone) << err.str();
  ASSERT_EQ(Run(HostCommand::Download), kExitDone) << out.str() << err.str();
  EXPECT_EQ(device->State().configuration.descriptor.substr(0, 3), "KD ");
  EXPECT_EQ(Run(HostCommand::Compare), kExitDone) << out.str() << err.str();
  EXPECT_NE(out.str().find("and the device are equal."), std::string::npos) << out.str();
}

}  // namespace
}  // namespace qv
