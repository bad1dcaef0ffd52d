/*
 * Decides whether a step's output is what the page shows, and words the first difference found.
 * MismatchOf checks in a fixed order: message lines on standard output, then the lines, then the
 * exit code, so an exit difference is reported only where the lines agree. LineMatcher aligns
 * shown with printed lines and asks LineMatches about each pair, which in turn splits a shown line
 * at its "..." and lets PiecesMatch search for the pieces. Both searches backtrack, since a "..."
 * has no fixed length.
 */
#include "frame/tests/transcripts/TranscriptMatch.h"

#include <cctype>
#include <sstream>

namespace qv::testing {
namespace {

std::string WithoutEndSpaces(std::string text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
  return text;
}

bool IsAnyLines(const std::string& shown) {
  std::size_t start = 0;
  while (start < shown.size() && shown[start] == ' ') ++start;
  return WithoutEndSpaces(shown.substr(start)) == "...";
}

// The cast is needed because isalpha is undefined for a negative char, such as a byte of a UTF-8
// character.
bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

// The literal pieces between the "..." of a shown line, the spaces around each "..." going with it.
std::vector<std::string> PiecesOf(const std::string& shown) {
  // There is one piece more than there are "...", and a piece may be empty: "took ... s" gives
  // "took" and "s", "port ..." gives "port" and "".
  std::vector<std::string> pieces;
  std::size_t from = 0;
  for (;;) {
    const std::size_t at = shown.find("...", from);
    if (at == std::string::npos) {
      pieces.push_back(shown.substr(from));
      return pieces;
    }
    std::string piece = shown.substr(from, at - from);
    while (!piece.empty() && piece.back() == ' ') piece.pop_back();
    pieces.push_back(piece);
    from = at + 3;
    while (from < shown.size() && shown[from] == ' ') ++from;
  }
}

// pieces[k..] against printed[at..]: before each piece after the first a stretch of no letters
// holding at least one character that is not a space.
bool PiecesMatch(const std::vector<std::string>& pieces, std::size_t k, const std::string& printed, std::size_t at) {
  if (k == pieces.size()) return at == printed.size();
  const std::string& piece = pieces[k];
  if (k == 0) return printed.compare(0, piece.size(), piece) == 0 && PiecesMatch(pieces, 1, printed, piece.size());
  // Set once the stretch holds a character other than a space. For "took ... s" against "took 1.25
  // s" the search starts at 4, the "1" at 5 sets it, and "s" fits at 10, the end. Against "took
  // 1.25 ms" the "m" at 10 ends the search without a match.
  bool figure = false;
  for (std::size_t start = at;; ++start) {
    if (figure && printed.compare(start, piece.size(), piece) == 0 &&
        PiecesMatch(pieces, k + 1, printed, start + piece.size())) {
      return true;
    }
    // This comes after the try above because the next piece may itself begin with a letter, or be
    // empty and fit at the very end. It also keeps start from passing the end, where compare would
    // throw.
    if (start >= printed.size() || IsLetter(printed[start])) return false;
    figure = figure || printed[start] != ' ';
  }
}

// A program's own message line, which it prints on standard error.
bool IsMessageLine(const std::string& shown) {
  const std::size_t colon = shown.find(':');
  return colon != std::string::npos && IsTranscriptProgram(shown.substr(0, colon));
}

// The first line of standard output that begins with the message prefix of the step's program.
std::optional<std::string> MessageOnStandardOutput(const TranscriptStep& step, const StepOutput& output) {
  const std::string program = ProgramOf(step.command);
  if (!IsTranscriptProgram(program)) return std::nullopt;
  for (const auto& line : output.out) {
    if (line.rfind(program + ":", 0) == 0) return line;
  }
  return std::nullopt;
}

// Searches for an alignment of all shown lines with all printed ones, over states (i, j): shown
// lines from i on against printed lines from j on. Standard error follows standard output in
// printed_, and outLines_ marks the border.
class LineMatcher {
public:
  LineMatcher(const std::vector<ShownLine>& shown, const StepOutput& output)
      : shown_(shown), outLines_(output.out.size()) {
    printed_ = output.out;
    printed_.insert(printed_.end(), output.err.begin(), output.err.end());
    tried_.assign((shown_.size() + 1) * (printed_.size() + 1), 0);
  }

