#pragma once
// The kinds of user message (the Icon of IDDDTMGUI::ShowUserMessage): the picture and the buttons
// a message box shows.

#include <cstdint>

namespace qv {

namespace MessageKind {
enum Kind : std::int32_t {
  Error = 16,
  Question = 32,  // a selection among the answers
  Warning = 48,
  Information = 64,
  Input = 80,  // the entry of a value
};
}  // namespace MessageKind

}  // namespace qv
