/*
 * Turns a Markdown page into blocks of commands with their expected output, and runs nothing
 * itself. ReadConsoleBlocks walks the page once, holding at most one open fence, and hands each
 * line inside a console fence to ReadBlockLine, which adds to the newest block and its newest
 * step. Lines in other fences are only checked for commands that a reader would expect to be run.
 * Problems are collected as text starting with a page line number, and reading goes on after each,
 * so one pass can report several.
 */
#include "frame/tests/transcripts/ConsoleBlocks.h"

#include <cctype>
#include <sstream>

namespace qv::testing {
namespace {

constexpr const char* kNeedsServer = "# needs: hartip_test_server";

struct Fence {
  std::size_t indent = 0;
  char mark = '`';
  std::size_t length = 0;
  std::string info;
};

// A line that opens or closes a fenced block: up to its indent spaces, then three or more ` or ~.
std::optional<Fence> FenceOf(const std::string& line) {
  // Only spaces count as indent, so a line that starts with a tab is no fence.
  Fence fence;
  while (fence.indent < line.size() && line[fence.indent] == ' ') ++fence.indent;
  if (fence.indent >= line.size() || (line[fence.indent] != '`' && line[fence.indent] != '~')) return std::nullopt;
  fence.mark = line[fence.indent];
  std::size_t end = fence.indent;
  while (end < line.size() && line[end] == fence.mark) ++end;
  fence.length = end - fence.indent;
  // Every fence returned therefore has a length of three or more, which Closes compares against.
  if (fence.length < 3) return std::nullopt;
  std::size_t infoStart = end;
  while (infoStart < line.size() && line[infoStart] == ' ') ++infoStart;
  // Trailing white space is cut so that "console" followed by blanks still equals "console".
  std::size_t infoEnd = line.size();
  while (infoEnd > infoStart && std::isspace(static_cast<unsigned char>(line[infoEnd - 1]))) --infoEnd;
  fence.info = line.substr(infoStart, infoEnd - infoStart);
  return fence;
}

bool Closes(const Fence& open, const std::string& line) {
  const auto fence = FenceOf(line);
  // A shorter run, the other mark or a run with an info is content: a block opened with four
  // backticks can show a three-backtick fence inside it. The indent is not compared.
  return fence && fence->mark == open.mark && fence->length >= open.length && fence->info.empty();
}

// A fence info that names a console session otherwise than "console", which would not be run.
bool LooksLikeAConsoleSession(const std::string& info) {
  std::string word = info.substr(0, info.find_first_of(" \t"));
  for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // The whole info is compared first, then its lowercased first word. So "Console" and "console
  // title=x" are both caught, while "console{title=x}" is a single other word and is left to the
  // check on the block's commands.
  return info != "console" &&
         (word == "console" || word == "shell-session" || word == "sh-session" || word == "shellsession");
}

// A line of a block fenced neither as console nor as text that a transcript would run.
bool RunsATranscriptProgram(const std::string& line) {
  const std::size_t start = line.find_first_not_of(" \t");
  return start != std::string::npos && line.compare(start, 2, "$ ") == 0 &&
         IsTranscriptProgram(ProgramOf(line.substr(start + 2)));
}

std::vector<std::string> WordsOf(const std::string& command) {
  std::vector<std::string> words;
  std::istringstream in(command);
  std::string word;
  while (in >> word) words.push_back(word);
  return words;
}

bool IsAssignment(const std::string& word) {
  // What stands before the first "=" must be a shell variable name: "HOME=h" passes, while "=h",
  // "--port=1" and "2A=1" do not.
  const std::size_t equals = word.find('=');
  if (equals == 0 || equals == std::string::npos) return false;
  for (std::size_t i = 0; i < equals; ++i) {
    const unsigned char c = static_cast<unsigned char>(word[i]);
    if (!(std::isalnum(c) || c == '_') || (i == 0 && std::isdigit(c))) return false;
  }
  return true;
}

// The line with the fence's indent taken off, and no more.
std::string Unindented(const std::string& line, std::size_t indent) {
  // Deeper indentation belongs to the output and stays: with a fence indented by 3, a line with 5
  // leading spaces keeps 2. A line with fewer loses just those it has.
  std::size_t cut = 0;
  while (cut < indent && cut < line.size() && line[cut] == ' ') ++cut;
  return line.substr(cut);
}

// "[exit N]": N, or nothing for another line; *malformed set for a line that starts "[exit" but is
// not "[exit N]" with N a figure.
std::optional<int> ExitLine(const std::string& text, bool* malformed) {
  *malformed = false;
  if (text.rfind("[exit", 0) != 0) return std::nullopt;
  std::string trimmed = text;
  while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
  // The shortest valid form, "[exit 0]", has 8 characters, with the space at index 5. Checking the
  // size first keeps that index in range.
  if (trimmed.size() < 8 || trimmed[5] != ' ' || trimmed.back() != ']') {
    *malformed = true;
    return std::nullopt;
  }
  // Drops the 6 characters of "[exit " and the closing bracket: "[exit 5]" has 8, which leaves 1.
  const std::string figures = trimmed.substr(6, trimmed.size() - 7);
  // At most three figures, so the conversion below cannot overflow.
  if (figures.empty() || figures.size() > 3) {
    *malformed = true;
    return std::nullopt;
  }
  for (const char c : figures) {
    if (!std::isdigit(static_cast<unsigned char>(c))) {
      *malformed = true;
      return std::nullopt;
    }
  }
  return std::stoi(figures);
}

void ReadBlockLine(ConsoleBlock& block, const std::string& text, int pageLine, bool firstLine,
                   std::vector<std::string>& errors) {
  const auto error = [&](const std::string& what) { errors.push_back(std::to_string(pageLine) + ": " + what); };
  // Counts only on the line right after the fence; further down, the same text is read like any
  // other line.
  if (firstLine && text.rfind("# needs:", 0) == 0) {
    // The prefix must be followed by a space or the end of the line, so a longer program name that
    // merely starts the same is refused.
    if (text.rfind(kNeedsServer, 0) != 0 ||
        (text.size() > std::string(kNeedsServer).size() && text[std::string(kNeedsServer).size()] != ' ')) {
      error("a block can need hartip_test_server only: " + text);
      return;
    }
    std::string arguments = text.substr(std::string(kNeedsServer).size());
    while (!arguments.empty() && arguments.front() == ' ') arguments.erase(0, 1);
    // Set even when there are no arguments: an empty string still means that the block needs the
    // server.
    block.serverArguments = arguments;
    return;
  }
  if (text.rfind("$ ", 0) == 0 || text == "$") {
    if (text.size() < 3) {
      error("a \"$\" line without a command");
      return;
    }
    block.steps.push_back({pageLine, text.substr(2), {}, 0, 0});
    return;
  }
  if (block.steps.empty()) {
    if (!text.empty()) error("a line before the block's first command: " + text);
    return;
  }
  TranscriptStep& step = block.steps.back();
  // Tested by the line number, not the code, because a shown "[exit 0]" also ends the step. Even
  // an empty line after it is an error.
  if (step.exitPageLine != 0) {
    error("a line after the step's \"[exit " + std::to_string(step.exitCode) + "]\": " + text);
    return;
  }
  bool malformed = false;
  if (const auto code = ExitLine(text, &malformed)) {
    step.exitCode = *code;
    step.exitPageLine = pageLine;
    return;
  }
  if (malformed) {
    error("an exit is shown as \"[exit N]\", N a figure: " + text);
    return;
  }
  // Empty lines are kept too, as part of the expected output.
  step.shown.push_back({pageLine, text});
}

}  // namespace

std::string ProgramOf(const std::string& command) {
  const std::vector<std::string> words = WordsOf(command);
  std::size_t at = 0;
  bool afterEnv = false;
  // For `env -u NAME HOME=h build/bin/dtmframe read`, this passes "env", then "-u" with its value,
  // then the assignment, and stops at the path, from which the folder is cut. Options are skipped
  // only after "env"; elsewhere a word starting with "-" ends the loop.
  while (at < words.size()) {
    const std::string& word = words[at];
    if (word == "env") {
      afterEnv = true;
      ++at;
    } else if (afterEnv && word.rfind('-', 0) == 0) {
      at += word == "-u" || word == "-C" ? 2 : 1;  // the options that take a value
    } else if (IsAssignment(word)) {
      ++at;
    } else {
      break;
    }
  }
  // A command of assignments alone starts no program; the empty name matches none that a
  // transcript runs.
  if (at >= words.size()) return {};
  std::string program = words[at];
  if (const std::size_t slash = program.rfind('/'); slash != std::string::npos) program.erase(0, slash + 1);
  return program;
}

bool IsTranscriptProgram(const std::string& program) {
  return program == "dtmframe" || program == "qvregister" || program == "hartip_test_server";
}

PageTranscript ReadConsoleBlocks(const std::string& markdown) {
  PageTranscript page;
  std::istringstream lines(markdown);
  std::string line;
  int pageLine = 0;
  std::optional<Fence> open;
  int fenceLine = 0;
  bool console = false;
  bool refused = false;  // the open block is named an error already
  bool firstLine = false;
  while (std::getline(lines, line)) {
    ++pageLine;
    // Lets a page with CRLF line ends read the same as one with LF.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!open) {
      open = FenceOf(line);
      if (!open) continue;
      fenceLine = pageLine;
      console = open->info == "console";
      refused = LooksLikeAConsoleSession(open->info);
      if (refused) {
        page.errors.push_back(std::to_string(pageLine) + ": a console session fenced as \"" + open->info +
                              "\", which is not run: fence it as console");
      }
      firstLine = true;
      // Added as soon as the fence opens, so while `console` is true the last block is the open
      // one; the code below relies on that.
      if (console) page.blocks.push_back({pageLine, std::nullopt, {}});
      continue;
    }
    if (Closes(*open, line)) {
      if (console && page.blocks.back().steps.empty()) {
        page.errors.push_back(std::to_string(page.blocks.back().pageLine) + ": a console block without a \"$ \" line");
      }
      open.reset();
      continue;
    }
    if (!console) {
      // `refused` limits this to one error a block, and the error names the opening fence, since
      // that is the line to change.
      if (!refused && open->info != "text" && RunsATranscriptProgram(Unindented(line, open->indent))) {
        page.errors.push_back(std::to_string(fenceLine) + ": a block fenced as \"" + open->info + "\" holds `" +
                              line.substr(line.find('$')) +
                              "`, which is not run: fence it as console (or as text where it is not to run)");
        refused = true;
      }
      continue;
    }
    ReadBlockLine(page.blocks.back(), Unindented(line, open->indent), pageLine, firstLine, page.errors);
    // Cleared after whatever line comes first, even an empty one.
    firstLine = false;
  }
  // Reported at the page's last line. Steps already read from an unclosed console block stay in
  // the result.
  if (open) page.errors.push_back(std::to_string(pageLine) + ": a fenced block is never closed");
  return page;
}

}  // namespace qv::testing
