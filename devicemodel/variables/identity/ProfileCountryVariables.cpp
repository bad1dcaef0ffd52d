// The device profile (texts copied from the profile code table), the code table of two-letter
// country codes (first letter in the high byte) and the code table of the master modes.

#include <cstdint>

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/variables/codetables/CodeTableRows.h"
#include "devicemodel/variables/EnumBuilder.h"
#include "platform/fieldtypes/DDCodes.h"

namespace qv {
namespace {

using code_table_rows::kLocalCodeTable;

constexpr VariableBlock kDeviceProfile{
    .label = "Device Profile",
    .help = "",
    .classFlags = CodeBits({DDClassFlag::Device}),
    .handling = VarHandling::Read,
    .size = 1,
};

constexpr std::int32_t kDeviceProfileValues[] = {1, 2, 3, 4, 129, 130, 131, 132, 140, 141, 142, 144};

// A two-letter code as its 16-bit value.
constexpr std::int32_t CountryCode(char first, char second) { return (first << 8) | second; }

constexpr VariableBlock kCountryCodeTable{.classFlags = CodeBits({DDClassFlag::Local}), .size = 2};

// In the order of the table, which is not ascending.
constexpr EnumRow kCountryCodes[] = {
    {CountryCode('U', 'S'), "US", "United States of America"},
    {CountryCode('J', 'P'), "JP", "Japan"},
    {CountryCode('D', 'E'), "DE", "Germany"},
    {CountryCode('F', 'R'), "FR", "France"},
    {CountryCode('E', 'S'), "ES", "Spain"},
    {CountryCode('R', 'U'), "RU", "Russian Federation"},
    {CountryCode('C', 'N'), "CN", "People's Republic of China"},
};
static_assert(CountryCode('U', 'S') == 21843 && CountryCode('C', 'N') == 17230);

constexpr EnumRow kMasterModeCodes[] = {
    {0, "Secondary", "Secondary Master"},
    {1, "Primary", "Primary Master"},
};

}  // namespace

QV_VAR_ATTRS(device_profile) {
  return BuildCopiedEnumeration(Kernel, ComponentModel, Obj, kDeviceProfile, "device_profile_codes",
                                kDeviceProfileValues);
}

QV_VAR_ATTRS(country_code_codes) {
  return BuildStaticEnumeration(Kernel, ComponentModel, Obj, kCountryCodeTable, kCountryCodes);
}

QV_VAR_ATTRS(master_mode_code) {
  return BuildStaticEnumeration(Kernel, ComponentModel, Obj, kLocalCodeTable, kMasterModeCodes);
}

}  // namespace qv
