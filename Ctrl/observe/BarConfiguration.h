#pragma once
// What "Configure variables" edits, without a window: per bar of the observe view whose variable
// is valid, its range, visibility, colour and help; the entry shown; the default range; and the
// writing back to the bars.

#include <QColor>

#include <string>
#include <vector>

#include "interfaces/FieldTypesFwd.h"

namespace qv {

class BarHolder;

class BarConfiguration {
public:
  struct Entry {
    std::string index, caption, help;
    double minimum = 0, maximum = 0;
    bool visible = true;
    QColor color;
    DDVariablePtr variable;
  };

  // One entry per bar with a valid variable, in the bars' order; the first is shown.
  void Update(const std::vector<BarHolder*>& bars);
  const std::vector<Entry>& Entries() const { return entries_; }
  // The entry shown (0-based); -1 without entries.
  int Current() const { return current_; }
  // Keeps the edits of the shown entry; a text that is no number keeps its old limit.
  void Store(const std::string& minimum, const std::string& maximum, bool visible, const QColor& color);
  // Shows another entry (after Store of the one left).
  void Show(int entry);
  // The limits of the shown entry's default range as texts.
  std::string DefaultMinimum() const;
  std::string DefaultMaximum() const;
  // Writes every entry to its bar among these (a bar that is gone is skipped).
  void Save(const std::vector<BarHolder*>& bars) const;

  static std::string NumberText(double value);

private:
  std::vector<Entry> entries_;
  int current_ = -1;
};

}  // namespace qv
