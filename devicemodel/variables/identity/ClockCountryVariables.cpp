// Common-practice variables with texts copied from their code tables at every evaluation: the
// time-set option, the real-time clock flags, the installation country and the SI unit control.

#include <cstdint>

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/variables/EnumBuilder.h"
#include "platform/fieldtypes/DDCodes.h"

namespace qv {
namespace {

constexpr VariableBlock kTimeSet{.label = "Time Set Option",
                                 .help = "",
                                 .classFlags = CodeBits({DDClassFlag::Device, DDClassFlag::Service}),
                                 .handling = VarHandling::Write,
                                 .size = 1};

constexpr std::int32_t kTimeSetValues[] = {0, 1};

constexpr VariableBlock kRealTimeClockFlag{.label = "Real Time Clock Flags",
                                           .help = "",
                                           .classFlags = CodeBits({DDClassFlag::Device, DDClassFlag::Dynamic}),
                                           .handling = VarHandling::Read,
                                           .size = 1};

constexpr CopiedBitRow kRealTimeClockFlagBits[] = {{0x01}, {0x02}};

constexpr VariableBlock kCountryCode{.label = "Country",
                                     .help = "Country of intended device installation",
                                     .classFlags = CodeBits({DDClassFlag::Device}),
                                     .size = 2};

// The order of the country code table: US, JP, DE, FR, ES, RU, CN.
constexpr std::int32_t kCountryValues[] = {21843, 19024, 17477, 18002, 17747, 21077, 17230};

constexpr VariableBlock kSiControl{.label = "SI Unit Control",
                                   .help = "Indicates if device should only display SI unit codes",
                                   .classFlags = CodeBits({DDClassFlag::Device}),
                                   .size = 1};

constexpr std::int32_t kSiControlValues[] = {0, 1};

}  // namespace

QV_VAR_ATTRS(time_set) {
  return BuildCopiedEnumeration(Kernel, ComponentModel, Obj, kTimeSet, "time_set_codes", kTimeSetValues);
}

QV_VAR_ATTRS(real_time_clock_flag) {
  return BuildCopiedBitEnumeration(Kernel, ComponentModel, Obj, kRealTimeClockFlag, "real_time_clock_flag_codes",
                                   kRealTimeClockFlagBits);
}

QV_VAR_ATTRS(country_code) {
  return BuildCopiedEnumeration(Kernel, ComponentModel, Obj, kCountryCode, "country_code_codes", kCountryValues);
}

QV_VAR_ATTRS(si_control) {
  return BuildCopiedEnumeration(Kernel, ComponentModel, Obj, kSiControl, "si_control_codes", kSiControlValues);
}

}  // namespace qv
