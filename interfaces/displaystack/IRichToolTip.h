#pragma once
// IRichToolTip: a formatted text window shown beside a display item. Text is appended in the
// current paragraph and character format; CR LF starts a new paragraph.

#include <cstdint>
#include <string>

#include "platform/automation/Object.h"

namespace qv {

class IRichToolTip : public virtual Object {
public:
  // 0 left, 1 right, 2 centre.
  virtual void SetParagraphAlignment(std::int32_t value) = 0;
  virtual void SetFontName(const std::string& value) = 0;
  virtual void SetFontSize(float points) = 0;
  virtual void SetBold(bool value) = 0;
  virtual void SetItalic(bool value) = 0;
  // OLE colour; 0x80000000 and up name a system colour.
  virtual void SetTextColor(std::int32_t value) = 0;
  // Indents in twips (1/1440 inch).
  virtual std::int32_t Indent() = 0;
  virtual void SetIndent(std::int32_t value) = 0;
  virtual void SetHangingIndent(std::int32_t value) = 0;
  virtual void SetBullet(bool value) = 0;
  virtual void AddText(const std::string& text) = 0;
  // The plain text written so far.
  virtual std::string Text() = 0;
  // Position and height of the window in pixels of its page.
  virtual void SetTop(std::int32_t value) = 0;
  virtual void SetHeight(std::int32_t value) = 0;
};

}  // namespace qv
