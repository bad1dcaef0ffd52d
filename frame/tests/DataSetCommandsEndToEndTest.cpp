// dtmframe's data-set subcommands end to end: the real business object created by its ProgID, the
// GUI manager, the HART communication DTM and the simulated Q480, on the manual event loop. An
// upload writes the data set file, show prints it, set changes it offline with the DTM's checks,
// and a device lost during the upload leaves the file as it was.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "frame/host/commands/FloatRangeGuard.h"
#include "frame/host/commands/OfflineDataSet.h"
#include "frame/host/common/HostExitCode.h"
#include "frame/host/console/InterruptRequest.h"
#include "frame/simdevice/SimCommandTable.h"
#include "frame/tests/DataSetCommandFixture.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dd/IDDKernel.h"
#include "interfaces/dtm/IFdtModelProvider.h"
#include "platform/com/errors/ComError.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/propertybag/tests/BagEdits.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

class DataSetCommands : public testing::DataSetCommandFixture {};

TEST_F(DataSetCommands, UploadShowAndSetThroughTheDtm) {
  ASSERT_EQ(Run(HostCommand::Upload), 0) << err.str();
  ASSERT_TRUE(fs::exists(file));
  EXPECT_EQ(fs::directory_iterator(folder.Path())->path(), file) << "no temporary file is left";

  ASSERT_EQ(Run(HostCommand::Show), 0) << err.str();
  const std::string shown = out.str();
  for (const char* line : {"tag", "TT-480", "descriptor", "Q480 TEMPERATURE", "sensor_1_type", "upperRange_value"}) {
    EXPECT_NE(shown.find(line), std::string::npos) << line << "\n" << shown;
  }

  ASSERT_EQ(Run(HostCommand::Set, {"sensor1_damping_value=2.5", "message=CHANGED OFFLINE"}), 0) << err.str();
  ASSERT_EQ(Run(HostCommand::Show), 0) << err.str();
  EXPECT_NE(out.str().find("CHANGED OFFLINE"), std::string::npos) << out.str();

  // Refused changes name the variable and the reason, and leave the file as it was.
  const std::string before = Content();
  struct Case {
    std::vector<std::string> assignments;
    const char* level;
    const char* says;
  };
  const Case refused[] = {
      {{"meter_bar_graph=Sideways"},
       "planningEngineer",
       "meter_bar_graph: one of Off, On (or its number), not \"Sideways\""},
      {{"sensor1_damping_value=fast"}, "planningEngineer", "sensor1_damping_value: a decimal number, not \"fast\""},
      {{"no_such_variable=1"}, "planningEngineer", "no_such_variable: the data set has no such variable"},
      {{"final_assembly_number=1234"},
       "planningEngineer",
       "final_assembly_number: the data set does not keep this variable (it keeps the variables of the upload menu)"},
      {{"__KVX__BUSCATEGORY=2"},
       "planningEngineer",
       "__KVX__BUSCATEGORY: a variable of the DTM's own, not of the device"},
      {{"tag=KEPT", "final_assembly_number=1234"},
       "planningEngineer",
       "final_assembly_number: the data set does not keep this variable (it keeps the variables of the upload menu)"},
      {{"message=LOOKING"}, "observer", "message: the DTM refused the change (the user level observer may only look)"},
      {{"tag=A", "descriptor=B", "TAG=C"}, "planningEngineer", "TAG: given twice (give each variable once)"},
  };
  for (const auto& c : refused) {
    EXPECT_THROW(
        {
          try {
            Run(HostCommand::Set, c.assignments, c.level);
          } catch (const ComError& error) {
            EXPECT_EQ(error.Description(), c.says);
            throw;
          }
        },
        ComError);
    EXPECT_EQ(Content(), before) << c.says;
  }
}

