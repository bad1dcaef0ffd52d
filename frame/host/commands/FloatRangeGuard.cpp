/*
 * Tells whether a change pushed a finite float of the data set beyond a float's range, and refuses
 * the change by raising a ComError. A snapshot of the finite values taken before a change is
 * compared with what the kernel holds afterwards, so FiniteFloats must run before the write and
 * the checks after it. Two moments are covered: the model as it stands at once, and the data set
 * saved and loaded again in a fresh OfflineDataSet. The unit-relation helpers tell a caller
 * whether the second, costlier check can matter for its changes.
 */
#include "frame/host/commands/FloatRangeGuard.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <utility>

#include "frame/host/commands/OfflineDataSet.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dd/IDDDataModel.h"
#include "interfaces/dd/IDDWorkerDB.h"
#include "interfaces/dd/IDDKernel.h"
#include "interfaces/dtm/IFdtModelProvider.h"
#include "platform/automation/Collection.h"
#include "platform/com/errors/ComError.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDTypeInfo.h"
#include "platform/fieldtypes/DDUnitRelation.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv {

namespace {

constexpr const char* kSource = "dtmframe";

// A lookup that gives no value ends as null, so callers test the pointer before using it.
DDVariablePtr VariableOf(const IDDKernelPtr& kernel, const std::string& name) {
  return TryValue([&] { return kernel->GetVariable(DDDefinition::Create(name, DDItemKind::Variable)); })
      .value_or(nullptr);
}

// The first of the finite floats the kernel holds beyond a float's range, with the value it held.
std::optional<std::pair<std::string, double>> FirstOutOfRange(const IDDKernelPtr& kernel,
                                                              const std::map<std::string, double>& finite) {
  // The map is ordered by name, so "first" means first by name, not by order of change. A variable
  // that can't be found, or whose value is no longer a number, is passed over and not reported.
  for (const auto& [name, before] : finite) {
    const auto variable = VariableOf(kernel, name);
    if (!variable || !variable->Value().IsNumberKind()) continue;
    const double after = variable->Value().ToDouble();
    // The limit is about 3.4e38 and is tested in double, so a Double variable holding 1e39 counts
    // as out of range though it is finite. NaN and infinity fail the isfinite test first.
    if (std::isfinite(after) && std::fabs(after) <= static_cast<double>(std::numeric_limits<float>::max())) continue;
    return std::pair{name, before};
  }
  return std::nullopt;
}

[[noreturn]] void Refuse(const std::string& changed, const std::pair<std::string, double>& converted) {
  std::ostringstream text;
  // The value quoted is the one held before the change. Seven digits hide the widening to double:
  // a float 0.1, held as 0.10000000149, prints as 0.1.
  text << changed << ": the change converts " << converted.first << " (" << std::setprecision(7) << converted.second
       << ") beyond the range of a float";
  throw ComError(E_INVALIDARG, kSource, text.str());
}

std::optional<std::pair<std::string, double>> OutOfRangeOnLoad(const DtmInstance::Settings& settings,
                                                               const std::vector<std::uint8_t>& dataSet,
                                                               const std::map<std::string, double>& finite) {
  // The load itself does the carrying into new units, so the values are read from a temporary
  // instance that is gone on return.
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
    // A value already NaN or infinite stays out of the snapshot, so no later change is blamed for
    // it.
    if (variable->Value().IsNumberKind() && std::isfinite(variable->Value().ToDouble()))
      finite.emplace(name, variable->Value().ToDouble());
  }
  return finite;
}

void RefuseFloatsConvertedOutOfRange(const IDDKernelPtr& kernel, const std::map<std::string, double>& finite,
                                     const std::string& changed) {
  if (const auto converted = FirstOutOfRange(kernel, finite)) Refuse(changed, *converted);
}

std::map<std::string, std::string> UnitVariablesOfRelations(const IDDComponentsPtr& model) {
  std::map<std::string, std::string> units;
  const auto kernel = model ? TryValue([&] { return model->DDKernel(); }).value_or(nullptr) : nullptr;
  const auto database = model ? TryValue([&] { return model->DDWorkerDB(); }).value_or(nullptr) : nullptr;
  const auto dataModel = kernel ? TryValue([&] { return kernel->DataModel(); }).value_or(nullptr) : nullptr;
  if (!database || !dataModel) return units;
  const auto next = [&](std::int32_t start) {
    return TryValue([&] { return database->FindNextObject(start, DDItemKind::UnitRelation); }).value_or(-1);
  };
  // The search resumes one past the last hit. A result of zero or below ends the loop, which
  // covers the -1 given for a failed search.
  for (std::int32_t at = next(1); at > 0; at = next(at + 1)) {
    const auto entry = TryValue([&] { return database->Object(Variant(at)); }).value_or(nullptr);
    const auto definition = entry ? entry->ObjectDefinition() : nullptr;
    if (!definition) continue;
    auto relation = std::make_shared<DDUnitRelation>();
    const auto computed = TryValue([&] {
                            return dataModel->ComputeUnitSpecifier(kernel, model, definition->Name(), relation);
                          }).value_or(nullptr);
    const auto& unit = computed ? computed->UnitVariable() : nullptr;
    // A relation whose unit can't be computed is still entered, with an empty name, so that
    // gaining or losing a unit variable shows up when two of these maps are compared.
    units.emplace(definition->Name(), unit ? unit->Name() : std::string());
  }
  return units;
}

bool ChangesCarryUnits(const std::map<std::string, std::string>& before,
                       const std::map<std::string, std::string>& after, const std::vector<TakenChange>& changes) {
  // With the same maps on both sides, only a write to a unit variable itself counts: if relation R
  // keeps unit variable U, a change of U gives true and a change of a variable that no relation
  // names gives false.
  if (before != after) return true;
  return std::any_of(changes.begin(), changes.end(), [&](const TakenChange& change) {
    return std::any_of(after.begin(), after.end(), [&](const auto& relation) {
      return Collection::FoldKey(relation.second) == Collection::FoldKey(change.name);
    });
  });
}

bool HoldsOutOfRange(const IDDKernelPtr& kernel, const std::map<std::string, double>& finite) {
  return FirstOutOfRange(kernel, finite).has_value();
}

void RefuseFloatsCarriedOutOfRangeOnLoad(const DtmInstance::Settings& settings, const std::vector<std::uint8_t>& before,
                                         const std::vector<std::uint8_t>& after,
                                         const std::vector<TakenChange>& changes, const std::set<std::string>& kept,
                                         const std::map<std::string, double>& finite) {
  const auto carried = OutOfRangeOnLoad(settings, after, finite);
  // The usual case ends here after one load. Past this line changes is not empty, which the call
  // of back() below relies on.
  if (!carried || changes.empty()) return;
  OfflineDataSet replay(settings, before);
  for (const auto& change : changes) {
    // Taken anew before each write, so the message quotes the value as the earlier changes left
    // it.
    const auto held = FiniteFloats(replay.Kernel(), kept);
    replay.Kernel()->WriteVariable(DDDefinition::Create(change.name, DDItemKind::Variable), change.value);
    // Each step is saved and loaded again, because the replayed kernel alone doesn't show what a
    // load converts. Three changes cost up to five data set loads: the final one, the replay's own
    // and one for each step.
    if (const auto converted = OutOfRangeOnLoad(settings, replay.DataSet(), held)) Refuse(change.name, *converted);
  }
  // Reached when no single step showed the overflow though the final data set did; the last change
  // is then named, with the value from the caller's snapshot.
  Refuse(changes.back().name, *carried);
}

}  // namespace qv
