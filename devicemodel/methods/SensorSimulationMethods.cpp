// Simulating a sensor temperature with command 79 and returning the sensor to normal operation.

#include <array>
#include <string>

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/methods/run/MethodAttributes.h"
#include "devicemodel/methods/run/MethodRun.h"
#include "devicemodel/methods/run/UndoRetryMark.h"
#include "devicemodel/methods/run/UndoWarnings.h"
#include "interfaces/dd/IDDBuiltinLib.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dd/IDDKernel.h"
#include "interfaces/dd/IDDWorkerDB.h"
#include "platform/com/errors/ComError.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDLocalValue.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDVariable.h"

namespace {

constexpr std::int16_t kWriteDeviceVariable = 79;
constexpr std::int16_t kReadDeviceVariables = 33;
// The write-protection and command 79 passes of the return to normal, each at most this many.
constexpr int kReturnTries = 10;

struct SimulatedSensor {
  std::int16_t code;   // its device variable code
  const char* prefix;  // of its variables: "sensor1_"
  const char* name;    // "Sensor 1 Temperature"
  const char* returnMethod;
};
constexpr std::array<SimulatedSensor, 2> kSensors = {
    SimulatedSensor{2, "sensor1_", "Sensor 1 Temperature", "return_to_normal_and_original_output_temperature_sensor_1"},
    SimulatedSensor{3, "sensor2_", "Sensor 2 Temperature",
                    "return_to_normal_and_original_output_temperature_sensor_2"}};

std::string Variable(const SimulatedSensor& sensor, const char* name) { return std::string(sensor.prefix) + name; }

qv::MethodAttrsSpec SimulationAttributes(const SimulatedSensor& sensor) {
  static const std::array<std::string, 2> labels = {"|en|" + std::string(kSensors[0].name),
                                                    "|en|" + std::string(kSensors[1].name)};
  static const std::array<std::string, 2> helps = {"|en|Simulate " + std::string(kSensors[0].name),
                                                   "|en|Simulate " + std::string(kSensors[1].name)};
  const auto index = static_cast<std::size_t>(sensor.code - kSensors[0].code);
  return {labels[index].c_str(), helps[index].c_str()};
}

void SimulateSensor(const qv::IDDKernelPtr& Kernel, const qv::IDDComponentsPtr& ComponentModel, const std::string& Name,
                    qv::DDObjectPtr& Obj, bool& InAbort, const SimulatedSensor& sensor) {
  auto status = qv::MethodRun::CharArray(3);
  auto disp_string1 = qv::MethodRun::CharArray(60);
  std::int32_t slen1 = 60;
  std::vector<std::int32_t> ids(2, 0);
  qv::MethodRun run(Kernel, ComponentModel, Name, Obj, InAbort);
  run.Locals({qv::Local("status", status), qv::Local("disp_string1", disp_string1), qv::Local("slen1", slen1),
              qv::Local("ids", ids)});
  auto& lib = run.Lib();

  run.IgnoreStatus();
  if (run.Acknowledge("|en|Warning - Loop should be removed from automatic control.")) return;
  run.AddAbortMethod("return_to_normal");
  const std::string local = Variable(sensor, "digital_value_local");
  lib.Iassign("device_variable_code", sensor.code);
  lib.Iassign("write_device_variable_code", 1);
  lib.Iassign(Variable(sensor, "data_quality"), 2);
  lib.Iassign(Variable(sensor, "limit_status"), 3);
  lib.Iassign(Variable(sensor, "family_status"), 0);
  lib.Fassign(local, 0.0f);
  if (run.GetDevVarValue("Enter the fixed (simulate) value for " + std::string(sensor.name) + ":", local)) return;
  lib.Vassign(Variable(sensor, "digital_value"), local);
  const auto registerReturn = [&run, &sensor] {
    run.RemoveAbortMethod("return_to_normal");
    run.AddAbortMethod(sensor.returnMethod);
  };
  if (run.SendTaking(kWriteDeviceVariable, status, sensor.returnMethod, registerReturn)) return;
  if (run.ResponseCheck(kWriteDeviceVariable, status)) return;

  registerReturn();
  if (run.VARID(Variable(sensor, "digital_units"), ids[0])) return;
  if (run.VARID(Variable(sensor, "digital_value"), ids[1])) return;
  if (run.Acknowledge(std::string(sensor.name) +
                          " fixed at simulated value: %[.2f]{1} %{0}\r\n\r\nSelect Next to end the simulation and "
                          "return device to normal operation.",
                      qv::MethodRun::Ids(ids))) {
    return;
  }
  // Going on ends the simulation through the return to normal, as a cancel does.
  run.SetOutcome(qv::MethodOutcome::Completed);
  run.ProcessAbort();
}

// The return's command 79 carries the unit, value and status the database holds for the sensor:
// with write code 0 the device takes none of them, so none is read from the device first. A value
// the database never held goes out as a value the variable takes, and is held again as never read
// once the return has ended.
class HeldValues {
public:
  HeldValues(const qv::IDDKernelPtr& Kernel, const qv::IDDComponentsPtr& ComponentModel,
             const SimulatedSensor& sensor)
      : database_(ComponentModel->DDWorkerDB()) {
    if (!database_) qv::RaiseVbError(qv::VbErrorCode::ObjectNotSet);
    for (const char* name : {"digital_units", "digital_value", "data_quality", "limit_status", "family_status"}) {
      const auto definition = qv::DDDefinition::Create(Variable(sensor, name), qv::DDItemKind::Variable);
      // Its attributes first: their computation would take the value's availability again.
      Kernel->GetVariable(definition);
      const auto entry = database_->ReadObject(definition);
      const auto variable = entry ? entry->MakeVariable() : nullptr;
      if (!variable) continue;
      if (variable->Value().IsEmpty()) {
        variable->SetValue(variable->FallbackValue());
        placed_.push_back(definition);
      }
      variable->SetAvailable(true);
      database_->WriteObject(entry);
    }
  }
  ~HeldValues() {
    for (const auto& definition : placed_) {
      qv::TryStep([&] {
        const auto entry = database_->ReadObject(definition);
        if (const auto variable = entry ? entry->MakeVariable() : nullptr) {
          variable->SetValue(qv::Variant());
          variable->SetAvailable(false);
          database_->WriteObject(entry);
        }
      });
    }
  }
  HeldValues(const HeldValues&) = delete;
  HeldValues& operator=(const HeldValues&) = delete;

private:
  qv::IDDWorkerDBPtr database_;
  std::vector<qv::DDDefinitionPtr> placed_;
};

// Both passes are bounded: a device that keeps its write protection, keeps refusing command 79
// or does not answer, and a cancel while the method runs on its own, leave the method with a
// warning that it may still simulate. After the return the sensor's value is read again.
void ReturnSensorToNormal(const qv::IDDKernelPtr& Kernel, const qv::IDDComponentsPtr& ComponentModel,
                          const std::string& Name, qv::DDObjectPtr& Obj, bool& InAbort, const SimulatedSensor& sensor) {
  auto disp_string1 = qv::MethodRun::CharArray(60);
  std::int32_t slen1 = 60;
  auto status = qv::MethodRun::CharArray(3);
  qv::MethodRun run(Kernel, ComponentModel, Name, Obj, InAbort);
  run.Locals({qv::Local("disp_string1", disp_string1), qv::Local("slen1", slen1), qv::Local("status", status)});
  auto& lib = run.Lib();
  const std::string stillSimulating = qv::SimulationMayRemain(sensor.code - kSensors[0].code + 1);

  const std::string restores = "end the simulation of " + std::string(sensor.name);
  // The undo from its first read of write protection on: a Ctrl-C from then on is one during its
  // tries, whose time told counts the passes left and the tries of command 79 after them.
  auto mark = run.MarkUndo(restores);
  bool unprotected = false;
  bool unanswered = false;
  for (int pass = 0; pass < kReturnTries && !unprotected; ++pass) {
    mark->TryBegins(2 * kReturnTries - pass, pass > 0, unanswered);
    if (mark->Stopped()) break;
    mark->SendBegins();
    const bool ended = run.SendCommand(15);
    unanswered = run.DeviceLost();
    if (ended) {
      mark.reset();
      run.WarnUnconfirmed(false, stillSimulating);
      return;
    }
    if (lib.BiRc() != 0) continue;
    if (lib.IvarValue("write_protect") == 1 && run.Acknowledge("Disable Write Protect to return to original output.")) {
      mark.reset();
      run.WarnUnconfirmed(false, stillSimulating);
      return;
    }
    unprotected = lib.IvarValue("write_protect") == 0;
  }
  auto confirmation = qv::MethodRun::Confirmation::NotConfirmed;
  // Stopped by the user before its command 79 went out: the run was cancelled, the device refused nothing.
  if (mark->Stopped()) run.SetOutcome(qv::MethodOutcome::Cancelled);
  if (unprotected && !mark->Stopped()) {
    lib.Iassign("device_variable_code", sensor.code);
    lib.Iassign("write_device_variable_code", 0);
    const HeldValues held(Kernel, ComponentModel, sensor);
    confirmation = run.SendUntilConfirmed(kWriteDeviceVariable, status, kReturnTries, restores, stillSimulating);
  }
  mark.reset();
  if (run.WarnUnconfirmed(confirmation == qv::MethodRun::Confirmation::Confirmed, stillSimulating)) return;
  for (const char* slot :
       {"device_variable_code_1", "device_variable_code_2", "device_variable_code_3", "device_variable_code_4"}) {
    lib.Iassign(slot, sensor.code);
  }
  // The return is done: a failed read of the values after it does not end the method.
  run.IgnoreStatus();
  run.Lib().SetCommStatus(0xFF, 0);
  if (run.SendCommand(kReadDeviceVariables)) return;
  run.Acknowledge("|en|Note - Loop may be returned to automatic control.");
}

}  // namespace

