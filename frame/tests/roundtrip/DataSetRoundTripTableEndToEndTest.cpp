// The round trip by the device model's own list: for each group of sensor types and each choice of
// the primary variable, every writable value of the upload menu (as the data set lists it for that
// choice) is changed alone and all together, downloaded, compared, downloaded again and compared
// again: each time the data set and the device are equal, or the first download is refused and the
// device keeps what it held. One transmitter per row, carried from the download that set up its
// choice, as with --sim-state.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "frame/host/common/HostExitCode.h"
#include "frame/host/dataset/UploadMenu.h"
#include "frame/host/session/DtmInstance.h"
#include "frame/host/session/FdtFrame.h"
#include "frame/host/session/RestoreDataSetFile.h"
#include "frame/simdevice/SimDeviceState.h"
#include "frame/simdevice/SimFault.h"
#include "frame/simdevice/SimStateText.h"
#include "frame/tests/ComparedRows.h"
#include "frame/tests/DataSetCommandFixture.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dd/IDDKernel.h"
#include "interfaces/dd/IDDWorkerDB.h"
#include "platform/fieldtypes/DDArray.h"
#include "platform/fieldtypes/DDArrayElement.h"
#include "platform/fieldtypes/DDArrayElementList.h"
#include "platform/fieldtypes/DDDefinitionList.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDUnitRelation.h"
#include "interfaces/dtm/IFdtModelProvider.h"
#include "platform/automation/Conversions.h"
#include "platform/com/errors/ComError.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDEnumValue.h"
#include "platform/fieldtypes/DDEnumValueList.h"
#include "platform/fieldtypes/DDTypeInfo.h"
#include "platform/fieldtypes/DDVariable.h"
#include "platform/hart/HartCodes.h"
#include "platform/propertybag/tests/BagEdits.h"

namespace qv {
namespace {

using testing::BagOf;
using testing::RecordEntry;
using testing::Rewritten;

// A row the device refuses, its reason as the download names it, and what dtmframe's line tells
// the user to do ("" nothing).
struct Refusal {
  std::string variable;
  std::string says;
  std::string advice = {};
};
constexpr const char* kTypesFirstAdvice = "download the sensor types with the PV on one sensor first, then the PV";
// For two types that share no unit, which take no PV of both inputs in any order.
constexpr const char* kNoPvOfBothAdvice =
    "the two sensor types share no unit: choose a PV of one sensor, or sensor types that share a unit (download them "
    "with the PV on one sensor, then the PV)";
// What set says of a data set it leaves with such a PV and types.
constexpr const char* kMixWarning = " reads both sensors, but sensor 1 (";
// What set says of a PV of both inputs over a sensor Not Used, which no order of the writes gets
// past, and what the refused download adds.
constexpr const char* kNotUsedAdvice = " is Not Used, which the device refuses: choose a PV of sensor ";

// A value of a PV of both inputs given in a unit the device refuses for them.
Refusal UnitsRefused(const std::string& units) {
  return {units, "(" + units + "), command 44: the device refused it: Invalid selection"};
}

// A group of the model's sensor types (the codes first to last), and the type that stands for it.
struct InputClass {
  const char* name;
  const char* type;  // as set takes it
  std::uint8_t code;
  std::uint8_t first;
  std::uint8_t last;
  std::vector<Refusal> refused;
};
// The difference, average or first good of two ohm or millivolt inputs is given in their own unit,
// never a temperature's.
const std::vector<Refusal> kOwnUnitsOnly = {UnitsRefused("differential_digital_units"),
                                            UnitsRefused("average_digital_units"),
                                            UnitsRefused("first_good_digital_units")};
constexpr std::uint8_t kNotUsed = 250;
constexpr std::uint8_t kTerminal = 1;
// The groups the model's trim units follow: ohms, resistance thermometers, millivolts,
// thermocouples (with the special thermocouple or millivolt sensor), no sensor.
const InputClass kInputClasses[] = {{"Ohm", "0", 0, 0, 0, kOwnUnitsOnly},
                                    {"Rtd", "PT500, a=385", 4, 1, 16, {}},
                                    {"Millivolt", "Millivolts", 128, 128, 128, kOwnUnitsOnly},
                                    {"Thermocouple", "132", 132, 129, 143, {}},
                                    {"NotUsed", "Not Used", kNotUsed, kNotUsed, kNotUsed, {}}};

bool InGroup(const InputClass& group, long type) { return type >= group.first && type <= group.last; }

// The rows of a table that hold.
template <class Row, std::size_t N, class Holds>
std::vector<Row> Where(const Row (&table)[N], Holds holds) {
  std::vector<Row> rows;
  std::copy_if(std::begin(table), std::end(table), std::back_inserter(rows), holds);
  return rows;
}

// The groups a set-up can hold on both inputs.
std::vector<InputClass> UsedClasses() {
  return Where(kInputClasses, [](const InputClass& input) { return input.code != kNotUsed; });
}

struct PvChoice {
  const char* name;
  const char* code;
  std::uint8_t number;
  std::vector<std::string> besides;
};
// The elements of the model's deviceVariables, in its order (a test holds them to it); Not Used is
// no PV the device takes.
const PvChoice kPvChoices[] = {
    {"Sensor1", "2", 2, {}},      {"Sensor2", "3", 3, {}},
    {"TerminalTemp", "Terminal Temp", 1, {"upperRange_value=80"}},
    {"Differential", "0", 0, {}}, {"Average", "4", 4, {}},
    {"FirstGood", "5", 5, {}},    {"NotUsed", "250", kNotUsed, {}},
};

// Whether a PV of the inputs' own reads a temperature: not an ohm or millivolt input.
bool ReadsATemperature(const InputClass& input) {
  return input.code != kInputClasses[0].code && input.code != kInputClasses[2].code;
}

bool ReadsBothInputs(const PvChoice& pv) { return pv.number == 0 || pv.number == 4 || pv.number == 5; }

// Whether the PV reads the sensor (0 or 1).
bool ReadsInput(const PvChoice& pv, int sensor) { return ReadsBothInputs(pv) || pv.number == 2 + sensor; }

// The PV choices a set-up can hold.
std::vector<PvChoice> TakenPvChoices() {
  return Where(kPvChoices, [](const PvChoice& pv) { return pv.number != kNotUsed; });
}

// What else the device holds (the data set keeps neither): the drift alert (a warning) or hot
// backup on, which keep both sensors in use.
struct BaseVariant {
  const char* name;
  void (*setUp)(SimConfiguration&);
  bool keepsSensorsInUse;
};
const BaseVariant kBaseVariants[] = {
    {"", [](SimConfiguration&) {}, false},
    {"DriftAlert", [](SimConfiguration& configuration) { configuration.driftAlertMode = 0; }, true},
    {"HotBackup", [](SimConfiguration& configuration) { configuration.suspendNonPvAlarm = 2; }, true}};

// Whether the device has a unit both inputs of these types give their values in, by its own rule.
bool ShareAUnit(std::uint8_t first, std::uint8_t second) {
  for (int units = 0; units < 256; ++units) {
    const auto u = static_cast<std::uint8_t>(units);
    if (SimDeviceState::SensorTypeTakesUnits(first, u) && SimDeviceState::SensorTypeTakesUnits(second, u)) return true;
  }
  return false;
}

// The assignments that set up both inputs of the types and the PV.
std::vector<std::string> SetUpAssignments(const InputClass& first, const InputClass& second, const PvChoice& pv) {
  std::vector<std::string> choice = {std::string("sensor_1_type=") + first.type,
                                     std::string("sensor_2_type=") + second.type,
                                     std::string("primary_variable_code=") + pv.code};
  choice.insert(choice.end(), pv.besides.begin(), pv.besides.end());
  return choice;
}

Refusal SensorTypeRefused(const std::string& sensor) {
  return {sensor, "(" + sensor + "), command 141: the device refused it"};
}

// A type in use that a PV of both inputs refuses: the device's text speaks of Not Used. The types
// the data set holds may share a unit (written one at a time they do not) or share none.
Refusal SharesNoUnit(const std::string& sensor, bool typesShareAUnit) {
  Refusal refusal = SensorTypeRefused(sensor);
  refusal.advice = typesShareAUnit ? kTypesFirstAdvice : kNoPvOfBothAdvice;
  return refusal;
}

// The variables a row's choice sets; the rows change the others.
bool SetsTheChoice(const std::string& name) {
  return name == "sensor_1_type" || name == "sensor_2_type" || name == "primary_variable_code";
}

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

// Another value than the variable holds, within what its type and ranges take: another item of
// its enumeration, a number moved towards a bound, a text with another first character, another
// day. Nothing for a kind the rows cannot change yet.
std::optional<std::string> AnotherValue(const DDVariable& variable) {
  const auto& type = *variable.TypeInfo();
  const Variant& value = variable.Value();
  switch (type.TypeCode()) {
    case DDTypeCode::Enumerated: {
      // The first item the variable offers besides its own.
      for (const auto& item : type.EnumValues()->Items()) {
        if (item->Value() != CLng(value)) return std::to_string(item->Value());
      }
      return std::nullopt;
    }
    case DDTypeCode::Float:
    case DDTypeCode::Double: {
      const double now = CDbl(value);
      const bool bounded = type.LastRangeIndex() >= 0 && type.IsMinValueSet(0) && type.IsMaxValueSet(0);
      if (!bounded) return Number(now + 1.0);
      // A quarter of the way to the lower bound (the upper one from it), on an eighth a float
      // holds exactly: a level keeps its distance to the levels beside it.
      const double low = CDbl(type.MinValue(0));
      const double high = CDbl(type.MaxValue(0));
      const double bound = now > low ? low : high;
      const double target = std::round((now * 3 + bound) / 4 * 8) / 8;
      return Number(target == now ? (now + bound) / 2 : target);
    }
    case DDTypeCode::Integer:
    case DDTypeCode::Unsigned: {
      const bool atTop = type.LastRangeIndex() >= 0 && type.IsMaxValueSet(0) && CDbl(type.MaxValue(0)) <= CDbl(value);
      return std::to_string(CLng(value) + (atTop ? -1 : 1));
    }
    case DDTypeCode::Ascii:
    case DDTypeCode::PackedAscii: {
      std::string text = CStr(value);
      if (text.empty()) return std::string("Q");
      text[0] = text[0] == 'Q' ? 'R' : 'Q';
      while (!text.empty() && text.back() == ' ') text.pop_back();
      return text;
    }
    case DDTypeCode::Date: {
      const auto date = static_cast<std::uint32_t>(CLng(value));
      const unsigned day = date >> 16, month = (date >> 8) & 0xFF, year = (date & 0xFF) + 1900;
      char text[16];
      std::snprintf(text, sizeof text, "%04u-%02u-%02u", year, month, day == 1 ? 2u : 1u);
      return std::string(text);
    }
    default:
      return std::nullopt;
  }
}

// The data set in the file, opened offline as show opens it: its model's kernel and the names of
// the variables it keeps (the upload menu's as its values choose them).
template <class Use>
void WithDataSet(const std::filesystem::path& file, Use use) {
  DtmInstance dtm(DtmInstance::Settings{}, std::make_shared<FdtFrame>("", "", FdtFrame::Handlers{}));
  RestoreDataSetFile(dtm, file);
  const auto provider = dtm.As<IFdtModelProvider>();
  use(provider->OfflineComponentsObject(), KeptVariableNames(provider));
  dtm.Release();
}

// One assignment a writable variable of the upload menu, as the data set lists it, that holds a
// value: another value it takes.
std::vector<std::string> WritableRows(const std::filesystem::path& file) {
  std::vector<std::string> rows;
  WithDataSet(file, [&](const IDDComponentsPtr& model, const std::vector<std::string>& names) {
    const auto kernel = model->DDKernel();
    for (const auto& name : names) {
      if (name.rfind("__KVX__", 0) == 0 || SetsTheChoice(name)) continue;
      const auto variable = kernel->GetVariable(DDDefinition::Create(name, DDItemKind::Variable));
      if (!variable || !variable->CanWrite() || variable->Value().IsEmpty()) continue;
      if (const auto value = AnotherValue(*variable)) {
        rows.push_back(name + "=" + *value);
      } else if (variable->TypeInfo()->TypeCode() != DDTypeCode::Enumerated) {
        // (An enumeration may offer one item only: an ohm input's units.)
        ADD_FAILURE() << name << ": no other value of its kind is chosen";
      }
    }
  });
  return rows;
}

void PrintTo(const InputClass& input, std::ostream* os) { *os << input.name; }
void PrintTo(const PvChoice& pv, std::ostream* os) { *os << pv.name; }
void PrintTo(const BaseVariant& variant, std::ostream* os) { *os << variant.name; }

// A choice of inputs and PV set up in the data set and the device, from which each row starts.
class DataSetRoundTripChoice : public testing::DataSetCommandFixture {
protected:
  // The choice set up in the data set and the device, which both then hold it.
  void SetUpChoice(const InputClass& input, const PvChoice& pv, const BaseVariant& variant = kBaseVariants[0]) {
    variant.setUp(device->State().configuration);
    ASSERT_EQ(Run(HostCommand::Upload), kExitDone) << err.str();
    ASSERT_EQ(Run(HostCommand::Set, SetUpAssignments(input, input, pv)), kExitDone) << err.str();
    DownloadAndCompareTwice("the choice");
    // A fresh upload of a device that holds the choice is downloaded as well.
    ASSERT_EQ(Run(HostCommand::Upload), kExitDone) << err.str();
    DownloadAndCompareTwice("the choice uploaded");
    chosenFile = Content();
    chosenDevice = device->State().configuration;
  }

