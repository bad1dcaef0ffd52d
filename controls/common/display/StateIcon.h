#pragma once
// CStateIcon: the 16 x 16 state picture of a control, by picture index (the state code of the
// controls), with the text that names it for tools that read window texts.

#include <cstdint>
#include <string>

namespace qv::display {

class CStateIcon {
public:
  static constexpr std::int32_t kPictures = 18;
  // What each picture shows, by index: 0 question mark ... 11-14 LEDs ... 17 asterisk.
  static const char* PictureName(std::int32_t index);

  void SetIcon(std::int32_t index) { index_ = index; }
  std::int32_t Icon() const { return index_; }
  // "state(%d)" with the index.
  std::string StateText() const { return "state(" + std::to_string(index_) + ")"; }
  // WM_GETTEXT: at most size - 1 characters and a terminator; the number copied.
  std::int32_t CopyStateText(char* buffer, std::int32_t size) const;

private:
  std::int32_t index_ = -1;
};

}  // namespace qv::display
