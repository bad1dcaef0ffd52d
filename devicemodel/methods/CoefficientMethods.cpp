// The Callendar-Van Dusen coefficients of sensor 1 and sensor 2: entry in either form and writing
// to the device, and the view of both forms. One body each for both sensors.

#include <array>
#include <string>
#include <vector>

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/methods/CvdConversion.h"
#include "devicemodel/methods/CvdLocals.h"
#include "devicemodel/methods/run/MethodAttributes.h"
#include "devicemodel/methods/run/MethodRun.h"
#include "devicemodel/methods/run/MethodSteps.h"
#include "interfaces/dd/IDDBuiltinLib.h"
#include "platform/fieldtypes/DDLocalValue.h"

namespace {

constexpr std::int16_t kReadStaticData = 140;
constexpr std::int16_t kWriteStaticData = 141;
constexpr std::int16_t kReadCoefficients = 174;
constexpr std::int16_t kWriteCoefficients = 175;

constexpr const char* kEntryLabel = "|en|Set CVD Coefficients";
constexpr const char* kViewLabel = "View CVD Coefficients";

// The values are positions in kFormOptions, so the two must keep the same order. Exit, at position
// 2, has no enumerator and falls to the last branch in EnterCoefficients.
enum class CvdForm { Coefficients = 0, Alpha = 1 };

// What differs between the sensors.
struct CvdSensor {
  // Zero-based, while the texts count from one: Sensor 1 is sent as 0.
  std::int16_t index;  // sensor_number_variable_code
  const char* selectPrompt;
  const char* completion;
  const char* viewHeading;