// Values typed for set are read in one form and checked against the device data before the DTM
// sees them; a refusal says what the variable takes and echoes the input safely.
TEST_F(DataSetCommands, ValuesAreCheckedOnEntry) {
  ASSERT_EQ(Run(HostCommand::Upload), 0) << err.str();
  struct Accepted {
    const char* assignment;
    const char* name;
    const char* shown;
  };
  // The range values show the unit of the PV's device variable, as the data set holds it.
  for (const auto& c : {Accepted{"lowerRange_value=-12.5e0", "lowerRange_value", "-12.500 degC"},
                        Accepted{"date=2025-02-28", "date", "2025-02-28"},
                        Accepted{"sensor1_digital_units=degF", "sensor1_digital_units", "degF"},
                        Accepted{"upperRange_value=80", "upperRange_value", "80.000 degF"},
                        Accepted{"meter_bar_graph=1", "meter_bar_graph", "On"}, Accepted{"tag=tt-2b", "tag", "TT-2B"},
                        Accepted{"message=lower case", "message", "LOWER CASE"},
                        Accepted{"sensor1_damping_value=2.5", "sensor1_damping_value", " 2.5 sec"},
                        Accepted{"sensor1_damping_value=-0", "sensor1_damping_value", " 0.0 sec"}}) {
    SCOPED_TRACE(c.assignment);
    ASSERT_EQ(Run(HostCommand::Set, {c.assignment}), 0) << err.str();
    ASSERT_EQ(Run(HostCommand::Show), 0) << err.str();
    const auto row = out.str().find(std::string(" ") + c.name + " ");
    ASSERT_NE(row, std::string::npos);
    EXPECT_NE(out.str().substr(row, out.str().find('\n', row) - row).find(c.shown), std::string::npos) << out.str();
  }

  const std::string before = Content();
  struct Refused {
    std::string assignment;
    std::string says;
  };
  const Refused refused[] = {
      {"sensor1_damping_value=NaN", "sensor1_damping_value: a decimal number, not \"NaN\""},
      {"sensor1_damping_value=-inf", "sensor1_damping_value: a decimal number, not \"-inf\""},
      {"upperRange_value=0x10", "upperRange_value: a decimal number, not \"0x10\""},
      {"upperRange_value=1e39", "upperRange_value: a number within the range of a float, not \"1e39\""},
      {"upperRange_value=1e-400", "upperRange_value: a number within the range of a float, not \"1e-400\""},
      {"upperRange_value=-1e-60", "upperRange_value: a number within the range of a float, not \"-1e-60\""},
      {"tag=t\xc3\xa4g",
       "tag: at most 8 characters of A-Z, 0-9, space and punctuation except `{|}~, not \"t\xc3\xa4g\""},
      {"high_alarm_level=30", "high_alarm_level: from 21 to 23, not \"30\""},
      {"meter_bar_graph=7", "meter_bar_graph: one of Off, On (or its number), not \"7\""},
      {"date=2025-02-29", "date: a date as YYYY-MM-DD from 1900-01-01 to 2155-12-31, not \"2025-02-29\""},
      {"date=15.03.2024", "date: a date as YYYY-MM-DD from 1900-01-01 to 2155-12-31, not \"15.03.2024\""},
      {"tag=TOO-LONG-TAG",
       "tag: at most 8 characters of A-Z, 0-9, space and punctuation except `{|}~, not \"TOO-LONG-TAG\""},
      {"tag=A\x1b[2JB",
       "tag: at most 8 characters of A-Z, 0-9, space and punctuation except `{|}~, not \"A\\x1B[2JB\""},
      {"tag=tt-1{}~", "tag: at most 8 characters of A-Z, 0-9, space and punctuation except `{|}~, not \"tt-1{}~\""},
      {"descriptor=\xff\xfe" + std::string(70, 'X'),
       "descriptor: at most 16 characters of A-Z, 0-9, space and punctuation except `{|}~, not \"\\xFF\\xFE" +
           std::string(58, 'X') + "...\""},
  };
  for (const auto& c : refused) {
    EXPECT_THROW(
        {
          try {
            Run(HostCommand::Set, {c.assignment});
          } catch (const ComError& error) {
            EXPECT_EQ(error.Description(), c.says);
            throw;
          }
        },
        ComError);
  }
  EXPECT_EQ(Content(), before);
}

