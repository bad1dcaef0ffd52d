/*
 * Holds an INI file as a list of lines, each with its text beside the name and value parsed from
 * it, so an edit changes its own line and leaves comments, blanks and order alone. Loading picks
 * the encoding by the UTF-8 byte order mark and saving writes the same one back; in between, the
 * text is UTF-8. Lookups find a section header first and then search the lines down to the next
 * header. The first match wins, so a later duplicate section or key is reached only once the
 * earlier one is gone.
 */
#include "platform/ini/IniDocument.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include <unistd.h>

#include "platform/automation/CodePage.h"
#include "platform/automation/Utf8Text.h"

namespace qv {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Concat(std::string_view a, std::string_view b, std::string_view c) {
  std::string text;
  text.reserve(a.size() + b.size() + c.size());
  text.append(a).append(b).append(c);
  return text;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Lower case for the letters of the ANSI code page.
char32_t FoldCase(char32_t c) {
  // Capitals in 0xC0 to 0xDE lie 0x20 below their small letters, such as 0xC4 and 0xE4. 0xD7 is
  // the multiplication sign and has no case.
  if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 0x20;
  switch (c) {
    case 0x160: return 0x161;  // S caron
    case 0x152: return 0x153;  // OE
    case 0x17D: return 0x17E;  // Z caron
    case 0x178: return 0xFF;   // Y diaeresis
    default: return c;
  }
}

}  // namespace

bool IniDocument::SameName(std::string_view a, std::string_view b) {
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < a.size() && j < b.size()) {
    // The decoder moves the index it is given; the loop has no step of its own.
    if (FoldCase(DecodeUtf8At(a, i)) != FoldCase(DecodeUtf8At(b, j))) return false;
  }
  // Both names must end together, or "Key" would match "KeyName".
  return i == a.size() && j == b.size();
}

IniDocument::Line IniDocument::ParseLine(std::string text) {
  Line line;
  // A view into the text parameter, which may therefore be moved into the line only after the name
  // and value have been copied out.
  const std::string_view body = Trim(text);
  if (body.empty()) {
    line.kind = Kind::Blank;
  } else if (body.front() == ';') {
    line.kind = Kind::Comment;
  } else if (body.front() == '[') {
    line.kind = Kind::Section;
    std::string_view name = body.substr(1);
    // The last bracket closes the name, so "[a]b]" is named "a]b" and anything after that bracket
    // is ignored. Without one, the rest of the line is the name.
    const std::size_t close = name.rfind(']');
    if (close != std::string_view::npos) name = name.substr(0, close);
    line.name = std::string(Trim(name));
  } else {
    line.kind = Kind::Entry;
    // The first equals sign splits the line, so "a=b=c" has the value "b=c". A line without one is
    // an entry with an empty value.
    const std::size_t eq = body.find('=');
    if (eq == std::string_view::npos) {
      line.name = std::string(body);
    } else {
      line.name = std::string(Trim(body.substr(0, eq)));
      line.value = std::string(Trim(body.substr(eq + 1)));
    }
  }
  line.text = std::move(text);
  return line;
}

IniDocument IniDocument::Parse(std::string_view utf8Text) {
  IniDocument doc;
  bool lineEndSeen = false;
  std::size_t start = 0;
  // A last line without a line end still counts, and a line end at the very end adds no empty
  // line.
  while (start < utf8Text.size()) {
    std::size_t end = utf8Text.find_first_of("\r\n", start);
    std::size_t next = end;
    if (end == std::string_view::npos) {
      end = next = utf8Text.size();
    } else if (utf8Text[end] == '\r' && end + 1 < utf8Text.size() && utf8Text[end + 1] == '\n') {
      // The pair is taken as one line end; otherwise each would yield an extra blank line.
      next = end + 2;
      if (!lineEndSeen) doc.lineEnd_ = "\r\n";
      lineEndSeen = true;
    } else {
      next = end + 1;
      // The first line end met is kept for the whole document, and every line is written with it.
      if (!lineEndSeen) doc.lineEnd_.assign(1, utf8Text[end]);
      lineEndSeen = true;
    }
    doc.lines_.push_back(ParseLine(std::string(utf8Text.substr(start, end - start))));
    start = next;
  }
  return doc;
}

std::optional<IniDocument> IniDocument::Load(const std::string& fileName) {
  std::error_code error;
  // The overload with an error code does not throw; a missing file or a directory ends here as
  // nothing.
  if (!std::filesystem::is_regular_file(fileName, error)) return std::nullopt;
  std::ifstream in(fileName, std::ios::binary);
  if (!in) return std::nullopt;
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  const std::string_view view(bytes);
  if (view.substr(0, kUtf8Bom.size()) == kUtf8Bom) {
    IniDocument doc = Parse(view.substr(kUtf8Bom.size()));
    // Remembered so that saving puts the mark back and does not convert to the ANSI code page.
    doc.utf8_ = true;
    return doc;
  }
  return Parse(AnsiToUtf8(view));
}

