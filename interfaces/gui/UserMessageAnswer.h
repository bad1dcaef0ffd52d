#pragma once
// The answers of a user message (IDDDTMGUI::ShowUserMessage); a method's body sees them as numbers.

#include <cstdint>

namespace qv {

namespace UserMessageAnswer {
enum Answer : std::int32_t {
  Confirmed = 0,  // or the message's time elapsed
  NoDialogProvider = -1,
  Cancelled = -2,  // or not shown
};
}  // namespace UserMessageAnswer

}  // namespace qv
