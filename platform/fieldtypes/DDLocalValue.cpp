#include "platform/fieldtypes/DDLocalValue.h"

#include <algorithm>
#include <cstdio>

#include "platform/com/errors/ComError.h"
#include "platform/fieldtypes/FieldTypesUtil.h"

namespace qv {

void DDLocalValue::SetSize(std::int32_t size) {
  if (size < 0) RaiseVbError(VbErrorCode::InvalidProcedureCall);
  data_.resize(static_cast<std::size_t>(size), 0);
}

std::string DDLocalValue::Value() const {
  std::string text;
  for (std::uint8_t b : data_) {
    if (b == 0) break;
    text.push_back(static_cast<char>(b));
  }
  return text;
}

void DDLocalValue::SetValue(const std::string& text) {
  if (data_.empty()) {
    data_.assign(text.begin(), text.end());
    return;
  }
  std::size_t length = std::min(text.size(), data_.size());
  // Step back over continuation bytes so that no character is cut.
  if (length < text.size()) {
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
  }
  std::fill(data_.begin(), data_.end(), 0);
  std::copy(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(length), data_.begin());
}

std::uint8_t DDLocalValue::Element(std::int32_t index) const {
  CheckIndex(index, Size());
  return data_[static_cast<std::size_t>(index)];
}

void DDLocalValue::SetElement(std::int32_t index, std::uint8_t value) {
  CheckIndex(index, Size());
  data_[static_cast<std::size_t>(index)] = value;
}

std::string DDLocalValue::TraceText(std::int32_t level) const {
  std::string text = Cat("Local(", std::to_string(data_.size()), ")=\"", Value(), "\"");
  if (level >= 1) {
    text += " [";
    char buffer[4];
    for (std::size_t i = 0; i < data_.size(); ++i) {
      std::snprintf(buffer, sizeof buffer, "%02X", data_[i]);
      text += Cat(i ? " " : "", buffer);
    }
    text += "]";
  }
  return text;
}

}  // namespace qv
