// Sensor set-up: type and connection of one sensor with its Callendar-Van Dusen coefficients, the
// view of a sensor's type and connection, and the notice after a change of units.

#include <string>
#include <vector>

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/methods/run/AnalogValueReference.h"
#include "devicemodel/methods/CvdLocals.h"
#include "devicemodel/methods/run/MethodAttributes.h"
#include "devicemodel/methods/run/MethodRun.h"
#include "devicemodel/methods/run/MethodSteps.h"
#include "interfaces/dd/IDDBuiltinLib.h"
#include "platform/fieldtypes/DDLocalValue.h"

namespace {

// Runs three operator dialogues: changing one sensor's type and wiring, showing them, and warning
// about calculated outputs after a change of units. The change body picks a sensor and repeats
// ConfigurePass until the device takes the write, calling on RefusedNotUsed for an unused sensor
// and on EnterSensorCoefficients for a Callendar-Van Dusen one. The helpers that return bool
// answer true when the calling body must return at once. Values pass between the steps through the
// variable database behind run.Lib(), so a read command has to precede the checks that use its
// variables. The variable sensor_number_variable_code selects the sensor and is assigned before
// command 140 is sent.
constexpr std::int16_t kReadOutputInfo = 15;
constexpr std::int16_t kReadPvSensorInfo = 14;
constexpr std::int16_t kReadVariableAssignments = 50;
constexpr std::int16_t kReadStaticData = 140;
constexpr std::int16_t kWriteStaticData = 141;
constexpr std::int16_t kReadStaticTrim = 142;
constexpr std::int16_t kReadTrimUnits = 146;
constexpr std::int16_t kReadSuspendNonPvAlarm = 160;
constexpr std::int16_t kReadCoefficients = 174;
constexpr std::int16_t kWriteCoefficients = 175;
constexpr std::int16_t kReadDriftAlert = 196;

// Serves both as a sensor type and as the connection stored for a sensor of that type.
constexpr std::int16_t kNotUsed = 250;
constexpr std::int16_t kCallendarVanDusen = 8;
// The range is inclusive at both ends: types 128 and 143 get a fixed connection, while 127 and 144
// lead to the connection question.
constexpr std::int16_t kFirstMillivoltType = 128;
constexpr std::int16_t kLastThermocoupleType = 143;
constexpr std::int16_t kUserTrim = 1;
// A response code of command 141, not a sensor type, although its number equals
// kCallendarVanDusen. It is shown to the user but still counts as a finished write.
constexpr std::int16_t kNewSensorLimits = 8;
// Carries the language tag for the whole message, so the sentence appended to it has none of its
// own.
constexpr const char* kAborting = "|en|>>> ABORTING <<<\r\n";
// The names in braces are those of locals handed to the run, so the coefficient locals must hold
// their final values before this text is shown.
constexpr const char* kCvdParameters =
    "|en|R0=   %[6.3f]{R0}\r\nAlpha=%[.8E]{alpha}\r\nBeta= %[.8E]{beta}\r\nDelta=%[.8E]{delta}";
constexpr const char* kComputedCoefficients =
    "|en|Computed values:\r\nR0=%[6.3f]{R0}\r\nA= %[.8E]{A}\r\nB= %[.8E]{B}\r\nC= %[.8E]{C}";

// The sensor a run works on.
struct SetupSensor {
  std::int16_t index = 0;  // sensor_number_variable_code: 0 sensor 1, 1 sensor 2

