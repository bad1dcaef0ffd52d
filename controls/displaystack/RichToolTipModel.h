#pragma once
// The rich tool-tip window's text without its widget: runs of text with their character format in
// paragraphs with their own format, written out as plain text or as HTML for the widget.

#include <string>
#include <vector>

#include "interfaces/displaystack/IRichToolTip.h"

namespace qv {

class RichToolTipModel : public IRichToolTip {
public:
  RichToolTipModel(std::int32_t itemIndex, std::int32_t kind) : itemIndex_(itemIndex), kind_(kind) {}

  void SetParagraphAlignment(std::int32_t value) override { paragraph_.alignment = value; }
  void SetFontName(const std::string& value) override { format_.fontName = value; }
  void SetFontSize(float points) override { format_.fontSize = points; }
  void SetBold(bool value) override { format_.bold = value; }
  void SetItalic(bool value) override { format_.italic = value; }
  void SetTextColor(std::int32_t value) override { format_.color = value; }
  std::int32_t Indent() override { return paragraph_.indent; }
  void SetIndent(std::int32_t value) override { paragraph_.indent = value; }
  void SetHangingIndent(std::int32_t value) override { paragraph_.hanging = value; }
  void SetBullet(bool value) override { paragraph_.bullet = value; }
  void AddText(const std::string& text) override;
  std::string Text() override { return text_; }
  void SetTop(std::int32_t value) override { top_ = value; }
  void SetHeight(std::int32_t value) override { height_ = value; }

  std::int32_t ItemIndex() const noexcept { return itemIndex_; }
  std::int32_t Kind() const noexcept { return kind_; }
  std::int32_t Top() const noexcept { return top_; }
  std::int32_t Height() const noexcept { return height_; }
  // The text as HTML: a <p> per paragraph, a <span> per run.
  std::string Html() const;

  struct CharFormat {
    std::string fontName = "Arial";
    float fontSize = 8;
    bool bold = false;
    bool italic = false;
    std::int32_t color = static_cast<std::int32_t>(0x80000008u);
  };
  struct ParagraphFormat {
    std::int32_t alignment = 0;
    std::int32_t indent = 0;
    std::int32_t hanging = 0;
    bool bullet = false;
  };
  struct Run {
    std::string text;
    CharFormat format;
  };
  struct Paragraph {
    ParagraphFormat format;
    std::vector<Run> runs;
  };
  const std::vector<Paragraph>& Paragraphs() const noexcept { return paragraphs_; }

private:
  std::int32_t itemIndex_;
  std::int32_t kind_;
  CharFormat format_;
  ParagraphFormat paragraph_;
  std::vector<Paragraph> paragraphs_;
  bool paragraphOpen_ = false;
  std::string text_;
  std::int32_t top_ = -1;
  std::int32_t height_ = -1;
};

}  // namespace qv
