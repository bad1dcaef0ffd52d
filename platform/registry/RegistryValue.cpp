/*
 * Builds registry values in decoded form and turns them back into stored bytes, display text or a
 * Variant. The factories fill only the field that fits the type: text, list of texts, number or
 * bytes. Raw is the way in from stored data: it checks the length, decodes, and hands over to the
 * other factories. Bytes is its counterpart, and Text, Data and the comparison read the same
 * fields. The type number decides which field counts, so the two must be set together.
 */
#include "platform/registry/RegistryValue.h"

#include "platform/automation/Variant.h"
#include "platform/com/errors/ComError.h"
#include "platform/registry/RegistryText.h"

namespace qv {
namespace {

constexpr std::uint32_t Num(RegistryValueType type) { return static_cast<std::uint32_t>(type); }

// Removes trailing NULs however many there are, so "abc" stored with no, one or two terminators
// gives the same text. NULs inside the text stay.
std::string StripTerminators(std::string text) {
  while (!text.empty() && text.back() == '\0') text.pop_back();
  return text;
}

}  // namespace

RegistryValue RegistryValue::String(std::string name, std::string text) {
  RegistryValue value;
  value.name_ = std::move(name);
  value.type_ = Num(RegistryValueType::String);
  value.text_ = std::move(text);
  return value;
}

RegistryValue RegistryValue::ExpandString(std::string name, std::string text) {
  // Text and expandable text share text_, so only the type number differs. The %NAME% parts are
  // stored as given.
  RegistryValue value = String(std::move(name), std::move(text));
  value.type_ = Num(RegistryValueType::ExpandString);
  return value;
}

RegistryValue RegistryValue::MultiString(std::string name, std::vector<std::string> texts) {
  RegistryValue value;
  value.name_ = std::move(name);
  value.type_ = Num(RegistryValueType::MultiString);
  value.texts_ = std::move(texts);
  return value;
}

RegistryValue RegistryValue::Dword(std::string name, std::uint32_t number) {
  RegistryValue value;
  value.name_ = std::move(name);
  value.type_ = Num(RegistryValueType::Dword);
  value.number_ = number;
  return value;
}

RegistryValue RegistryValue::Qword(std::string name, std::uint64_t number) {
  RegistryValue value;
  value.name_ = std::move(name);
  value.type_ = Num(RegistryValueType::Qword);
  value.number_ = number;
  return value;
}

// Decodes by type and raises before name is moved from, since the error messages still quote it.
// Text types are refused with E_INVALIDARG too when their byte count is odd.
RegistryValue RegistryValue::Raw(std::string name, std::uint32_t type, std::vector<std::uint8_t> bytes) {
  switch (static_cast<RegistryValueType>(type)) {
    case RegistryValueType::String:
    case RegistryValueType::ExpandString:
    case RegistryValueType::MultiString: {
      if (bytes.size() % 2 != 0) {
        throw ComError(E_INVALIDARG, "Registry",
                       "The text data of registry value \"" + name + "\" has an odd number of bytes");
      }
      std::string text = Utf16LeToUtf8(bytes.data(), bytes.size());
      if (type != Num(RegistryValueType::MultiString)) {
        // String sets the plain text type, so the next line puts back the type passed in; without
        // it an ExpandString would turn into a String.
        RegistryValue value = String(std::move(name), StripTerminators(std::move(text)));
        value.type_ = type;
        return value;
      }
      // Texts each ended by a NUL, the list ended by one more.
      std::vector<std::string> texts;
      std::size_t start = 0;
      // "a\0\0b\0\0" gives "a", "", "b", "": the empty text between a and b is kept, and the one
      // made by the list's end mark is dropped below. A last text without its NUL is still taken.
      while (start < text.size()) {
        const auto end = text.find('\0', start);
        if (end == std::string::npos) {
          texts.push_back(text.substr(start));
          break;
        }
        texts.push_back(text.substr(start, end - start));
        start = end + 1;
      }
      while (!texts.empty() && texts.back().empty()) texts.pop_back();
      return MultiString(std::move(name), std::move(texts));
    }
    case RegistryValueType::Dword:
    case RegistryValueType::Qword: {
      const std::size_t size = type == Num(RegistryValueType::Dword) ? 4 : 8;
      // The loop below indexes bytes up to size - 1, so the length must be exact before it runs.
      if (bytes.size() != size) {
        throw ComError(E_INVALIDARG, "Registry",
                       "Registry value \"" + name + "\" must have " + std::to_string(size) +
                           " bytes of data, not " + std::to_string(bytes.size()));
      }
      std::uint64_t number = 0;
      // The lowest byte is stored first, so the loop runs from the last byte down: 20 4E 00 00
      // becomes 0x00004E20, which is 20000.
      for (std::size_t i = size; i-- > 0;) number = (number << 8) | bytes[i];
      return size == 4 ? Dword(std::move(name), static_cast<std::uint32_t>(number))
                       : Qword(std::move(name), number);
    }
    default: {
      // Types without a decoded form keep their number and bytes untouched, DwordBigEndian among
      // them, so IsNumber is false for it and Number stays 0.
      RegistryValue value;
      value.name_ = std::move(name);
      value.type_ = type;
      value.bytes_ = std::move(bytes);
      return value;
    }
  }
}

bool RegistryValue::IsText() const {
  return type_ == Num(RegistryValueType::String) || type_ == Num(RegistryValueType::ExpandString);
}

bool RegistryValue::IsNumber() const {
  return type_ == Num(RegistryValueType::Dword) || type_ == Num(RegistryValueType::Qword);
}

std::string RegistryValue::Text() const {
  if (IsText()) return text_;
  if (IsNumber()) return std::to_string(number_);
  // {"one", "", "three"} becomes "one\n\nthree". An empty list and a list of one empty text both
  // give "".
  if (type_ == Num(RegistryValueType::MultiString)) {
    std::string joined;
    for (std::size_t i = 0; i < texts_.size(); ++i) {
      if (i > 0) joined += '\n';
      joined += texts_[i];
    }
    return joined;
  }
  return {};
}

// Rebuilds the stored form from the decoded field, with terminators added even if the bytes given
// to Raw had none. "A" becomes 41 00 00 00.
std::vector<std::uint8_t> RegistryValue::Bytes() const {
  std::vector<std::uint8_t> bytes;
  if (IsText()) {
    AppendUtf16Le(text_, bytes);
    bytes.insert(bytes.end(), {0, 0});
  } else if (type_ == Num(RegistryValueType::MultiString)) {
    for (const auto& text : texts_) {
      AppendUtf16Le(text, bytes);
      bytes.insert(bytes.end(), {0, 0});
    }
    // Ends the list itself, after the NUL of its last text. An empty list is just these two bytes,
    // which Raw reads back as an empty list.
    bytes.insert(bytes.end(), {0, 0});
  } else if (IsNumber()) {
    const std::size_t size = type_ == Num(RegistryValueType::Dword) ? 4 : 8;
    for (std::size_t i = 0; i < size; ++i) bytes.push_back(static_cast<std::uint8_t>(number_ >> (8 * i)));
  } else {
    bytes = bytes_;
  }
  return bytes;
}

Variant RegistryValue::Data() const {
  switch (Type()) {
    case RegistryValueType::String:
    case RegistryValueType::ExpandString:
      return Variant(text_);
    case RegistryValueType::Dword:
      // The 32 bits are reinterpreted as signed, so 0x80000000 comes out as -2147483648; the
      // unsigned number is still there in Number().
      return Variant(static_cast<std::int32_t>(static_cast<std::uint32_t>(number_)));
    case RegistryValueType::Qword:
      return Variant(static_cast<std::int64_t>(number_));
    case RegistryValueType::MultiString: {
      VariantArray texts;
      for (const auto& text : texts_) texts.Push(Variant(text));
      return Variant(std::move(texts));
    }
    default:
      return Variant::Bytes(bytes_);
  }
}

// Comparing every field works for each type because the fields a type does not use keep their
// defaults. Names are compared with regard to case, unlike lookups in a hive.
bool operator==(const RegistryValue& a, const RegistryValue& b) {
  return a.name_ == b.name_ && a.type_ == b.type_ && a.text_ == b.text_ && a.texts_ == b.texts_ &&
         a.number_ == b.number_ && a.bytes_ == b.bytes_;
}

}  // namespace qv