  // Index 1 with "type" gives "sensor_2_type": the index counts from zero, the variable names from
  // one.
  std::string Variable(const char* what) const { return "sensor_" + std::to_string(index + 1) + "_" + what; }
  // Sensor 1 gives 2 and sensor 2 gives 3, the numbering that primary_variable_code is compared
  // against.
  std::int32_t DeviceVariable() const { return index + 2; }
  // A member of the sensor's collection, resolved through sensor_variables at its source place.
  std::string Member(const qv::MethodRun& run, const char* member, int line, int elementColumn,
                     int memberColumn) const {
    return qv::ResolveElementMemberName(run.Kernel(), run.ComponentModel(), qv::DDSource::Methods, line,
                                        "sensor_variables", index, elementColumn, {{member, memberColumn}});
  }
};

// The first of the refusals of "Not Used" that holds, told; true when the body must end.
bool RefusedNotUsed(qv::MethodRun& run, const SetupSensor& sensor) {
  auto& lib = run.Lib();
  // Both reads come first because the checks below take the primary variable and the suspend mode
  // from the database.
  if (run.SendCommand(kReadVariableAssignments) || run.SendCommand(kReadSuspendNonPvAlarm)) return true;
  const auto pv = [&] { return lib.IvarValue("primary_variable_code"); };
  const std::int16_t suspend = lib.IvarValue("suspend_non_pv_alarm_mode");
  // Only the combination is refused here. With a primary variable of 4 and a suspend mode of 0 the
  // run passes this test and is stopped further down by the check for the average.
  if ((pv() == 4 || pv() == 5) && (suspend == 1 || suspend == 2)) {
    return qv::RefuseWith(run, std::string(kAborting) +
                                   " Hot Backup is Enabled. Must disable Hot Backup prior to setting snsr type to Not "
                                   "Used.");
  }
  // The drift alert option is known only from the device's answer: a refused read is shown and
  // ends the run, never taken for an enabled drift alert.
  const auto driftStatus = qv::MethodRun::CharArray(3);
  // Sent with a status array of its own so that the response code can be examined before the
  // option is believed.
  if (run.Send(kReadDriftAlert, driftStatus)) return true;
  // The result of ResponseCheck is not needed, since the run ends on a nonzero code whatever it
  // returns.
  if (driftStatus->Element(0) != 0) {
    run.ResponseCheck(kReadDriftAlert, driftStatus);
    return true;
  }
  // Only the value 2 lets the run go on; every other value is treated as an enabled alert.
  if (lib.IvarValue("drift_alert_option_code") != 2) {
    return qv::RefuseWith(run, std::string(kAborting) +
                                   " Drift Alert is Enabled. Must disable Drift Alert prior to setting snsr type to "
                                   "Not Used.");
  }
  if (pv() == 0) {
    return qv::RefuseWith(
        run, std::string(kAborting) + " PV is Differential.Must re-map prior to setting snsr type to Not Used.");
  }
  if (pv() == 4) {
    return qv::RefuseWith(
        run, std::string(kAborting) + " PV is Average. Must re-map prior to setting snsr type to Not Used.");
  }
  // A primary variable of 2 blocks sensor 1 but not sensor 2, whose device variable is 3.
  if (pv() == sensor.DeviceVariable()) {
    return qv::RefuseWith(
        run, std::string(kAborting) + " This snsr is PV. Must re-map prior to setting snsr type to Not Used.");
  }
  return false;
}

// The coefficients of a Callendar-Van Dusen sensor, entered in either form and sent with command
// 175, whose refusal ends the run. True when the body must end.
bool EnterSensorCoefficients(qv::MethodRun& run, const SetupSensor& sensor, qv::SensorCoefficientLocals& locals) {
  auto& lib = run.Lib();
  auto& cvd = locals.cvd;
  // Asks the prompts in the order given and stops at the first one that ends the run, so later
  // coefficients are not asked for after a cancel.
  const auto enter = [&](std::initializer_list<std::pair<const char*, const char*>> entries) {
    for (const auto& [prompt, coefficient] : entries) {
      if (run.GetDevVarValue(prompt, qv::CvdVariable(sensor.index, coefficient))) return true;
    }
    return false;
  };
  // Takes the entered value back from the database at float precision, the precision used for the
  // conversions and the messages.
  const auto read = [&](const char* coefficient) {
    return static_cast<float>(lib.FvarValue(qv::CvdVariable(sensor.index, coefficient)));
  };
  // The choice is the position in the list: 0 for Alpha Beta Delta, 1 for A B C.
  if (run.SelectFromList("|en|Select Coeff Type", "|en|Alpha Beta Delta;A B C", locals.calvandu_type)) return true;
  // Must precede both branches, so that the prompts and the conversion start from the coefficients
  // the device reports.
  if (run.SendCommand(kReadCoefficients)) return true;
  if (locals.calvandu_type == 0) {
    cvd.Read(lib, sensor.index);
    // Collects any fault of the conversion. It is checked before the alpha form is assigned, so a
    // faulty result does not reach the database or the prompts.
    qv::FloatArithmetic start;
    cvd.Set(qv::ToAlphaForm(cvd.Coefficients(), start));
    if (qv::EndOnArithmeticFault(run, start)) return true;
    // Puts the converted values into the variables the next prompts edit; without this the user
    // would start from whatever alpha, beta and delta held before.
    cvd.AssignAlphaForm(lib, sensor.index);
    if (enter({{"|en|Enter R0 value", "r0"},
               {"|en|Enter Alpha value", "alpha"},
               {"|en|Enter Beta value", "beta"},
               {"|en|Enter Delta value", "delta"}})) {
      return true;
    }
    // The prompts changed the database, not the locals, so the entries are copied back before the
    // conversion to A, B and C uses them.
    cvd.R0 = read("r0");
    cvd.alpha = read("alpha");
    cvd.beta = read("beta");
    cvd.delta = read("delta");
    qv::FloatArithmetic back;
    cvd.Set(qv::ToCoefficients(cvd.AlphaForm(), back));
    if (qv::EndOnArithmeticFault(run, back)) return true;
    // The prompts touched only r0, alpha, beta and delta. A, B and C have to be assigned from the
    // result before command 175 is sent.
    cvd.AssignCoefficients(lib, sensor.index);
    // A cancel at either message ends the run before command 175, leaving the device's
    // coefficients as they were.
    if (run.Acknowledge(kCvdParameters) || run.Acknowledge(kComputedCoefficients)) return true;
  } else {
    // These prompts edit a, b and c directly, so no conversion or assignment is needed. The copies
    // into the locals below serve the message.
    if (enter({{"|en|Enter R0 value", "r0"},
               {"|en|Enter A value", "a"},
               {"|en|Enter B value", "b"},
               {"|en|Enter C value", "c"}})) {
      return true;
    }
    cvd.R0 = read("r0");
    cvd.A = read("a");
    cvd.B = read("b");
    cvd.C = read("c");
    if (run.Acknowledge("|en|New values are:\r\nR0=%[6.3f]{R0}\r\nA= %[.8E]{A}\r\nB= %[.8E]{B}\r\nC= %[.8E]{C}")) {
      return true;
    }
  }
  // ResponseCheck needs the status that Send has filled, so the order of the two is fixed. The
  // pause follows only when neither ends the run.
  if (run.Send(kWriteCoefficients, locals.status) || run.ResponseCheck(kWriteCoefficients, locals.status)) return true;
  return run.Delay(2, "|en|Sending coefficients");
}

// Again starts another pass, Done goes on to the closing reads, and End makes the body return
// without them.
enum class Pass { Again, Done, End };

// One pass: the new type, its connection, the coefficients of a Callendar-Van Dusen sensor, then
// command 141.
Pass ConfigurePass(qv::MethodRun& run, const SetupSensor& sensor, qv::SensorCoefficientLocals& locals) {
  auto& lib = run.Lib();
  const std::string typeVariable = sensor.Variable("type");
  const std::string connection = sensor.Variable("connection");
  if (run.SendCommand(kReadStaticData)) return Pass::End;
  // Must be taken before the prompt below, which overwrites the same variable with the new type.
  locals.orig_snsr = lib.IvarValue(typeVariable);
  if (run.GetDevVarValue("|en|Select Sensor Type:", typeVariable)) return Pass::End;
  const std::int16_t type = lib.IvarValue(typeVariable);
  if (type == kNotUsed) {
    // Asked before command 141 is sent, so a refusal leaves the type in the device unchanged.
    if (RefusedNotUsed(run, sensor)) return Pass::End;
    lib.Iassign(connection, kNotUsed);
  } else {
    const bool millivoltOrThermocouple = type >= kFirstMillivoltType && type <= kLastThermocoupleType;
    if (run.SendCommand(kReadStaticTrim)) return Pass::End;
    // Both branches resolve the same member for the same sensor; only the source line passed to
    // the resolver differs.
    const std::string calibration = millivoltOrThermocouple ? sensor.Member(run, "SENSOR_CALIB", 5091, 50, 93)
                                                            : sensor.Member(run, "SENSOR_CALIB", 5114, 50, 93);
    // The warning is left out when the sensor was unused before. Going from type 250 to another
    // type therefore raises no question about a user trim.
    if (lib.IvarValue(calibration) == kUserTrim && locals.orig_snsr != kNotUsed &&
        run.Acknowledge("|en|User trim information will be lost if you continue.")) {
      return Pass::End;
    }
    if (millivoltOrThermocouple) {
      // These types get connection 2 without a choice. The item's id goes into v_id[0] so that
      // %{0} in the message shows the connection just assigned.
      lib.Iassign(connection, 2);
      if (run.VARID(connection, locals.v_id[0])) return Pass::End;
      if (run.Acknowledge("|en|Sensor Connection\r\nwill be set to: %{0}", qv::MethodRun::Ids(locals.v_id))) {
        return Pass::End;
      }
    } else if (run.GetDevVarValue("|en|Select Sensor Connection:", connection)) {
      return Pass::End;
    }
  }
  // Also evaluated for an unused sensor, where type 250 does not match 8 and the step is skipped.
  // Coefficients go out with command 175 before the type goes out with 141, so ending here means
  // the new type is not written.
  if (lib.IvarValue(sensor.Member(run, "SENSOR_TYPE", 5130, 51, 93)) == kCallendarVanDusen &&
      EnterSensorCoefficients(run, sensor, locals)) {
    return Pass::End;
  }
  if (run.Send(kWriteStaticData, locals.status)) return Pass::End;
  // Code 0 finishes at once. Code 8 is shown, command 15 is sent and the pass is done. Any other
  // code, 9 for example, is shown and gives Again, which repeats the questions.
  const std::uint8_t code = locals.status->Element(0);
  if (code == 0) return Pass::Done;
  if (run.DisplayResponseStatus(kWriteStaticData, code)) return Pass::End;
  if (code != kNewSensorLimits) return Pass::Again;
  return run.SendCommand(kReadOutputInfo) ? Pass::End : Pass::Done;
}

// A read whose values the method shows next: a reply without them (a response code the device
// gives in their place) ends the run as refused, rather than showing what the database held before.
bool ReadShown(qv::MethodRun& run, std::int16_t command, const qv::DDLocalValuePtr& status) {
  return run.Send(command, status) || run.ResponseCheck(command, status);
}

}  // namespace

