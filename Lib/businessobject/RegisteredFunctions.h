#pragma once
// RegisteredFunctions: the additional DTM functions registered for a DD class, one sub-key each
// below "Functions" of the class's key, in the registry's enumeration order.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qv {

struct RegisteredFunction {
  std::int32_t FunctionID = 0;
  std::optional<std::string> Label;  // nothing when the value cannot be read
  std::optional<std::string> Name;
  std::string Help;
  bool OnlineUse = false;
  bool Printable = false;
  // The function has the values an entry needs (identifier, label and name).
  bool Complete() const { return Label.has_value() && Name.has_value(); }
};

namespace RegisteredFunctions {

// The functions of the DD class whose identifier can be read; none when the key is missing.
std::vector<RegisteredFunction> Read(const std::string& DDClass);
// The first function with the identifier.
std::optional<RegisteredFunction> Find(const std::string& DDClass, std::int32_t FunctionID);

}  // namespace RegisteredFunctions
}  // namespace qv
