#pragma once
// One named value of a registry key: its name ("" is the key's default value), its type and data.

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

class Variant;

// The registry's value types, numbered as in the .reg file's "hex(n):" form.
enum class RegistryValueType : std::uint32_t {
  None = 0,
  String = 1,
  ExpandString = 2,
  Binary = 3,
  Dword = 4,
  DwordBigEndian = 5,
  Link = 6,
  MultiString = 7,
  ResourceList = 8,
  FullResourceDescriptor = 9,
  ResourceRequirementsList = 10,
  Qword = 11,
};

class RegistryValue {
public:
  RegistryValue() = default;

  static RegistryValue String(std::string name, std::string text);
  static RegistryValue ExpandString(std::string name, std::string text);
  static RegistryValue MultiString(std::string name, std::vector<std::string> texts);
  static RegistryValue Dword(std::string name, std::uint32_t value);
  static RegistryValue Qword(std::string name, std::uint64_t value);
  // Raw bytes of any type; for the string and number types the bytes are decoded as the registry
  // stores them (UTF-16LE text, little-endian numbers). Raises E_INVALIDARG for a number type of
  // the wrong size.
  static RegistryValue Raw(std::string name, std::uint32_t type, std::vector<std::uint8_t> bytes);

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  // The type number; one of RegistryValueType or any other number kept as raw bytes.
  std::uint32_t TypeNumber() const { return type_; }
  RegistryValueType Type() const { return static_cast<RegistryValueType>(type_); }
  bool IsText() const;    // String or ExpandString
  bool IsNumber() const;  // Dword or Qword

  // String and ExpandString: the text; MultiString: its texts joined by "\n"; numbers: decimal.
  // Raw bytes: empty.
  std::string Text() const;
  const std::vector<std::string>& Texts() const { return texts_; }
  std::uint64_t Number() const { return number_; }
  // The data as the registry stores it (UTF-16LE text with its terminator, little-endian numbers).
  std::vector<std::uint8_t> Bytes() const;

  // The data as the registry component hands it out: a dword as Long (-1 for 0xFFFFFFFF), a qword
  // as a 64-bit integer, texts as String (an expandable text unexpanded), a multi-string as an array
  // of strings, any other type as a byte array.
  Variant Data() const;

  friend bool operator==(const RegistryValue& a, const RegistryValue& b);

private:
  std::string name_;
  std::uint32_t type_ = static_cast<std::uint32_t>(RegistryValueType::String);
  std::string text_;
  std::vector<std::string> texts_;
  std::uint64_t number_ = 0;
  std::vector<std::uint8_t> bytes_;
};

}  // namespace qv
