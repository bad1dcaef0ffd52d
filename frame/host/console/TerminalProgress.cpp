/*
 * Redraws one progress line in place with a carriage return and ends it with a newline. Show and
 * Complete draw through Draw, which keeps the line in last_ and sets drawn_; Finish, also run by
 * the destructor, resets both.
 */
#include "frame/host/console/TerminalProgress.h"

#include <algorithm>
#include <ostream>

namespace qv {

namespace {
constexpr int kBarWidth = 30;
}

TerminalProgress::TerminalProgress(std::ostream& stream, bool isTerminal) : stream_(stream), isTerminal_(isTerminal) {}

TerminalProgress::~TerminalProgress() { Finish(); }

std::string TerminalProgress::Line(const std::string& title, std::int16_t percent) {
  const int clamped = std::clamp<int>(percent, 0, 100);
  // The division rounds down: 99 fills 29 of 30 cells, and only 100 fills the bar.
  const int filled = clamped * kBarWidth / 100;
  std::string percentText = std::to_string(clamped);
  percentText.insert(0, 3 - percentText.size(), ' ');
  return title + "  [" + std::string(static_cast<std::size_t>(filled), '#') +
         std::string(static_cast<std::size_t>(kBarWidth - filled), ' ') + "] " + percentText + " %";
}

void TerminalProgress::Show(const std::string& title, std::int16_t percent, bool visible) {
  if (!isTerminal_ || !visible) return;
  title_ = title;
  Draw(Line(title, percent));
}

void TerminalProgress::Complete() {
  if (drawn_) Draw(Line(title_, 100));
  Finish();
}

void TerminalProgress::Draw(const std::string& line) {
  if (line == last_) return;
  // Blanks wipe what a longer line before left.
  const std::size_t wipe = last_.size() > line.size() ? last_.size() - line.size() : 0;
  stream_ << '\r' << line << std::string(wipe, ' ') << std::flush;
  last_ = line;
  drawn_ = true;
}

void TerminalProgress::Finish() {
  if (!drawn_) return;
  stream_ << '\n' << std::flush;
  drawn_ = false;
  // With last_ empty, the same text shown again later is drawn, not skipped as a repeat.
  last_.clear();
}

}  // namespace qv
