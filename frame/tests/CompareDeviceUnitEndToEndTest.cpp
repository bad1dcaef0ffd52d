// dtmframe compare's Device column shows the unit the device's values are in, whatever unit text
// the data set stored beside its own values.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "frame/host/common/HostExitCode.h"
#include "frame/tests/DataSetCommandFixture.h"
#include "platform/propertybag/PropertyBag.h"
#include "platform/propertybag/tests/BagEdits.h"

namespace qv {
namespace {

using testing::BagOf;
using testing::BytesOf;

constexpr const char* kStrangeUnit = "XYZ";

// The bytes with the unit text of every attribute record that holds one ("\0Avai\u20201\0...Unit\u2020degC\0")
// replaced.
std::string WithStoredUnits(const std::string& bytes, const std::string& unit) {
  const std::string head = std::string(1, '\0') + "Unit\xE2\x80\xA0";
  PropertyBag bag = BagOf(bytes);
  int changed = 0;
  const PropertyBag original = bag;  // the entries read while the copy is rewritten
  for (const auto& [name, value] : original.Entries()) {
    if (!value.IsString()) continue;
    std::string text = value.AsString();
    const auto at = text.find(head);
    if (at == std::string::npos) continue;
    const auto from = at + head.size();
    const auto end = text.find('\0', from);
    if (end == std::string::npos || end == from) continue;
    text.replace(from, end - from, unit);
    bag.Write(name, Variant(text));
    ++changed;
  }
  EXPECT_GT(changed, 0);
  return BytesOf(bag);
}

class CompareDeviceUnit : public testing::DataSetCommandFixture {};

TEST_F(CompareDeviceUnit, TheDeviceColumnNeverShowsTheDataSetsStoredUnit) {
  ASSERT_EQ(Run(HostCommand::Upload), kExitDone) << err.str();
  const std::string edited = WithStoredUnits(Content(), kStrangeUnit);
  std::ofstream(file, std::ios::binary | std::ios::trunc) << edited;
  Run(HostCommand::Compare);
  const std::string shown = out.str();
  ASSERT_NE(shown.find("Device"), std::string::npos) << shown << err.str();
  const auto deviceColumn = shown.find("Device");
  const auto comparedColumn = shown.find("Compared");
  std::size_t lineStart = 0;
  while ((lineStart = shown.find('\n', lineStart)) != std::string::npos) {
    ++lineStart;
    const std::string line = shown.substr(lineStart, shown.find('\n', lineStart) - lineStart);
    if (line.size() <= deviceColumn) continue;
    const std::string device = line.substr(deviceColumn, comparedColumn - deviceColumn);
    EXPECT_EQ(device.find(kStrangeUnit), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace qv
