// The commands the download sends before it writes its list: the assignment of the device
// variables when the PV the data set holds, to be written, reads one input (a sensor or the terminal). The list writes
// the sensor types first, and the device keeps a PV of both inputs in units both take: moved away from such a PV first,
// the sensor types can then change to any pair. A PV of both inputs is written after the sensor types, in the list's
// order.

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/framework/ItemReference.h"
#include "devicemodel/relations/RelationBuilder.h"
#include "platform/automation/Variant.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "interfaces/dd/IDDKernel.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv {
namespace {

constexpr std::int32_t kTerminalTemperature = 1;
constexpr std::int32_t kSensor1 = 2;
constexpr std::int32_t kSensor2 = 3;

// Whether the download is to write a PV that reads one input.
bool WritesPvOfOneInput(const IDDKernelPtr& Kernel) {
  const auto code = TryValue([&] {
    const auto variable = Kernel->ReadVariable(NewDefinition("primary_variable_code", DDItemKind::Variable));
    return variable && variable->ToBeWritten() && !variable->Value().IsEmpty() ? variable->Value().ToLong() : -1;
  });
  return code && (*code == kTerminalTemperature || *code == kSensor1 || *code == kSensor2);
}

}  // namespace
}  // namespace qv

QV_ARRAY_ATTRS(__KVX__DownloadCommands) {
  static const qv::ArraySpec mappingFirst{
      nullptr, nullptr, {{0, "write_device_variable_assignments", qv::DDItemKind::Command, "", ""}}};
  static const qv::ArraySpec none{};
  return qv::BuildArray(Obj, qv::WritesPvOfOneInput(Kernel) ? mappingFirst : none);
}