// A refused enumeration value lists every choice, each of which set takes: the PV's list leaves out
// the Not Used its device data lists, which set refuses.
TEST_F(DataSetCommands, AnEnumerationRefusalListsEveryChoice) {
  struct Case {
    std::string name;
    std::size_t atLeast;  // choices listed
  };
  for (const Case& c : {Case{"sensor_2_type", 13}, Case{"primary_variable_code", 6}}) {
    // Each from the device's data set, untouched by the other's changes.
    ASSERT_EQ(Run(HostCommand::Upload), 0) << err.str();
    std::string refusal;
    try {
      Run(HostCommand::Set, {c.name + "=zz"});
    } catch (const ComError& error) {
      refusal = error.Description();
    }
    const std::string lead = c.name + ": one of ";
    const std::string tail = " (or its number), not \"zz\"";
    ASSERT_EQ(refusal.rfind(lead, 0), 0u) << refusal;
    ASSERT_TRUE(refusal.ends_with(tail)) << refusal;
    EXPECT_EQ(refusal.find("..."), std::string::npos) << refusal;
    // The labels, those with a comma of their own in quotes.
    std::vector<std::string> choices;
    std::string list = refusal.substr(lead.size(), refusal.size() - lead.size() - tail.size());
    while (!list.empty()) {
      const bool quoted = list.front() == '"';
      const auto end = quoted ? list.find('"', 1) + 1 : list.find(", ");
      choices.push_back(quoted ? list.substr(1, end - 2) : list.substr(0, end));
      list.erase(0, end == std::string::npos ? list.size() : std::min(end + 2, list.size()));
    }
    EXPECT_GE(choices.size(), c.atLeast) << refusal;
    const std::string before = Content();
    for (const auto& choice : choices) {
      SCOPED_TRACE(c.name + "=" + choice);
      int exitCode = -1;
      EXPECT_NO_THROW(exitCode = Run(HostCommand::Set, {c.name + "=" + choice}));
      EXPECT_EQ(exitCode, 0) << err.str();
    }
    EXPECT_NE(Content(), before) << c.name;
  }
}

// What show prints is what set takes: the labels of enumerations and of indexes (the primary
// variable's device variable); the value a variable holds already is no change, and a run that
// changes nothing leaves the file as it was.
TEST_F(DataSetCommands, SetTakesWhatShowPrintsAndTheSameValueIsNoChange) {
  ASSERT_EQ(Run(HostCommand::Upload), 0) << err.str();
  ASSERT_EQ(Run(HostCommand::Show), 0) << err.str();
  const std::string shown = out.str();
  // The value column of a variable's row, without its state.
  const auto shownValue = [&shown](const std::string& name) {
    const auto at = shown.find(" " + name + " ");
    if (at == std::string::npos) return std::string();
    const auto end = shown.find('\n', at);
    std::string value = shown.substr(at + name.size() + 2, end - at - name.size() - 2);
    value.erase(0, value.find_first_not_of(' '));
    if (const auto state = value.find("  ("); state != std::string::npos) value.erase(state);
    return value;
  };
  std::vector<std::string> assignments;
  for (const char* name : {"primary_variable_code", "sensor_1_type", "sensor_1_connection", "sensor1_digital_units",
                           "meter_option", "meter_decimal_point", "meter_bar_graph", "a_to_d_conversion_info",
                           "output_response_mode", "drift_limit_units", "tag", "date"}) {
    const std::string value = shownValue(name);
    ASSERT_FALSE(value.empty()) << name << "\n" << shown;
    assignments.push_back(std::string(name) + "=" + value);
  }
  EXPECT_EQ(shownValue("primary_variable_code"), "Sensor 1 Temp");
  const std::string before = Content();
  ASSERT_EQ(Run(HostCommand::Set, assignments), 0) << err.str();
  EXPECT_EQ(out.str(), "Changed 0 value(s) in " + file.string() + " (12 held the value given already)\n");
  EXPECT_EQ(Content(), before);

  // Another label is a change, marked for the download; the value held again marks nothing more.
  ASSERT_EQ(Run(HostCommand::Set, {"primary_variable_code=Sensor 2 Temp", "tag=TT-480"}), 0) << err.str();
  EXPECT_EQ(out.str(), "Changed 1 value(s) in " + file.string() + " (1 held the value given already)\n");
  ASSERT_EQ(Run(HostCommand::Show), 0) << err.str();
  const std::string changed = out.str();
  const auto row = [&changed](const std::string& name) {
    const auto at = changed.find(" " + name + " ");
    return at == std::string::npos ? std::string() : changed.substr(at, changed.find('\n', at) - at);
  };
  EXPECT_NE(row("primary_variable_code").find("Sensor 2 Temp  (changed)"), std::string::npos) << changed;
  EXPECT_EQ(row("tag").find("(changed)"), std::string::npos) << changed;
  EXPECT_THROW(Run(HostCommand::Set, {"primary_variable_code=Sensor 9 Temp"}), ComError);
}

