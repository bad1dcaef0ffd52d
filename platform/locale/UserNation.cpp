#include "platform/locale/UserNation.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <string>

namespace qv {
namespace {

struct Nation {
  std::string_view territory;  // ISO 3166 two-letter code
  std::int32_t geoId;
};

// Sorted by territory.
constexpr std::array kNations = {
    Nation{"AE", 224}, Nation{"AR", 11},  Nation{"AT", 14},  Nation{"AU", 12},  Nation{"BE", 21},
    Nation{"BG", 35},  Nation{"BR", 32},  Nation{"BY", 29},  Nation{"CA", 39},  Nation{"CH", 223},
    Nation{"CL", 46},  Nation{"CN", 45},  Nation{"CO", 51},  Nation{"CY", 59},  Nation{"CZ", 75},
    Nation{"DE", 94},  Nation{"DK", 61},  Nation{"DZ", 4},   Nation{"EE", 70},  Nation{"EG", 67},
    Nation{"ES", 217}, Nation{"FI", 77},  Nation{"FR", 84},  Nation{"GB", 242}, Nation{"GR", 98},
    Nation{"HK", 104}, Nation{"HR", 108}, Nation{"HU", 109}, Nation{"ID", 111}, Nation{"IE", 68},
    Nation{"IL", 117}, Nation{"IN", 113}, Nation{"IS", 110}, Nation{"IT", 118}, Nation{"JP", 122},
    Nation{"KR", 134}, Nation{"KZ", 137}, Nation{"LI", 145}, Nation{"LT", 141}, Nation{"LU", 147},
    Nation{"LV", 140}, Nation{"MA", 159}, Nation{"MT", 163}, Nation{"MX", 166}, Nation{"MY", 167},
    Nation{"NG", 175}, Nation{"NL", 176}, Nation{"NO", 177}, Nation{"NZ", 183}, Nation{"PE", 187},
    Nation{"PH", 201}, Nation{"PK", 190}, Nation{"PL", 191}, Nation{"PT", 193}, Nation{"QA", 197},
    Nation{"RO", 200}, Nation{"RU", 203}, Nation{"SA", 205}, Nation{"SE", 221}, Nation{"SG", 215},
    Nation{"SI", 212}, Nation{"SK", 143}, Nation{"TH", 227}, Nation{"TN", 234}, Nation{"TR", 235},
    Nation{"TW", 237}, Nation{"UA", 241}, Nation{"US", 244}, Nation{"VN", 251}, Nation{"ZA", 209},
};

static_assert(std::is_sorted(kNations.begin(), kNations.end(),
                             [](const Nation& a, const Nation& b) { return a.territory < b.territory; }));

// "language[_territory][.codeset][@modifier]": the territory in upper case, or "".
std::string TerritoryOf(std::string_view localeName) {
  const auto underscore = localeName.find('_');
  if (underscore == std::string_view::npos) return {};
  const auto rest = localeName.substr(underscore + 1);
  std::string territory(rest.substr(0, rest.find_first_of(".@")));
  for (char& c : territory) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return territory;
}

}  // namespace

std::int32_t NationGeoIdOfLocale(std::string_view localeName) {
  const std::string territory = TerritoryOf(localeName);
  const auto found = std::lower_bound(kNations.begin(), kNations.end(), territory,
                                      [](const Nation& nation, const std::string& code) { return nation.territory < code; });
  return found != kNations.end() && found->territory == territory ? found->geoId : 0;
}

std::int32_t UserNationGeoId() {
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return NationGeoIdOfLocale(value);
  }
  return 0;
}

}  // namespace qv
