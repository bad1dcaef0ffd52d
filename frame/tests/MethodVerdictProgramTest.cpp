// "dtmframe method" run as a user runs it: how a method that the device failed ends, what its
// verdict names and which failures follow it as warning lines.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "frame/host/testing/DtmframeRun.h"
#include "frame/simdevice/SimStateText.h"
#include "frame/simdevice/SimulatedQ480.h"

namespace qv {
namespace {

using testing::ProgramRun;
using testing::RunDtmframe;
using testing::TempFolder;

class MethodVerdictProgram : public ::testing::Test {
protected:
  void SetUp() override {
    std::ofstream answers(blank);
    for (int i = 0; i < 50; ++i) answers << "\n";
  }

  ProgramRun Method(const std::string& faults, const std::string& name) {
    return RunDtmframe(folder, faults + " method " + name + " --answers '" + blank + "'");
  }

  // The option of a simulated transmitter whose configuration change set up.
  std::string DeviceWith(const std::function<void(SimConfiguration&)>& change) {
    SimConfiguration configuration = SimulatedQ480().State().configuration;
    change(configuration);
    const std::string file = folder.File("device" + std::to_string(++states) + ".state");
    std::ofstream(file) << SimConfigurationText(configuration);
    return "--sim-state '" + file + "'";
  }
  int states = 0;