// A units change that would convert a finite value out of a float's range is refused naming the
// value, the file unchanged; an infinity held already (read from a device) blocks nothing.
// A change that would carry a finite value beyond a float's range is refused, the file unchanged:
// a units change converting it, and a PV change moving the range into the other PV's units (which
// the data set takes when it loads again), also beside other changes.
TEST_F(DataSetCommands, AUnitsChangeNeverConvertsAValueOutOfAFloatsRange) {
  struct Step {
    HostCommand command;
    std::vector<std::string> assignments = {};
  };
  struct Case {
    const char* name;
    std::vector<Step> before;
    std::vector<std::string> change;
    const char* says;
  };
  const std::vector<Step> pvMoves = {{HostCommand::Set, {"primary_variable_code=3"}},
                                     {HostCommand::Set, {"sensor2_digital_units=degF"}},
                                     {HostCommand::Download},
                                     {HostCommand::Set, {"primary_variable_code=2"}},
                                     {HostCommand::Set, {"sensor1_digital_units=degC", "upperRange_value=3.0e38"}}};
  const Case cases[] = {
      {"units",
       {{HostCommand::Set, {"upperRange_value=3.4e38"}}},
       {"sensor1_digital_units=degF"},
       "sensor1_digital_units: the change converts upperRange_value (3.4e+38) beyond the range of a float"},
      {"PV",
       pvMoves,
       {"primary_variable_code=3"},
       "primary_variable_code: the change converts upperRange_value (3e+38) beyond the range of a float"},
      {"PV among others",
       pvMoves,
       {"tag=PV2", "primary_variable_code=3", "message=AFTER"},
       "primary_variable_code: the change converts upperRange_value (3e+38) beyond the range of a float"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    device = std::make_shared<SimulatedQ480>();
    ASSERT_EQ(Run(HostCommand::Upload), 0) << err.str();
    for (const auto& step : c.before) ASSERT_EQ(Run(step.command, step.assignments), 0) << err.str();
    const std::string before = Content();
    try {
      Run(HostCommand::Set, c.change);
      ADD_FAILURE() << "the change was taken: " << out.str();
    } catch (const ComError& error) {
      EXPECT_EQ(error.Description(), c.says);
    }
    EXPECT_TRUE(Content() == before) << "the file changed";
  }

  // An infinity held already blocks nothing.
  device = std::make_shared<SimulatedQ480>();
  device->State().configuration.upperRangeValue = std::numeric_limits<float>::infinity();
  ASSERT_EQ(Run(HostCommand::Upload), 0) << err.str();
  EXPECT_EQ(Run(HostCommand::Set, {"sensor1_digital_units=degF"}), 0) << err.str();
  EXPECT_EQ(Run(HostCommand::Set, {"primary_variable_code=3"}), 0) << err.str();
}

// The device model's unit relations tell which changes can carry a float into other units when the
// data set loads again (set loads it again only for them): a PV change, which gives the range
// another unit variable, and a change of a unit variable; not the tag, a range value nor a type.
TEST_F(DataSetCommands, TheUnitRelationsTellWhichChangesCarryFloatsOnLoad) {
  ASSERT_EQ(Run(HostCommand::Upload), 0) << err.str();
  HostOptions options;
  const DataSetCommandContext context{options, {}, out, err};
  const std::string content = Content();
  const OfflineDataSet dataSet(CommandDtmSettings(context), std::vector<std::uint8_t>(content.begin(), content.end()));
  const auto model = dataSet.Provider()->OfflineComponentsObject();
  const auto before = UnitVariablesOfRelations(model);
  ASSERT_EQ(before.at("scaling_units_relation"), "sensor1_digital_units");
  ASSERT_EQ(before.at("drift_limit_relation"), "drift_limit_units");
  struct Case {
    const char* name;
    Variant value;
    bool carries;
  };
  const Case cases[] = {{"tag", Variant(std::string("TT-3")), false},
                        {"upperRange_value", Variant(90.0f), false},
                        {"sensor_2_type", Variant(std::int32_t{4}), false},
                        {"sensor2_digital_units", Variant(std::int32_t{33}), true},
                        {"primary_variable_code", Variant(std::int32_t{3}), true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dataSet.Kernel()->WriteVariable(DDDefinition::Create(c.name, DDItemKind::Variable), c.value);
    const auto after = UnitVariablesOfRelations(model);
    EXPECT_EQ(ChangesCarryUnits(before, after, {{c.name, c.value}}), c.carries);
  }
  EXPECT_EQ(UnitVariablesOfRelations(model).at("scaling_units_relation"), "sensor2_digital_units");
}

// A range given in the same set as a PV change is taken in the new PV's units, as a later set
// takes it: the PV's range is carried into those units when the data set loads again, and a value
// given after the change is never converted a second time nor taken for the one held before.
TEST_F(DataSetCommands, ARangeGivenWithAPvChangeIsTakenInTheNewPvsUnits) {
  struct Case {
    const char* name;
    std::vector<std::vector<std::string>> sets;
    const char* lower;
    const char* upper;
  };
  const Case cases[] = {
      {"one set", {{"primary_variable_code=3", "upperRange_value=100", "lowerRange_value=10"}}, "10.000 degF",
       "100.000 degF"},
      {"two sets", {{"primary_variable_code=3"}, {"upperRange_value=100", "lowerRange_value=10"}}, "10.000 degF",
       "100.000 degF"},
      {"the range before the PV", {{"upperRange_value=100", "lowerRange_value=10", "primary_variable_code=3"}},
       "50.000 degF", "212.000 degF"},
  };
  const auto shown = [&](const std::string& name) {
    const auto row = out.str().find(" " + name + " ");
    return row == std::string::npos ? std::string() : out.str().substr(row, out.str().find('\n', row) - row);
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    device = std::make_shared<SimulatedQ480>();
    ASSERT_EQ(Run(HostCommand::Upload), 0) << err.str();
    // Sensor 2 in degF on the device, the PV back on sensor 1 (degC, 0 to 100) in the data set.
    ASSERT_EQ(Run(HostCommand::Set, {"primary_variable_code=3"}), 0) << err.str();
    ASSERT_EQ(Run(HostCommand::Set, {"sensor2_digital_units=degF"}), 0) << err.str();
    ASSERT_EQ(Run(HostCommand::Download), 0) << err.str();
    ASSERT_EQ(Run(HostCommand::Set, {"primary_variable_code=2"}), 0) << err.str();
    for (const auto& set : c.sets) ASSERT_EQ(Run(HostCommand::Set, set), 0) << err.str();
    ASSERT_EQ(Run(HostCommand::Show), 0) << err.str();
    EXPECT_NE(shown("lowerRange_value").find(c.lower), std::string::npos) << out.str();
    EXPECT_NE(shown("upperRange_value").find(c.upper), std::string::npos) << out.str();
  }
}

// A set that leaves a PV of both sensors over sensor types that share no unit keeps the change and
// warns, naming the PV and the types; a mix that shares a unit, and a change of neither the types
// nor the PV, get no warning.
TEST_F(DataSetCommands, SetWarnsOfAPvOfBothSensorsOverTypesThatShareNoUnit) {
  ASSERT_EQ(Run(HostCommand::Upload), 0) << err.str();
  const std::string warning =
      "dtmframe: warning: the PV Differential Temp reads both sensors, but sensor 1 (PT500, a=385) and sensor 2 "
      "(Millivolts) share no unit, which the device refuses: choose a PV of one sensor, or sensor types that share a "
      "unit (download them with the PV on one sensor, then the PV)\n";
  struct Case {
    std::vector<std::string> assignments;
    std::string says;
  };
  const Case cases[] = {
      {{"sensor_1_type=PT500, a=385", "sensor_2_type=132", "primary_variable_code=0"}, ""},
      {{"sensor_2_type=Millivolts"}, warning},
      {{"tag=MIXED"}, ""},
      {{"primary_variable_code=Sensor 1 Temp"}, ""},
      {{"primary_variable_code=0"}, warning},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.assignments.front());
    EXPECT_EQ(Run(HostCommand::Set, c.assignments), 0) << err.str();
    EXPECT_EQ(err.str(), c.says);
    EXPECT_NE(out.str().find("Changed " + std::to_string(c.assignments.size()) + " value(s)"), std::string::npos)
        << out.str();
  }
}

// A packed-ASCII text stored in lower case is taken in upper case, as the device holds it: the
// download sends it so and the compare finds it equal.
TEST_F(DataSetCommands, APackedTextStoredInLowerCaseIsTakenInUpperCase) {
  ASSERT_EQ(Run(HostCommand::Upload), 0) << err.str();
  const std::string upload = Content();
  const std::string entry = testing::RecordEntry(upload, "FDTDATA", "KVX\xE2\x80\xA0" "descriptor");
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      << testing::RewrittenRecord(upload, entry, Variant("abz xyz         "));
  ASSERT_EQ(Run(HostCommand::Show), 0) << err.str();
  EXPECT_NE(out.str().find("ABZ XYZ"), std::string::npos) << out.str();
  EXPECT_EQ(out.str().find("abz xyz"), std::string::npos) << out.str();
  ASSERT_EQ(Run(HostCommand::Download), 0) << err.str();
  EXPECT_EQ(Run(HostCommand::Compare), 0) << out.str() << err.str();
}

// A value the file held for another choice of the upload menu (sensor 1's damping while the PV is
// sensor 2) stays in the file through every save, and comes back with that choice.
TEST_F(DataSetCommands, AValueHeldForAnotherChoiceStaysThroughEverySave) {
  device->State().configuration.damping[2] = 3.5f;  // sensor 1
  ASSERT_EQ(Run(HostCommand::Upload), 0) << err.str();
  ASSERT_EQ(Run(HostCommand::Set, {"primary_variable_code=Sensor 2 Temp"}), 0) << err.str();
  ASSERT_EQ(Run(HostCommand::Set, {"tag=KEPT"}), 0) << err.str();
  ASSERT_EQ(Run(HostCommand::Set, {"primary_variable_code=Sensor 1 Temp"}), 0) << err.str();
  ASSERT_EQ(Run(HostCommand::Show), 0) << err.str();
  const std::string shown = out.str();
  const auto at = shown.find(" sensor1_damping_value ");
  ASSERT_NE(at, std::string::npos) << shown;
  EXPECT_NE(shown.substr(at, shown.find('\n', at) - at).find(" 3.5"), std::string::npos) << shown;
}

TEST_F(DataSetCommands, ADeviceLostDuringTheUploadLeavesTheFileAsItWas) {
  ASSERT_EQ(Run(HostCommand::Upload), 0) << err.str();
  const std::string before = Content();
  device = std::make_shared<SimulatedQ480>();
  device->State().configuration.tag = "OTHER";
  // The device answers the connect, then stops answering.
  device->InjectFault(SimFault::NoAnswerOn(140).Always());
  EXPECT_EQ(Run(HostCommand::Upload), kExitNoDevice);
  EXPECT_EQ(Content(), before);
  EXPECT_EQ(err.str(),
            "dtmframe: no device: the device stopped answering (Sensor 1 Type (sensor_1_type), command 140: the device "
            "did not answer); " +
                file.string() + " was not written\n");
}

// Where a command fails for several values, the host's line and the DTM's report name the same one:
// the first of the upload menu that failed.
TEST_F(DataSetCommands, TheHostAndTheDtmNameOneFailedValueAlike) {
  for (const auto& fault : {SimFault::RefusalOn(140).Always(), SimFault::BusyOn(140).Always(),
                            SimFault::CommErrorOn(140).Always(), SimFault::RefusalOn(140)}) {
    device = std::make_shared<SimulatedQ480>();
    device->InjectFault(fault);
    EXPECT_NE(Run(HostCommand::Upload), kExitDone);
    const std::string printed = err.str();
    SCOPED_TRACE(printed);
    const auto caption = [&](std::size_t at) { return printed.substr(at, printed.find(')', at) + 1 - at); };
    const auto host = printed.find("upload: ");
    const auto dtm = printed.find("\n  ");
    ASSERT_NE(host, std::string::npos);
    ASSERT_NE(dtm, std::string::npos);
    EXPECT_EQ(caption(host + 8), caption(dtm + 3));
  }
}

// Ctrl-C in the middle of an upload: the DTM accepts the cancel and, as FDT asks, sends no finished
// event; the host ends when the DTM gives the data set back, not after the upload's time-out.
TEST_F(DataSetCommands, CtrlCDuringTheUploadEndsSoonAndLeavesTheFileAsItWas) {
  ASSERT_EQ(Run(HostCommand::Upload), 0) << err.str();
  const std::string before = Content();
  device = std::make_shared<SimulatedQ480>();
  const SimCommandRow original = *device->Commands().Find(140);
  SimCommandRow interrupting = original;
  std::optional<std::int64_t> pressedAt;
  interrupting.handler = [&, original](SimCommandContext& c) {
    if (!pressedAt) {
      pressedAt = loop->Now();
      InterruptRequest::Raise();
    }
    return original.handler(c);
  };
  device->Commands().Add(interrupting);
  EXPECT_EQ(Run(HostCommand::Upload), 1);
  ASSERT_TRUE(pressedAt.has_value());
  EXPECT_LT(loop->Now() - *pressedAt, 5000) << "ended by the data set given back";
  EXPECT_EQ(Content(), before);
  EXPECT_NE(err.str().find("upload cancelled; " + file.string() + " was not written"), std::string::npos) << err.str();
}

// A busy reply is asked again: a device busy a few times still gives the whole data set, one busy
// for as long as the upload waits ends it as values not read, naming the command and the cause, and
// leaves the file as it was. The repeats wait for the job's next step instead of spinning.
TEST_F(DataSetCommands, ABusyDeviceIsAskedAgainAndOneThatStaysBusyEndsTheUpload) {
  device->InjectFault(SimFault::BusyOn(15).Times(3));
  ASSERT_EQ(Run(HostCommand::Upload), 0) << err.str();
  EXPECT_EQ(device->CommandCount(15), 4u) << "three busy replies, then the answer";
  ASSERT_EQ(Run(HostCommand::Show), 0) << err.str();
  EXPECT_NE(out.str().find("upperRange_value"), std::string::npos) << out.str();
  const std::string before = Content();

  // Each busy reply takes its wire time, so that the retries use up the time the upload waits.
  SimStartConfig timed;
  timed.timing.enabled = true;
  device = std::make_shared<SimulatedQ480>(timed);
  device->State().configuration.tag = "OTHER";
  device->InjectFault(SimFault::BusyOn(15).Always());
  const auto started = loop->Now();
  EXPECT_EQ(Run(HostCommand::Upload), 5);
  EXPECT_GE(loop->Now() - started, 20000);
  // Five sends a step (the wrapper's attempts), a step every 300 ms for 20 s; a spin sends at wire speed.
  EXPECT_GT(device->CommandCount(15), 1u);
  EXPECT_LE(device->CommandCount(15), 5u * (20000u / 300u + 2u));
  EXPECT_EQ(Content(), before);
  EXPECT_NE(
      err.str().find("command 15: the device stayed busy (response code 32); " + file.string() + " was not written"),
      std::string::npos)
      << err.str();
}

// A reply for another sensor than the one asked for fails the upload, and the failure names the
// value, the command and the byte that did not echo its request.
TEST_F(DataSetCommands, AReplyThatDoesNotEchoItsSensorNamesTheCommandInTheFailure) {
  ASSERT_EQ(Run(HostCommand::Upload), 0) << err.str();
  const std::string before = Content();
  device = std::make_shared<SimulatedQ480>();
  SimCommandRow row = *device->Commands().Find(140);
  row.handler = [original = row.handler](SimCommandContext& context) {
    auto result = original(context);
    if (!result.data.empty()) result.data[0] = static_cast<std::uint8_t>(result.data[0] + 1);
    return result;
  };
  device->Commands().Add(row);
  // A reply that cannot be read: the device answered, the values could not be read.
  EXPECT_EQ(Run(HostCommand::Upload), kExitValuesNotRead);
  EXPECT_EQ(Content(), before);
  const std::string said = err.str();
  const auto failed = said.find("Upload Failed!");
  ASSERT_NE(failed, std::string::npos) << said;
  const auto detail = said.find("The reply to command 140 does not echo the request: data byte 0 is ", failed);
  ASSERT_NE(detail, std::string::npos) << said;
  EXPECT_NE(said.find(" was sent", detail), std::string::npos) << said;
}

}  // namespace
}  // namespace qv
