#pragma once
// Text rules of the GUI container: the function identifier of a function-call document, the SDK
// function identifier, menu entries and view keys, the print-button rules and the internal
// function-call document of reconnect and refresh.

#include <cstdint>
#include <optional>
#include <string>

#include "Ctrl/common/TrimText.h"

namespace qv::guicontainer {

// The error that ends Init while the function-call document is read.
inline constexpr std::int32_t kInitParseError = static_cast<std::int32_t>(0x80041004u);

// The text without leading and trailing blanks and tabs.
using text::Trim;

// The text before the first separator; the text keeps what follows it (nothing when the
// separator does not occur).
std::string GetToken(std::string& text, const std::string& separator, bool trim = false);

// The function identifier of a function-call document (apostrophes read as quotes); nothing when
// the document names none. Raises ComError 0x80041004 when the identifier is no 32-bit number.
std::optional<std::int32_t> ParseFunctionId(const std::string& functionCall);

// The SDK function identifier of a DTM function identifier.
std::string MapFunctionID(std::int32_t functionId);

// A menu entry "menu [Library.Class]": the menu name, and the class (or the default).
std::string StripMenuName(const std::string& entry);
std::string StripMenuGuiClass(const std::string& entry, const std::string& defaultValue);

// The key of a started view: menu "_" library "_" class, leading "_" removed. A ProgID without a
// class gives menu "_" library when errors are ignored; otherwise it raises ComError.
std::string MakeViewKey(const std::string& menuName, const std::string& progId, bool ignoreErrors = true);

// Whether the ";"-separated list names the function identifier.
bool FunctionListContains(const std::string& list, std::int32_t functionId);

// Whether the function gets print buttons.
bool PrintButtonAvailable(bool printDisabled, std::int32_t functionId);

// The function-call document of an internal function (-1 reconnect, -2 refresh).
std::string InternalFunctionCall(std::int32_t functionId);

// Whether the text can be a ProgID: letters, digits, "_" and "." only, not empty.
bool IsProgIdText(const std::string& text);

}  // namespace qv::guicontainer
