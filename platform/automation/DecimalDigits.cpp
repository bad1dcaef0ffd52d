/*
 * Turns a double into decimal digits plus a point position, then rounds and slices that string
 * without going back to binary. DecimalDigitsOf builds the digits, both rounding functions reduce
 * to RoundKeeping, and IntegerDigits and FractionDigits read out the two sides of the point. The
 * sign is dropped at the start, so a caller has to keep it.
 */
#include "platform/automation/DecimalDigits.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace qv {

namespace {

// Dropping a trailing zero leaves 0.<digits> unchanged, but each leading zero removed needs
// pointPos one lower: "012" with 2 becomes "12" with 1, both 1.2.
void Normalize(DecimalDigits& d) {
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  std::size_t lead = 0;
  while (lead < d.digits.size() && d.digits[lead] == '0') ++lead;
  if (lead > 0) {
    d.digits.erase(0, lead);
    d.pointPos -= static_cast<int>(lead);
  }
  if (d.digits.empty()) d.pointPos = 0;
}

// Keeps the first `keep` digits, rounding half up on the next one.
DecimalDigits RoundKeeping(const DecimalDigits& d, long keep) {
  if (d.IsZero() || keep >= static_cast<long>(d.digits.size())) return d;
  if (keep < 0) return {};
  DecimalDigits r = d;
  const bool up = r.digits[static_cast<std::size_t>(keep)] >= '5';
  r.digits.resize(static_cast<std::size_t>(keep));
  // A carry through nines may need a new front digit: 9.96 kept to two digits turns "99" into
  // "00", then "100" with pointPos 2, which is 10. With keep 0 the loop is skipped and 0.6 becomes
  // 1.
  if (up) {
    long i = keep - 1;
    while (i >= 0 && r.digits[static_cast<std::size_t>(i)] == '9') {
      r.digits[static_cast<std::size_t>(i)] = '0';
      --i;
    }
    if (i >= 0) {
      ++r.digits[static_cast<std::size_t>(i)];
    } else {
      r.digits.insert(r.digits.begin(), '1');
      ++r.pointPos;
    }
  }
  Normalize(r);
  return r;
}

}  // namespace

DecimalDigits DecimalDigitsOf(double value, int significant) {
  DecimalDigits d;
  if (value == 0 || !std::isfinite(value)) return d;
  significant = std::clamp(significant, 1, 17);
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*e", significant - 1, std::fabs(value));
  const char* p = buffer;
  for (; *p && *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9') d.digits += *p;
  }
  const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
  // "%e" puts one digit before the point, so 1234.5 prints exponent 3 and gets pointPos 4.
  d.pointPos = exponent + 1;
  Normalize(d);
  return d;
}

DecimalDigits RoundedToDecimals(const DecimalDigits& d, int decimals) {
  return RoundKeeping(d, static_cast<long>(d.pointPos) + decimals);
}

DecimalDigits RoundedToSignificant(const DecimalDigits& d, int count) {
  return RoundKeeping(d, std::max(count, 1));
}

std::string IntegerDigits(const DecimalDigits& d) {
  if (d.IsZero() || d.pointPos <= 0) return {};
  const auto n = static_cast<std::size_t>(d.pointPos);
  std::string s = d.digits.substr(0, std::min(n, d.digits.size()));
  if (s.size() < n) s.append(n - s.size(), '0');
  return s;
}

std::string FractionDigits(const DecimalDigits& d, int count) {
  std::string s;
  if (count <= 0) return s;
  s.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const long index = static_cast<long>(d.pointPos) + i;  // digit index of the i-th decimal
    if (index >= 0 && index < static_cast<long>(d.digits.size())) {
      s += d.digits[static_cast<std::size_t>(index)];
    } else {
      s += '0';
    }
  }
  return s;
}

}  // namespace qv
