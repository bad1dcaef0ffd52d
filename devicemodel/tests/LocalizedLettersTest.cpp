// The French and German texts keep their accented letters and sharp s. RestoredLetters.tsv lists
// each word that had lost one to "?" with its spelling; none of them may be left in a "|fr|" or
// "|de|" segment of the device model's sources, nor in the layout texts and help pages made from
// them, and every "?" that is left must end a question the table lists (a word restored to itself).

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace qv {
namespace {

namespace fs = std::filesystem;

const fs::path kSources = QV_DEVICEMODEL_SOURCE_FOLDER;
const fs::path kLayoutFolder = QV_LAYOUT_TEMPLATE_FOLDER;

std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream content;
  content << file.rdbuf();
  return content.str();
}

// Language -> word as found -> word restored.
using LetterTable = std::map<std::string, std::map<std::string, std::string>>;

LetterTable ReadTable(const std::string& content) {
  LetterTable table;
  std::istringstream lines(content);
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] == '#') continue;
    const std::size_t first = line.find('\t');
    const std::size_t second = line.find('\t', first + 1);
    if (first == std::string::npos || second == std::string::npos) {
      ADD_FAILURE() << "table line without three columns: " << line;
      continue;
    }
    table[line.substr(0, first)][line.substr(first + 1, second - first - 1)] = line.substr(second + 1);
  }
  return table;
}

// Letters, digits, "?" and every byte of a multi-byte UTF-8 character belong to a word.
bool InWord(const std::string& text, std::size_t at) {
  if (at >= text.size()) return false;
  const auto c = static_cast<unsigned char>(text[at]);
  return std::isalnum(c) || c == '?' || c >= 0x80;
}

bool WholeWordAt(const std::string& text, std::size_t at, std::size_t length) {
  return (at == 0 || !InWord(text, at - 1)) && !InWord(text, at + length);
}

// Up to 30 bytes of the text on either side of `at`, cut between characters.
std::string Around(const std::string& text, std::size_t at) {
  const auto continuation = [&](std::size_t i) { return i < text.size() && (text[i] & 0xC0) == 0x80; };
  std::size_t from = at < 30 ? 0 : at - 30;
  std::size_t to = std::min(text.size(), at + 30);
  while (continuation(from)) --from;
  while (continuation(to)) ++to;
  return text.substr(from, to - from);
}

// What is wrong with the letters of one segment in a language: each listed word still in it, and
// each "?" that does not end a question the table lists.
std::vector<std::string> LetterFaults(const LetterTable& table, const std::string& language,
                                      const std::string& segment) {
  std::vector<std::string> faults;
  const auto words = table.find(language);
  if (words == table.end()) return faults;
  for (const auto& [found, restored] : words->second) {
    if (found == restored) continue;
    for (std::size_t at = segment.find(found); at != std::string::npos; at = segment.find(found, at + 1))
      if (WholeWordAt(segment, at, found.size())) faults.push_back("\"" + found + "\" is \"" + restored + "\"");
  }
  for (std::size_t mark = segment.find('?'); mark != std::string::npos; mark = segment.find('?', mark + 1)) {
    bool question = false;
    for (const auto& [found, restored] : words->second) {
      const std::size_t end = mark + 1;
      question = question || (found == restored && end >= found.size() &&
                              segment.compare(end - found.size(), found.size(), found) == 0 &&
                              WholeWordAt(segment, end - found.size(), found.size()));
    }
    if (!question) {
      faults.push_back("\"?\" that is no listed question in \"" + Around(segment, mark) + "\"");
    }
  }
  return faults;
}

struct Literal {
  int line;
  std::string text;  // as written in the source, adjacent literals joined
};

// The end of the literal that opens at `at` (a quote, or "R" of a raw literal), with its body.
std::size_t LiteralEnd(const std::string& source, std::size_t at, std::string& body) {
  if (source[at] == 'R') {
    const std::size_t open = source.find('(', at + 2);
    if (open == std::string::npos) return source.size();
    const std::string close = ")" + source.substr(at + 2, open - at - 2) + "\"";
    const std::size_t end = source.find(close, open);
    if (end == std::string::npos) return source.size();
    body = source.substr(open + 1, end - open - 1);
    return end + close.size();
  }
  std::size_t end = at + 1;
  while (end < source.size() && source[end] != '"') end += source[end] == '\\' ? 2 : 1;
  body = source.substr(at + 1, std::min(end, source.size()) - at - 1);
  return std::min(end + 1, source.size());
}

