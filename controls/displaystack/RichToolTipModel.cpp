/*
 * Collects tool-tip text piece by piece and turns it into HTML. AddText splits its input at "\r\n"
 * into paragraphs of runs, copying the character and paragraph formats last set, so a format must
 * be set before the text it applies to. Html reads the stored paragraphs and changes nothing.
 */
#include "controls/displaystack/RichToolTipModel.h"

#include <cstdio>

namespace qv {
namespace {

std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      // HTML collapses white space, so a tab becomes four non-breaking spaces.
      case '\t': out += "&nbsp;&nbsp;&nbsp;&nbsp;"; break;
      default: out += c;
    }
  }
  return out;
}

// An OLE colour (0x00BBGGRR) as a CSS property; a system colour leaves the widget's own.
std::string CssColor(std::int32_t ole) {
  if (static_cast<std::uint32_t>(ole) >= 0x80000000u) return {};
  const auto v = static_cast<std::uint32_t>(ole);
  char text[8];
  // The low byte is red, so 255 gives "#ff0000"; seven characters and the terminator fill the
  // buffer exactly.
  std::snprintf(text, sizeof text, "#%02x%02x%02x", v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
  return std::string("; color:") + text;
}

// Twips to pixels at 96 dpi.
int Pixels(std::int32_t twips) { return twips * 96 / 1440; }

}  // namespace

void RichToolTipModel::AddText(const std::string& text) {
  text_ += text;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t br = text.find("\r\n", pos);
    const std::string part = text.substr(pos, br == std::string::npos ? std::string::npos : br - pos);
    if (!paragraphOpen_) {
      paragraphs_.push_back(Paragraph{paragraph_, {}});
      paragraphOpen_ = true;
    }
    if (!part.empty()) paragraphs_.back().runs.push_back(Run{part, format_});
    // A paragraph takes the format in force when text was last added to it.
    paragraphs_.back().format = paragraph_;
    if (br == std::string::npos) break;
    // The next paragraph is opened only when more text comes, so a trailing "\r\n" adds no empty
    // paragraph, and a format set after it leaves the closed one alone.
    paragraphOpen_ = false;
    pos = br + 2;
  }
}

std::string RichToolTipModel::Html() const {
  static const char* const kAlign[] = {"left", "right", "center"};
  std::string html;
  for (const Paragraph& p : paragraphs_) {
    const int align = p.format.alignment >= 0 && p.format.alignment <= 2 ? p.format.alignment : 0;
    // The negative text-indent pulls the first line back by the hanging amount: indent 300 and
    // hanging 150 twips give a margin of 30px and a first line at 20px.
    html += "<p style=\"margin:0; text-align:" + std::string(kAlign[align]) + "; margin-left:" +
            std::to_string(Pixels(p.format.indent + p.format.hanging)) + "px; text-indent:" +
            std::to_string(-Pixels(p.format.hanging)) + "px\">";
    if (p.format.bullet) html += "&bull;&nbsp;";
    for (const Run& r : p.runs) {
      html += "<span style=\"font-family:'" + Escaped(r.format.fontName) + "'; font-size:" +
              std::to_string(static_cast<int>(r.format.fontSize)) + "pt" + CssColor(r.format.color) +
              (r.format.bold ? "; font-weight:bold" : "") + (r.format.italic ? "; font-style:italic" : "") + "\">" +
              Escaped(r.text) + "</span>";
    }
    html += "</p>";
  }
  return html;
}

}  // namespace qv
