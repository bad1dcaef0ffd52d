#pragma once
// The bar graph's statistics: the smallest and largest value since they started, and over the
// last 300 seconds. Times are OLE dates (days); an entry counts as older than 300 seconds by the
// whole seconds between its time and now.

#include <deque>
#include <optional>
#include <utility>

namespace qv {

class BarStatistics {
public:
  static constexpr int kWindowSeconds = 300;

  // Starts again with the next value.
  void Restart();
  // Adds a value at that time; special values are not counted.
  void Add(double value, double now);

  bool Started() const { return started_; }
  double FullMin() const { return fullMin_; }
  double FullMax() const { return fullMax_; }
  // The pair over the last 300 seconds; nothing before the first value.
  std::optional<std::pair<double, double>> Recent() const { return recent_; }

private:
  struct Entry {
    double time;
    double value;
  };
  std::deque<Entry> entries_;
  bool started_ = false;
  double fullMin_ = 0, fullMax_ = 0;
  std::optional<std::pair<double, double>> recent_;
};

}  // namespace qv