  // The row set and downloaded: equal twice, or refused on the first download with the reason and
  // the device as it was.
  void DownloadRow(const std::vector<std::string>& row, const std::optional<Refusal>& refusal) {
    BackToTheChoice();
    ASSERT_EQ(Run(HostCommand::Set, row), kExitDone) << err.str();
    const bool unitless = refusal && refusal->advice == kNoPvOfBothAdvice;
    EXPECT_EQ(err.str().find(kMixWarning) != std::string::npos, unitless) << err.str();
    const bool notUsed = refusal && refusal->advice == kNotUsedAdvice;
    EXPECT_EQ(err.str().find(kNotUsedAdvice) != std::string::npos, notUsed) << err.str();
    if (!refusal) {
      DownloadAndCompareTwice(row.front());
      return;
    }
    EXPECT_EQ(Run(HostCommand::Download), kExitError) << out.str();
    EXPECT_NE(err.str().find(refusal->says), std::string::npos) << err.str();
    for (const char* advice : {kTypesFirstAdvice, kNoPvOfBothAdvice, kNotUsedAdvice})
      EXPECT_EQ(err.str().find(advice) != std::string::npos, refusal->advice == advice) << err.str();
    EXPECT_EQ(SimConfigurationText(device->State().configuration), SimConfigurationText(chosenDevice))
        << "the device took a value of the refused download";
  }

  void DownloadAndCompareTwice(const std::string& row) {
    for (const char* pass : {"first", "second"}) {
      SCOPED_TRACE(row + ", " + pass + " download");
      ASSERT_EQ(Run(HostCommand::Download), kExitDone) << out.str() << err.str();
      EXPECT_EQ(Run(HostCommand::Compare), kExitDone) << out.str() << err.str();
      EXPECT_NE(out.str().find("and the device are equal."), std::string::npos) << out.str();
    }
  }

