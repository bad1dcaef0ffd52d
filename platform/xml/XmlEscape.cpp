/*
 * Replaces the characters that XML markup reserves, byte by byte, with one shared routine whose
 * flag selects the stricter attribute form.
 */
#include "platform/xml/XmlEscape.h"

namespace qv {

namespace {

// Writes the hexadecimal form without a leading zero: a tab (9) gives &#x9; and a carriage return
// (13) gives &#xD;.
void AppendCharacterReference(std::string& out, unsigned char c) {
  static const char kHex[] = "0123456789ABCDEF";
  out += "&#x";
  if (c >= 0x10) out += kHex[c >> 4];
  out += kHex[c & 0x0F];
  out += ';';
}

std::string Escape(std::string_view text, bool attribute) {
  std::string out;
  out.reserve(text.size() + 8);
  for (const char ch : text) {
    // Where char is signed, UTF-8 bytes from 0x80 up would be negative and fall under the test for
    // control characters below; unsigned, they pass through.
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"':
        if (attribute) out += "&quot;"; else out += ch;
        break;
      case '\'':
        if (attribute) out += "&apos;"; else out += ch;
        break;
      case '\t':
      case '\n':
        if (attribute) AppendCharacterReference(out, c); else out += ch;
        break;
      case '\r':
        // Parsers turn a literal carriage return into a line feed, even in text, so only a
        // reference survives reloading.
        AppendCharacterReference(out, c);
        break;
      default:
        // XML 1.0 has no form for the other control characters, not even a reference: a blank
        // keeps the document loadable.
        if (c < 0x20) out += ' '; else out += ch;
        break;
    }
  }
  return out;
}

}  // namespace

std::string XmlEscapeText(std::string_view text) { return Escape(text, false); }

std::string XmlEscapeAttribute(std::string_view value) { return Escape(value, true); }

}  // namespace qv