  bool Match() { return From(0, 0); }
  // The furthest shown line reached, and the printed line there.
  std::size_t FurthestShown() const { return furthestShown_; }
  std::size_t PrintedAtFurthest() const { return printedAtFurthest_; }
  const std::vector<std::string>& Printed() const { return printed_; }

private:
  bool From(std::size_t i, std::size_t j) {
    const std::size_t state = i * (printed_.size() + 1) + j;
    // Marking on entry is enough: a success returns through every caller at once, so a state met
    // again can only have failed. Without this, several "..." lines could make the search grow
    // exponentially.
    if (tried_[state]) return false;  // a state that failed before
    tried_[state] = 1;
    if (i > furthestShown_ || (i == furthestShown_ && j > printedAtFurthest_)) {
      furthestShown_ = i;
      printedAtFurthest_ = j;
    }
    if (i == shown_.size()) return j == printed_.size();
    // The wildcard first stands for no line, then takes one more, but only below outLines_. Shown
    // "out 1", "..." against "out 1" and an error line "warning" therefore fails: the warning has
    // to be shown.
    if (IsAnyLines(shown_[i].text)) return From(i + 1, j) || (j < outLines_ && From(i, j + 1));
    return j < printed_.size() && (j >= outLines_ || !IsMessageLine(shown_[i].text)) &&
           LineMatches(shown_[i].text, printed_[j]) && From(i + 1, j + 1);
  }

  // A reference, so the step's shown lines must outlive the matcher.
  const std::vector<ShownLine>& shown_;
  std::size_t outLines_;
  std::vector<std::string> printed_;
  std::vector<char> tried_;  // a state that failed once, by index
  std::size_t furthestShown_ = 0;
  std::size_t printedAtFurthest_ = 0;
};

std::string Quoted(const std::vector<std::string>& lines, const std::string& title) {
  std::ostringstream text;
  text << "  " << title << (lines.empty() ? " (nothing)" : ":") << "\n";
  for (const auto& line : lines) text << "    | " << line << "\n";
  return text.str();
}

}  // namespace

bool LineMatches(const std::string& shown, const std::string& printed) {
  const std::string wanted = WithoutEndSpaces(shown);
  const std::string got = WithoutEndSpaces(printed);
  if (wanted.find("...") == std::string::npos) return wanted == got;
  return PiecesMatch(PiecesOf(wanted), 0, got, 0);
}

std::optional<std::string> MismatchOf(const TranscriptStep& step, const StepOutput& output) {
  const auto printedLines = [&] {
    return Quoted(output.out, "standard output") + Quoted(output.err, "standard error");
  };
  // Checked before the alignment, because a "..." line would otherwise swallow the message and let
  // the step pass.
  if (const auto message = MessageOnStandardOutput(step, output)) {
    return std::to_string(step.pageLine) + ": `$ " + step.command + "`: it printed \"" + *message +
           "\" on standard output; its messages go to standard error\n" + printedLines();
  }
  LineMatcher matcher(step.shown, output);
  if (!matcher.Match()) {
    const std::size_t i = matcher.FurthestShown();
    const std::size_t j = matcher.PrintedAtFurthest();
    std::ostringstream text;
    if (i < step.shown.size()) {
      text << step.shown[i].pageLine << ": `$ " << step.command << "`: the line shown here, \"" << step.shown[i].text
           << "\", is not what it printed";
      text << (j < matcher.Printed().size() ? " (there: \"" + matcher.Printed()[j] + "\")" : " (its output had ended)");
    } else {
      // Here all shown lines were matched and output was left over, so j is a valid index:
      // reaching the end of both would have been a match. With nothing shown, the command's own
      // line is named.
      const int after = step.shown.empty() ? step.pageLine : step.shown.back().pageLine;
      text << after << ": `$ " << step.command << "`: it printed more than is shown, from \"" << matcher.Printed()[j]
           << "\"" << (j >= output.out.size() ? " (standard error: every line of it is shown)" : "");
    }
    text << "\n" << printedLines();
    return text.str();
  }
  if (output.exitCode != step.exitCode) {
    std::ostringstream text;
    // An exitPageLine of 0 means that the page shows no exit line, so the command's line is named
    // instead.
    text << (step.exitPageLine ? step.exitPageLine : step.pageLine) << ": `$ " << step.command << "` ended "
         << output.exitCode << ", the page shows "
         << (step.exitPageLine ? "[exit " + std::to_string(step.exitCode) + "]" : "no [exit N] (an end 0)") << "\n"
         << printedLines();
    return text.str();
  }
  return std::nullopt;
}

// Empty lines inside the text are kept, and an empty text gives no lines: "a\n\nb" gives "a", ""
// and "b".
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

}  // namespace qv::testing
