/*
 * Turns a fault given as text into a SimFault and supplies the names used in messages and help.
 * ParseSimFault splits the text first and then checks kind, command, count and start in that
 * order. The first part that fails goes to Refuse, which throws, so a caller gets a fully accepted
 * fault or none.
 */
#include "frame/simdevice/SimFault.h"

#include <array>
#include <charconv>
#include <utility>

#include "platform/terminaltext/TerminalText.h"
#include "platform/com/errors/ComError.h"

namespace qv {

namespace {

// Parsing and the help list both read this table, so a kind added here is accepted and listed
// together; SimFaultKindName has its own wording.
constexpr std::array<std::pair<std::string_view, SimFaultKind>, 8> kKindNames = {{
    {"busy", SimFaultKind::Busy},
    {"no-answer", SimFaultKind::NoAnswer},
    {"comm-error", SimFaultKind::CommunicationError},
    {"wrong-identity", SimFaultKind::WrongIdentity},
    {"short-reply", SimFaultKind::ShortReply},
    {"extra-data", SimFaultKind::ExtraData},
    {"refusal", SimFaultKind::Refusal},
    {"delayed", SimFaultKind::DelayedResponse},
}};

constexpr int kLastCommand = 65535;

// "code-NN": a refusal with response code NN (1 to 127; bit 7 is a communication error).
constexpr std::string_view kCodePrefix = "code-";
constexpr int kLastResponseCode = 127;

// A word of the fault as the refusal repeats it: escaped (line ends too) and cut, so that it can
// neither steer the terminal nor forge a line.
std::string Echoed(std::string_view word) { return TerminalText(word, {.characters = kEchoedCharacters}); }

// Only the text is escaped here; a caller that puts typed words into why must pass them through
// Echoed itself.
[[noreturn]] void Refuse(std::string_view text, const std::string& why) {
  throw ComError(E_INVALIDARG, "SimFault", "Invalid fault \"" + Echoed(text) + "\": " + why);
}

// A whole decimal number from lowest to highest, else nothing.
bool ParseNumber(std::string_view part, int lowest, int highest, int& value) {
  if (part.empty()) return false;
  // The end check rejects trailing characters such as "12x". A number out of range is still stored
  // in value, so a caller must drop the result on false.
  const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
  return error == std::errc() && end == part.data() + part.size() && value >= lowest && value <= highest;
}

}  // namespace

std::string_view SimFaultKindName(SimFaultKind kind) {
  switch (kind) {
    case SimFaultKind::Busy: return "busy";
    case SimFaultKind::NoAnswer: return "no answer";
    case SimFaultKind::CommunicationError: return "communication error";
    case SimFaultKind::WrongIdentity: return "wrong identity";
    case SimFaultKind::ShortReply: return "short reply";
    case SimFaultKind::ExtraData: return "extra data";
    case SimFaultKind::Refusal: return "refusal";
    case SimFaultKind::DelayedResponse: return "delayed response";
  }
  return "";
}

std::string SimFaultKindList() {
  std::string list;
  for (const auto& [name, kind] : kKindNames) {
    if (!list.empty()) list += ", ";
    list += name;
  }
  return list + ", " + std::string(kCodePrefix) + "NN";
}

SimFault ParseSimFault(std::string_view text) {
  std::array<std::string_view, 3> parts{};
  std::size_t count = 0;
  std::string_view rest = text;
  std::string_view start;
  // The last @ counts: "busy:1@2@3" leaves "1@2" as the command, which is then refused.
  if (const std::size_t at = rest.rfind('@'); at != std::string_view::npos) {
    start = rest.substr(at + 1);
    rest = rest.substr(0, at);
  }
  while (true) {
    const std::size_t colon = rest.find(':');
    // Checked before storing, so a fourth part as in "busy:1:2:3" never reaches past the array.
    if (count == parts.size()) Refuse(text, "expected KIND[:COMMAND[:COUNT]][@N]");
    parts[count++] = rest.substr(0, colon);
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  SimFault fault;
  bool known = false;
  for (const auto& [name, kind] : kKindNames) {
    if (parts[0] == name) {
      fault.kind = kind;
      known = true;
    }
  }
  if (!known && parts[0].starts_with(kCodePrefix)) {
    // Zero is refused because parameter 0 selects the default response code; "code-35" gives a
    // Refusal with parameter 35.
    if (!ParseNumber(parts[0].substr(kCodePrefix.size()), 1, kLastResponseCode, fault.parameter))
      Refuse(text, "the response code of code-NN must be a number from 1 to 127");
    fault.kind = SimFaultKind::Refusal;
    known = true;
  }
  if (!known) Refuse(text, "unknown kind \"" + Echoed(parts[0]) + "\" (one of " + SimFaultKindList() + ")");
  // "all" keeps the default of -1, which cannot be typed as a number; an empty part, as in
  // "busy:", is refused.
  if (count >= 2 && parts[1] != "all" && !ParseNumber(parts[1], 0, kLastCommand, fault.command))
    Refuse(text, "the command must be a number from 0 to 65535 or \"all\"");
  if (count == 3 && parts[2] == "always") {
    fault.times = -1;
  } else if (count == 3 && !ParseNumber(parts[2], 1, 1000000, fault.times)) {
    Refuse(text, "the count must be a number from 1 to 1000000 or \"always\"");
  }
  // Tests the pointer, not the length: "busy@" has an empty start and is refused, while "busy"
  // keeps from at 1.
  if (start.data() != nullptr) {
    if (fault.kind == SimFaultKind::WrongIdentity) Refuse(text, "wrong-identity has no start (@N)");
    if (!ParseNumber(start, 1, 1000000, fault.from))
      Refuse(text, "the start after @ must be a number from 1 to 1000000");
  }
  return fault;
}

}  // namespace qv