QV_METHOD_ATTRS(METHOD_change_sensor_type_conn) {
  static const qv::MethodAttrsSpec spec{
      "|en|Configure Sensors",
      "|en|Sensor Connections - Choose sensor type and number of wires.User should consider the effects of changing "
      "the snsr type on other options, such as Hot Backup, Diff, Ave and Drift alert. Snsr 1 can not be set to 4 wire "
      "when using both snsrs."};
  return qv::BuildMethodAttrs(Kernel, ComponentModel, Obj, spec);
}

// A refused write of the type and connection is shown and the pass starts again with what the
// device holds; a refused coefficient write or an arithmetic fault ends the run through the loop notice.
QV_METHOD_BODY(METHOD_change_sensor_type_conn) {
  // Declared ahead of the run so that they are destroyed after it, since the run is handed them by
  // name.
  qv::SensorCoefficientLocals locals;
  qv::MethodRun run(Kernel, ComponentModel, Name, Obj, InAbort);
  locals.HandTo(run);
  auto& lib = run.Lib();
  run.IgnoreStatus();

  if (qv::RefusedWhenWriteProtected(run)) return;
  if (run.Acknowledge("|en|Warning - Device should be removed from automatic control.")) return;
  if (run.Acknowledge("|en|Do you want to set advanced sensor options like units, damping, 2 wire RTD offset and "
                      "transient filter, or finish sensor setup?")) {
    return;
  }
  // The choice is 0 for sensor 1, 1 for sensor 2 and 2 for leaving; the sensor index below relies
  // on this order.
  if (run.SelectFromList("|en|Please choose an option:", "|en|Sensor 1;Sensor 2;Exit wizard", locals.sensor_choice)) {
    return;
  }
  if (locals.sensor_choice == 2) return;
  const SetupSensor sensor{static_cast<std::int16_t>(locals.sensor_choice == 1 ? 1 : 0)};
  // Sensor 2 depends on the wiring of sensor 1, so the selection is set to 0 for one read of
  // sensor 1. A connection of 4 there refuses the run.
  if (sensor.index == 1) {
    lib.Iassign("sensor_number_variable_code", 0);
    if (run.SendCommand(kReadStaticData)) return;
    if (lib.IvarValue("sensor_1_connection") == 4) {
      qv::RefuseWith(run, std::string(kAborting) +
                              " Sensor 2 is not available when Sensor 1 has been configured with a 4-wire connection.");
      return;
    }
  }
  locals.which_sensor = sensor.index;
  locals.which_dev_var = sensor.DeviceVariable();
  // Has to follow the check above, which leaves the selection at 0. The reads of command 140 in
  // each pass depend on it.
  lib.Iassign("sensor_number_variable_code", sensor.index);
  if (run.Acknowledge("|en|Warning - Pressing Next will change device output.Put loop in manual."
                      "|en zz|Warning - Pressing OK will change device output.Put loop in manual.")) {
    return;
  }
  // Registered only once the user has accepted the output warning, so the earlier exits happen
  // before the loop notice is in place.
  run.AddAbortMethod("auto_loop_msg");
  // No count limits the passes: they repeat while the write is refused and the user keeps going.
  for (Pass pass = Pass::Again; pass != Pass::Done;) {
    pass = ConfigurePass(run, sensor, locals);
    if (pass == Pass::End) return;
  }
  // Reads the values again after the change; a read that ends the run also skips the closing
  // notice.
  for (const std::int16_t command : {kReadTrimUnits, kReadStaticTrim, kReadStaticData, kReadPvSensorInfo}) {
    if (run.SendCommand(command)) return;
  }
  run.Acknowledge("Warning - Return control loop to automatic control.");
}

