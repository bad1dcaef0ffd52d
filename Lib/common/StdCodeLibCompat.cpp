#include "Lib/common/StdCodeLibCompat.h"

#include "Lib/common/API32Helpers.h"
#include "Lib/common/modDDPrintF.h"
#include "platform/com/errors/ComError.h"

namespace qv {
namespace {

std::string TrimBlanks(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

Variant AccessStandardString(std::int32_t id) { return Variant(GetResourceString(id)); }

std::string StripMenuName(const std::string& MenuEntry) {
  const std::size_t open = MenuEntry.find('[');
  return TrimBlanks(open == std::string::npos ? MenuEntry : MenuEntry.substr(0, open));
}

std::string StripMenuGuiClass(const std::string& MenuEntry, const std::string& DefaultVal) {
  const std::size_t open = MenuEntry.find('[');
  if (open == std::string::npos) return TrimBlanks(DefaultVal);
  const std::string rest = TrimBlanks(MenuEntry.substr(open + 1));
  const std::size_t close = rest.find(']');
  if (close == std::string::npos) {
    throw ComError(E_INVALIDARG, "StdCodeLibCompat",
                   "The menu entry \"" + MenuEntry + "\" has no \"]\" after its \"[\".");
  }
  return TrimBlanks(rest.substr(0, close));
}

std::string FormatDDStringCompat(const std::string& Prompt, const std::shared_ptr<Collection>& colData) {
  return FormatDDString(Prompt, colData);
}

}  // namespace qv
