/*
 * Measures text by UTF-8 sequences and pads columns by that measure, so that accented letters do
 * not shift a column. The width is counted per code point, not per terminal cell.
 */
#include "frame/host/common/ShownText.h"

#include "platform/terminaltext/TerminalText.h"

namespace qv {

std::size_t ShownWidth(std::string_view text) {
  std::size_t width = 0;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 1;
    // Bytes that start no sequence, such as 0xC0 or a stray continuation byte, keep length 1.
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
    }
    // A lead byte without its continuation bytes counts alone.
    std::size_t taken = 1;
    while (taken < length && i + taken < text.size() && (static_cast<unsigned char>(text[i + taken]) & 0xC0) == 0x80)
      ++taken;
    // A broken sequence advances by one byte: E2 82 at the end of the text wants three bytes, has
    // two, and so counts as two characters.
    i += taken == length ? length : 1;
    ++width;
  }
  return width;
}

std::string PaddedRight(std::string_view text, std::size_t width) {
  std::string padded(text);
  const std::size_t shown = ShownWidth(text);
  // Without this test the unsigned subtraction would wrap for a text wider than the column.
  if (shown < width) padded.append(width - shown, ' ');
  return padded;
}

std::string PaddedLeft(std::string_view text, std::size_t width) {
  const std::size_t shown = ShownWidth(text);
  std::string padded(shown < width ? width - shown : 0, ' ');
  padded.append(text);
  return padded;
}

std::string EscapedLines(std::string_view text) { return TerminalText(text, {.keepLineEnds = true, .keepTabs = true}); }

}  // namespace qv
