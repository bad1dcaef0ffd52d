// The not-used device variable, the placeholder that PV, SV, TV and QV are mapped to when they
// are not used. Its members carry short placeholder texts; its units offer only "Not used" and
// "None" and cannot be written.

#include <cstdint>
#include <utility>
#include <vector>

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/variables/devicevariables/DeviceVariableMembers.h"
#include "devicemodel/variables/VariableBuilder.h"
#include "platform/fieldtypes/DDCodes.h"

namespace qv {
namespace {

constexpr const char* kPlaceholderHelp = "NA";
const std::vector<std::int32_t> kReadOnly{DDHandling::Read};
const std::vector<std::int32_t> kReadWrite{DDHandling::Read, DDHandling::Write};

// A member with the placeholder help.
VarSpec Placeholder(const char* label, std::vector<std::int32_t> classFlags, std::vector<std::int32_t> handling,
                    VarTypeSpec type, const char* constantUnit = nullptr) {
  return VarSpec{
      .label = label,
      .help = kPlaceholderHelp,
      .classFlags = std::move(classFlags),
      .handling = std::move(handling),
      .type = std::move(type),
      .constantUnit = constantUnit,
  };
}

// The shared update period, with the empty label of this block.
VarSpec UpdatePeriod() {
  auto row = UpdatePeriodMember();
  row.label = "";
  return row;
}

}  // namespace
}  // namespace qv

// Defines VarAttrs_not_used_measurement_<member>, building the variable from the row (a VarSpec).
#define QV_NOT_USED_MEMBER(member, ...) QV_VAR_ROW(not_used_measurement_##member, __VA_ARGS__)

// Two fixed entries instead of units copied from the units table; read only.
QV_NOT_USED_MEMBER(digital_units,
                   qv::Placeholder("|en|numdu", {qv::DDClassFlag::Contained, qv::DDClassFlag::Service}, qv::kReadOnly,
                                   qv::EnumType(1, 251, {{250, "Not used"}, {251, "None"}})))
QV_NOT_USED_MEMBER(digital_value, qv::Placeholder("|en|numdv", {qv::DDClassFlag::Contained, qv::DDClassFlag::Dynamic},
                                                  qv::kReadOnly, qv::FloatType(".2f")))
QV_NOT_USED_MEMBER(upper_sensor_limit,
                   qv::Placeholder("|en|numusl", {qv::DDClassFlag::Input}, qv::kReadOnly, qv::FloatType("3.2f")))
QV_NOT_USED_MEMBER(lower_sensor_limit,
                   qv::Placeholder("|en|numlsl", {qv::DDClassFlag::Input}, qv::kReadOnly, qv::FloatType("3.2f")))
QV_NOT_USED_MEMBER(minimum_span, qv::Placeholder("|en|numminsp", {qv::DDClassFlag::Input, qv::DDClassFlag::Service},
                                                 qv::kReadOnly, qv::FloatType("3.2f", nullptr, qv::Variant(0.01))))
QV_NOT_USED_MEMBER(
    damping_value,
    qv::Placeholder("|en|numdamping", {qv::DDClassFlag::Contained, qv::DDClassFlag::Service}, qv::kReadWrite,
                    qv::FloatType("3.1f", "4.1f", qv::Variant(std::int16_t{0}), qv::Variant(std::int16_t{32})),
                    "|en|sec"))
// Up to the largest 3-byte value.
QV_NOT_USED_MEMBER(serial_number, qv::SerialNumberMember("|en|nusn"))
QV_NOT_USED_MEMBER(data_quality, qv::DataQualityMember("Status"))
QV_NOT_USED_MEMBER(limit_status, qv::LimitStatusMember())
QV_NOT_USED_MEMBER(family_status, qv::FamilyStatusMember())
QV_NOT_USED_MEMBER(fam_status, qv::DeviceFamilyMember())
QV_NOT_USED_MEMBER(classification, qv::ClassificationMember())
QV_NOT_USED_MEMBER(UpdatePeriod_int, qv::UpdatePeriod())
