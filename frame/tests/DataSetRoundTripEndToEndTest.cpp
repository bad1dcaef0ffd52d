// The round trip a HART engineer trusts most, end to end through dtmframe's subcommands: upload,
// change offline, download, compare. One simulated transmitter outlives the runs, as with
// --sim-state. After a download the data set and the device are equal and nothing stays marked,
// whether a value was changed alone or with all the others (a text is held padded with blanks as
// the device holds it), and also where the device derives values itself (the units convert the
// range, an ohm input switches units and range, the PV moved to sensor 2 brings sensor 2's units
// and damping).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "frame/host/common/HostExitCode.h"
#include "frame/simdevice/SimFault.h"
#include "frame/tests/DataSetCommandFixture.h"

namespace qv {
namespace {

class DataSetRoundTrip : public testing::DataSetCommandFixture {
protected:
  // Upload, set, download and compare on a fresh transmitter; the compare's and show's output stay.
  void RoundTrip(const std::vector<std::string>& assignments) {
    device = std::make_shared<SimulatedQ480>();
    ASSERT_EQ(Run(HostCommand::Upload), kExitDone) << err.str();
    ASSERT_EQ(Run(HostCommand::Set, assignments), kExitDone) << err.str();
    ASSERT_EQ(Run(HostCommand::Download), kExitDone) << err.str();
    EXPECT_NE(out.str().find("Downloaded"), std::string::npos) << out.str();
    ASSERT_EQ(Run(HostCommand::Show), kExitDone) << err.str();
    shown = out.str();
    EXPECT_EQ(Run(HostCommand::Compare), kExitDone) << out.str() << err.str();
    EXPECT_NE(out.str().find("and the device are equal."), std::string::npos) << out.str();
    EXPECT_EQ(shown.find("(changed)"), std::string::npos) << "the device took every value\n" << shown;
    EXPECT_EQ(shown.find("(no value)"), std::string::npos) << shown;
  }
  // The value show printed for the variable.
  std::string Shown(const std::string& name) const {
    const auto at = shown.find(" " + name + " ");
    if (at == std::string::npos) return "(no row)";
    const auto start = shown.find_first_not_of(' ', at + name.size() + 2);
    std::string value = shown.substr(start, shown.find('\n', at) - start);
    return value.erase(value.find_last_not_of(' ') + 1);
  }

