/*
 * Runs LanguageSegment over a table of texts and languages, covering exact tags and the fallback
 * to English.
 */
#include <gtest/gtest.h>

#include "Ctrl/common/LanguageSegment.h"

namespace qv {
namespace {

TEST(LanguageSegmentTest, PicksTheOneSegmentOfTheLanguage) {
  struct Case {
    const char* text;
    const char* language;
    const char* expected;
  };
  // In the second row "de" matches neither the untagged start nor "en zz", so the second scan
  // takes the start as English.
  const Case cases[] = {
      {"Terminal Temperature|en zz|Terminal Temp", "en", "Terminal Temperature"},
      {"Terminal Temperature|en zz|Terminal Temp", "de", "Terminal Temperature"},
      {"|en|Sensor 1|fr|Capteur 1|de|Sensor eins|kt|Sensa 1", "de", "Sensor eins"},
      {"|en|Sensor 1|fr|Capteur 1|de|Sensor eins", "kt", "Sensor 1"},
      {"degC", "fr", "degC"},
      {"", "en", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(LanguageSegment(c.text, c.language), c.expected) << c.text << " " << c.language;
}

}  // namespace
}  // namespace qv
