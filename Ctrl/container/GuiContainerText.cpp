/*
 * Holds the container's text rules: reading and writing function calls, splitting menu entries,
 * forming view keys and testing lists and ProgIDs. GetToken is the common tool for parsing; it
 * removes what it has read from the caller's string, so the order of its calls matters. None of
 * the functions keeps state between calls.
 */
#include "Ctrl/container/GuiContainerText.h"

#include <cctype>
#include <cmath>
#include <limits>

#include "platform/fdt/FdtTypes.h"
#include "platform/automation/Conversions.h"
#include "platform/com/errors/ComError.h"

namespace qv::guicontainer {
namespace {

// The search resumes behind the inserted text, so a replacement that contains the sought text
// isn't replaced again. The sought text must not be empty, as that would match at every position.
std::string Replace(std::string text, const std::string& what, const std::string& with) {
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
    text.replace(at, what.size(), with);
  }
  return text;
}

}  // namespace

std::string GetToken(std::string& text, const std::string& separator, bool trim) {
  std::string token;
  const auto at = text.find(separator);
  // Without a separator the whole text is the token and nothing remains, so further calls return
  // empty tokens.
  if (at == std::string::npos) {
    token = std::move(text);
    text.clear();
  } else {
    token = text.substr(0, at);
    text.erase(0, at + separator.size());
  }
  return trim ? Trim(token) : token;
}

// From func:functionId='5' the steps leave ="5", then "5", then 5", and the last token is 5. If
// the attribute is missing, the first step uses up the whole text and the result is empty.
std::optional<std::int32_t> ParseFunctionId(const std::string& functionCall) {
  std::string rest = Replace(functionCall, "'", "\"");
  GetToken(rest, "func:functionId");
  GetToken(rest, "=");
  GetToken(rest, "\"");
  const std::string text = GetToken(rest, "\"");
  if (text.empty()) return std::nullopt;
  const double value = RoundHalfEven(Val(text));
  // The range is checked before the cast, since converting a double that doesn't fit into an int32
  // is undefined.
  if (!std::isfinite(value) || value > std::numeric_limits<std::int32_t>::max() ||
      value < std::numeric_limits<std::int32_t>::min()) {
    throw ComError(static_cast<HRESULT>(kInitParseError), "ctrlGUIContainer", "");
  }
  return static_cast<std::int32_t>(value);
}

std::string MapFunctionID(std::int32_t functionId) {
  switch (functionId) {
    case FdtFunctionId::OfflineParameterize:
      return "4";
    case FdtFunctionId::Diagnosis:
      return "9";
    case FdtFunctionId::Observe:
      return "6";
    case FdtFunctionId::Force:
      return "8";
    case FdtFunctionId::OnlineParameterize:
      return "2";
    case FdtFunctionId::Trend:
      return "14";
    case FdtFunctionId::AdjustSetValue:
      return "13";
    case FdtFunctionId::Compare:
      return "3";
    case FdtFunctionId::Configuration:
      return "15";
    default: return std::to_string(functionId);
  }
}

std::string StripMenuName(const std::string& entry) {
  const auto bracket = entry.find('[');
  return Trim(bracket == std::string::npos ? entry : entry.substr(0, bracket));
}

// "Trend [Lib.Ctl]" gives "Lib.Ctl". If the closing bracket is missing, everything after the
// opening one counts. The default applies only without an opening bracket, so "Trend []" gives an
// empty text.
std::string StripMenuGuiClass(const std::string& entry, const std::string& defaultValue) {
  const auto open = entry.find('[');
  if (open == std::string::npos) return Trim(defaultValue);
  const auto close = entry.find(']', open + 1);
  return Trim(entry.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1));
}

std::string MakeViewKey(const std::string& menuName, const std::string& progId, bool ignoreErrors) {
  const auto dot = progId.find('.');
  std::string key = menuName + "_";
  if (dot == std::string::npos) {
    if (!ignoreErrors) {
      throw ComError(static_cast<HRESULT>(0x800A0009u), "ctrlGUIContainer", "Subscript out of range");
    }
    key += progId;
  } else {
    // Only the first dot is replaced: "Trend" and "Lib.Ctl.1" give "Trend_Lib_Ctl.1".
    key += progId.substr(0, dot) + "_" + progId.substr(dot + 1);
  }
  // Removes leading underscores, such as the one an empty menu name leaves. For a key of nothing
  // but underscores the search returns npos, which substr would reject with an exception; min
  // turns that into an empty key.
  return key.substr(std::min(key.find_first_not_of('_'), key.size()));
}

// Whole entries are compared as numbers, so 4 isn't found in "14;9". Entries that aren't numbers
// are passed over.
bool FunctionListContains(const std::string& list, std::int32_t functionId) {
  std::string rest = list;
  while (!rest.empty()) {
    const std::string piece = GetToken(rest, ";", true);
    double value = 0;
    if (TryParseNumber(piece, value) && value == functionId) return true;
  }
  return false;
}

bool PrintButtonAvailable(bool printDisabled, std::int32_t functionId) {
  if (printDisabled) return false;
  switch (functionId) {
    case FdtFunctionId::OfflineParameterize:
    case FdtFunctionId::Diagnosis:
    case FdtFunctionId::Observe:
    case FdtFunctionId::Force:
    case FdtFunctionId::OnlineParameterize:
    case FdtFunctionId::Hotkeys:
    case FdtFunctionId::Trend:
    case FdtFunctionId::Selftest:
    case FdtFunctionId::AdjustSetValue:
      return true;
    default:
      return false;
  }
}

// ParseFunctionId can read the identifier back from this text, because the attribute is the first
// place where "func:functionId" occurs.
std::string InternalFunctionCall(std::int32_t functionId) {
  return Replace(
      "<?xml version=\"1.0\"?><FDT xmlns=\"x-schema:DTMFunctionCallSchema.xml\" "
      "xmlns:func=\"x-schema:DTMFunctionsSchema.xml\"  xmlns:appId=\"x-schema:FDTApplicationIdSchema.xml\" "
      "xmlns:ops=\"x-schema:FDTOperationPhaseSchema.xml\" ><FDTFunctionCall func:functionId=\"$(FID)\"/></FDT>",
      "$(FID)", std::to_string(functionId));
}

bool IsProgIdText(const std::string& text) {
  if (text.empty()) return false;
  for (const char c : text) {
    // The cast is needed because isalnum is undefined for negative char values.
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '.') return false;
  }
  return true;
}

}  // namespace qv::guicontainer