  // The terminal as the PV alone, no range given: equal twice, or its first download refused naming
  // the range and the limits the device gave for the terminal (`names`, where given, the range
  // value and the range). The device then holds the PV the assignment took, and neither the file's
  // next download, a fresh upload's, nor one of a fresh upload with a sensor type changed ends 0.
  // Nor does a download of the file after a first one a fault ended once the assignment took the
  // PV (a silence, which costs 20 s, with `silence`).
  void TerminalAlone(const std::string& names = {}, bool silence = false) {
    const std::vector<std::string> terminal = {"primary_variable_code=Terminal Temp"};
    BackToTheChoice();
    ASSERT_EQ(Run(HostCommand::Set, terminal), kExitDone) << err.str();
    const int first = Run(HostCommand::Download);
    if (first == kExitDone) {
      EXPECT_TRUE(names.empty()) << "the range within the terminal's limits";
      EXPECT_EQ(Run(HostCommand::Compare), kExitDone) << out.str() << err.str();
      EXPECT_NE(out.str().find("and the device are equal."), std::string::npos) << out.str();
      DownloadAndCompareTwice("the terminal, again");
      return;
    }
    EXPECT_EQ(first, kExitError) << err.str();
    EXPECT_NE(err.str().find("the download failed: " + names), std::string::npos) << err.str();
    EXPECT_NE(err.str().find(" lies outside the limits of Terminal Temp, "), std::string::npos) << err.str();
    EXPECT_EQ(device->State().configuration.dynamicVariableCodes[0], kTerminal) << "the PV the assignment took";
    ExpectRangeRefused("the file again");
    ASSERT_EQ(Run(HostCommand::Upload), kExitDone) << err.str();
    ExpectRangeRefused("a fresh upload");
    ASSERT_EQ(Run(HostCommand::Upload), kExitDone) << err.str();
    const char* otherType = chosenDevice.sensors[1].type == kInputClasses[1].code ? "132" : kInputClasses[1].type;
    ASSERT_EQ(Run(HostCommand::Set, {std::string("sensor_2_type=") + otherType}), kExitDone) << err.str();
    ExpectRangeRefused("a fresh upload with sensor 2's type changed");
    struct Fault {
      SimFault fault;
      int exitCode;
    };
    std::vector<Fault> faults = {{SimFault::RefusalOn(155), kExitError}, {SimFault::ShortReplyOn(188), kExitError}};
    if (silence) faults.push_back({SimFault::NoAnswerOn(15).Always(), kExitNoDevice});
    for (const auto& [fault, exitCode] : faults) {
      SCOPED_TRACE("a fault on the first download at command " + std::to_string(fault.command));
      BackToTheChoice();
      ASSERT_EQ(Run(HostCommand::Set, terminal), kExitDone) << err.str();
      device->InjectFault(fault);
      EXPECT_EQ(Run(HostCommand::Download), exitCode) << err.str();
      EXPECT_EQ(device->State().configuration.dynamicVariableCodes[0], kTerminal) << "the PV the assignment took";
      device->ClearFaults();
      ExpectRangeRefused("the file, no fault");
      ExpectRangeRefused("the file, no fault, again");
    }
  }

  // A download refused for the range: the device would not take it, or takes no write of it.
  void ExpectRangeRefused(const std::string& what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(Run(HostCommand::Download), kExitError) << out.str() << err.str();
    EXPECT_TRUE(err.str().find("the download failed: Upper Range Value (upperRange_value)") != std::string::npos ||
                err.str().find("the download failed: Lower Range Value (lowerRange_value)") != std::string::npos)
        << err.str();
  }

  // The data set and the device as the choice left them.
  void BackToTheChoice() {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << chosenFile;
    device = std::make_shared<SimulatedQ480>();
    device->State().configuration = chosenDevice;
  }

  // How the device answers a row of a single value, as its input's refusals name it.
  static std::optional<Refusal> RefusalOf(const InputClass& input, const std::string& row) {
    for (const auto& refusal : input.refused) {
      if (row.rfind(refusal.variable + "=", 0) == 0) return refusal;
    }
    return std::nullopt;
  }