// The string literals of a C++ source, adjacent ones joined, as written (escapes stay); comments
// and character literals are passed over.
std::vector<Literal> JoinedLiterals(const std::string& source) {
  std::vector<Literal> literals;
  std::size_t lastEnd = std::string::npos;
  std::size_t at = 0;
  while (at < source.size()) {
    const char c = source[at];
    const bool wordBefore =
        at > 0 && (std::isalnum(static_cast<unsigned char>(source[at - 1])) || source[at - 1] == '_');
    if (source.compare(at, 2, "//") == 0) {
      at = std::min(source.find('\n', at), source.size());
    } else if (source.compare(at, 2, "/*") == 0) {
      at = std::min(source.find("*/", at + 2), source.size() - 2) + 2;
    } else if (c == '\'' && !wordBefore) {
      std::size_t end = at + 1;
      while (end < source.size() && source[end] != '\'') end += source[end] == '\\' ? 2 : 1;
      at = end + 1;
    } else if (c == '"' || (c == 'R' && !wordBefore && source.compare(at + 1, 1, "\"") == 0)) {
      std::string body;
      const std::size_t end = LiteralEnd(source, at, body);
      if (lastEnd != std::string::npos && source.find_first_not_of(" \t\r\n", lastEnd) == at) {
        literals.back().text += body;
      } else {
        const auto line = static_cast<int>(std::count(source.begin(), source.begin() + static_cast<long>(at), '\n'));
        literals.push_back({line + 1, body});
      }
      lastEnd = at = end;
    } else {
      ++at;
    }
  }
  return literals;
}

// The segments of a text behind the tags "|xx|", with their language; the untagged start is English.
std::vector<std::pair<std::string, std::string>> Segments(const std::string& text) {
  static const std::regex tag(R"(\|([a-z]{2})\|)");
  std::vector<std::pair<std::string, std::string>> segments;
  std::string language = "en";
  std::size_t from = 0;
  for (auto match = std::sregex_iterator(text.begin(), text.end(), tag); match != std::sregex_iterator(); ++match) {
    segments.emplace_back(language, text.substr(from, static_cast<std::size_t>(match->position()) - from));
    language = (*match)[1];
    from = static_cast<std::size_t>(match->position() + match->length());
  }
  segments.emplace_back(language, text.substr(from));
  return segments;
}

std::vector<std::string> FaultsOfText(const LetterTable& table, const std::string& text) {
  std::vector<std::string> faults;
  for (const auto& [language, segment] : Segments(text))
    for (const std::string& fault : LetterFaults(table, language, segment)) faults.push_back(language + ": " + fault);
  return faults;
}

const LetterTable kFixture = ReadTable(
    "# language, found, restored\n"
    "fr\tLin?aire\tLinéaire\n"
    "fr\t? la\tà la\n"
    "fr\tContinuer ?\tContinuer ?\n"
    "de\tFeldger?t\tFeldgerät\n"
    "de\tMe?ende\tMeßende\n"
    "de\tWeiter?\tWeiter?\n");

TEST(LocalizedLettersTest, FindsLostLettersAndUnlistedQuestionMarksInFrenchAndGermanOnly) {
  struct Case {
    const char* text;
    std::vector<std::string> faults;
  };
  const Case cases[] = {
      {"Linear|fr|Linéaire|de|Linear|kt|rinia", {}},
      {"Linear|fr|Lin?aire|de|Linear",
       {"fr: \"Lin?aire\" is \"Linéaire\"", "fr: \"?\" that is no listed question in \"Lin?aire\""}},
      // English and other languages keep their "?".
      {"Try again?|kt|ka?|de|Feldgerät", {}},
      {"|en|Go?|de|Weiter?|fr|Continuer ?", {}},
      // A question is listed whole: the same word with a space, or in the other language, is not one.
      {"|de|Weiter ?", {"de: \"?\" that is no listed question in \"Weiter ?\""}},
      {"|fr|Weiter?", {"fr: \"?\" that is no listed question in \"Weiter?\""}},
      // Words are whole: inside a longer word the table word is not named, but its "?" still counts.
      {"|de|Feldger?tes", {"de: \"?\" that is no listed question in \"Feldger?tes\""}},
      {"|de|Me?ende; Feldger?t.",
       {"de: \"Feldger?t\" is \"Feldgerät\"", "de: \"Me?ende\" is \"Meßende\"",
        "de: \"?\" that is no listed question in \"Me?ende; Feldger?t.\"",
        "de: \"?\" that is no listed question in \"Me?ende; Feldger?t.\""}},
      // A lone "?" before a word stands for "à".
      {"|fr|Permet ? la sortie",
       {"fr: \"? la\" is \"à la\"", "fr: \"?\" that is no listed question in \"Permet ? la sortie\""}},
      {"|fr|Mise à jour en cours ?", {"fr: \"?\" that is no listed question in \"Mise à jour en cours ?\""}},
  };
  for (const Case& c : cases) EXPECT_EQ(FaultsOfText(kFixture, c.text), c.faults) << c.text;
}

