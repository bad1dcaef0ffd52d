#pragma once
// The object name with which a view marks the button that goes back to the page before, so that a
// frame walking the view's pages can find it.

namespace qv {

inline constexpr const char* kBackButtonName = "qvBack";

}  // namespace qv
