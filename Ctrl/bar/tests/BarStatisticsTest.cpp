#include <gtest/gtest.h>

#include <limits>

#include "Ctrl/bar/BarStatistics.h"

namespace qv {
namespace {

constexpr double kT0 = 46000.5;
constexpr double kS = 1.0 / 86400.0;

TEST(BarStatisticsTest, RecentPairCoversTheLastFiveMinutes) {
  BarStatistics stats;
  stats.Add(50, kT0);
  stats.Add(10, kT0 + 100 * kS);
  stats.Add(20, kT0 + 200 * kS);
  ASSERT_TRUE(stats.Recent());
  EXPECT_EQ(*stats.Recent(), std::make_pair(10.0, 50.0));
  // 301 seconds after the first value, it has left the recent pair but not the full one.
  stats.Add(30, kT0 + 301 * kS);
  EXPECT_EQ(*stats.Recent(), std::make_pair(10.0, 30.0));
  stats.Add(25, kT0 + 401 * kS + 0.5 * kS);
  EXPECT_EQ(*stats.Recent(), std::make_pair(20.0, 30.0));
  EXPECT_DOUBLE_EQ(stats.FullMin(), 10);
  EXPECT_DOUBLE_EQ(stats.FullMax(), 50);
}

// A value exactly 300 seconds old still counts; one a second older does not.
TEST(BarStatisticsTest, AValueLeavesTheRecentPairOnlyWhenOlderThan300Seconds) {
  struct Case {
    double seconds;
    std::pair<double, double> recent;
  };
  const Case cases[] = {{299, {0, 5}}, {300, {0, 5}}, {300.999, {0, 5}}, {301, {5, 5}}};
  for (const Case& c : cases) {
    BarStatistics stats;
    stats.Add(0, kT0);
    stats.Add(5, kT0 + c.seconds * kS);
    ASSERT_TRUE(stats.Recent()) << c.seconds;
    EXPECT_EQ(*stats.Recent(), c.recent) << c.seconds;
  }
}

TEST(BarStatisticsTest, SpecialValuesAndRestart) {
  BarStatistics stats;
  stats.Add(std::numeric_limits<double>::infinity(), kT0);
  EXPECT_FALSE(stats.Started());
  stats.Add(5, kT0);
  stats.Restart();
  EXPECT_FALSE(stats.Recent());
  stats.Add(7, kT0 + kS);
  EXPECT_DOUBLE_EQ(stats.FullMin(), 7);
  EXPECT_DOUBLE_EQ(stats.FullMax(), 7);
}

}  // namespace
}  // namespace qv