QV_METHOD_ATTRS(METHOD_sensor_1_temperature) {
  const auto spec = SimulationAttributes(kSensors[0]);
  return qv::BuildMethodAttrs(Kernel, ComponentModel, Obj, spec);
}

QV_METHOD_BODY(METHOD_sensor_1_temperature) { SimulateSensor(Kernel, ComponentModel, Name, Obj, InAbort, kSensors[0]); }

QV_METHOD_ATTRS(METHOD_sensor_2_temperature) {
  const auto spec = SimulationAttributes(kSensors[1]);
  return qv::BuildMethodAttrs(Kernel, ComponentModel, Obj, spec);
}

QV_METHOD_BODY(METHOD_sensor_2_temperature) { SimulateSensor(Kernel, ComponentModel, Name, Obj, InAbort, kSensors[1]); }

QV_METHOD_ATTRS(return_to_normal_and_original_output_temperature_sensor_1) {
  static const qv::MethodAttrsSpec spec{"|en|Return to Normal"};
  return qv::BuildMethodAttrs(Kernel, ComponentModel, Obj, spec);
}

QV_METHOD_BODY(return_to_normal_and_original_output_temperature_sensor_1) {
  ReturnSensorToNormal(Kernel, ComponentModel, Name, Obj, InAbort, kSensors[0]);
}

QV_METHOD_ATTRS(return_to_normal_and_original_output_temperature_sensor_2) {
  static const qv::MethodAttrsSpec spec{"|en|Return to Normal"};
  return qv::BuildMethodAttrs(Kernel, ComponentModel, Obj, spec);
}

QV_METHOD_BODY(return_to_normal_and_original_output_temperature_sensor_2) {
  ReturnSensorToNormal(Kernel, ComponentModel, Name, Obj, InAbort, kSensors[1]);
}
