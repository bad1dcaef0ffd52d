#include "platform/com/errors/ComError.h"

namespace qv {

ComError::ComError(HRESULT number, std::string source, std::string description)
    : number_(number), source_(std::move(source)), description_(std::move(description)) {
  what_ = HResultText(number_) + " : " + description_;
  if (!source_.empty()) what_ += " (" + source_ + ")";
}

int ComError::VbNumber() const noexcept {
  const auto value = static_cast<std::uint32_t>(number_);
  return (value & 0xFFFF0000u) == 0x800A0000u ? static_cast<int>(value & 0xFFFFu) : 0;
}

std::string VbErrorDescription(int number) {
  switch (number) {
    case 3: return "Return without GoSub";
    case 5: return "Invalid procedure call or argument";
    case 6: return "Overflow";
    case 7: return "Out of memory";
    case 9: return "Subscript out of range";
    case 10: return "This array is fixed or temporarily locked";
    case 11: return "Division by zero";
    case 13: return "Type mismatch";
    case 52: return "Bad file name or number";
    case 53: return "File not found";
    case 91: return "Object variable or With block variable not set";
    case 93: return "Invalid pattern string";
    case 94: return "Invalid use of Null";
    case 424: return "Object required";
    case 429: return "ActiveX component can't create object";
    case 438: return "Object doesn't support this property or method";
    case 449: return "Argument not optional";
    case 457: return "This key is already associated with an element of this collection";
    default: return "Application-defined or object-defined error";
  }
}

void RaiseVbError(VbErrorCode code, const std::string& source) {
  RaiseVbError(static_cast<int>(code), source);
}

void RaiseVbError(int number, const std::string& source) {
  throw ComError(VbError(number), source, VbErrorDescription(number));
}

std::string HResultText(HRESULT number) { return std::to_string(number); }

}  // namespace qv