  std::string shown;
};

// Every value of the upload menu that the device does not derive from others.
const std::vector<std::string> kIndependentValues = {
    "sensor_1_connection=2 Wire",
    "sensor_2_type=PT500, a=385",
    "sensor_2_connection=2 Wire",
    "sensor1_damping_value=2.5",
    "high_alarm_level=22.5",
    "low_alarm_level=3.7",
    "high_saturation_level=20.8",
    "low_saturation_level=3.85",
    "meter_option=Percent of Range",
    "meter_decimal_point=Two",
    "meter_bar_graph=On",
    "a_to_d_conversion_info=50 Hz",
    "output_response_mode=Enable (default)",
    "output_response_threshold=2.5",
    "drift_limit_units=degF",
    "drift_damping_value=20",
    "drift_limit=7.5",
    "tag=NEWTAG",
    "descriptor=MIX 2",
    "date=2025-06-30",
    "message=MIX 3",
    "lowerRange_value=-10",
    "upperRange_value=90",
};

// The values of the upload menu the device derives others from, each with what it moves: the
// cases of ValuesTheDeviceDerivesEndEqualToo.
const std::map<std::string, const char*> kDerivingValues = {
    {"sensor_1_type", "an ohm input switches the units and the range"},
    {"sensor1_digital_units", "the units convert the range"},
    {"primary_variable_code", "the PV on sensor 2 brings sensor 2's units and damping"},
};

// The variables' names of show's rows ("  Label  name  value"), in their order.
std::vector<std::string> ShownNames(const std::string& shown) {
  std::vector<std::string> names;
  const std::regex row(R"(^  \S.*?\s{2,}([A-Za-z_][A-Za-z0-9_]*)(\s|$))");
  std::istringstream lines(shown);
  for (std::string line; std::getline(lines, line);) {
    std::smatch match;
    if (std::regex_search(line, match, row)) names.push_back(match[1]);
  }
  return names;
}

// kIndependentValues holds every value of the upload menu but those the device derives others
// from, and nothing else: a value new to the menu fails here until it has its place.
TEST_F(DataSetRoundTrip, EveryValueOfTheUploadMenuIsChangedAloneOrDerivesOthers) {
  ASSERT_EQ(Run(HostCommand::Upload), kExitDone) << err.str();
  ASSERT_EQ(Run(HostCommand::Show), kExitDone) << err.str();
  const auto names = ShownNames(out.str());
  ASSERT_GT(names.size(), 20u) << out.str();
  std::set<std::string> independent;
  for (const auto& assignment : kIndependentValues) independent.insert(assignment.substr(0, assignment.find('=')));
  for (const auto& name : names) {
    EXPECT_NE(independent.count(name) + kDerivingValues.count(name), 0u) << name << " is in neither list";
    EXPECT_FALSE(independent.count(name) && kDerivingValues.count(name)) << name << " is in both lists";
  }
  for (const auto& name : independent)
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name << " is not in the upload menu";
}

// The values changed alone are dealt into this many cases by their place in the list, so that no
// case runs long.
constexpr int kValueParts = 3;

class DataSetRoundTripAlone : public DataSetRoundTrip, public ::testing::WithParamInterface<int> {};

TEST_P(DataSetRoundTripAlone, EveryValueChangedAloneEndsEqual) {
  for (std::size_t at = static_cast<std::size_t>(GetParam()); at < kIndependentValues.size(); at += kValueParts) {
    SCOPED_TRACE(kIndependentValues[at]);
    RoundTrip({kIndependentValues[at]});
  }
}

INSTANTIATE_TEST_SUITE_P(EveryPart, DataSetRoundTripAlone, ::testing::Range(0, kValueParts));

TEST_F(DataSetRoundTrip, EveryValueChangedAllTogetherEndsEqual) {
  SCOPED_TRACE("all together");
  RoundTrip(kIndependentValues);
  EXPECT_EQ(Shown("descriptor"), "MIX 2");
  EXPECT_EQ(Shown("message"), "MIX 3");
  EXPECT_EQ(Shown("upperRange_value"), "90.000 degC");
}

TEST_F(DataSetRoundTrip, ValuesTheDeviceDerivesEndEqualToo) {
  auto everything = kIndependentValues;
  everything.insert(everything.end(), {"sensor1_digital_units=degF", "sensor_1_type=PT500, a=385"});
  struct Case {
    std::vector<std::string> assignments;
    std::vector<std::pair<const char*, const char*>> shows;
  };
  const Case cases[] = {
      // The units convert the range, in the data set on entry and in the device.
      {{"sensor1_digital_units=degF"},
       {{"sensor1_digital_units", "degF"}, {"lowerRange_value", "32.000 degF"}, {"upperRange_value", "212.000 degF"}}},
      // An ohm input: the device switches units and range; the data set takes them up.
      {{"sensor_1_type=0"},
       {{"sensor_1_type", "Ohms"}, {"sensor1_digital_units", "Ohms"}, {"upperRange_value", "138.500 Ohms"}}},
      // The PV on sensor 2: the data set takes up sensor 2's units and damping.
      {{"primary_variable_code=3"}, {{"sensor2_digital_units", "degC"}, {"sensor2_damping_value", "1.0 sec"}}},
      // A sensor type the device answers with new sensor limits set is taken all the same.
      {{"sensor_1_type=PT500, a=385"}, {{"sensor_1_type", "PT500, a=385"}}},
      {everything, {{"sensor1_digital_units", "degF"}, {"descriptor", "MIX 2"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.assignments.size() == 1 ? c.assignments.front() : "all together");
    RoundTrip(c.assignments);
    for (const auto& [name, value] : c.shows) EXPECT_EQ(Shown(name), value) << name;
  }
}

// A download is named by the request of its own that failed, never by an error the data set kept
// from an earlier download that could not write the value (the drift alert's mode, kept with the
// refusal of command 198, shown while command 3 was read).
TEST_F(DataSetRoundTrip, ARefusalIsNamedByItsOwnRequestNotByAnErrorTheDataSetKept) {
  device->State().configuration.driftAlertMode = 0;
  ASSERT_EQ(Run(HostCommand::Upload), kExitDone) << err.str();
  ASSERT_EQ(Run(HostCommand::Set, {"sensor_2_type=Not Used"}), kExitDone) << err.str();
  // A device set up from outside with sensor 2 already unused, the drift alert still on.
  device->State().configuration.sensors[1].type = 250;
  device->State().configuration.sensors[1].connection = 250;
  ASSERT_EQ(Run(HostCommand::Download), kExitError) << out.str();
  ASSERT_NE(err.str().find("(drift_limit_units), command 198: the device refused it"), std::string::npos) << err.str();
  device->InjectFault(ParseSimFault("code-2:51:always"));
  EXPECT_EQ(Run(HostCommand::Download), kExitError) << err.str();
  EXPECT_NE(err.str().find("the download failed: Primary Variable (primary_variable_code), command 51: the device "
                           "refused it: Invalid selection"),
            std::string::npos)
      << err.str();
  EXPECT_EQ(err.str().find("drift_alert_option_code"), std::string::npos) << err.str();
  // Refused again as the first time: named so again.
  device->ClearFaults();
  EXPECT_EQ(Run(HostCommand::Download), kExitError) << err.str();
  EXPECT_NE(err.str().find("(drift_limit_units), command 198: the device refused it"), std::string::npos) << err.str();
}

// Hot backup on keeps sensor 2 in use: refused on every download, each time named by its type.
TEST_F(DataSetRoundTrip, ASensorTypeRefusedAgainIsNamedAgain) {
  device->State().configuration.suspendNonPvAlarm = 2;
  ASSERT_EQ(Run(HostCommand::Upload), kExitDone) << err.str();
  ASSERT_EQ(Run(HostCommand::Set, {"sensor_2_type=Not Used"}), kExitDone) << err.str();
  for (const char* pass : {"first", "second"}) {
    SCOPED_TRACE(pass);
    EXPECT_EQ(Run(HostCommand::Download), kExitError) << err.str();
    EXPECT_NE(err.str().find("the download failed: Sensor 2 Type (sensor_2_type), command 141: the device refused it"),
              std::string::npos)
        << err.str();
    EXPECT_NE(device->State().configuration.sensors[1].type, 250);
  }
}

}  // namespace
}  // namespace qv
