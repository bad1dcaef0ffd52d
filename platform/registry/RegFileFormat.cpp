/*
 * Turns registry export text into a tree and a tree back into such text. Reading strips a
 * byte-order mark, then Reader takes the text line by line: a key line selects the current node,
 * and value lines change that node until the next key line. Writing walks the tree depth-first and
 * builds each line with the Append functions, whose escapes and hex form Reader understands. Edits
 * reach the tree as lines are read, so a malformed line leaves the earlier ones applied; a caller
 * that needs all or nothing must read into a fresh tree.
 */
#include "platform/registry/RegFileFormat.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/com/errors/ComError.h"
#include "platform/registry/RegistryNode.h"
#include "platform/registry/RegistryText.h"

namespace qv {
namespace {

// Reading accepts either header, while writing uses this one alone.
constexpr std::string_view kHeader5 = "Windows Registry Editor Version 5.00";
constexpr std::string_view kHeader4 = "REGEDIT4";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Carriage returns count as blanks here, which is how CR LF files are handled: NextLine cuts at
// the line feed and leaves the CR behind.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && (IsBlank(text.front()) || text.front() == '\r')) text.remove_prefix(1);
  while (!text.empty() && (IsBlank(text.back()) || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

// Gives -1 for anything but a hexadecimal digit; callers must test for it before shifting the
// digit into a number.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && RegistryNamesEqual(text.substr(0, prefix.size()), prefix);
}

// Holds views and references to the text, the tree and the source name, so all three must outlive
// it. One instance reads one text, since the position and the current key are not reset.
class Reader {
public:
  Reader(std::string_view text, RegistryTree& tree, const std::string& sourceName)
      : text_(text), tree_(tree), source_(sourceName) {}

  void Run() {
    bool headerSeen = false;
    while (NextLine()) {
      const std::string_view line = Trim(line_);
      if (line.empty()) continue;
      // The header test comes before the comment test, so only blank lines may precede the header.
      if (!headerSeen) {
        if (line != kHeader5 && line != kHeader4) {
          Fail("the first line must be \"" + std::string(kHeader5) + "\"");
        }
        headerSeen = true;
        continue;
      }
      if (line.front() == ';') continue;
      if (line.front() == '[') {
        ReadKeyLine(line);
      } else if (line.front() == '"' || line.front() == '@') {
        ReadValueLine(line);
      } else {
        Fail("unexpected text \"" + std::string(line) + "\"");
      }
    }
  }

private:
  // Moves line_ to the next line and counts it. "a\nb" gives "a" and then "b"; a final line feed
  // adds no empty line. ReadHexValue calls it as well, so continuation lines are counted too.
  bool NextLine() {
    if (pos_ >= text_.size()) return false;
    const auto end = text_.find('\n', pos_);
    line_ = text_.substr(pos_, end == std::string_view::npos ? std::string_view::npos : end - pos_);
    pos_ = end == std::string_view::npos ? text_.size() : end + 1;
    ++lineNumber_;
    return true;
  }

  // Names the line read last, which for continued hex data is the last continuation line and not
  // the one with the value's name.
  [[noreturn]] void Fail(const std::string& message) const {
    throw ComError(HRESULT_ERROR_INVALID_DATA, "Registry",
                   source_ + ": line " + std::to_string(lineNumber_) + ": not a registry file: " + message);
  }

  void ReadKeyLine(std::string_view line) {
    // The last bracket closes the key, so a name may itself contain one: "[A]B]" has the path text
    // A]B.
    const auto close = line.rfind(']');
    // Refusing "[]" here also guarantees that the path text is not empty, which the call of
    // front() below needs.
    if (close == std::string_view::npos || close == 1 || !Trim(line.substr(close + 1)).empty()) {
      Fail("malformed key line \"" + std::string(line) + "\"");
    }
    std::string_view pathText = line.substr(1, close - 1);
    const bool remove = pathText.front() == '-';
    if (remove) pathText.remove_prefix(1);
    // A deletion must not take the shortcut, which would create the key it is meant to remove.
    if (!remove) {
      if (RegistryNode* node = FindOrCreateBelowLastKey(pathText)) {
        current_ = node;
        currentRemoved_ = false;
        return;
      }
    }
    RegistryKeyPath path;
    try {
      path = RegistryKeyPath::Parse(pathText);
    } catch (const ComError& error) {
      Fail(error.Description());
    }
    if (remove) {
      // A path that is only a root has no names: nothing is removed, but the section still counts
      // as deleted.
      if (!path.names.empty()) tree_.Remove(path);
      // The old node may lie inside the removed subtree, so the pointer is dropped. Value lines
      // are then refused until another key line comes.
      current_ = nullptr;
      currentRemoved_ = true;
      lastKey_.clear();
      lastKeySteps_.clear();  // the removal may have taken their nodes
    } else {
      current_ = &tree_.FindOrCreate(path);
      currentRemoved_ = false;
      RememberLastKey(KeyNamesText(pathText), path);
    }
  }

  // The key path without the leading and the one trailing backslash that Parse drops.
  static std::string_view KeyNamesText(std::string_view pathText) {
    if (!pathText.empty() && pathText.front() == '\\') pathText.remove_prefix(1);
    if (!pathText.empty() && pathText.back() == '\\') pathText.remove_suffix(1);
    return pathText;
  }

  // Keys come parent before child: the nodes of the last key's path serve the next key that names
  // one of them spelled alike, so that only the names below it are looked up.
  void RememberLastKey(std::string_view namesText, const RegistryKeyPath& path) {
    // For HKEY_CURRENT_USER\A\BC the steps end at 17, 19 and 22: the root, A and BC. FindChild
    // finds each name because the caller has just created the whole path.
    lastKey_.assign(namesText);
    lastKeySteps_.clear();
    RegistryNode* node = &tree_.Root(path.root);
    std::size_t end = namesText.find('\\');
    lastKeySteps_.push_back({end == std::string_view::npos ? namesText.size() : end, node});
    for (const auto& name : path.names) {
      node = node->FindChild(name);
      end = namesText.find('\\', end + 1);
      lastKeySteps_.push_back({end == std::string_view::npos ? namesText.size() : end, node});
    }
  }

  // The key below one on the last key's path, made as needed; nullptr when there is none such or
  // a name below it is not valid (the full parse then decides, with its error).
  RegistryNode* FindOrCreateBelowLastKey(std::string_view pathText) {
    const std::string_view namesText = KeyNamesText(pathText);
    // Goes from the deepest step to the root, so the first match is the longest shared path and
    // leaves the fewest names to look up.
    for (std::size_t step = lastKeySteps_.size(); step-- > 0;) {
      const std::size_t end = lastKeySteps_[step].end;
      // The size test comes first so that namesText[end] is in range. The backslash test keeps A
      // from matching the start of AB.
      if (namesText.size() <= end + 1 || namesText[end] != '\\' ||
          namesText.compare(0, end, std::string_view(lastKey_).substr(0, end)) != 0) {
        continue;
      }
      std::vector<std::string_view> names;
      for (std::string_view rest = namesText.substr(end + 1);;) {
        const auto slash = rest.find('\\');
        const std::string_view name = rest.substr(0, slash);
        // All names are checked before the first node is made, so returning nullptr leaves both
        // the tree and the remembered path untouched.
        if (!IsRegistryKeyName(name)) return nullptr;
        names.push_back(name);
        if (slash == std::string_view::npos) break;
        rest.remove_prefix(slash + 1);
      }
      // Cuts the remembered path back to the shared part and then extends it. After
      // HKEY_CURRENT_USER\A\BC, the key HKEY_CURRENT_USER\A\D matches at 19, drops the step for BC
      // and adds one ending at 21.
      lastKeySteps_.resize(step + 1);
      lastKey_.resize(end);
      RegistryNode* node = lastKeySteps_.back().node;
      for (const auto name : names) {
        node = &node->ChildOrNew(name);
        lastKey_ += '\\';
        lastKey_ += name;
        lastKeySteps_.push_back({lastKey_.size(), node});
      }
      return node;
    }
    return nullptr;
  }

  // A quoted text starting at text[0] == '"'; returns it unescaped and leaves text after the quote.
  std::string ReadQuoted(std::string_view& text) {
    std::string result;
    std::size_t i = 1;
    while (true) {
      const auto special = text.find_first_of("\"\\", i);
      if (special == std::string_view::npos) Fail("missing closing quote");
      result.append(text, i, special - i);
      i = special;
      if (text[i] == '"') break;
      // Only an escaped backslash or quote loses its backslash. Before any other character it is
      // kept as text, so "C:\dir" reads as C:\dir.
      if (i + 1 < text.size() && (text[i + 1] == '\\' || text[i + 1] == '"')) {
        result += text[i + 1];
        i += 2;
        continue;
      }
      result += '\\';
      ++i;
    }
    text.remove_prefix(i + 1);
    return result;
  }

  // Splits the line into name, equals sign and data, then picks the kind of value by how the data
  // begins. The name is checked before the data, so even a deletion needs a valid name.
  void ReadValueLine(std::string_view line) {
    if (!current_) {
      Fail(currentRemoved_ ? "value inside a deleted key" : "value outside a key section");
    }
    // An empty name stands for the key's default value, which is what @ means.
    std::string name;
    std::string_view rest = line;
    if (rest.front() == '@') {
      rest.remove_prefix(1);
    } else {
      name = ReadQuoted(rest);
    }
    rest = Trim(rest);
    if (rest.empty() || rest.front() != '=') Fail("missing \"=\" after the value name");
    rest = Trim(rest.substr(1));
    try {
      CheckRegistryValueName(name);
    } catch (const ComError& error) {
      Fail(error.Description());
    }

    // Only a bare dash deletes; a quoted "-" is an ordinary text.
    if (rest == "-") {
      current_->RemoveValue(name);
    } else if (!rest.empty() && rest.front() == '"') {
      std::string text = ReadQuoted(rest);
      if (!Trim(rest).empty()) Fail("unexpected text after the closing quote");
      current_->SetValue(RegistryValue::String(std::move(name), std::move(text)));
    } else if (StartsWithNoCase(rest, "dword:")) {
      const std::string_view digits = Trim(rest.substr(6));
      // Eight digits of four bits each just fill the 32-bit number, so the shifts below lose
      // nothing. For example, dword:4e20 gives 20000.
      if (digits.empty() || digits.size() > 8) Fail("a dword needs 1 to 8 hexadecimal digits");
      std::uint32_t number = 0;
      for (const char c : digits) {
        const int digit = HexDigit(c);
        if (digit < 0) Fail("invalid hexadecimal digit in dword \"" + std::string(digits) + "\"");
        number = (number << 4) | static_cast<std::uint32_t>(digit);
      }
      current_->SetValue(RegistryValue::Dword(std::move(name), number));
    } else if (StartsWithNoCase(rest, "hex")) {
      ReadHexValue(std::move(name), rest.substr(3));
    } else {
      Fail("unrecognised value data \"" + std::string(rest) + "\"");
    }
  }

  // Reads the optional type number, joins continuation lines and then splits the list at its
  // commas. An empty list is allowed and gives a value without bytes.
  void ReadHexValue(std::string name, std::string_view rest) {
    std::uint32_t type = static_cast<std::uint32_t>(RegistryValueType::Binary);
    if (!rest.empty() && rest.front() == '(') {
      const auto close = rest.find(')');
      // The bracket opens at 0, so a closing position of at most 9 leaves 1 to 8 digits, which fit
      // the 32-bit type.
      if (close == std::string_view::npos || close == 1 || close > 9) Fail("malformed hex(type) prefix");
      type = 0;
      for (const char c : rest.substr(1, close - 1)) {
        const int digit = HexDigit(c);
        if (digit < 0) Fail("malformed hex(type) prefix");
        type = (type << 4) | static_cast<std::uint32_t>(digit);
      }
      rest.remove_prefix(close + 1);
    }
    if (rest.empty() || rest.front() != ':') Fail("missing \":\" after hex");
    // A copy is needed because the continuation lines are joined to it. Trimming each piece lets a
    // backslash followed by blanks still count as the last character.
    std::string list(Trim(rest.substr(1)));
    while (!list.empty() && list.back() == '\\') {
      list.pop_back();
      if (!NextLine()) Fail("hex data continued past the end of the file");
      list += Trim(line_);
    }

    std::vector<std::uint8_t> bytes;
    std::string_view items = Trim(list);
    while (!items.empty()) {
      const auto comma = items.find(',');
      const std::string_view item = Trim(items.substr(0, comma));
      if (item.empty() && comma == std::string_view::npos) break;  // a trailing comma
      // A gap as in 01,,02 is refused, while a single digit is accepted as a whole byte. Two
      // digits at most keep the value within 0 to 255.
      if (item.empty() || item.size() > 2) Fail("malformed hex byte \"" + std::string(item) + "\"");
      int value = 0;
      for (const char c : item) {
        const int digit = HexDigit(c);
        if (digit < 0) Fail("malformed hex byte \"" + std::string(item) + "\"");
        value = value * 16 + digit;
      }
      bytes.push_back(static_cast<std::uint8_t>(value));
      if (comma == std::string_view::npos) break;
      items.remove_prefix(comma + 1);
    }
    try {
      current_->SetValue(RegistryValue::Raw(std::move(name), type, std::move(bytes)));
    } catch (const ComError& error) {
      Fail(error.Description());
    }
  }

  std::string_view text_;
  RegistryTree& tree_;
  // A reference, not a copy: the caller's name must stay alive while Run is working.
  const std::string& source_;
  std::size_t pos_ = 0;
  std::string_view line_;
  int lineNumber_ = 0;
  // Null before the first key line and after a deletion; currentRemoved_ tells the two apart for
  // the error message.
  RegistryNode* current_ = nullptr;
  bool currentRemoved_ = false;
  struct KeyStep {
    std::size_t end;  // the key's path is lastKey_'s first `end` characters
    RegistryNode* node;
  };
  std::string lastKey_;
  std::vector<KeyStep> lastKeySteps_;
};

// Escapes the two characters that ReadQuoted unescapes, so quoted text reads back unchanged.
void AppendQuoted(std::string& out, std::string_view text) {
  out += '"';
  for (const char c : text) {
    if (c == '\\' || c == '"') out += '\\';
    out += c;
  }
  out += '"';
}

bool NeedsHexForm(std::string_view text) {
  for (const char c : text) {
    // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass for control
    // characters without this cast.
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) return true;
  }
  return false;
}

void AppendHex(std::string& out, std::size_t lineStart, const std::vector<std::uint8_t>& bytes) {
  static const char kDigits[] = "0123456789abcdef";
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    out += kDigits[bytes[i] >> 4];
    out += kDigits[bytes[i] & 0xF];
    if (i + 1 < bytes.size()) {
      out += ',';
      // Breaks only after a comma with another byte to follow, so the data never ends in a
      // continuation. A continuation line takes 25 bytes: 2 blanks and 25 times 3 characters make
      // 77, which is over 76.
      if (out.size() - lineStart > 76) {
        out += "\\\n  ";
        // The new line begins at its two blanks, which count towards its width.
        lineStart = out.size() - 2;
      }
    }
  }
}

void AppendValue(std::string& out, const RegistryValue& value) {
  // Taken before the name is written, so that a long name makes the first line of hex data break
  // earlier.
  const std::size_t lineStart = out.size();
  if (value.Name().empty()) {
    out += '@';
  } else {
    AppendQuoted(out, value.Name());
  }
  out += '=';
  const auto type = value.Type();
  // A text with control characters falls through to the last branch, where it is written as bytes
  // under its type number.
  if (type == RegistryValueType::String && !NeedsHexForm(value.Text())) {
    AppendQuoted(out, value.Text());
  } else if (type == RegistryValueType::Dword) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "dword:%08x", static_cast<unsigned>(value.Number()));
    out += buffer;
  } else {
    if (type == RegistryValueType::Binary) {
      out += "hex:";
    } else {
      char buffer[24];
      std::snprintf(buffer, sizeof buffer, "hex(%x):", static_cast<unsigned>(value.TypeNumber()));
      out += buffer;
    }
    AppendHex(out, lineStart, value.Bytes());
  }
  out += '\n';
}

