#pragma once
// HeaderLayout: where the header's 3 x 3 fields and its logos go in the header's width, from the
// fields' measured widths. Pure arithmetic, in pixels.

#include <array>
#include <cstdint>

namespace qv::display {

inline constexpr int kHeaderRows = 3;
inline constexpr int kHeaderColumns = 3;
inline constexpr int kHeaderFields = kHeaderRows * kHeaderColumns;
// The field at row 2, column 0 may span its row (the device status).
inline constexpr int kSpanningField = 6;

constexpr int HeaderFieldIndex(int row, int column) { return kHeaderColumns * row + column; }

// A field as measured: label with the LED's 21 pixels, value with its unit and 5 pixels of spacing.
struct HeaderFieldSize {
  bool used = false;
  bool spans = false;
  bool led = false;
  std::int32_t label = 0, value = 0, unit = 0, height = 0;
};

struct HeaderLogo {
  bool present = false;
  bool onTop = false;
  std::int32_t width = 0;
};

struct HeaderRect {
  std::int32_t x = 0, y = 0, width = 0, height = 0;
};

struct HeaderFieldPlace {
  // What the field's SetLayout is given.
  std::int32_t label = 0, value = 0, unit = 0;
  HeaderRect window;
  bool shown = false;
};

struct HeaderPlacement {
  std::array<HeaderFieldPlace, kHeaderFields> fields{};
  bool leftLogoShown = false;
  bool rightLogoShown = false;
  // Three times the tallest field, even with empty rows.
  std::int32_t neededHeight = 0;
};

HeaderPlacement LayoutHeader(const std::array<HeaderFieldSize, kHeaderFields>& fields, std::int32_t clientWidth,
                             const HeaderLogo& left, const HeaderLogo& right);

}  // namespace qv::display