  std::string chosenFile;
  SimConfiguration chosenDevice;
};

// The writable values changed alone are dealt into this many cases a choice by their place in the
// list, so that no case runs long.
constexpr int kRowParts = 4;

class DataSetRoundTripRows : public DataSetRoundTripChoice,
                             public ::testing::WithParamInterface<std::tuple<InputClass, PvChoice, int>> {};

TEST_P(DataSetRoundTripRows, EveryWritableValueChangedAloneEndsEqualTwice) {
  const auto& [input, pv, part] = GetParam();
  SetUpChoice(input, pv);
  if (HasFatalFailure()) return;
  const auto rows = WritableRows(file);
  ASSERT_GT(rows.size(), 15u);
  for (std::size_t at = static_cast<std::size_t>(part); at < rows.size(); at += kRowParts) {
    SCOPED_TRACE(rows[at]);
    DownloadRow({rows[at]}, RefusalOf(input, rows[at]));
  }
}

INSTANTIATE_TEST_SUITE_P(EveryInputPvAndPart, DataSetRoundTripRows,
                         ::testing::Combine(::testing::ValuesIn(UsedClasses()), ::testing::ValuesIn(TakenPvChoices()),
                                            ::testing::Range(0, kRowParts)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name + "Part" +
                                  std::to_string(std::get<2>(info.param));
                         });

// The variables the upload menu lists in the file and the other menu does not (a PV choice's units
// and damping), those set can change, with the type of each.
std::vector<std::pair<std::string, std::int32_t>> OwnVariables(const std::filesystem::path& file,
                                                               const std::vector<std::string>& otherMenu) {
  std::vector<std::pair<std::string, std::int32_t>> own;
  WithDataSet(file, [&](const IDDComponentsPtr& model, const std::vector<std::string>& names) {
    for (const auto& name : names) {
      if (std::find(otherMenu.begin(), otherMenu.end(), name) != otherMenu.end()) continue;
      const auto variable = model->DDKernel()->GetVariable(DDDefinition::Create(name, DDItemKind::Variable));
      if (variable && variable->CanWrite()) own.emplace_back(name, variable->TypeInfo()->TypeCode());
    }
  });
  return own;
}

std::vector<std::string> MenuOf(const std::filesystem::path& file) {
  std::vector<std::string> menu;
  WithDataSet(file, [&](const IDDComponentsPtr&, const std::vector<std::string>& names) { menu = names; });
  return menu;
}

std::vector<std::string> Joined(std::vector<std::string> first, const std::vector<std::string>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

class DataSetRoundTripTable : public DataSetRoundTripChoice,
                              public ::testing::WithParamInterface<std::tuple<InputClass, PvChoice>> {
protected:
  // The set-up choice's PV changed to another, with what the two menus list apart.
  struct PvChange {
    std::vector<std::string> assignments;  // the PV, with what its download needs besides
    std::string shown;                     // the new PV as show prints it
    std::string oldName;                   // the old PV's damping where set can change it, else its units
    std::string oldRow;                    // another value of it
    bool oldDamping = false;
    std::optional<std::string> inItsPlace;  // the new PV's variable of its kind, where set can change it
    std::optional<std::string> newDamping;  // the new PV's damping, where set can change it
  };

  // The menus are the data set's: the choice's, and the one the PV changed alone leaves.
  PvChange PvChangeTo(const PvChoice& choice) {
    PvChange change;
    change.assignments = Joined({std::string("primary_variable_code=") + choice.code}, choice.besides);
    BackToTheChoice();
    const auto oldMenu = MenuOf(file);
    EXPECT_EQ(Run(HostCommand::Set, change.assignments), kExitDone) << err.str();
    const auto newMenu = MenuOf(file);
    EXPECT_EQ(Run(HostCommand::Show), kExitDone) << err.str();
    const std::string row = testing::LineStarting(out.str(), "  Primary Variable ");
    const std::string value =
        row.substr(row.find("primary_variable_code") + std::string("primary_variable_code").size());
    const auto from = value.find_first_not_of(' ');
    change.shown = value.substr(from, value.find("  (changed)") - from);
    const auto newOwn = OwnVariables(file, oldMenu);
    BackToTheChoice();
    auto oldOwn = OwnVariables(file, newMenu);
    if (oldOwn.empty()) {
      ADD_FAILURE() << "the old PV has no value of its own set can change";
      return change;
    }
    const auto isFloat = [](const auto& own) { return own.second == DDTypeCode::Float; };
    std::stable_partition(oldOwn.begin(), oldOwn.end(), isFloat);
    change.oldName = oldOwn.front().first;
    change.oldDamping = isFloat(oldOwn.front());
    const auto rows = WritableRows(file);
    const auto other = std::find_if(rows.begin(), rows.end(),
                                    [&](const std::string& row) { return row.rfind(change.oldName + "=", 0) == 0; });
    change.oldRow = change.oldDamping || other == rows.end() ? change.oldName + "=7" : *other;
    const auto sameKind = std::find_if(newOwn.begin(), newOwn.end(),
                                       [&](const auto& own) { return own.second == oldOwn.front().second; });
    if (sameKind != newOwn.end()) change.inItsPlace = sameKind->first;
    const auto damping = std::find_if(newOwn.begin(), newOwn.end(), isFloat);
    if (damping != newOwn.end()) change.newDamping = damping->first;
    return change;
  }
};

TEST_P(DataSetRoundTripTable, EveryWritableValueTheDeviceTakesChangedAllTogetherEndsEqualTwice) {
  const auto& [input, pv] = GetParam();
  SetUpChoice(input, pv);
  if (HasFatalFailure()) return;
  const auto rows = WritableRows(file);
  ASSERT_GT(rows.size(), 15u);
  std::vector<std::string> taken;
  for (const auto& row : rows) {
    if (!RefusalOf(input, row)) taken.push_back(row);
  }
  BackToTheChoice();
  ASSERT_EQ(Run(HostCommand::Set, taken), kExitDone) << err.str();
  DownloadAndCompareTwice("all together");
}

// The PV changed alone to each other choice of the model's list, the terminal with no range given;
// set refuses Not Used. From a PV of
// both inputs to a mixed set-up whose PV reads one input, the PV keeps the units held when it
// takes them.
TEST_P(DataSetRoundTripTable, EachPvChangedAloneEndsEqualTwiceOrIsRefused) {
  const auto& [input, pv] = GetParam();
  SetUpChoice(input, pv);
  if (HasFatalFailure()) return;
  for (const auto& choice : kPvChoices) {
    if (choice.number == pv.number) continue;
    SCOPED_TRACE(choice.name);
    const std::vector<std::string> row = {std::string("primary_variable_code=") + choice.code};
    if (choice.number == kNotUsed) {
      // set refuses it, the file unchanged.
      BackToTheChoice();
      try {
        Run(HostCommand::Set, row);
        ADD_FAILURE() << "set took a PV Not Used";
      } catch (const ComError& error) {
        EXPECT_EQ(error.Description().rfind("primary_variable_code: the device takes no PV \"Not Used\"", 0), 0u)
            << error.Description();
      }
      EXPECT_EQ(Content(), chosenFile);
      continue;
    }
    if (choice.number == kTerminal) {
      if (!ReadsATemperature(input)) {
        TerminalAlone();
        continue;
      }
      // The upper value alone outside the terminal's limits, then the lower alone (the device's
      // range and the file's): each first download names it. Silence costs 20 s: one set-up.
      const bool silence = std::string(input.name) == "Rtd" && pv.number == kPvChoices[0].number;
      TerminalAlone(
          "Upper Range Value (upperRange_value): the range 0.000 to 100.000 degC lies outside the limits "
          "of Terminal Temp, -40.000 to 85.000 degC",
          silence);
      SCOPED_TRACE("the range -50 to 50 degC");
      const auto choiceFile = chosenFile;
      const auto choiceDevice = chosenDevice;
      BackToTheChoice();
      ASSERT_EQ(Run(HostCommand::Set, {"lowerRange_value=-50", "upperRange_value=50"}), kExitDone) << err.str();
      DownloadAndCompareTwice("the range -50 to 50 degC");
      chosenFile = Content();
      chosenDevice = device->State().configuration;
      TerminalAlone(
          "Lower Range Value (lowerRange_value): the range -50.000 to 50.000 degC lies outside the limits "
          "of Terminal Temp, -40.000 to 85.000 degC");
      chosenFile = choiceFile;
      chosenDevice = choiceDevice;
      continue;
    }
    DownloadRow(row, std::nullopt);
  }
  if (!ReadsBothInputs(pv)) return;
  SCOPED_TRACE("to a resistance thermometer and a millivolt input, the PV on sensor 1");
  const std::uint8_t held = chosenDevice.units;
  DownloadRow(SetUpAssignments(kInputClasses[1], kInputClasses[2], kPvChoices[0]), std::nullopt);
  const std::uint8_t expected =
      SimDeviceState::SensorTypeTakesUnits(kInputClasses[1].code, held) ? held : HartUnit::DegC;
  EXPECT_EQ(device->State().configuration.units, expected);
}

// A PV change beside a value of the old PV or of the new one, in either order: the menu the whole
// set gives judges the value. The old PV's is refused in either order, naming the new PV and the
// variable in its place, the file as it was; the new PV's is taken in either order alike, and the
// device takes it.
TEST_P(DataSetRoundTripTable, APvChangeBesideAValueIsJudgedByItsMenuInEitherOrder) {
  const auto& [input, pv] = GetParam();
  SetUpChoice(input, pv);
  if (HasFatalFailure()) return;
  for (const auto& choice : TakenPvChoices()) {
    if (choice.number == pv.number) continue;
    SCOPED_TRACE(choice.name);
    const auto change = PvChangeTo(choice);
    if (HasFailure()) return;
    const std::string refusal = change.oldName + ": the data set does not keep this variable while the PV is " +
                                change.shown + (change.inItsPlace ? " (it keeps " + *change.inItsPlace + ")" : "");
    for (const bool valueFirst : {true, false}) {
      SCOPED_TRACE(valueFirst ? "the old PV's value first" : "the old PV's value after the PV");
      BackToTheChoice();
      try {
        Run(HostCommand::Set,
            valueFirst ? Joined({change.oldRow}, change.assignments) : Joined(change.assignments, {change.oldRow}));
        ADD_FAILURE() << "set took a value the new PV leaves out";
      } catch (const ComError& error) {
        EXPECT_EQ(error.Description(), refusal);
      }
      EXPECT_TRUE(Content() == chosenFile) << "the file changed";
    }
    if (!change.newDamping) continue;
    const std::string newRow = *change.newDamping + "=3";
    std::string afterThePv;
    for (const bool valueFirst : {false, true}) {
      SCOPED_TRACE(valueFirst ? "the new PV's value first" : "the new PV's value after the PV");
      BackToTheChoice();
      ASSERT_EQ(Run(HostCommand::Set,
                    valueFirst ? Joined({newRow}, change.assignments) : Joined(change.assignments, {newRow})),
                kExitDone)
          << err.str();
      EXPECT_NE(out.str().find("Changed " + std::to_string(change.assignments.size() + 1) + " value(s)"),
                std::string::npos)
          << out.str();
      if (!valueFirst) afterThePv = Content();
    }
    EXPECT_TRUE(Content() == afterThePv) << "the orders end otherwise";
    DownloadAndCompareTwice(newRow);
    EXPECT_EQ(device->State().configuration.damping[choice.number], 3.0f);
  }
}

// The old PV's value set before the PV change, in a set of its own: it stays in the file, marked,
// with a warning in the set that changes the PV; the device keeps its own, and the value shows
// again when the PV comes back.
TEST_P(DataSetRoundTripTable, AValueALaterPvChangeLeavesOutStaysMarkedWithAWarning) {
  const auto& [input, pv] = GetParam();
  SetUpChoice(input, pv);
  if (HasFatalFailure()) return;
  for (const auto& choice : TakenPvChoices()) {
    if (choice.number == pv.number) continue;
    SCOPED_TRACE(choice.name);
    const auto change = PvChangeTo(choice);
    if (HasFailure()) return;
    BackToTheChoice();
    ASSERT_EQ(Run(HostCommand::Set, {change.oldRow}), kExitDone) << err.str();
    ASSERT_EQ(Run(HostCommand::Set, change.assignments), kExitDone) << err.str();
    EXPECT_NE(out.str().find("Changed " + std::to_string(change.assignments.size()) + " value(s)"), std::string::npos)
        << out.str();
    const std::string warning = "dtmframe: warning: " + change.oldName + " stays ";
    const std::string line = testing::LineStarting(err.str(), warning);
    if (change.oldDamping) {
      EXPECT_EQ(line.rfind(warning + "7 in ", 0), 0u) << err.str();
    }
    EXPECT_NE(line.find(" in " + file.string() + " but is not downloaded while the PV is " + change.shown),
              std::string::npos)
        << err.str();
    DownloadAndCompareTwice("the PV after the old PV's value");
    EXPECT_EQ(device->State().configuration.damping[pv.number], chosenDevice.damping[pv.number]);
    ASSERT_EQ(Run(HostCommand::Set, {std::string("primary_variable_code=") + pv.code}), kExitDone) << err.str();
    ASSERT_EQ(Run(HostCommand::Show), kExitDone) << err.str();
    const auto at = out.str().find(" " + change.oldName + " ");
    ASSERT_NE(at, std::string::npos) << out.str();
    const std::string row = out.str().substr(at, out.str().find('\n', at) - at);
    EXPECT_NE(row.find("  (changed)"), std::string::npos) << row;
    if (change.oldDamping) {
      EXPECT_NE(row.find(" 7.0 sec"), std::string::npos) << row;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryInputAndPv, DataSetRoundTripTable,
                         ::testing::Combine(::testing::ValuesIn(UsedClasses()), ::testing::ValuesIn(TakenPvChoices())),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
                         });

// How the device answers the sensor (0 or 1) set alone to a type of the other group: Not Used
// while the PV reads the sensor or the drift alert or hot backup is on, and a PV of both inputs
// that would share no unit, refuse the type on the first download.
std::optional<Refusal> TypeRefusal(const InputClass& input, const PvChoice& pv, const BaseVariant& variant, int sensor,
                                   const InputClass& other) {
  const std::string name = sensor == 0 ? "sensor_1_type" : "sensor_2_type";
  if (other.code == kNotUsed) {
    // Under a PV that reads the sensor the refusal carries set's clause.
    if (ReadsInput(pv, sensor)) return Refusal{name, SensorTypeRefused(name).says, kNotUsedAdvice};
    if (variant.keepsSensorsInUse) return SensorTypeRefused(name);
    return std::nullopt;
  }
  if (ReadsBothInputs(pv) && !ShareAUnit(input.code, other.code)) return SharesNoUnit(name, false);
  return std::nullopt;
}

class DataSetSensorTypeRows : public DataSetRoundTripChoice,
                              public ::testing::WithParamInterface<std::tuple<InputClass, PvChoice, BaseVariant>> {
protected:
  // The PV set alone to the sensor's (0 or 1) own over a device that holds the sensor Not Used:
  // set warns, and the download is refused at the assignment with the warning's clause, the device
  // as it was.
  void OwnPvOverTheSensorNotUsed(int sensor) {
    SCOPED_TRACE("the PV of the sensor alone over it Not Used");
    const std::string before = SimConfigurationText(device->State().configuration);
    ASSERT_EQ(Run(HostCommand::Set, {"primary_variable_code=" + std::to_string(2 + sensor)}), kExitDone) << err.str();
    EXPECT_NE(err.str().find(kNotUsedAdvice), std::string::npos) << err.str();
    EXPECT_EQ(Run(HostCommand::Download), kExitError) << out.str() << err.str();
    EXPECT_NE(err.str().find("Primary Variable (primary_variable_code), command 51: the device refused it: Invalid "
                             "selection; the PV Sensor " +
                             std::to_string(1 + sensor) + " Temp reads sensor " + std::to_string(1 + sensor) +
                             ", but sensor " + std::to_string(1 + sensor) + kNotUsedAdvice),
              std::string::npos)
        << err.str();
    EXPECT_EQ(SimConfigurationText(device->State().configuration), before) << "the device took the PV";
  }
};

// Each other group's type alone on each input, and both inputs of another group in use together
// (sensor 1 is written first: a PV of both inputs refuses it beside a sensor 2 it shares no unit
// with). With the drift alert or hot backup on, the rows of Not Used, which these refuse. A sensor
// the device took Not Used takes no PV of its own after it.
TEST_P(DataSetSensorTypeRows, EachOtherGroupEndsEqualTwiceOrIsRefused) {
  const auto& [input, pv, variant] = GetParam();
  SetUpChoice(input, pv, variant);
  if (HasFatalFailure()) return;
  for (const auto& other : kInputClasses) {
    if (other.code == input.code || (variant.keepsSensorsInUse && other.code != kNotUsed)) continue;
    for (const int sensor : {0, 1}) {
      const std::string row = std::string(sensor == 0 ? "sensor_1_type=" : "sensor_2_type=") + other.type;
      SCOPED_TRACE(row);
      const auto refusal = TypeRefusal(input, pv, variant, sensor, other);
      DownloadRow({row}, refusal);
      if (other.code == kNotUsed && !refusal && !HasFatalFailure()) OwnPvOverTheSensorNotUsed(sensor);
    }
    if (other.code == kNotUsed) continue;
    SCOPED_TRACE(std::string("both ") + other.type);
    std::optional<Refusal> refusal;
    if (ReadsBothInputs(pv) && !ShareAUnit(other.code, input.code)) refusal = SharesNoUnit("sensor_1_type", true);
    DownloadRow({std::string("sensor_1_type=") + other.type, std::string("sensor_2_type=") + other.type}, refusal);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryInputPvAndVariant, DataSetSensorTypeRows,
                         ::testing::Combine(::testing::ValuesIn(UsedClasses()), ::testing::ValuesIn(TakenPvChoices()),
                                            ::testing::ValuesIn(kBaseVariants)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name +
                                  std::get<2>(info.param).name;
                         });

// The advice of a refused PV of both inputs followed as it says, to a download the device takes and
// a compare that finds the two equal: from two ohm inputs under the difference, set up with the PV
// on sensor 1 and changed (uploaded again or not), one input given a type that shares no unit with
// the other. The first half of "choose a PV of one sensor, or sensor types that share a unit" is
// the PV on sensor 1, which then refuses the difference again with set's warning; the second half
// the other input of the same type, downloaded at once (the device takes the types one at a time:
// the types first with the PV on sensor 1, then the PV) or in that order.
struct AdviceRow {
  const char* name;
  bool uploadedAgain;
  const char* type;
  enum Follow { PvOfOneSensor, SharedTypeAtOnce, SharedTypeInOrder } follow;
};
const AdviceRow kAdviceRows[] = {
    {"MillivoltsPvOfOneSensor", false, "Millivolts", AdviceRow::PvOfOneSensor},
    {"ThermocoupleSharedTypeAtOnceUploaded", true, "132", AdviceRow::SharedTypeAtOnce},
    {"ThermocoupleSharedTypeInOrder", false, "132", AdviceRow::SharedTypeInOrder},
    {"MillivoltsPvOfOneSensorUploaded", true, "Millivolts", AdviceRow::PvOfOneSensor},
};
void PrintTo(const AdviceRow& row, std::ostream* os) { *os << row.name; }

class DataSetAdviceFollowed : public DataSetRoundTripChoice, public ::testing::WithParamInterface<AdviceRow> {
protected:
  // A download refused with the advice (nullptr: neither), the line naming what it says.
  void ExpectRefusedWith(const std::string& says, const char* advice) {
    EXPECT_EQ(Run(HostCommand::Download), kExitError) << out.str();
    EXPECT_NE(err.str().find(says), std::string::npos) << err.str();
    for (const char* other : {kTypesFirstAdvice, kNoPvOfBothAdvice})
      EXPECT_EQ(err.str().find(other) != std::string::npos, other == advice) << err.str();
  }
  // The assignments set, then downloaded: the device takes them.
  void SetAndDownload(const std::vector<std::string>& assignments) {
    SCOPED_TRACE(assignments.front());
    ASSERT_EQ(Run(HostCommand::Set, assignments), kExitDone) << err.str();
    ASSERT_EQ(Run(HostCommand::Download), kExitDone) << out.str() << err.str();
  }
  void ExpectEqual() {
    EXPECT_EQ(Run(HostCommand::Compare), kExitDone) << out.str() << err.str();
    EXPECT_NE(out.str().find("and the device are equal."), std::string::npos) << out.str();
  }
};

TEST_P(DataSetAdviceFollowed, TheAdviceFollowedGetsTheDownloadThrough) {
  const AdviceRow& row = GetParam();
  const std::string sensor1Pv = std::string("primary_variable_code=") + kPvChoices[0].code;
  const std::string difference = "primary_variable_code=0";
  ASSERT_EQ(Run(HostCommand::Upload), kExitDone) << err.str();
  SetAndDownload({"sensor_1_type=0", "sensor_2_type=0"});
  SetAndDownload({difference});
  if (row.uploadedAgain) {
    ASSERT_EQ(Run(HostCommand::Upload), kExitDone) << err.str();
  }
  ASSERT_EQ(Run(HostCommand::Set, {std::string("sensor_1_type=") + row.type}), kExitDone) << err.str();
  EXPECT_NE(err.str().find(kMixWarning), std::string::npos) << "set warns: " << err.str();
  ExpectRefusedWith("(sensor_1_type), command 141: the device refused it", kNoPvOfBothAdvice);
  const std::string sharedType = std::string("sensor_2_type=") + row.type;
  switch (row.follow) {
    case AdviceRow::PvOfOneSensor:
      SetAndDownload({sensor1Pv});
      ExpectEqual();
      ASSERT_EQ(Run(HostCommand::Set, {difference}), kExitDone) << err.str();
      EXPECT_NE(err.str().find(kMixWarning), std::string::npos) << "set warns: " << err.str();
      ExpectRefusedWith(
          "(primary_variable_code), command 51: the device refused it: Invalid selection; the PV "
          "Differential Temp reads both sensors, but sensor 1 (" +
              std::string(row.type) +
              ") and sensor 2 (Ohms) share no unit, which the device refuses: choose a PV of one "
              "sensor, or sensor types that share a unit",
          nullptr);
      return;
    case AdviceRow::SharedTypeAtOnce:
      ASSERT_EQ(Run(HostCommand::Set, {sharedType}), kExitDone) << err.str();
      EXPECT_EQ(err.str().find(kMixWarning), std::string::npos) << err.str();
      ExpectRefusedWith("(sensor_1_type), command 141: the device refused it", kTypesFirstAdvice);
      EXPECT_EQ(err.str().find("two sensor types share no unit"), std::string::npos) << err.str();
      SetAndDownload({sensor1Pv});
      break;
    case AdviceRow::SharedTypeInOrder:
      SetAndDownload({sharedType, sensor1Pv});
      break;
  }
  SetAndDownload({difference});
  ExpectEqual();
}

INSTANTIATE_TEST_SUITE_P(EveryRow, DataSetAdviceFollowed, ::testing::ValuesIn(kAdviceRows),
                         [](const auto& info) { return std::string(info.param.name); });

// The sensor types of the model's enumeration, by its own list.
std::vector<long> ModelSensorTypes(const std::filesystem::path& file) {
  std::vector<long> types;
  WithDataSet(file, [&](const IDDComponentsPtr& model, const std::vector<std::string>&) {
    const auto type = model->DDKernel()->GetVariable(DDDefinition::Create("sensor_1_type", DDItemKind::Variable));
    for (const auto& item : type->TypeInfo()->EnumValues()->Items()) types.push_back(item->Value());
  });
  return types;
}

// The groups of more than one type.
std::vector<InputClass> GroupsOfSeveralTypes() {
  return Where(kInputClasses, [](const InputClass& input) { return input.first != input.last; });
}

// Each group's types alone on each input are dealt into this many cases by their place in the list.
constexpr int kTypeParts = 2;

class DataSetGroupTypeRows : public DataSetRoundTripChoice,
                             public ::testing::WithParamInterface<std::tuple<InputClass, PvChoice, int, int>> {};

// Every type of the group, alone on the input, from the set-up of the type that stands for it:
// equal twice, as its group's type.
TEST_P(DataSetGroupTypeRows, EveryTypeOfTheGroupEndsEqualTwice) {
  const auto& [input, pv, sensor, part] = GetParam();
  SetUpChoice(input, pv);
  if (HasFatalFailure()) return;
  std::vector<long> types;
  for (const long type : ModelSensorTypes(file)) {
    if (InGroup(input, type) && type != input.code) types.push_back(type);
  }
  ASSERT_GT(types.size(), 10u);
  for (std::size_t at = static_cast<std::size_t>(part); at < types.size(); at += kTypeParts) {
    const std::string row = std::string(sensor == 0 ? "sensor_1_type=" : "sensor_2_type=") + std::to_string(types[at]);
    SCOPED_TRACE(row);
    DownloadRow({row}, std::nullopt);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryGroupPvInputAndPart, DataSetGroupTypeRows,
                         ::testing::Combine(::testing::ValuesIn(GroupsOfSeveralTypes()),
                                            ::testing::ValuesIn(TakenPvChoices()), ::testing::Values(0, 1),
                                            ::testing::Range(0, kTypeParts)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name + "Sensor" +
                                  std::to_string(std::get<2>(info.param) + 1) + "Part" +
                                  std::to_string(std::get<3>(info.param));
                         });

// What set and the refused download say of a PV of both inputs over the sensors Not Used.
std::string NotUsedClause(bool first, bool second) {
  if (first && second) {
    return " reads both sensors, but sensor 1 and sensor 2 are Not Used, which the device refuses: choose a type for "
           "each sensor";
  }
  const std::string unused = first ? "sensor 1" : "sensor 2";
  return " reads both sensors, but " + unused + kNotUsedAdvice + (first ? "2" : "1") + ", or a type for " + unused;
}

// Each ordered pair of groups under each PV of both inputs, set up from a fresh device (the PV on
// sensor 1): equal twice where the inputs share a unit, else refused on the first download. Sensor 1
// Not Used is refused as the PV's; a sensor 2 Not Used is taken before the mapping is refused; set
// warns of either and the refusal says the same.
class DataSetMixedInputs : public testing::DataSetCommandFixture,
                           public ::testing::WithParamInterface<std::tuple<InputClass, InputClass, PvChoice>> {};

TEST_P(DataSetMixedInputs, EndsEqualTwiceOrIsRefused) {
  const auto& [first, second, pv] = GetParam();
  ASSERT_EQ(Run(HostCommand::Upload), kExitDone) << err.str();
  const std::string before = SimConfigurationText(device->State().configuration);
  ASSERT_EQ(Run(HostCommand::Set, SetUpAssignments(first, second, pv)), kExitDone) << err.str();
  const bool notUsed = first.code == kNotUsed || second.code == kNotUsed;
  const std::string clause = NotUsedClause(first.code == kNotUsed, second.code == kNotUsed);
  EXPECT_EQ(err.str().find("dtmframe: warning: the PV ") != std::string::npos,
            notUsed || !ShareAUnit(first.code, second.code))
      << err.str();
  if (notUsed) {
    EXPECT_NE(err.str().find(clause), std::string::npos) << "set warns: " << err.str();
  }
  if (first.code == kNotUsed) {
    EXPECT_EQ(Run(HostCommand::Download), kExitError) << out.str();
    EXPECT_NE(err.str().find(SensorTypeRefused("sensor_1_type").says), std::string::npos) << err.str();
    EXPECT_NE(err.str().find(clause), std::string::npos) << err.str();
    EXPECT_EQ(SimConfigurationText(device->State().configuration), before) << "the device took a refused value";
    return;
  }
  if (second.code == kNotUsed || !ShareAUnit(first.code, second.code)) {
    EXPECT_EQ(Run(HostCommand::Download), kExitError) << out.str();
    EXPECT_NE(err.str().find("(primary_variable_code), command 51: the device refused it: Invalid selection"),
              std::string::npos)
        << err.str();
    if (notUsed) {
      EXPECT_NE(err.str().find(clause), std::string::npos) << err.str();
    }
    if (second.code == kNotUsed) {
      EXPECT_EQ(device->State().configuration.sensors[0].type, first.code);
      EXPECT_EQ(device->State().configuration.sensors[1].type, kNotUsed);
    }
    // The line names the changes the device took before the refusal.
    const std::string line = testing::LineStarting(err.str(), "dtmframe: ");
    EXPECT_EQ(Run(HostCommand::Compare), kExitDiffers) << err.str();
    EXPECT_EQ(testing::MissedTakenChanges(line, out.str(), testing::AssignedNames(SetUpAssignments(first, second, pv))),
              "")
        << line;
    return;
  }
  for (const char* pass : {"first", "second"}) {
    SCOPED_TRACE(std::string(pass) + " download");
    ASSERT_EQ(Run(HostCommand::Download), kExitDone) << out.str() << err.str();
    EXPECT_EQ(Run(HostCommand::Compare), kExitDone) << out.str() << err.str();
    EXPECT_NE(out.str().find("and the device are equal."), std::string::npos) << out.str();
  }
}

std::vector<PvChoice> PvsOfBothInputs() { return Where(kPvChoices, ReadsBothInputs); }

INSTANTIATE_TEST_SUITE_P(EveryPairAndPvOfBoth, DataSetMixedInputs,
                         ::testing::Combine(::testing::ValuesIn(kInputClasses), ::testing::ValuesIn(kInputClasses),
                                            ::testing::ValuesIn(PvsOfBothInputs())),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name +
                                  std::get<2>(info.param).name;
                         });

// The lists the tables take their rows from are the model's: each of its sensor types falls in one
// group and offers the trim units of the group's type and takes the device units it takes; the PV
// choices are the elements of deviceVariables, in its order.
class DataSetModelLists : public testing::DataSetCommandFixture {};

TEST_F(DataSetModelLists, EachSensorTypeTakesItsGroupsUnits) {
  ASSERT_EQ(Run(HostCommand::Upload), kExitDone) << err.str();
  WithDataSet(file, [&](const IDDComponentsPtr& model, const std::vector<std::string>&) {
    const auto kernel = model->DDKernel();
    const auto typeDefinition = DDDefinition::Create("sensor_1_type", DDItemKind::Variable);
    const auto trimUnits = [&](long type) {
      kernel->WriteVariable(typeDefinition, Variant(static_cast<std::int16_t>(type)));
      std::vector<long> offered;
      const auto units =
          kernel->GetVariable(DDDefinition::Create("sensor_1_upper_lower_trim_units", DDItemKind::Variable));
      for (const auto& item : units->TypeInfo()->EnumValues()->Items()) offered.push_back(item->Value());
      return offered;
    };
    const auto deviceUnits = [](long type) {
      std::vector<int> taken;
      for (int units = 0; units < 256; ++units) {
        if (SimDeviceState::SensorTypeTakesUnits(static_cast<std::uint8_t>(type), static_cast<std::uint8_t>(units)))
          taken.push_back(units);
      }
      return taken;
    };
    std::vector<long> types;
    for (const auto& item :
         kernel->GetVariable(typeDefinition)->TypeInfo()->EnumValues()->Items())
      types.push_back(item->Value());
    EXPECT_EQ(types.size(), 32u);
    // The groups tell apart what their types take.
    for (const auto& group : kInputClasses) {
      for (const auto& other : kInputClasses) {
        if (&group == &other) continue;
        EXPECT_NE(trimUnits(group.code), trimUnits(other.code)) << group.name << " " << other.name;
      }
    }
    for (const long type : types) {
      SCOPED_TRACE(type);
      const auto group = std::find_if(std::begin(kInputClasses), std::end(kInputClasses),
                                      [&](const InputClass& input) { return InGroup(input, type); });
      ASSERT_NE(group, std::end(kInputClasses)) << "a type of no group";
      EXPECT_EQ(std::count_if(std::begin(kInputClasses), std::end(kInputClasses),
                              [&](const InputClass& input) { return InGroup(input, type); }),
                1);
      EXPECT_EQ(trimUnits(type), trimUnits(group->code)) << group->name;
      EXPECT_EQ(deviceUnits(type), deviceUnits(group->code)) << group->name;
    }
  });
}

TEST_F(DataSetModelLists, ThePvChoicesAreTheDeviceVariablesOfTheModel) {
  ASSERT_EQ(Run(HostCommand::Upload), kExitDone) << err.str();
  std::vector<long> indices;
  WithDataSet(file, [&](const IDDComponentsPtr& model, const std::vector<std::string>&) {
    const auto array = model->DDKernel()->GetArray(DDDefinition::Create("deviceVariables", DDItemKind::Array));
    for (const auto& element : array->Elements()->Items()) indices.push_back(element->Index());
  });
  std::vector<long> choices;
  for (const auto& pv : kPvChoices) choices.push_back(pv.number);
  EXPECT_EQ(indices, choices);
}

// Each packed text of the data set (the upload menu's variables of packed ASCII) stored without
// its padding, shorter than its variable: the device pads it, and each compare after its download
// finds the two equal, while the file keeps the text as it was stored. The tag is stored in the
// address record too, which holds the same text.
class DataSetPackedTexts : public DataSetRoundTripChoice {};

TEST_F(DataSetPackedTexts, ATextStoredWithoutItsPaddingEndsEqualTwice) {
  const std::string prefix = "KVX\xE2\x80\xA0";
  ASSERT_EQ(Run(HostCommand::Upload), kExitDone) << err.str();
  const std::string upload = Content();
  std::vector<std::pair<std::string, std::int32_t>> packed;
  WithDataSet(file, [&](const IDDComponentsPtr& model, const std::vector<std::string>& names) {
    for (const auto& name : names) {
      const auto variable = model->DDKernel()->GetVariable(DDDefinition::Create(name, DDItemKind::Variable));
      if (variable && variable->TypeInfo()->TypeCode() == DDTypeCode::PackedAscii)
        packed.emplace_back(name, variable->TypeInfo()->Size());
    }
  });
  ASSERT_FALSE(packed.empty());
  for (const auto& [name, size] : packed) {
    SCOPED_TRACE(name);
    ASSERT_GT(size, 1);
    const std::string text = std::string("SHORT TEXT").substr(0, static_cast<std::size_t>(size) / 2);
    const std::string entry = RecordEntry(upload, "FDTDATA", prefix + name);
    ASSERT_FALSE(entry.empty());
    std::string bytes = Rewritten(upload, entry, Variant(text));
    if (name == "tag") bytes = Rewritten(bytes, RecordEntry(upload, "FDTDATA", "TAGNAME"), Variant(text));
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    DownloadAndCompareTwice(name + "=" + text);
    // The row of the table as well as the DTM's verdict.
    EXPECT_NE(out.str().find(" " + name + " "), std::string::npos) << out.str();
    EXPECT_TRUE(testing::DifferingOf(out.str(), {name}).empty()) << out.str();
    // (The address record gives the tag as the device holds it, padded.)
    const std::string saved = Content();
    const std::string kept = BagOf(saved).Read(RecordEntry(saved, "FDTDATA", prefix + name)).AsString();
    EXPECT_EQ(kept, name == "tag" ? text + std::string(static_cast<std::size_t>(size) - text.size(), ' ') : text);
  }
}

class DataSetEdits : public testing::DataSetCommandFixture {
protected:
  // The number a show row gives as the value.
  static double ShownNumber(const std::string& row) {
    const auto start = row.find_first_of("-0123456789", row.find_first_not_of(' ', row.find(' ', 1)));
    return std::stod(row.substr(start));
  }

  // The show row of each variable the assignments name.
  std::map<std::string, std::string> Rows(const std::vector<std::string>& assignments) {
    EXPECT_EQ(Run(HostCommand::Show), kExitDone) << err.str();
    std::map<std::string, std::string> shown;
    for (const auto& assignment : assignments) {
      const std::string name = assignment.substr(0, assignment.find('='));
      const std::string text = out.str();
      const auto at = text.find(" " + name + " ");
      shown[name] = at == std::string::npos ? "(no row)" : text.substr(at, text.find('\n', at) - at);
    }
    return shown;
  }
};

// A change of the PV leaves out of the upload menu the values of the device variable it leaves;
// the data set keeps them all the same, and shows them again when the choice comes back. Given in
// the run of the PV change they are refused, the file as it was; the others are taken with it.
TEST_F(DataSetEdits, APvChangeKeepsEveryOtherValue) {
  ASSERT_EQ(Run(HostCommand::Upload), kExitDone) << err.str();
  const auto uploaded = Content();
  const auto rows = WritableRows(file);
  ASSERT_EQ(Run(HostCommand::Set, rows), kExitDone) << err.str();
  const auto expected = Rows(rows);
  // The values of sensor 1, the PV's device variable, which the other PVs leave out.
  const auto ofSensor1 = [](const std::string& row) { return row.rfind("sensor1_", 0) == 0; };
  std::vector<std::string> others;
  std::copy_if(rows.begin(), rows.end(), std::back_inserter(others), [&](const auto& row) { return !ofSensor1(row); });
  ASSERT_EQ(rows.size() - others.size(), 2u) << "sensor 1's units and damping";
  for (const char* code : {"0", "Terminal Temp", "3"}) {
    SCOPED_TRACE(code);
    const std::string change = std::string("primary_variable_code=") + code;
    std::ofstream(file, std::ios::binary | std::ios::trunc) << uploaded;
    auto assignments = rows;
    assignments.push_back(change);
    try {
      Run(HostCommand::Set, assignments);
      ADD_FAILURE() << "set took sensor 1's values with the PV moved off it";
    } catch (const ComError& error) {
      EXPECT_NE(error.Description().find(": the data set does not keep this variable while the PV is "),
                std::string::npos)
          << error.Description();
    }
    EXPECT_TRUE(Content() == uploaded) << "the file changed";
    // The others changed in one run with the PV, sensor 1's before it; or all of them before it.
    for (const bool together : {true, false}) {
      std::vector<std::string> before;
      std::copy_if(rows.begin(), rows.end(), std::back_inserter(before),
                   [&](const auto& row) { return !together || ofSensor1(row); });
      assignments = together ? others : std::vector<std::string>{};
      assignments.push_back(change);
      std::ofstream(file, std::ios::binary | std::ios::trunc) << uploaded;
      ASSERT_EQ(Run(HostCommand::Set, before), kExitDone) << err.str();
      ASSERT_EQ(Run(HostCommand::Set, assignments), kExitDone) << err.str();
      EXPECT_NE(out.str().find("Changed " + std::to_string(assignments.size()) + " value(s)"), std::string::npos)
          << out.str();
      // Sensor 1's marked values stay in the file, with a word each.
      for (const auto& row : rows) {
        if (!ofSensor1(row)) continue;
        EXPECT_NE(err.str().find("dtmframe: warning: " + row.substr(0, row.find('=')) + " stays "), std::string::npos)
            << err.str();
      }
      ASSERT_EQ(Run(HostCommand::Set, {"primary_variable_code=2"}), kExitDone) << err.str();
      EXPECT_EQ(Rows(rows), expected);
    }
  }
}

// Every unit relation whose unit variable and values the data set keeps: a units change converts
// the values, and converted on to Kelvin and back they show as they were (a zero never "-0.000").
TEST_F(DataSetEdits, AUnitsChangeConvertsTheValuesOfEveryUnitRelation) {
  ASSERT_EQ(Run(HostCommand::Upload), kExitDone) << err.str();
  std::map<std::string, std::vector<std::string>> relations;  // unit variable: its kept values
  WithDataSet(file, [&](const IDDComponentsPtr& model, const std::vector<std::string>& names) {
    const auto kept = [&](const std::string& name) {
      return std::find(names.begin(), names.end(), name) != names.end();
    };
    for (const auto& entry : model->DDWorkerDB()->NewEnum()) {
      const auto relation =
          entry->ObjectDefinition()->Kind() == DDItemKind::UnitRelation ? entry->UnitRelation() : nullptr;
      if (!relation || !relation->UnitVariable() || !kept(relation->UnitVariable()->Name())) continue;
      for (const auto& dependent : *relation->UpdateList()) {
        if (kept(dependent->Name())) relations[relation->UnitVariable()->Name()].push_back(dependent->Name());
      }
    }
  });
  ASSERT_EQ(relations.size(), 2u) << "the PV's units with the range, the drift limit's units with the limit";
  const auto uploaded = Content();
  for (const auto& [units, values] : relations) {
    SCOPED_TRACE(units);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << uploaded;
    std::vector<std::string> names(values.begin(), values.end());
    const auto before = Rows(names);
    ASSERT_EQ(Run(HostCommand::Set, {units + "=degF"}), kExitDone) << err.str();
    const auto inFahrenheit = Rows(names);
    for (const auto& name : values) {
      SCOPED_TRACE(name);
      // The drift limit is a threshold on the sensors' difference: no offset.
      const double offset = name == "drift_limit" ? 0.0 : 32.0;
      EXPECT_NEAR(ShownNumber(inFahrenheit.at(name)), ShownNumber(before.at(name)) * 1.8 + offset, 0.01)
          << inFahrenheit.at(name);
      EXPECT_NE(inFahrenheit.at(name).find(" degF"), std::string::npos) << inFahrenheit.at(name);
    }
    ASSERT_EQ(Run(HostCommand::Set, {units + "=Kelvin"}), kExitDone) << err.str();
    const auto inKelvin = Rows(names);
    for (const auto& name : values) {
      const double offset = name == "drift_limit" ? 0.0 : 273.15;
      EXPECT_NEAR(ShownNumber(inKelvin.at(name)), ShownNumber(before.at(name)) + offset, 0.01) << inKelvin.at(name);
    }
    ASSERT_EQ(Run(HostCommand::Set, {units + "=degC"}), kExitDone) << err.str();
    const auto back = Rows(names);
    for (const auto& name : values) {
      auto shown = back.at(name);
      const auto changed = shown.find("  (changed)");
      EXPECT_EQ(shown.substr(0, changed), before.at(name).substr(0, before.at(name).find("  (changed)"))) << name;
      EXPECT_EQ(shown.find("-0.0"), std::string::npos) << shown;
    }
  }
}

// The PV moved away and back: the range comes back converted into the units kept for the PV it
// returns to, and downloaded so; moved to a PV whose units are of another kind (an ohm input from
// the terminal temperature), the range and the units are read again from the device.
TEST_F(DataSetEdits, APvMovedToOtherUnitsCarriesItsRangeIntoThem) {
  ASSERT_EQ(Run(HostCommand::Upload), kExitDone) << err.str();
  ASSERT_EQ(Run(HostCommand::Set, {"sensor1_digital_units=degF"}), kExitDone) << err.str();
  ASSERT_EQ(Run(HostCommand::Set, {"primary_variable_code=3"}), kExitDone) << err.str();
  ASSERT_EQ(Run(HostCommand::Download), kExitDone) << err.str();
  ASSERT_EQ(Run(HostCommand::Set, {"primary_variable_code=2"}), kExitDone) << err.str();
  const auto rows = Rows({"lowerRange_value", "upperRange_value"});
  EXPECT_NEAR(ShownNumber(rows.at("lowerRange_value")), 32.0, 0.01) << rows.at("lowerRange_value");
  EXPECT_NEAR(ShownNumber(rows.at("upperRange_value")), 212.0, 0.01) << rows.at("upperRange_value");
  ASSERT_EQ(Run(HostCommand::Download), kExitDone) << err.str();
  EXPECT_EQ(device->State().configuration.units, HartUnit::DegF);
  EXPECT_NEAR(device->State().configuration.upperRangeValue, 212.0, 0.01);

  ASSERT_EQ(
      Run(HostCommand::Set, {"sensor_1_type=0", "sensor_2_type=0", "primary_variable_code=1", "upperRange_value=80"}),
      kExitDone)
      << err.str();
  ASSERT_EQ(Run(HostCommand::Download), kExitDone) << err.str();
  ASSERT_EQ(Run(HostCommand::Upload), kExitDone) << err.str();
  ASSERT_EQ(Run(HostCommand::Set, {"primary_variable_code=2"}), kExitDone) << err.str();
  ASSERT_EQ(Run(HostCommand::Download), kExitDone) << out.str() << err.str();
  EXPECT_EQ(Run(HostCommand::Compare), kExitDone) << out.str();
  EXPECT_NE(out.str().find("and the device are equal."), std::string::npos) << out.str();
}

}  // namespace
}  // namespace qv
