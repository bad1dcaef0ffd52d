/*
 * Builds the text of a stack entry late: the name and a first definition stay as pointers, later
 * lines go straight into text_, and Text joins them in that order.
 */
#include "Lib/gui/TraceStackEntry.h"

#include "platform/fieldtypes/DDDefinition.h"

namespace qv {

namespace {
constexpr std::string_view kCrLf = "\r\n";
}

void TraceStackEntry::Open(std::string_view text) {
  Clear();
  text_.assign(text);
}

void TraceStackEntry::OpenNamed(const char* name) {
  Clear();
  openName_ = name;
}

void TraceStackEntry::AddLine(std::string_view line) { text_.append(kCrLf).append(line); }

void TraceStackEntry::AddDefinitionLine(const DDDefinitionPtr& definition, std::int32_t level) {
  // Kept as given only while nothing was written after the opening.
  if (text_.empty() && !hasDefinition_) {
    // The flag is separate from the pointer because a null definition is a line too, written as
    // "Nothing".
    hasDefinition_ = true;
    definition_ = definition;
    definitionLevel_ = level;
    return;
  }
  AddLine(DefinitionLine(definition, level));
}

void TraceStackEntry::Append(std::string_view text) { text_.append(text); }

void TraceStackEntry::Clear() {
  openName_ = nullptr;
  hasDefinition_ = false;
  definition_.reset();
  text_.clear();
}

// After OpenNamed("Read"), a null definition and AddLine("x"), the result is "[ Read", "> Def:
// Nothing" and "x", each on its own line.
std::string TraceStackEntry::Text() const {
  if (!openName_ && !hasDefinition_) return text_;
  std::string text;
  if (openName_) text.append("[ ").append(openName_);
  if (hasDefinition_) text.append(kCrLf).append(DefinitionLine(definition_, definitionLevel_));
  return text.append(text_);
}

std::string TraceStackEntry::DefinitionLine(const DDDefinitionPtr& definition, std::int32_t level) {
  return "> Def: " + (definition ? definition->TraceText(level) : std::string("Nothing"));
}

}  // namespace qv
