#pragma once
// The user's geographical nation, as the nation identifiers (GeoIDs) of the Windows national
// language support number it, taken from the country of the host's locale.

#include <cstdint>
#include <string_view>

namespace qv {

// The GeoID of a locale name's territory ("de_DE.UTF-8" -> 94, Germany), or 0 when the name has no
// territory or the territory is not in the table: 0 is what the DTM keeps when the nation is unknown.
std::int32_t NationGeoIdOfLocale(std::string_view localeName);

// The nation of the locale of the user's character handling: the first of LC_ALL, LC_CTYPE and LANG
// that is set and not empty, as the C library chooses; 0 when none names a known country.
std::int32_t UserNationGeoId();

}  // namespace qv
