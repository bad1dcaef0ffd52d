#pragma once
// DDLocalValue: the holder of a character-array local of a DD method body (texts, reply status
// bytes): Size elements (bytes), all 0 at first.
//
// Value (also Text) reads the contents up to the first 0 byte. Setting it replaces the contents
// by the text, shortened to Size bytes at a character boundary (a UTF-8 character is never cut),
// the rest 0; a holder that was never sized takes the text's length as its size. Element reads
// and writes one byte by index from 0; an index outside 0..Size-1 raises Subscript out of
// range (9). SetBytes replaces the whole contents, the size becoming the number of bytes.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/automation/Object.h"

namespace qv {

class DDLocalValue : public Object {
public:
  DDLocalValue() = default;
  explicit DDLocalValue(std::int32_t size) { SetSize(size); }

  std::int32_t Size() const noexcept { return static_cast<std::int32_t>(data_.size()); }
  // Sets the number of elements; kept elements stay, new ones are 0. A negative size raises
  // Invalid procedure call (5).
  void SetSize(std::int32_t size);
  void Dimension(std::int32_t size) { SetSize(size); }  // alias of SetSize

  std::string Value() const;
  void SetValue(const std::string& text);
  std::string Text() const { return Value(); }                  // alias of Value
  void SetText(const std::string& text) { SetValue(text); }     // alias of SetValue

  std::uint8_t Element(std::int32_t index) const;
  void SetElement(std::int32_t index, std::uint8_t value);
  // The element at index into value (the by-reference form).
  void GetByte(std::int32_t index, std::uint8_t& value) const { value = Element(index); }

  const std::vector<std::uint8_t>& Bytes() const noexcept { return data_; }
  void SetBytes(std::vector<std::uint8_t> bytes) { data_ = std::move(bytes); }

  // "Local(<size>)=<text>" ; level 1 and above adds the bytes in hexadecimal.
  std::string TraceText(std::int32_t level) const;

private:
  std::vector<std::uint8_t> data_;
};

}  // namespace qv
