#pragma once
// TraceStackEntry: one entry of a GUI manager's call stack. The opening line of a kernel operation
// ("[ " and its name) and the definition line that follows it are kept as given and written out
// only when the entry's text is asked for (an error report or a tracer); every other line is
// written as it comes.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "interfaces/FieldTypesFwd.h"

namespace qv {

class TraceStackEntry {
public:
  TraceStackEntry() = default;
  explicit TraceStackEntry(std::string_view text) : text_(text) {}

  // Starts the entry again with this opening text.
  void Open(std::string_view text);
  // Starts the entry again with the opening "[ name"; name must outlive the entry's use.
  void OpenNamed(const char* name);
  // Adds a line, after a carriage return and line feed.
  void AddLine(std::string_view line);
  // Adds the line "> Def: " with the definition's trace text at the level ("Nothing" for none).
  void AddDefinitionLine(const DDDefinitionPtr& definition, std::int32_t level);
  // Adds text as it is.
  void Append(std::string_view text);
  void Clear();

  std::string Text() const;
  std::size_t Capacity() const noexcept { return text_.capacity(); }

  // The line AddDefinitionLine adds, without its line break.
  static std::string DefinitionLine(const DDDefinitionPtr& definition, std::int32_t level);

private:
  const char* openName_ = nullptr;
  bool hasDefinition_ = false;
  DDDefinitionPtr definition_;
  std::int32_t definitionLevel_ = 0;
  std::string text_;  // what follows the parts kept as given
};

}  // namespace qv