// Writes the node's own section before its children, so a parent's line precedes theirs; Reader's
// shortcut for the last key profits from this order. Child paths use Name() and not the map key.
void AppendKey(std::string& out, const RegistryNode& node, const std::string& path, bool isRoot) {
  if (!isRoot || !node.Values().empty()) {
    out += '[';
    out += path;
    out += "]\n";
    for (const auto& value : node.Values()) AppendValue(out, value);
    out += '\n';
  }
  for (const auto& [key, child] : node.Children()) AppendKey(out, *child, path + "\\" + child->Name(), false);
}

}  // namespace

void ReadRegFile(std::string_view text, RegistryTree& tree, const std::string& sourceName) {
  // Declared outside the branch because text may view it until Run has finished.
  std::string converted;
  if (text.size() >= 2 && static_cast<unsigned char>(text[0]) == 0xFF && static_cast<unsigned char>(text[1]) == 0xFE) {
    // Skips the 2-byte mark and rounds down to whole 16-bit units: 5 remaining bytes give 4, and
    // the odd one is ignored.
    converted = Utf16LeToUtf8(reinterpret_cast<const std::uint8_t*>(text.data()) + 2, (text.size() - 2) & ~std::size_t{1});
    text = converted;
  } else if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") {
    text.remove_prefix(3);
  }
  Reader(text, tree, sourceName).Run();
}

std::string WriteRegFile(const RegistryTree& tree) {
  std::string out(kHeader5);
  out += "\n\n";
  // The fixed order of the roots helps to give equal trees equal text, which RegistryHive relies
  // on to tell whether a change needs saving.
  for (const RegistryRoot root : {RegistryRoot::ClassesRoot, RegistryRoot::CurrentUser, RegistryRoot::LocalMachine}) {
    AppendKey(out, tree.Root(root), RegistryRootName(root), true);
  }
  return out;
}

}  // namespace qv
