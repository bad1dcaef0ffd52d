// The device's collections, as rows for the collection builder.

#include "devicemodel/ItemProcedures.h"
#include "devicemodel/relations/RelationBuilder.h"
#include "platform/fieldtypes/DDCodes.h"

namespace qv {
namespace {

constexpr SourcePosition Main(int line, int column) { return {DDSource::Main, line, column}; }

constexpr const char* kAnalogLabel =
    "AI"
    "|fr|Entr?e analogique"
    "|de|Analogeingang"
    "|kt|.b.AI.e.";

// A dynamic variable's device variable: the element of deviceVariables that its code selects.
CollectionSpec DynamicVariable(const char* codeVariable, int line) {
  return CollectionSpec{nullptr, nullptr, {Member("DEVICE_VARIABLE", Ref("deviceVariables", codeVariable, {}, Main(line, 61)))}};
}

CollectionSpec Tracking(int n) {
  const std::string s = std::to_string(n);
  return CollectionSpec{"",
                        "",
                        {Member("TRACKING_VARIABLE", "tracked_device_variable_" + s),
                         Member("TRACKING_MIN_MAX_UNITS", "min_max_units_" + s), Member("TRACKING_MAX", "max_value_" + s),
                         Member("TRACKING_MIN", "min_value_" + s)}};
}

}  // namespace
}  // namespace qv

using qv::Member;

#define QV_COLLECTION_ROW(item, ...)                                       \
  QV_COLLECTION_ATTRS(item) {                                              \
    static const qv::CollectionSpec spec = __VA_ARGS__;                    \
    return qv::BuildCollection(Kernel, ComponentModel, Obj, spec);         \
  }

QV_COLLECTION_ROW(analog_io, {qv::kAnalogLabel,
                              nullptr,
                              {Member("ALARM_CODE", "loop_alarm_code"), Member("ANALOG_VALUE", "loopCurrent"),
                               Member("ANALOG_CHANNEL_FLAGS", "loop_flags")}})
QV_COLLECTION_ROW(scaling,
                  {qv::kAnalogLabel,
                   nullptr,
                   {Member("RANGE_UNITS",
                           qv::Ref("deviceVariables", "primary_variable_code", {"DIGITAL_UNITS"}, qv::Main(505, 73))),
                    Member("LOWER_RANGE_VALUE", "lowerRange_value"), Member("UPPER_RANGE_VALUE", "upperRange_value"),
                    Member("PERCENT_RANGE", "percentRange"), Member("TRANSFER_FUNCTION", "transfer_function")}})
QV_COLLECTION_ROW(primary_variable,
                  {nullptr,
                   nullptr,
                   {Member("DEVICE_VARIABLE", qv::Ref("deviceVariables", "primary_variable_code", {}, qv::Main(438, 61))),
                    Member("RANGING", "scaling", qv::DDItemKind::Collection),
                    Member("DAQ", "analog_io", qv::DDItemKind::Collection)}})
QV_COLLECTION_ROW(secondary_variable, qv::DynamicVariable("secondary_variable_code", 445))
QV_COLLECTION_ROW(tertiary_variable, qv::DynamicVariable("tertiary_variable_code", 452))
QV_COLLECTION_ROW(quaternary_variable, qv::DynamicVariable("quaternary_variable_code", 459))
QV_COLLECTION_ROW(tracking_1_variables, qv::Tracking(1))
QV_COLLECTION_ROW(tracking_2_variables, qv::Tracking(2))
QV_COLLECTION_ROW(tracking_3_variables, qv::Tracking(3))
QV_COLLECTION_ROW(tracking_4_variables, qv::Tracking(4))
