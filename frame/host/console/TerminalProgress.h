#pragma once
// The progress the DTM reports, as one line on a terminal that is redrawn in place:
// "title  [#########           ]  45 %". Nothing is drawn when the stream is not a terminal.

#include <cstdint>
#include <iosfwd>
#include <string>

namespace qv {

class TerminalProgress {
public:
  TerminalProgress(std::ostream& stream, bool isTerminal);
  ~TerminalProgress();
  TerminalProgress(const TerminalProgress&) = delete;
  TerminalProgress& operator=(const TerminalProgress&) = delete;

  // Draws the line; hiding it leaves the line as it is until Finish or Complete.
  void Show(const std::string& title, std::int16_t percent, bool visible);
  // Ends the line being drawn, so that what follows starts on a line of its own.
  void Finish();
  // The operation succeeded: the line drawn last shows 100 % (the DTM's last report may stop
  // short of it), then ends.
  void Complete();

  // The line for a title and a percentage (clamped to 0..100).
  static std::string Line(const std::string& title, std::int16_t percent);

private:
  void Draw(const std::string& line);

  std::ostream& stream_;
  bool isTerminal_;
  bool drawn_ = false;
  std::string last_;
  std::string title_;
};

}  // namespace qv