  std::string Variable(const char* coefficient) const { return qv::CvdVariable(index, coefficient); }
};

// An entry's position equals its index; the method bodies at the end pick kSensors[0] or
// kSensors[1].
constexpr std::array<CvdSensor, 2> kSensors = {{
    {0, "|en|Please select which set of coefficients you would like to enter for Sensor 1:",
     "|en|The method for setting CVD Coefficients for Sensor 1 is complete.\r\n\r\n"
     "Warning - Loop may be returned to automatic control.",
     "|en|The Callendar-Van Dusen coefficients for Sensor 1 are:"},
    {1, "|en|Please select which set of coefficients you would like to enter for Sensor 2:",
     "|en|The method for setting CVD Coefficients for Sensor 2 is complete.\r\n\r\n"
     "Warning - Loop may be returned to automatic control.",
     "|en|The Callendar-Van Dusen coefficients for Sensor 2 are:"},
}};

constexpr const char* kEntryNote =
    "|en|Note - This method will change device output and sensor calibration.\r\n\r\n"
    "Warning - Remove loop from automatic control.";
constexpr const char* kFormOptions = "|en|R0, A, B, C;R0, Alpha, Beta, Delta ( R0, a, ß, d); Exit";
// The names in braces are locals handed to the run, so both forms must be set in the locals before
// this text is shown. The view method uses numbers instead, which are positions in its id list.
constexpr const char* kAlphaFormSummary =
    "|en|R0=%[6.3f]{R0}\r\nAlpha=%[.8E]{alpha}\r\nBeta=%[.8E]{beta}\r\nDelta=%[.8E]{delta}\r\n\r\n"
    "Computed values are:\r\n\r\nA=%[.8E]{A}\r\nB=%[.8E]{B}\r\nC=%[.8E]{C}";
constexpr const char* kCoefficientFormSummary =
    "|en|R0=%[6.3f]{R0}\r\nA=%[.8E]{A}\r\nB=%[.8E]{B}\r\nC=%[.8E]{C}\r\n\r\n"
    "Computed values are:\r\n\r\nAlpha=%[.8E]{alpha}\r\nBeta=%[.8E]{beta}\r\nDelta=%[.8E]{delta}";

// Command 174 for the sensor; a refusal is shown and ends the run. True when the body must end.
bool ReadCoefficients(qv::MethodRun& run, const CvdSensor& sensor, const qv::DDLocalValuePtr& status) {
  // Must precede the send, because it selects the sensor the command is about.
  run.Lib().Iassign("sensor_number_variable_code", sensor.index);
  if (run.Send(kReadCoefficients, status)) return true;
  return run.ResponseCheck(kReadCoefficients, status);
}

// Each entry the user confirms or cancels; true when the body must end.
bool EnterValues(qv::MethodRun& run, const CvdSensor& sensor,
                 std::initializer_list<std::pair<const char*, const char*>> entries) {
  // A cancel at the third entry leaves the first two values in the sensor's variables, but nothing
  // has gone to the device: WriteCoefficients runs only after the whole form is done.
  for (const auto& [prompt, coefficient] : entries) {
    if (run.GetDevVarValue(prompt, sensor.Variable(coefficient))) return true;
  }
  return false;
}

// One entry in the alpha form: the device's A, B, C give the starting values. True when the body must end.
bool EnterAlphaForm(qv::MethodRun& run, const CvdSensor& sensor, qv::CvdLocals& locals) {
  auto& lib = run.Lib();
  // Takes the A, B, C that ReadCoefficients has just fetched, so this has to run after that
  // command.
  locals.Read(lib, sensor.index);
  qv::FloatArithmetic start;
  locals.Set(qv::ToAlphaForm(locals.Coefficients(), start));
  if (qv::EndOnArithmeticFault(run, start)) return true;
  // Puts the computed values into the sensor's variables, where the prompts below find them. It
  // follows the fault check so that a failed conversion does not overwrite them.
  locals.AssignAlphaForm(lib, sensor.index);
  if (EnterValues(run, sensor,
                  {{"|en|Enter 'R0' value:", "r0"},
                   {"|en|Enter Alpha 'a' value:", "alpha"},
                   {"|en|Enter Beta 'ß' value:", "beta"},
                   {"|en|Enter Delta 'd' value:", "delta"}})) {
    return true;
  }
  // The prompts changed the sensor's variables, not the locals. Without these four copies the
  // conversion back would use the starting values and drop what the user typed.
  locals.R0 = static_cast<float>(lib.FvarValue(sensor.Variable("r0")));
  locals.alpha = static_cast<float>(lib.FvarValue(sensor.Variable("alpha")));
  locals.beta = static_cast<float>(lib.FvarValue(sensor.Variable("beta")));
  locals.delta = static_cast<float>(lib.FvarValue(sensor.Variable("delta")));
  // A separate FloatArithmetic for the way back, so the check below judges this conversion alone.
  qv::FloatArithmetic back;
  locals.Set(qv::ToCoefficients(locals.AlphaForm(), back));
  if (qv::EndOnArithmeticFault(run, back)) return true;
  // The write command carries A, B, C, not the alpha form, so the computed coefficients must be in
  // the variables before WriteCoefficients runs.
  locals.AssignCoefficients(lib, sensor.index);
  // The last point at which the run can end with the device unchanged: a true result here keeps
  // the caller from writing.
  return run.Acknowledge(kAlphaFormSummary);
}

// One entry of R0, A, B, C with the alpha form computed from it. True when the body must end.
bool EnterCoefficientForm(qv::MethodRun& run, const CvdSensor& sensor, qv::CvdLocals& locals) {
  auto& lib = run.Lib();
  if (EnterValues(run, sensor,
                  {{"|en|Enter 'R0' value:", "r0"},
                   {"|en|Enter 'A' value:", "a"},
                   {"|en|Enter 'B' value:", "b"},
                   {"|en|Enter 'C' value:", "c"}})) {
    return true;
  }
  locals.R0 = static_cast<float>(lib.FvarValue(sensor.Variable("r0")));
  // Read comes after the entries here, unlike in the alpha form, because the user types A, B, C
  // directly and the conversion must start from the typed values.
  locals.Read(lib, sensor.index);
  qv::FloatArithmetic arithmetic;
  locals.Set(qv::ToAlphaForm(locals.Coefficients(), arithmetic));
  if (qv::EndOnArithmeticFault(run, arithmetic)) return true;
  // Keeps the sensor's alpha variables in step with the coefficients just entered.
  locals.AssignAlphaForm(lib, sensor.index);
  return run.Acknowledge(kCoefficientFormSummary);
}

// R0, A, B, C to the device (a refusal ends the run), then the sensor type and connection the
// device holds written back with command 141, whose code is shown. True when the body must end.
bool WriteCoefficients(qv::MethodRun& run, const CvdSensor& sensor, const qv::DDLocalValuePtr& status) {
  run.Lib().Iassign("sensor_number_variable_code", sensor.index);
  if (run.Send(kWriteCoefficients, status)) return true;
  if (run.ResponseCheck(kWriteCoefficients, status)) return true;
  // Shown once the device has accepted the coefficients. Whatever fails after this concerns only
  // the write-back of the static data; the new coefficients stay in the device.
  if (run.Delay(2, sensor.completion)) return true;
  // The type and connection 141 sends are those the device holds, never a stale value of the data set.
  if (run.Send(kReadStaticData, status)) return true;
  std::uint8_t code = status->Element(0);
  // Command 141 is not sent after a refused read. If showing the code does not end the run, this
  // returns false and the user is offered the form choice again.
  if (code != 0) return run.DisplayResponseStatus(kReadStaticData, code);
  if (run.Send(kWriteStaticData, status)) return true;
  code = status->Element(0);
  return code != 0 && run.DisplayResponseStatus(kWriteStaticData, code);
}

void EnterCoefficients(const qv::IDDKernelPtr& Kernel, const qv::IDDComponentsPtr& ComponentModel,
                       const std::string& Name, qv::DDObjectPtr& Obj, bool InAbort, const CvdSensor& sensor) {
  // Declared before the run, and so destroyed after it, because the run shows these locals by name
  // while the steps below change them.
  qv::SensorCoefficientLocals all;
  qv::MethodRun run(Kernel, ComponentModel, Name, Obj, InAbort);
  all.HandTo(run);
  const auto& status = all.status;
  auto& calvandu_type = all.calvandu_type;
  auto& locals = all.cvd;
  run.IgnoreStatus();

  if (run.Acknowledge(kEntryNote)) return;
  for (;;) {
    if (run.SelectFromList(sensor.selectPrompt, kFormOptions, calvandu_type)) return;
    // Read anew in each pass, so a second entry starts from what the device now holds. It comes
    // before the choice is examined, so Exit also sends command 174 first.
    if (ReadCoefficients(run, sensor, status)) return;
    if (calvandu_type == static_cast<std::int32_t>(CvdForm::Alpha)) {
      if (EnterAlphaForm(run, sensor, locals)) return;
    } else if (calvandu_type == static_cast<std::int32_t>(CvdForm::Coefficients)) {
      if (EnterCoefficientForm(run, sensor, locals)) return;
    } else {
      return;  // Exit
    }
    if (WriteCoefficients(run, sensor, status)) return;
  }
}

// Both forms of the sensor's coefficients as the device holds them; nothing is written.
void ViewCoefficients(const qv::IDDKernelPtr& Kernel, const qv::IDDComponentsPtr& ComponentModel,
                      const std::string& Name, qv::DDObjectPtr& Obj, bool InAbort, const CvdSensor& sensor) {
  // The order fixes the numbers in the texts below. Delta stands before beta, so Delta is {5} and
  // Beta is {6}; moving a name here means renumbering both texts.
  static constexpr std::array<const char*, 7> kShown = {"r0", "a", "b", "c", "alpha", "delta", "beta"};
  std::vector<std::int32_t> var_id(kShown.size(), 0);
  auto status = qv::MethodRun::CharArray(3);
  qv::CvdLocals locals;
  qv::MethodRun run(Kernel, ComponentModel, Name, Obj, InAbort);
  // The ids, the status and the coefficient locals go into one list, which is handed to the run in
  // a single call.
  std::vector<qv::MethodLocal> entries = {qv::Local("var_id", var_id), qv::Local("status", status)};
  for (auto& entry : locals.Entries()) entries.push_back(std::move(entry));
  run.Locals(std::move(entries));
  auto& lib = run.Lib();
  run.IgnoreStatus();

  if (ReadCoefficients(run, sensor, status)) return;
  locals.Read(lib, sensor.index);
  qv::FloatArithmetic arithmetic;
  locals.Set(qv::ToAlphaForm(locals.Coefficients(), arithmetic));
  if (qv::EndOnArithmeticFault(run, arithmetic)) return;
  // The alpha form shown is computed here from the A, B, C just read. It must be in the sensor's
  // variables before the texts below refer to them by id.
  locals.AssignAlphaForm(lib, sensor.index);
  for (std::size_t i = 0; i < kShown.size(); ++i) {
    if (run.VARID(sensor.Variable(kShown[i]), var_id[i])) return;
  }
  const std::string heading = sensor.viewHeading;
  const auto ids = qv::MethodRun::Ids(var_id);
  // The alpha form comes first; ending the run at this text skips the A, B, C text.
  if (run.Acknowledge(heading + "\r\n\r\na, ß, d values:\r\nR0=%[6.3f]{0}\r\nAlpha=%[.8E]{4}\r\n"
                                "Beta=%[.8E]{6}\r\nDelta=%[.8E]{5}",
                      ids)) {
    return;
  }
  // The result is not needed, as no step follows.
  run.Acknowledge(heading + "\r\n\r\nA,B,C values:\r\nR0=%[6.3f]{0}\r\nA=%[.8E]{1}\r\nB=%[.8E]{2}\r\nC=%[.8E]{3}", ids);
}

}  // namespace