QV_METHOD_ATTRS(METHOD_show_sensor_type_conn) {
  static const qv::MethodAttrsSpec spec{"|en|Show Type/Conn", "|en|Show Sensor Type and Connection."};
  return qv::BuildMethodAttrs(Kernel, ComponentModel, Obj, spec);
}

QV_METHOD_BODY(METHOD_show_sensor_type_conn) {
  auto status = qv::MethodRun::CharArray(3);
  std::vector<std::int32_t> v_id(2, 0);
  std::int32_t snsr_type_id = 0;
  std::int32_t snsr_conn_id = 0;
  std::int32_t which_sensor = 0;
  std::int32_t which_dev_var = 0;
  std::int32_t sensor_choice = 0;
  std::int32_t calvandu_type = 0;
  qv::CvdLocals cvd;
  qv::MethodRun run(Kernel, ComponentModel, Name, Obj, InAbort);
  // The message texts refer to locals by these names, so a renamed entry needs the same change in
  // the texts.
  std::vector<qv::MethodLocal> entries = {qv::Local("status", status),
                                          qv::Local("v_id", v_id),
                                          qv::Local("snsr_type_id", snsr_type_id),
                                          qv::Local("snsr_conn_id", snsr_conn_id),
                                          qv::Local("which_sensor", which_sensor),
                                          qv::Local("which_dev_var", which_dev_var),
                                          qv::Local("sensor_choice", sensor_choice),
                                          qv::Local("calvandu_type", calvandu_type)};
  // Adds the coefficient locals, which the two coefficient messages at the end look up by name.
  for (auto& entry : cvd.Entries()) entries.push_back(std::move(entry));
  run.Locals(std::move(entries));
  auto& lib = run.Lib();

  if (run.SelectFromList("|en|Show Type & Connection for Which Sensor?", "|en|Sensor 1;Sensor 2;Exit wizard",
                         sensor_choice)) {
    return;
  }
  if (sensor_choice == 2) return;
  const SetupSensor sensor{static_cast<std::int16_t>(sensor_choice == 1 ? 1 : 0)};
  which_sensor = sensor.index;
  which_dev_var = sensor.DeviceVariable();
  // Must be set before command 140, so that the values read belong to the chosen sensor.
  lib.Iassign("sensor_number_variable_code", sensor.index);
  // Fetches item ids, not values, so it can come before the read; the messages are shown after it.
  if (run.VARID(sensor.Variable("type"), snsr_type_id)) return;
  if (run.VARID(sensor.Variable("connection"), snsr_conn_id)) return;
  run.IgnoreStatus();
  if (ReadShown(run, kReadStaticData, status)) return;
  if (run.VARID("sensor_number_variable_code", v_id[0])) return;
  // Slot 0 keeps the sensor number for both messages, while slot 1 holds first the type and then
  // the connection.
  v_id[1] = snsr_type_id;
  if (run.Acknowledge("|en|%{0} Type is:\r\n%{1}", qv::MethodRun::Ids(v_id))) return;
  v_id[1] = snsr_conn_id;
  if (run.Acknowledge("|en|%{0} Connection is:\r\n%{1}", qv::MethodRun::Ids(v_id))) return;
  // For other types the display is complete here, and command 174 is not sent.
  if (lib.IvarValue(sensor.Member(run, "SENSOR_TYPE", 5829, 47, 89)) != kCallendarVanDusen) return;
  if (ReadShown(run, kReadCoefficients, status)) return;
  cvd.R0 = static_cast<float>(lib.FvarValue(sensor.Member(run, "SPECIAL_SENSOR_COEFF_R0", 5834, 46, 88)));
  cvd.A = static_cast<float>(lib.FvarValue(sensor.Member(run, "SPECIAL_SENSOR_COEFF_A", 5835, 45, 87)));
  cvd.B = static_cast<float>(lib.FvarValue(sensor.Member(run, "SPECIAL_SENSOR_COEFF_B", 5836, 45, 87)));
  cvd.C = static_cast<float>(lib.FvarValue(sensor.Member(run, "SPECIAL_SENSOR_COEFF_C", 5837, 45, 87)));
  qv::FloatArithmetic arithmetic;
  // The alpha form is worked out only for display. Unlike in EnterSensorCoefficients, nothing is
  // assigned back to the database.
  cvd.Set(qv::ToAlphaForm(cvd.Coefficients(), arithmetic));
  if (qv::EndOnArithmeticFault(run, arithmetic)) return;
  if (run.Acknowledge(kCvdParameters)) return;
  run.Acknowledge(kComputedCoefficients);
}