  TempFolder folder;
  std::string blank = folder.File("blank");
};

TEST_F(MethodVerdictProgram, AFailedDeviceEndsTheMethodNamingTheCommandAndCause) {
  struct Case {
    const char* faults;
    const char* method;
    int exitCode;
    const char* says;      // on standard error
    const char* notShown;  // nowhere ("" nothing)
  };
  const Case cases[] = {
      // The set is never concluded from levels that were not read.
      {"--sim-fault refusal:189:always", "METHOD_show_alert_level", 1,
       "the device refused the method (High Alarm (high_alarm_level), command 189: the device refused it",
       "Alarm/Saturation Type:"},
      {"--sim-fault short-reply:189:always", "METHOD_show_alert_level", 1, "command 189: the reply was cut short",
       "Alarm/Saturation Type:"},
      // A read cut short took nothing: the console does not say the device may have taken it.
      {"--sim-fault short-reply:189:always", "METHOD_show_alert_level", 1, "command 189: the reply was cut short",
       "may have taken"},
      {"--sim-fault no-answer:189:always", "METHOD_show_alert_level", 3,
       "dtmframe: no device: the device stopped answering", "Alarm/Saturation Type:"},
      // A refused start of the self test is no passed test.
      {"--sim-fault refusal:41:always", "self_test", 1, "command 41: the device refused it", "Self Test OK"},
      // Command 41 carries no value: its refusal is named by the code's text the command lists.
      {"--sim-fault refusal:41:1", "self_test", 1, "command 41: the device refused it: Access restricted",
       "(response code 16)"},
      // A read cut short has the one text of its cause, and no write was cut.
      {"--sim-fault short-reply:105:always", "configure_message_2_method", 1, "command 105: the reply was cut short",
       "0x80"},
      // A silent device ends the run as lost whatever the method did after the failed read.
      {"--sim-fault no-answer:15:always", "METHOD_configure_min_max", 3,
       "dtmframe: no device: the device stopped answering", ""},
      // A cancel keeps the failure that left its prompt without a value.
      {"--sim-fault refusal:140:always", "METHOD_configure_min_max", 1,
       "dtmframe: warning: command 140 during the method (", ""},
      // The method's own failure of a value that failed at the connect too is not lost.
      {"--sim-fault refusal:50:always", "AM_re_read_mapping", 0,
       "dtmframe: warning: command 50 during the method (Primary Variable (primary_variable_code)): the device refused "
       "it",
       ""},
      // The connect's own failure is not the method's (Locate's refused 72, which carries no value, is
      // warned in the table of every method).
      {"--sim-fault refusal:7:always", "method_complete", 0, "(the connect's read of the polling address)",
       "command 7 during the method"},
      // The summary shows no status from a data quality that was never read, and names it.
      {"--sim-fault refusal:9:always", "method_variable_summary_H95", 1,
       "the device refused the method (Sensor 1 Status (sensor1_data_quality), command 9: the device refused it",
       "Status Bad"},
      // Code 36 has the one text of busy, also where command 79 lists a text of its own.
      {"--sim-fault code-36:79:always", "METHOD_sensor_1_temperature", 1,
       "command 79: the device stayed busy (response code 36)", "refused it: Delayed response conflict"},
      // A method that refuses of its own names its message, not a cause the device never gave.
      {"", "METHOD_reset_baseline_resistance1", 1,
       "the method cannot run as the device is set up (The Thermocouple Diagnostic for Sensor 1 is not enabled.",
       "cut short"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.faults) + " " + c.method);
    const ProgramRun run = Method(c.faults, c.method);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    if (*c.notShown) {
      EXPECT_EQ((run.out + run.err).find(c.notShown), std::string::npos) << run.out << run.err;
    }
  }
}

// A method the device is not set up for says so in its verdict, with its own message: where the
// method then ends it does not apply (exit 0), where it aborts it cannot run (exit 1); the device
// refused nothing, and a message its abort methods show after it is not the reason.
TEST_F(MethodVerdictProgram, AMethodTheDeviceIsNotSetUpForSaysSoWithItsMessage) {
  constexpr const char* kNotApplicable = ": the method does not apply to the device as it is set up (";
  constexpr const char* kCannotRun = ": the method cannot run as the device is set up (";
  struct Case {
    std::function<void(SimConfiguration&)> device;
    const char* method;
    int exitCode;
    const char* verdict;
    const char* message;
    const char* answers = "";  // before the blank ones
  };
  const Case cases[] = {
      {[](SimConfiguration&) {}, "METHOD_reset_hot_backup", 0, kNotApplicable,
       "Device is not currently configured in Hot Backup mode. Please configure Hot Backup by pressing the Configure "
       "Hot Backup button.)\n"},
      {[](SimConfiguration& c) { c.sensors[1].type = 250; }, "METHOD_configure_hot_backup_new", 0, kNotApplicable,
       "Both sensors must be configured before Hot Backup can be configured.)\n"},
      {[](SimConfiguration& c) { c.sensors[1].type = 250; }, "METHOD_configure_hot_backup", 0, kNotApplicable,
       "Both sensors must be configured before Hot Backup can be configured.)\n"},
      {[](SimConfiguration& c) { c.sensors[0].type = 128; }, "METHOD_configure_hot_backup_new", 1, kCannotRun,
       "Both sensors must be configured with same sensor type and sensor units before Hot Backup can be "
       "configured.)\n"},
      // The loop note of its abort method follows the refusal.
      {[](SimConfiguration& c) { c.writeProtect = 1; }, "configure_message_2_method", 1, kCannotRun,
       "The security switch is currently enabled."},
      {[](SimConfiguration& c) { c.writeProtect = 1; }, "METHOD_configure_thermocouple", 1, kCannotRun,
       "Aborting - Write Protection is enabled, it must be disabled prior to this operation.)\n"},
      {[](SimConfiguration& c) { c.lockCode = 1; }, "METHOD_configure_thermocouple", 1, kCannotRun,
       "Aborting - HART lock is enabled, it must be disabled prior to this operation.)\n"},
      {[](SimConfiguration& c) { c.sensors[0].type = 250; }, "METHOD_sensor_input_trim", 1, kCannotRun,
       "Aborting - Sensor type is 'Not Used'.", "0\n"},
      // A heading on the message's first line: the reason on the next shows after it.
      {[](SimConfiguration& c) { c.dynamicVariableCodes[0] = 0; }, "METHOD_change_sensor_type_conn", 1, kCannotRun,
       ">>> ABORTING <<< PV is Differential.Must re-map prior to setting snsr type to Not Used.)\n",
       "\n\n1\n\n250\n"},
      {[](SimConfiguration& c) { c.sensors[0].connection = 4; }, "METHOD_change_sensor_type_conn", 1, kCannotRun,
       ">>> ABORTING <<< Sensor 2 is not available when Sensor 1 has been configured with a 4-wire connection.)\n",
       "\n\n1\n"},
      {[](SimConfiguration& c) { c.sensors[1].type = 250; }, "sensor_drift_alert", 1, kCannotRun,
       "Abort method Both sensors must be configured and have compatible units before configuring sensor drift "
       "alert.)\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method);
    const std::string answers = folder.File(std::string(c.method) + ".answers");
    std::ofstream(answers) << c.answers << std::string(50, '\n');
    const ProgramRun run =
        RunDtmframe(folder, DeviceWith(c.device) + " method " + c.method + " --answers '" + answers + "'");
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    EXPECT_NE(run.err.find(std::string("dtmframe: ") + c.method + c.verdict + c.message), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("refused"), std::string::npos) << run.err;
  }
}

}  // namespace
}  // namespace qv
