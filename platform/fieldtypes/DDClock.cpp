/*
 * Turns the system clock, or an installed source, into day-number dates and keeps the last stamp
 * given out. DDNowDate reads the source, moves past that last stamp if needed and stores the
 * result; DDCurrentDate takes the larger of the two and stores nothing. Replacing the source also
 * clears the stored stamp.
 */
#include "platform/fieldtypes/DDClock.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <utility>

#include "platform/eventloop/EventLoop.h"

namespace qv {

namespace {
std::function<double()>& DateSource() {
  static std::function<double()> source;
  return source;
}

double SystemNowDate() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t t = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  // tm has no field below the second, so the milliseconds come from the clock reading itself.
  const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  // Days from 1899-12-30 to the local calendar date, by the civil-from-days algorithm.
  const int y = local.tm_year + 1900 - (local.tm_mon < 2 ? 1 : 0);
  const int m = local.tm_mon + 1;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  // Years run from March here, so a leap day falls at the end. For 1970-01-01, y is 1969, doy 306,
  // era 4 and doe 135080, which makes daysSince1970 0 and day 25569.
  const long doy = (153L * (m + (m > 2 ? -3 : 9)) + 2) / 5 + local.tm_mday - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  const long daysSince1970 = era * 146097 + doe - 719468;
  const double day = static_cast<double>(daysSince1970 + 25569);
  const double seconds = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + static_cast<double>(ms) / 1000.0;
  return day + seconds / 86400.0;
}
}  // namespace

std::uint32_t DDTickCount() { return EventLoop::Current().TickCount(); }

namespace {
double& LastDate() {
  static double last = 0.0;
  return last;
}

double SourceDate() {
  const auto& source = DateSource();
  return source ? source() : SystemNowDate();
}
}  // namespace

double DDCurrentDate() { return std::max(SourceDate(), LastDate()); }

double DDNowDate() {
  double& last = LastDate();
  double now = SourceDate();
  // About 86 microseconds: keeps successive stamps apart without visible effect on the date.
  constexpr double kStep = 1e-9;
  // Also covers a clock set back: stamps then creep on by kStep until the source overtakes them.
  if (now <= last) now = last + kStep;
  last = now;
  return now;
}

std::function<double()> SetDDDateSource(std::function<double()> source) {
  // Without the reset, a new source with earlier dates would be held at the old source's last
  // stamp.
  LastDate() = 0.0;
  return std::exchange(DateSource(), std::move(source));
}

}  // namespace qv
