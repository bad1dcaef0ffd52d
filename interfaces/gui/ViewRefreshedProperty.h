#pragma once
// The widget property with which a GUI container and a layout host tell their frame whether every
// value of their views has arrived (a bool; false while a value is still to be read).

namespace qv {

inline constexpr const char* kViewRefreshedProperty = "qvRefreshed";

}  // namespace qv
