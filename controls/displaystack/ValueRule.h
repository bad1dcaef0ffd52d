#pragma once
// The accepted ranges of a parameter editor: "lo..hi" joined by ";", either limit may be missing
// (" 0.. 100; 200..", "..5"). A text without ranges accepts every number.

#include <optional>
#include <string_view>
#include <vector>

namespace qv {

class ValueRule {
public:
  struct Range {
    std::optional<double> low;
    std::optional<double> high;
  };

  // A range whose limit is no number (an infinite limit written as text) keeps that side open.
  static ValueRule Parse(std::string_view text);

  bool Contains(double value) const;
  const std::vector<Range>& Ranges() const noexcept { return ranges_; }

private:
  std::vector<Range> ranges_;
};

}  // namespace qv
