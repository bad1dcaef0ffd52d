// The alert help pages: one message each on what an alert means, how urgent it is and what to do.
// The pages are rows of one table, registered at module load under their method names.

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/methods/run/MethodAttributes.h"
#include "devicemodel/methods/run/MethodRun.h"
#include "platform/com/errors/ComError.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDMethod.h"

namespace {

// The failed priority exists in two spellings, with and without spaces round the hyphen. Message
// copies the text as it stands, so merging the two would change what some pages show.
constexpr const char* kFailedSpaced = "Priority: Failed - Fix Now";
constexpr const char* kFailed = "Priority: Failed-Fix Now";
constexpr const char* kMaintenance = "Priority: Maintenance - Fix Soon";
constexpr const char* kAdvisory = "Priority: Advisory";

using Actions = std::array<const char*, 4>;  // unused entries nullptr

// Rows are filled by position, so the order of the fields matters. The method name is both the key
// the page is registered under and the key FindPage looks it up by, so it has to be unique: a
// second row with the same name would never be found.
struct AlertPage {
  const char* method;
  const char* priority;  // nullptr: the page is its description alone
  const char* description;
  // The step numbers are part of the texts, not generated; moving or inserting an action means
  // renumbering the strings by hand. A fifth action does not compile.
  Actions actions;
  // Affects the attributes alone, not the message: AlertPageAttrs passes an empty help string when
  // it is set and a null pointer when it is not.
  bool emptyHelp = false;
};

constexpr const char* kInvalidConfiguration =
    "The Sensor Configuration (type and/or connection) does not match the sensor output and is invalid.";
constexpr Actions kInvalidConfigurationActions = {
    " 1. Verify sensor type and number of wires matched the Sensor Configuration of the device.",
    "2. Reset the device.", "3. If error persists, download the transmitter configuration.",
    " 4. If error still present, replace the transmitter."};
constexpr const char* kUserTrimRefused = "The value entered for the user trim point was not acceptable.";
// The adjacent literals join into one action because no comma separates them; the other three
// entries become nullptr and Message skips them.
constexpr Actions kRetrim = {
    "1. Re-trim the device, make sure the user entered calibration points are close to the applied calibration "
    "temperature."};
// Shared by three rows, one with the failed priority and two with the maintenance priority, so an
// edit here changes all of them.
constexpr const char* kDrift =
    "The difference between Sensor 1 and 2 has gone beyond the user-configured Drift Alert Threshold.";
constexpr Actions kDriftActions = {
    "1. Verify sensor connections are valid on the transmitter.", "2. If necessary, check calibration of each sensor.",
    "3. Verify process conditions match sensor outputs.",
    "4. If calibration fails, one of the sensors has failed. Replace it at your earliest convenience."};
constexpr const char* kWiring =
    "1. Verify the sensor connection and wiring.  Refer to the wiring diagrams found on the terminal cover to ensure "
    "proper wiring.";
// Differs from kWiring only in having one space after "wiring." instead of two. The sensor1_short
// row uses this one, while sensor2_short pairs kWiring with the one-space form of the second step.
constexpr const char* kWiringOneSpace =
    "1. Verify the sensor connection and wiring. Refer to the wiring diagrams found on the terminal cover to ensure "
    "proper wiring.";
// Starts with "2.", so it belongs in the second place of a page's actions, after a text that
// starts with "1.".
constexpr const char* kSensorIntegrity =
    "2. Verify the integrity of the sensor and sensor lead wires.  If the sensor is faulty, repair or replace the "
    "sensor.";
constexpr const char* kSensorIntegrityOneSpace =
    "2. Verify the integrity of the sensor and sensor lead wires. If the sensor is faulty, repair or replace the "
    "sensor.";
// Serves as the first of two steps on the terminal failure page and as the only step on the
// terminal temperature range page, so it must read well alone.
constexpr const char* kAmbient =
    "1. Verify the ambient temperature is within the device specified operating range. This can be done using "
    "'Terminal Temperature Information'.";
constexpr const char* kExcessEmf = "Excess EMF has been detected in the sensor.";
constexpr Actions kExcessEmfActions = {"1. Confirm the operating range of the specified sensor.",
                                       "2. Verify the sensor connection and device environment."};
// The third text repeats the wording of kSensorIntegrity under the number 3, since that constant
// carries its own "2." and cannot be reused here.
constexpr Actions kOutOfRangeActions = {
    "1. Verify the process temperature is within the specified sensor's range. This can be done using 'Sensor "
    "Information'.",
    "2. Verify the sensor is properly wired and connected to the terminals.",
    "3. Verify the integrity of the sensor and sensor lead wires.  If the sensor is faulty, repair or replace the "
    "sensor."};
constexpr const char* kProcessConditions =
    "1. Verify the conditions of the process where the transmitter is installed.";

// The count has to follow the rows. One row too many does not compile, but a count set too high
// leaves empty rows whose null method name would reach the registration loop and the comparison in
// FindPage. The order of the rows has no effect, as pages are found by name. Being constexpr, the
// table is ready before the registration at the end of the file runs.
constexpr std::array<AlertPage, 28> kPages = {{
    {"invalid_configuration_s1_H95", kFailedSpaced, kInvalidConfiguration, kInvalidConfigurationActions, true},
    {"invalid_configuration_s2_H95", kFailedSpaced, kInvalidConfiguration, kInvalidConfigurationActions, true},
    {"electronics_failure_H95",
     kFailedSpaced,
     "The transmitter has detected a electronics error. The transmitter configuration may be incorrect.",
     {"1. Reset the device.", "2. If error persists, download the transmitter configuration.",
      "3. If error still present, replace the transmitter."},
     true},
    {"calibration_error_failed", kFailed, kUserTrimRefused, kRetrim},
    {"sensor_drift_alert_failed", kFailedSpaced, kDrift, kDriftActions},
    {"sensor_drift_alert_warn", kMaintenance, kDrift, kDriftActions},
    {"sensor1_open", kFailed, "Sensor 1 is an open sensor.", {kWiring, kSensorIntegrity}},
    {"sensor2_open", kFailed, "Sensor 2 is an open sensor.", {kWiring, kSensorIntegrity}},
    {"sensor1_short", kFailed, "Sensor 1 is an shorted sensor.", {kWiringOneSpace, kSensorIntegrityOneSpace}},
    {"sensor2_short", kFailed, "Sensor 2 is an shorted sensor.", {kWiring, kSensorIntegrityOneSpace}},
    {"terminal_failure_H95",
     kFailed,
     "The Terminal Temperature PRT is either in open or short condition.",
     {kAmbient, "2. If within specified range, replace the transmitter."}},
    {"grp_device_malfunction_H95",
     kFailed,
     "The device has malfunctioned or needs immediate attention.",
     {"1. Perform a master reset.", "2. View other alerts to see if the transmitter indicates a specific problem.",
      "3. Replace the electronics circuit board."}},
    {"calibration_error_H95", kAdvisory, kUserTrimRefused, kRetrim},
    {"hot_backup_active_H95",
     kMaintenance,
     "Sensor 1 has failed (open or shorted) and Sensor 2 is now the primary process variable output.",
     {"1. Replace Sensor 1 at your earliest convenience.", "2. Reset Hot backup feature in the Q480P."}},
    {"hot_backup_active_1_H95",
     nullptr,
     "Sensor 2 has failed (open or shorted) and Sensor 1 is now the primary process variable output.",
     {}},
    {"sensor_drift_alert_warn_H95", kMaintenance, kDrift, kDriftActions},
    {"sensor_degraded_H95",
     kMaintenance,
     "The resistance of the thermocouple loop has exceeded the configured threshold.",
     {"1. Check terminal connections on the Q480P terminal screws for corrosion.",
      "2. Check the thermocouple loop for any signs of corrosion in terminal blocks, wire thinning, wire breaks, or "
      "faulty connections.",
      "3. Verify the integrity of the sensor itself.  Harsh process conditions may cause long-term sensor "
      "failures."}},
    {"excess_emf_s1_H95", kMaintenance, kExcessEmf, kExcessEmfActions},
    {"excess_emf_s2_H95", kMaintenance, kExcessEmf, kExcessEmfActions},
    {"sensor1_out_of_operating_range_H95", kMaintenance, "Sensor 1 readings are outside the sensor's specified range.",
     kOutOfRangeActions},
    {"sensor2_out_of_operating_range_H95", kMaintenance, "Sensor 2 readings are outside the sensor's specified range.",
     kOutOfRangeActions},
    {"terminal_temperature_out_of_operating_range_H95",
     kMaintenance,
     "The Terminal Temperature is outside the on-board PRT's specified operating range.",
     {kAmbient}},
    {"primary_variable_out_of_limits_s1_H95",
     kMaintenance,
     "The process measurement has exceeded the transmitter's maximum measurement range.",
     {kProcessConditions, "2. Check the measurement to ensure it is between the 4 - 20 mA points.",
      "3. Check the transmitter sensor connection to make sure it is not shorted, open, or corroded.",
      "4. Replace the sensor."}},
    {"analog_output_saturated_H95",
     kAdvisory,
     "The analog output of the transmitter is saturated.",
     {kProcessConditions, "2. Verify the settings for the 4 and 20 mA range points and readjust if necessary."}},
    {"analog_output_fixed_H95",
     kAdvisory,
     "The analog output is set to a fixed value and is not currently tracking the HART Primary Variable.",
     {"1. Verify that it was intended for the transmitter to be operating in 'Fixed Current Mode'.",
      "2. Disable 'Fixed Current Mode' in Service Tools to have the analog output operate normally."}},
    {"config_changed_H95",
     kAdvisory,
     "A recent change has been made to the configuration of the transmitter by a secondary HART master such as a "
     "handheld device.",
     {"1. Verify that the configuration change of the transmitter was intended and expected.",
      "2. Clear this alert. This can be done using 'Clear Config Changed Flag'.",
      "3. Connect a HART primary master such as Pellamy or similar maintenance package and synchronize the "
      "database."}},
    {"Method_simulate_H95",
     kMaintenance,
     "The device is in simulation mode and may not be reporting actual information.",
     {"1. Verify that simulation is no longer required.", "2. Disable simulation mode in Service Tools.",
      "3. Reset the device."}},
    {"non_pv_out_of_limits_H95",
     kMaintenance,
     "The non primary variable has exceeded the transmitter's maximum measurement range.",
     {"1. Verify the conditions of the process where the transmitter is installed.", "2. Replace sensor."}},
}};

// Exact, case-sensitive search from the first row. The result points into the static table, so it
// stays valid for the life of the program and must not be freed; nullptr means that no row has the
// name.
const AlertPage* FindPage(std::string_view method) {
  const auto found =
      std::find_if(kPages.begin(), kPages.end(), [&](const AlertPage& page) { return method == page.method; });
  return found == kPages.end() ? nullptr : &*found;
}

// Builds a plain section and, for pages with a priority, a second one tagged "|en zz|" that
// repeats the description. For sensor1_open this gives "|en|Sensor 1 is an open sensor.", then
// "|en zz|Priority: Failed-Fix Now", the description under its heading, and the two numbered
// steps, each on a new line.
std::string Message(const AlertPage& page) {
  std::string message = std::string("|en|") + page.description;
  // Must come before the priority is used, as appending a null pointer to a string is undefined.
  // The hot_backup_active_1_H95 row ends here, with its description as the whole message.
  if (!page.priority) return message;
  message +=
      std::string("|en zz|") + page.priority + "\r\nDescription:\r\n" + page.description + "\r\nRecommended Actions:";
  for (const char* action : page.actions) {
    // Line breaks go before each action and not after it, so the message has no trailing break
    // however many entries are null.
    if (action) message += std::string("\r\n") + action;
  }
  return message;
}

// One function serves all the pages: it learns which page is meant from the name in the object's
// definition. Without a definition or a matching row it still builds the attributes, with a null
// help pointer.
qv::DDMethodPtr AlertPageAttrs(const qv::IDDKernelPtr& Kernel, const qv::IDDComponentsPtr& ComponentModel,
                               qv::DDMethodPtr& Obj) {
  // Obj is dereferenced on the next line, so a null one has to be turned into an error first.
  if (!Obj) qv::RaiseVbError(qv::VbErrorCode::ObjectNotSet);
  const AlertPage* page = Obj->Definition() ? FindPage(Obj->Definition()->Name()) : nullptr;
  // Built anew on each call and not static, because the help depends on the page; a static spec
  // would keep the help of whichever page came first.
  const qv::MethodAttrsSpec spec{"|en|Alert Description", page && page->emptyHelp ? "" : nullptr};
  return qv::BuildMethodAttrs(Kernel, ComponentModel, Obj, spec);
}

// Shared by all the pages as well, but here the page comes from Name and not from the object's
// definition. An unknown name throws before the run is created, so nothing is displayed.
void AlertPageBody(const qv::IDDKernelPtr& Kernel, const qv::IDDComponentsPtr& ComponentModel, const std::string& Name,
                   qv::DDObjectPtr& Obj, bool& InAbort) {
  const AlertPage* page = FindPage(Name);
  if (!page) throw qv::ComError(qv::E_FAIL, "TxDevDesc", "No alert help page \"" + Name + "\"");
  qv::MethodRun run(Kernel, ComponentModel, Name, Obj, InAbort);
  // The result can be ignored because the message is the last step, with nothing after it to skip.
  run.Acknowledge(Message(*page));
}

// The flag exists so that its initializer runs at load time; its value is not read. Each row
// registers the same two functions under its own name, so a new row in kPages needs no further
// code to become a method.
[[maybe_unused]] const bool registeredAlertPages = [] {
  for (const auto& page : kPages) {
    qv::RegisterMethodAttrs(page.method, &AlertPageAttrs);
    qv::RegisterMethodBody(page.method, &AlertPageBody);
  }
  return true;
}();

}  // namespace
