/*
 * Writes each event down as a text and lets a test steer the sender's next step. The event methods
 * pass their name and numbers to Record, which stores the text and then runs the test's callback.
 * The reference arguments of KeyDown and PageClose are changed only after that, so the callback
 * can still set swallowKey or cancelPageClose for the event at hand.
 */
#include "controls/displaystack/testing/RecordingDisplayEvents.h"

namespace qv {

void RecordingDisplayEvents::Record(const std::string& name, std::initializer_list<std::int32_t> args) {
  std::string text = name + "(";
  bool first = true;
  // Arguments are joined by commas without spaces, as in "ItemMenuClick(2,2,1)"; an empty list
  // gives "DisplayClose()".
  for (std::int32_t a : args) {
    if (!first) text += ",";
    text += std::to_string(a);
    first = false;
  }
  text += ")";
  events.push_back(text);
  // The callback gets the local text and not the vector's element, so it may clear the events or
  // cause new ones while it uses its argument.
  if (then) then(text);
}

std::vector<std::string> RecordingDisplayEvents::Named(const std::string& prefix) const {
  std::vector<std::string> out;
  for (const auto& e : events) {
    // Searching backwards from position 0 can match only at the start, so "Action" finds
    // "ActionClick(1,3)" but not a text with that word further on.
    if (e.rfind(prefix, 0) == 0) out.push_back(e);
  }
  return out;
}

void RecordingDisplayEvents::ActionClick(std::int32_t p, std::int32_t i) { Record("ActionClick", {p, i}); }
void RecordingDisplayEvents::ActionLayout(std::int32_t p, std::int32_t i) { Record("ActionLayout", {p, i}); }
void RecordingDisplayEvents::ButtonClick(std::int32_t p, std::int32_t b) { Record("ButtonClick", {p, b}); }
void RecordingDisplayEvents::ItemGotFocus(std::int32_t p, std::int32_t i) { Record("ItemGotFocus", {p, i}); }
void RecordingDisplayEvents::ItemKeyUp(std::int32_t p, std::int32_t i, std::int32_t k, std::int32_t s) {
  Record("ItemKeyUp", {p, i, k, s});
}
void RecordingDisplayEvents::ItemLostFocus(std::int32_t p, std::int32_t i) { Record("ItemLostFocus", {p, i}); }
void RecordingDisplayEvents::ItemMenuClick(std::int32_t p, std::int32_t i, std::int32_t m) {
  Record("ItemMenuClick", {p, i, m});
}
void RecordingDisplayEvents::KeyDown(std::int32_t p, std::int32_t& k, std::int32_t s) {
  Record("KeyDown", {p, k, s});
  // The code was recorded before it is zeroed, so a swallowed key still appears with its own
  // number.
  if (k == swallowKey) k = 0;
}
void RecordingDisplayEvents::PageActivate(std::int32_t p) { Record("PageActivate", {p}); }
void RecordingDisplayEvents::PageClose(std::int32_t p, bool& cancel) {
  Record("PageClose", {p});
  // The flag is only ever set to true here; otherwise the sender's value stays.
  if (cancelPageClose) cancel = true;
}
void RecordingDisplayEvents::ParameterChange(std::int32_t p, std::int32_t i) { Record("ParameterChange", {p, i}); }
void RecordingDisplayEvents::ParameterClick(std::int32_t p, std::int32_t i) { Record("ParameterClick", {p, i}); }
void RecordingDisplayEvents::ParameterIcon2Click(std::int32_t p, std::int32_t i) { Record("ParameterIcon2Click", {p, i}); }
void RecordingDisplayEvents::ParameterLayout(std::int32_t p, std::int32_t i) { Record("ParameterLayout", {p, i}); }

// The overloads from here on serve a single display and carry no page index, so a click on item 3
// reads "ActionClick(3)" and not "ActionClick(2,3)".
void RecordingDisplayEvents::ActionClick(std::int32_t i) { Record("ActionClick", {i}); }
void RecordingDisplayEvents::ButtonClick(std::int32_t b) { Record("ButtonClick", {b}); }
void RecordingDisplayEvents::DisplayClose() { Record("DisplayClose", {}); }
void RecordingDisplayEvents::KeyDown(std::int32_t& k, std::int32_t s) {
  Record("KeyDown", {k, s});
  if (k == swallowKey) k = 0;
}
void RecordingDisplayEvents::ParameterStatusChange(std::int32_t i) { Record("ParameterStatusChange", {i}); }

}  // namespace qv