// The entry label serves as both label and help, and the spec is built once, on the first call.
QV_METHOD_ATTRS(set_cvd_s1) {
  static const qv::MethodAttrsSpec spec{kEntryLabel, kEntryLabel};
  return qv::BuildMethodAttrs(Kernel, ComponentModel, Obj, spec);
}
QV_METHOD_BODY(set_cvd_s1) { EnterCoefficients(Kernel, ComponentModel, Name, Obj, InAbort, kSensors[0]); }

QV_METHOD_ATTRS(set_cvd_s2) {
  static const qv::MethodAttrsSpec spec{kEntryLabel, kEntryLabel};
  return qv::BuildMethodAttrs(Kernel, ComponentModel, Obj, spec);
}
QV_METHOD_BODY(set_cvd_s2) { EnterCoefficients(Kernel, ComponentModel, Name, Obj, InAbort, kSensors[1]); }

QV_METHOD_ATTRS(method_view_cvd_s1) {
  static const qv::MethodAttrsSpec spec{kViewLabel, kViewLabel};
  return qv::BuildMethodAttrs(Kernel, ComponentModel, Obj, spec);
}
QV_METHOD_BODY(method_view_cvd_s1) { ViewCoefficients(Kernel, ComponentModel, Name, Obj, InAbort, kSensors[0]); }

QV_METHOD_ATTRS(method_view_cvd_s2) {
  static const qv::MethodAttrsSpec spec{kViewLabel, kViewLabel};
  return qv::BuildMethodAttrs(Kernel, ComponentModel, Obj, spec);
}
// Differs from the Sensor 1 view only in the table entry, which supplies the sensor index, the
// variable names and the heading.
QV_METHOD_BODY(method_view_cvd_s2) { ViewCoefficients(Kernel, ComponentModel, Name, Obj, InAbort, kSensors[1]); }