std::string IniDocument::Text() const {
  std::string text;
  for (const auto& line : lines_) {
    text += line.text;
    // Also ends a last line that had no line end when it was read.
    text += lineEnd_;
  }
  return text;
}

bool IniDocument::Save(const std::string& fileName) const {
  const std::string bytes = utf8_ ? std::string(kUtf8Bom) + Text() : Utf8ToAnsi(Text());
  // The process id keeps two processes that save the same file from writing to one temporary. It
  // lies beside the target so that the rename stays within one file system.
  const std::string temporary = fileName + ".tmp" + std::to_string(::getpid());
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Brings buffered write errors out before the check below; without it a full disk could show
    // only when the stream closes, after the check.
    out.flush();
    if (!out) {
      out.close();
      std::remove(temporary.c_str());
      return false;
    }
  }
  std::error_code error;
  // The target keeps its old content until this point, and the rename replaces it in one step. The
  // stream is closed by then, as its block has ended.
  std::filesystem::rename(temporary, fileName, error);
  if (error) {
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

std::size_t IniDocument::FindSection(std::string_view section) const {
  // Stored section names are trimmed, so the name asked for must be too.
  section = Trim(section);
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].kind == Kind::Section && SameName(lines_[i].name, section)) return i;
  }
  return std::string::npos;
}

// One past the section's last line: the index of the next header, or the number of lines for the
// last section.
std::size_t IniDocument::SectionEnd(std::size_t header) const {
  std::size_t i = header + 1;
  while (i < lines_.size() && lines_[i].kind != Kind::Section) ++i;
  return i;
}

std::size_t IniDocument::FindKey(std::size_t header, std::string_view key) const {
  key = Trim(key);
  const std::size_t end = SectionEnd(header);
  for (std::size_t i = header + 1; i < end; ++i) {
    if (lines_[i].kind == Kind::Entry && SameName(lines_[i].name, key)) return i;
  }
  return std::string::npos;
}

std::vector<std::string> IniDocument::SectionNames() const {
  std::vector<std::string> names;
  for (const auto& line : lines_) {
    if (line.kind != Kind::Section) continue;
    bool seen = false;
    // A section that occurs twice is listed once, in its first spelling.
    for (const auto& name : names) seen = seen || SameName(name, line.name);
    if (!seen) names.push_back(line.name);
  }
  return names;
}

bool IniDocument::HasSection(std::string_view section) const { return FindSection(section) != std::string::npos; }

std::vector<IniDocument::Entry> IniDocument::Entries(std::string_view section) const {
  std::vector<Entry> entries;
  const std::size_t header = FindSection(section);
  if (header == std::string::npos) return entries;
  const std::size_t end = SectionEnd(header);
  for (std::size_t i = header + 1; i < end; ++i) {
    // Repeated keys are all listed here, whereas a lookup by key gives the first. Entries above
    // the first header belong to no section and are not reached.
    if (lines_[i].kind == Kind::Entry) entries.push_back(Entry{lines_[i].name, lines_[i].value});
  }
  return entries;
}

std::optional<std::string> IniDocument::Value(std::string_view section, std::string_view key) const {
  const std::size_t header = FindSection(section);
  if (header == std::string::npos) return std::nullopt;
  const std::size_t at = FindKey(header, key);
  if (at == std::string::npos) return std::nullopt;
  return lines_[at].value;
}

void IniDocument::SetValue(std::string_view section, std::string_view key, std::string_view value) {
  std::size_t header = FindSection(section);
  if (header == std::string::npos) {
    // A new section goes to the end of the document. It has no entries yet, so the key search
    // below finds nothing and the entry is inserted right after the header.
    lines_.push_back(ParseLine(Concat("[", Trim(section), "]")));
    header = lines_.size() - 1;
  }
  const std::size_t at = FindKey(header, key);
  if (at != std::string::npos) {
    // Keeps the key as the file spells it.
    lines_[at] = ParseLine(Concat(lines_[at].name, "=", value));
    return;
  }
  // Steps back over the blank lines that set off the next section, but never above the header.
  // With the lines [A], x=1, a blank and [B], the start is 3 and the new entry goes in at 2.
  std::size_t insert = SectionEnd(header);
  while (insert > header + 1 && lines_[insert - 1].kind == Kind::Blank) --insert;
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insert),
                ParseLine(Concat(Trim(key), "=", value)));
}

bool IniDocument::DeleteKey(std::string_view section, std::string_view key) {
  const std::size_t header = FindSection(section);
  if (header == std::string::npos) return false;
  const std::size_t at = FindKey(header, key);
  if (at == std::string::npos) return false;
  // Removes the first match only; a second entry with the same key then becomes the one found.
  lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(at));
  return true;
}

bool IniDocument::DeleteSection(std::string_view section) {
  const std::size_t header = FindSection(section);
  if (header == std::string::npos) return false;
  // Comments and blank lines up to the next header go with the section.
  lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(header),
               lines_.begin() + static_cast<std::ptrdiff_t>(SectionEnd(header)));
  return true;
}

}  // namespace qv