QV_METHOD_ATTRS(METHOD_change_sensor_units) {
  static const qv::MethodAttrsSpec spec{
      "|en|Changing Units",
      "Field Device Variable Unit- Engineering unit to be displayed with the Digital Value representation, Minimum "
      "Span, Upper Range Value, Lower Range Value, Lower Sensor Limit, and Upper Sensor Limit."
      "|fr|Unité de variable d'instrument- Unité physique à afficher avec la représentation numérique, l'étendue de "
      "mesure réglée minimum, la valeur haute d'échelle, la valeur basse d'échelle, le maxi de gamme et le mini de "
      "gamme."
      "|de|Einheit Variable Feldgerät- Physikal.Einheit angezeigt mit dem digitalen Wert für min.Meßspanne, "
      "Meßende, Meßanfang, untere Meßbereichsgrenze und obere Meßbereichsgrenze."
      "|kt|fwi-rudodebaisu bariaburu tanni - tanniha dezitaruti, saisyousupann, .b.Upper .e.rennziti, .b.Lower "
      ".e.rennziti, .b.Lower .e.sennsa-rimiltuto, .b.Upper .e.sennsa-rimiltutono hyouzini siyousaremasu."};
  return qv::BuildMethodAttrs(Kernel, ComponentModel, Obj, spec);
}

// The notice after a change of units; the new unit stands whichever way the user answers.
QV_METHOD_BODY(METHOD_change_sensor_units) {
  qv::MethodRun run(Kernel, ComponentModel, Name, Obj, InAbort);
  if (run.Acknowledge("|en|Warning - Verify the units for the Calculated Outputs (Differential, Average and First "
                      "Good Temperature) are similar to the units for Sensor 1 and Sensor 2.\r\n\r\n"
                      "If Sensor 1 and Sensor 2 are in degrees, then the Calculated Outputs should be in degrees. If "
                      "the Sensor units are in Ohms or mV the Calculated Outputs need to be in Ohms or mV.\r\n\r\n"
                      "Changing units to or from Ohms or mV will reset any Min/Max values associated with this device "
                      "variable.")) {
    return;
  }
  // Reached only when the user goes on from the notice; a cancel returns above.
  run.Lib().SaveValues();
}