TEST(LocalizedLettersTest, ReadsTheTextsOfASourceAsItsStringLiteralsJoined) {
  const std::string source =
      "// \"|de|Feldger?t\" in a comment\n"
      "const char* a = \"Unit|fr|Unit?\" /* \"|de|?\" */;\n"
      "const char b = '\"';\n"
      "auto c = x ? \"Field device|de|Feldger\"\n"
      "             \"?t\" : R\"(C:\\\\path|de|a\"?)\";\n";
  const std::vector<Literal> literals = JoinedLiterals(source);
  ASSERT_EQ(literals.size(), 3u);
  EXPECT_EQ(literals[0].line, 2);
  EXPECT_EQ(literals[0].text, "Unit|fr|Unit?");
  EXPECT_EQ(literals[1].line, 4);
  EXPECT_EQ(literals[1].text, "Field device|de|Feldger?t");
  EXPECT_EQ(literals[2].line, 5);
  EXPECT_EQ(literals[2].text, "C:\\\\path|de|a\"?");
}

TEST(LocalizedLettersTest, NoFrenchOrGermanTextOfTheDeviceModelHasLostALetter) {
  const LetterTable table = ReadTable(ReadFile(kSources / "tests" / "RestoredLetters.tsv"));
  ASSERT_EQ(table.count("de"), 1u);
  ASSERT_GE(table.at("fr").size(), 100u);
  std::size_t segments = 0;
  for (const auto& entry : fs::recursive_directory_iterator(kSources)) {
    const fs::path& path = entry.path();
    const std::string extension = path.extension().string();
    if (extension != ".cpp" && extension != ".h" && extension != ".inc") continue;
    if (path.filename() == fs::path(__FILE__).filename()) continue;  // its cases hold lost letters on purpose
    for (const Literal& literal : JoinedLiterals(ReadFile(path))) {
      for (const auto& [language, segment] : Segments(literal.text)) segments += language == "fr" || language == "de";
      for (const std::string& fault : FaultsOfText(table, literal.text))
        ADD_FAILURE() << fs::relative(path, kSources).string() << ":" << literal.line << ": " << fault;
    }
  }
  EXPECT_GE(segments, 700u);
}

TEST(LocalizedLettersTest, NoFrenchOrGermanLayoutTextOrHelpPageHasLostALetter) {
  const LetterTable table = ReadTable(ReadFile(kSources / "tests" / "RestoredLetters.tsv"));
  const std::string texts = ReadFile(kLayoutFolder / "Q480Texts.xml");
  std::size_t languages = 0;
  const std::string open = "<LANG ID=\"";
  for (std::size_t at = texts.find(open); at != std::string::npos; at = texts.find(open, at + 1)) {
    const std::size_t idEnd = texts.find('"', at + open.size());
    const std::size_t end = texts.find("</LANG>", at);
    ASSERT_NE(end, std::string::npos);
    const std::string language = texts.substr(at + open.size(), idEnd - at - open.size());
    if (language != "fr" && language != "de") continue;
    ++languages;
    for (const std::string& fault : LetterFaults(table, language, texts.substr(idEnd, end - idEnd)))
      ADD_FAILURE() << "Q480Texts.xml " << language << ": " << fault;
  }
  EXPECT_EQ(languages, 2u);
  for (const std::string language : {"fr", "de"}) {
    const std::string page = ReadFile(kLayoutFolder / ("Q480Help_" + language + ".html"));
    ASSERT_FALSE(page.empty()) << language;
    for (const std::string& fault : LetterFaults(table, language, page))
      ADD_FAILURE() << "Q480Help_" << language << ".html: " << fault;
  }
}

}  // namespace
}  // namespace qv
