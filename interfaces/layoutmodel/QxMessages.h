#pragma once
// Window messages between the layout model, the display controls and their host (members of
// QX_MESSAGES), by their numbers.

#include <cstdint>

namespace qv::layout {

enum QX_MESSAGES : std::uint32_t {
  PBM_QX_SETRANGE = 1231,  // wParam 0, lParam: low word the lower, high word the upper bound
  PBM_QX_SETSTEP = 1234,   // wParam: the step
  PBM_QX_STEPIT = 1235,    // one step
};

}  // namespace qv::layout
