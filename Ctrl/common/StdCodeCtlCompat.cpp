/*
 * Gives the control library its texts through one display text object, which DisplayTexts creates
 * when first needed. Each text function has a fallback, so a missing object or a failing call
 * yields a plainer or empty text and no error. The language is kept per thread, while the object
 * is shared by all of them.
 */
#include "Ctrl/common/StdCodeCtlCompat.h"

#include "interfaces/gui/IDDDisplayText.h"
#include "platform/com/CreateObject.h"
#include "platform/com/errors/IgnoreErrors.h"

namespace qv::StdCodeCtlCompat {
namespace {

constexpr const char* kDisplayTextClass = "DtmCoreLib.CDDDisplayText";

thread_local std::string languageId;

IDDDisplayTextPtr& Texts() {
  static IDDDisplayTextPtr texts;
  return texts;
}

}  // namespace

void SetLanguageID(const std::string& id) { languageId = id; }

std::string GetLanguageID() { return languageId; }

std::string LangText(const std::string& text) {
  // The stored form may begin with "|", which is cut off here because the other overload takes the
  // bare identifier.
  return LangText(text, languageId.starts_with("|") ? languageId.substr(1) : languageId);
}

std::string LangText(const std::string& text, const std::string& id) {
  if (const auto texts = DisplayTexts()) {
    if (auto segment = TryValue([&] { return texts->LanguageText(text, id); })) return *segment;
  }
  // Falls back to the untagged start: "Sensor|de|Fuehler" gives "Sensor", a text without "|" is
  // returned whole, and one that begins with "|" gives "".
  return text.substr(0, text.find('|'));
}

std::string StandardString(std::int32_t id) {
  const auto texts = DisplayTexts();
  return texts ? TryValue([&] { return texts->ResourceString(id); }).value_or("") : std::string();
}

std::string VariableDisplayString(const DDVariablePtr& variable) {
  const auto texts = DisplayTexts();
  return texts ? TryValue([&] { return texts->VariableDisplayString(variable); }).value_or("") : std::string();
}

IDDDisplayTextPtr DisplayTexts() {
  auto& texts = Texts();
  // A failed creation leaves the pointer null, so the next call tries again. Setting a null object
  // likewise leads to a new creation.
  if (!texts) texts = TryValue([] { return CreateObjectAs<IDDDisplayText>(kDisplayTextClass); }).value_or(nullptr);
  return texts;
}

void SetDisplayTexts(IDDDisplayTextPtr texts) { Texts() = std::move(texts); }

}  // namespace qv::StdCodeCtlCompat
