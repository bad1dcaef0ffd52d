#include "platform/locale/UserNation.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace qv {
namespace {

TEST(UserNation, TheTerritoryOfALocaleNameGivesItsNation) {
  const struct {
    const char* locale;
    std::int32_t geoId;
  } cases[] = {
      {"de_DE.UTF-8", 94},     {"de_AT", 14},         {"de_CH.UTF-8@euro", 223}, {"en_US.utf8", 244},
      {"en_GB.ISO-8859-1", 242}, {"fr_FR@euro", 84},  {"ja_JP.eucJP", 122},      {"sv_se.UTF-8", 221},
      {"en_ZA", 209},          {"en_AE", 224},
      // No territory, or one the table does not know.
      {"C", 0},                {"POSIX", 0},          {"C.UTF-8", 0},           {"de", 0},
      {"", 0},                 {"en_", 0},            {"xx_QQ.UTF-8", 0},       {"de_DEU", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(NationGeoIdOfLocale(c.locale), c.geoId) << c.locale;
}

// Sets or clears the locale variables for one test and puts them back.
class LocaleEnvironment {
public:
  LocaleEnvironment() {
    for (int i = 0; i < 3; ++i) {
      if (const char* value = std::getenv(kNames[i])) saved_[i] = value;
    }
  }
  ~LocaleEnvironment() {
    for (int i = 0; i < 3; ++i) Set(kNames[i], saved_[i] ? saved_[i]->c_str() : nullptr);
  }
  static void Set(const char* name, const char* value) {
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }

private:
  static constexpr const char* kNames[3] = {"LC_ALL", "LC_CTYPE", "LANG"};
  std::optional<std::string> saved_[3];
};

TEST(UserNation, TheFirstLocaleVariableSetDecidesAsTheCLibraryChooses) {
  const LocaleEnvironment restore;
  const struct {
    const char* all;
    const char* ctype;
    const char* lang;
    std::int32_t geoId;
  } cases[] = {
      {"fr_FR.UTF-8", "de_DE.UTF-8", "en_US.UTF-8", 84},
      {nullptr, "de_DE.UTF-8", "en_US.UTF-8", 94},
      {"", "", "en_US.UTF-8", 244},
      // A variable that is set decides, even when it names no country.
      {"C.UTF-8", "de_DE.UTF-8", nullptr, 0},
      {nullptr, nullptr, nullptr, 0},
  };
  for (const auto& c : cases) {
    LocaleEnvironment::Set("LC_ALL", c.all);
    LocaleEnvironment::Set("LC_CTYPE", c.ctype);
    LocaleEnvironment::Set("LANG", c.lang);
    EXPECT_EQ(UserNationGeoId(), c.geoId) << (c.all ? c.all : "-") << " " << (c.ctype ? c.ctype : "-") << " "
                                          << (c.lang ? c.lang : "-");
  }
}

}  // namespace
}  // namespace qv
