#include <gtest/gtest.h>

#include "platform/eventloop/TickInterval.h"

namespace qv {
namespace {

TEST(TickInterval, ElapsedTable) {
  struct Case {
    std::uint32_t start, now;
    std::int32_t interval;
    bool elapsed;
  };
  const Case cases[] = {
      {5000, 5999, 1000, false},                    // 999 ms
      {5000, 6000, 1000, true},                     // 1000 ms
      {5000, 5000, 1, false},
      {5000, 5000, 0, true},                        // nothing to wait for
      {0x7FFFFF00u, 0x7FFFFFFFu, 1000, false},      // just below the signed wrap
      {0x7FFFFFFFu, 0x80000000u, 1000, true},       // wrapped to the smallest negative value
      {0x7FFFFC18u, 0x80000010u, 100000, true},     // wrapped: elapsed at once, however long the interval
      {0xFFFFFFFFu, 0x00000000u, 1000, false},      // -1 to 0 is one millisecond, not a wrap
      {0xFFFFFFF6u, 0x00000005u, 10, true},         // -10 to 5: 15 ms
      {6000, 5000, 1000, true},                     // the tick went back below the start
      {0x80000000u, 0x7FFFFFFFu, 1000, true},       // from the most negative to the most positive
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IntervalElapsed(c.start, c.now, c.interval), c.elapsed)
        << std::hex << "start " << c.start << " now " << c.now << std::dec << " interval " << c.interval;
  }
}

TEST(TickInterval, RestartStoresTheTickOnlyWhenElapsed) {
  std::uint32_t last = 1000;
  EXPECT_FALSE(IntervalElapsedRestart(last, 1999, 1000));
  EXPECT_EQ(last, 1000u);
  EXPECT_TRUE(IntervalElapsedRestart(last, 2000, 1000));
  EXPECT_EQ(last, 2000u);
  last = 0x7FFFFFF0u;
  EXPECT_TRUE(IntervalElapsedRestart(last, 0x80000001u, 1000));
  EXPECT_EQ(last, 0x80000001u);
}

}  // namespace
}  // namespace qv
