#pragma once
// The widget property with which a view marks a button that runs a method (a string: the method's
// name), so that a frame can tell it from a button that opens a page.

namespace qv {

inline constexpr const char* kMethodButtonProperty = "qvMethod";

}  // namespace qv
