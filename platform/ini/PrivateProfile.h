#pragma once
// The profile functions for INI files, with the rules of the Windows ANSI functions:
// - files are ANSI (Windows-1252) bytes, converted to and from UTF-8 text (a file that starts with
//   a UTF-8 byte-order mark is read and written as UTF-8);
// - section and key names are compared without regard to letter case; blanks around names and
//   values do not count; ";" lines are comments; lines end with CR LF or LF;
// - the first section of a name, and its first key of a name, win;
// - a missing file, section or key is no error: the default text or an empty result.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// The buffer of the callers: 256 characters, of which at most 255 carry text.
constexpr std::size_t kProfileBufferSize = 256;

// The value of a key, or defaultText when the file, section or key is missing or the key's line
// has no "=". A value enclosed in a pair of double or single quotes loses them; trailing blanks
// of defaultText are dropped. The result is cut to bufferSize - 1 characters (characters of the
// ANSI file, that is bytes), then at its first NUL.
std::string GetPrivateProfileString(std::string_view section, std::string_view key, std::string_view defaultText,
                                    const std::string& fileName, std::size_t bufferSize = kProfileBufferSize);

// The entries of a section in file order as "key=value" texts (names and values trimmed,
// quotes kept, a line without "=" as its text), comments and blank lines left out.
std::vector<std::string> GetPrivateProfileSectionLines(std::string_view section, const std::string& fileName);

// The same as one text: each entry followed by a NUL, the list followed by a second NUL;
// empty when the section is missing or has no entries.
std::string GetPrivateProfileSection(std::string_view section, const std::string& fileName);

// The section names in file order (each once).
std::vector<std::string> GetPrivateProfileSectionNames(const std::string& fileName);

// The key names of a section in file order.
std::vector<std::string> GetPrivateProfileKeys(std::string_view section, const std::string& fileName);

// Writes "key=value" into a section, creating the file and the section when needed. No value
// deletes the key; no key deletes the section with all its entries. Returns false when the file
// cannot be written, or when a name or value would break the file's lines (a line break or NUL
// in any of them, "]" in the section name, "=" in the key, a key starting with ";" or "[").
// Deleting from a missing file or section succeeds and writes nothing.
bool WritePrivateProfileString(std::string_view section, std::optional<std::string_view> key,
                               std::optional<std::string_view> value, const std::string& fileName);

}  // namespace qv
