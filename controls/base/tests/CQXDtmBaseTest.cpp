/*
 * Checks the layout distances that CQXDtmBase keeps in static fields, and its sorting of number
 * texts into special values and ordinary ones. Smaller distances leave the larger ones standing,
 * so the order of calls matters.
 */
#include "controls/base/CQXDtmBase.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(CQXDtmBaseTest, DistancesOnlyGrow) {
  CQXDtmBase::SetDefIcondx(20);
  CQXDtmBase::SetDefIcondx(16);
  CQXDtmBase::SetDefIcondx(0);
  EXPECT_EQ(CQXDtmBase::GetDefIcondx(), 20);
  CQXDtmBase::SetDefDistances(5, 5, 5);
  EXPECT_EQ(CQXDtmBase::GetDefDistanceLabelControl(), 20);
  EXPECT_EQ(CQXDtmBase::GetDefDistanceControlIcon(), 10);
  EXPECT_EQ(CQXDtmBase::GetDefDistanceIconUnit(), 5);
  // The setters cannot lower a value, and static fields outlive the test, so both are written
  // directly.
  CQXDtmBase::m_sDistanceIconUnit = 1;
  CQXDtmBase::m_sDefIcondx = 1;
}

TEST(CQXDtmBaseTest, SpecialNumberTexts) {
  struct Case {
    const char* text;
    int special;
    const char* display;
  } cases[] = {{"1.#INF", 1, "IEEE: +INFINITE"},     {"-1.#INF", 1, "IEEE: -INFINITE"},
               {"-1.#IND", 1, "IEEE: NOT A NUMBER"}, {"1.#QNAN", 1, "IEEE: NOT A NUMBER"},
               {"1.$", 1, "IEEE: NOT A NUMBER"},     {"12.5", 0, ""}};
  for (const auto& c : cases) {
    // Preset so that "12.5" shows the text being emptied.
    std::string display = "old";
    EXPECT_EQ(CQXDtmBase::isNaN(c.text, display), c.special) << c.text;
    EXPECT_EQ(display, c.display) << c.text;
  }
}

}  // namespace
}  // namespace qv
