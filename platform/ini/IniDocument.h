#pragma once
// An INI file in memory, line by line, with the profile functions' reading rules: section and key
// names compared without regard to letter case, blanks around names and values ignored, ";" lines
// and blank lines kept but not read, the first section and the first key of a name winning.
// Edits change only the lines concerned, so comments and layout survive a write.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class IniDocument {
public:
  struct Entry {
    std::string key;                   // trimmed
    std::optional<std::string> value;  // trimmed; none for a line without "="
  };

  IniDocument() = default;

  // Text in UTF-8; lines end with CR LF, LF or CR.
  static IniDocument Parse(std::string_view utf8Text);
  // Reads a file: ANSI (Windows-1252) bytes, or UTF-8 when it starts with a UTF-8 byte-order mark.
  // Nothing when the file cannot be read.
  static std::optional<IniDocument> Load(const std::string& fileName);
  // Writes the file in its own encoding and line ends (ANSI and CR LF for a new one), through a
  // temporary file that replaces it; false when it cannot be written.
  bool Save(const std::string& fileName) const;

  // The whole text, UTF-8, every line ended by the document's line end.
  std::string Text() const;

  std::vector<std::string> SectionNames() const;
  bool HasSection(std::string_view section) const;
  // Entries of the first section of that name, in file order (comments and blank lines left out).
  std::vector<Entry> Entries(std::string_view section) const;
  // The value of the first such key in the first such section; nothing when either is missing or
  // the key's line has no "=".
  std::optional<std::string> Value(std::string_view section, std::string_view key) const;

  // Sets a key's value: the first line of the key is rewritten; a new key goes behind the
  // section's last non-blank line; a new section goes to the end of the file.
  void SetValue(std::string_view section, std::string_view key, std::string_view value);
  // Removes the first line of the key; false when there was none.
  bool DeleteKey(std::string_view section, std::string_view key);
  // Removes the first section of that name with all its lines; false when there was none.
  bool DeleteSection(std::string_view section);

  // Names compared as the profile functions compare them: without regard to letter case.
  static bool SameName(std::string_view a, std::string_view b);

private:
  enum class Kind { Blank, Comment, Section, Entry };
  struct Line {
    std::string text;  // as in the file, without its line end
    Kind kind = Kind::Blank;
    std::string name;  // section name or key
    std::optional<std::string> value;
  };
  static Line ParseLine(std::string text);
  // Index of the header of the first section of that name, or npos.
  std::size_t FindSection(std::string_view section) const;
  // Index behind the last line of the section that starts at header.
  std::size_t SectionEnd(std::size_t header) const;
  std::size_t FindKey(std::size_t header, std::string_view key) const;

  std::vector<Line> lines_;
  std::string lineEnd_ = "\r\n";
  bool utf8_ = false;  // the file carries a UTF-8 byte-order mark
};

}  // namespace qv
