#include "frame/host/commands/FloatRangeGuard.h"

#include <cmath>
#include <iomanip>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <utility>

#include "frame/host/commands/OfflineDataSet.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dd/IDDKernel.h"
#include "interfaces/dtm/IFdtModelProvider.h"
#include "platform/com/errors/ComError.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDTypeInfo.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv {

namespace {

constexpr const char* kSource = "dtmframe";

DDVariablePtr VariableOf(const IDDKernelPtr& kernel, const std::string& name) {
  return TryValue([&] { return kernel->GetVariable(DDDefinition::Create(name, DDItemKind::Variable)); })
      .value_or(nullptr);
}

// The first of the finite floats the kernel holds beyond a float's range, with the value it held.
std::optional<std::pair<std::string, double>> FirstOutOfRange(const IDDKernelPtr& kernel,
                                                              const std::map<std::string, double>& finite) {
  for (const auto& [name, before] : finite) {
    const auto variable = VariableOf(kernel, name);
    if (!variable || !variable->Value().IsNumberKind()) continue;
    const double after = variable->Value().ToDouble();
    if (std::isfinite(after) && std::fabs(after) <= static_cast<double>(std::numeric_limits<float>::max())) continue;
    return std::pair{name, before};
  }
  return std::nullopt;
}

[[noreturn]] void Refuse(const std::string& changed, const std::pair<std::string, double>& converted) {
  std::ostringstream text;
  text << changed << ": the change converts " << converted.first << " (" << std::setprecision(7) << converted.second
       << ") beyond the range of a float";
  throw ComError(E_INVALIDARG, kSource, text.str());
}

std::optional<std::pair<std::string, double>> OutOfRangeOnLoad(const DtmInstance::Settings& settings,
                                                               const std::vector<std::uint8_t>& dataSet,
                                                               const std::map<std::string, double>& finite) {
  const OfflineDataSet loaded(settings, dataSet);
  return FirstOutOfRange(loaded.Kernel(), finite);
}

}  // namespace

std::map<std::string, double> FiniteFloats(const IDDKernelPtr& kernel, const std::set<std::string>& kept) {
  std::map<std::string, double> finite;
  for (const auto& name : kept) {
    const auto variable = VariableOf(kernel, name);
    const auto type = variable ? variable->TypeInfo() : nullptr;
    if (!type || (type->TypeCode() != DDTypeCode::Float && type->TypeCode() != DDTypeCode::Double)) continue;
    if (variable->Value().IsNumberKind() && std::isfinite(variable->Value().ToDouble()))
      finite.emplace(name, variable->Value().ToDouble());
  }
  return finite;
}

void RefuseFloatsConvertedOutOfRange(const IDDKernelPtr& kernel, const std::map<std::string, double>& finite,
                                     const std::string& changed) {
  if (const auto converted = FirstOutOfRange(kernel, finite)) Refuse(changed, *converted);
}

void RefuseFloatsCarriedOutOfRangeOnLoad(const DtmInstance::Settings& settings, const std::vector<std::uint8_t>& before,
                                         const std::vector<std::uint8_t>& after,
                                         const std::vector<TakenChange>& changes, const std::set<std::string>& kept,
                                         const std::map<std::string, double>& finite) {
  const auto carried = OutOfRangeOnLoad(settings, after, finite);
  if (!carried || changes.empty()) return;
  OfflineDataSet replay(settings, before);
  for (const auto& change : changes) {
    const auto held = FiniteFloats(replay.Kernel(), kept);
    replay.Kernel()->WriteVariable(DDDefinition::Create(change.name, DDItemKind::Variable), change.value);
    if (const auto converted = OutOfRangeOnLoad(settings, replay.DataSet(), held)) Refuse(change.name, *converted);
  }
  Refuse(changes.back().name, *carried);
}

}  // namespace qv
