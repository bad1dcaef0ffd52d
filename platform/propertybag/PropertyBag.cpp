/*
 * Keeps named variants in the order of writing, turns them into a checksummed byte array and
 * rebuilds them from one. A value enters through Write, where Storable rejects kinds without a
 * byte form and turns objects into nested bags; Read passes it through CopyValue, so the caller
 * gets bags of its own. ToBytes puts magic, version and checksum around what Writer produces, and
 * FromBytes checks that frame before Reader walks the entries. Writer relies on Storable having
 * run, while Reader trusts no length and holds each against the bytes left.
 */
#include "platform/propertybag/PropertyBag.h"

#include <bit>
#include <cmath>
#include <limits>
#include <cstring>

#include "platform/com/errors/ComError.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/propertybag/PropertyBagFormat.h"

namespace qv {

namespace fmt = propertybagformat;

namespace {

constexpr const char* kSource = "PropertyBag";

// Damaged, foreign and too new data share one HRESULT, so only the text tells them apart. Being
// noreturn, it can end the default case of Reader::Value without a return.
[[noreturn]] void Refuse(const std::string& why) {
  throw ComError(HRESULT_ERROR_INVALID_DATA, kSource, "The persisted data cannot be read: " + why);
}

[[noreturn]] void NotStorable(const std::string& name, const std::string& why) {
  throw ComError(E_INVALIDARG, kSource, "The value \"" + name + "\" cannot be stored: " + why);
}

// Declared ahead because CopyArray and CopyValue call each other for arrays within arrays.
Variant CopyValue(const Variant& value);

Variant CopyArray(const VariantArray& array) {
  std::vector<Variant> items;
  items.reserve(array.Items().size());
  for (const Variant& item : array) items.push_back(CopyValue(item));
  return Variant(VariantArray(std::move(items), array.LBound()));
}

// A stored value with nested bags copied, so that no two bags share one.
Variant CopyValue(const Variant& value) {
  if (auto bag = value.As<PropertyBag>()) return Variant(std::make_shared<PropertyBag>(*bag));
  if (value.VarType() == (VT_ARRAY | VT_VARIANT)) return CopyArray(value.AsArray());
  return value;
}

// The value as the bag stores it; raises E_INVALIDARG for what the byte form cannot hold.
Variant Storable(const std::string& name, const Variant& value, int depth) {
  // Counts the array levels within one value, from 0 in Write: depth 64 still passes, 65 is
  // refused.
  if (depth > fmt::kMaxNesting) NotStorable(name, "nested too deeply");
  switch (value.VarType()) {
    case VT_EMPTY: case VT_NULL: case VT_I2: case VT_I4: case VT_I8: case VT_R4: case VT_R8:
    case VT_CY: case VT_DATE: case VT_BSTR: case VT_ERROR: case VT_BOOL: case VT_UI1:
    case VT_ARRAY | VT_UI1:
      return value;
    case VT_ARRAY | VT_VARIANT: {
      std::vector<Variant> items;
      // Elements take the same path, so an object inside an array is saved into a bag too, and one
      // element without a stored form fails the whole array.
      for (const Variant& item : value.AsArray()) items.push_back(Storable(name, item, depth + 1));
      return Variant(VariantArray(std::move(items), value.AsArray().LBound()));
    }
    case VT_DISPATCH: {
      // Nothing is settled first: it has the object kind but no object that could be copied or
      // saved.
      if (value.IsNothing()) return value;
      if (auto bag = value.As<PropertyBag>()) return Variant(std::make_shared<PropertyBag>(*bag));
      if (auto persist = value.As<IPersistPropertyBag>()) {
        auto nested = std::make_shared<PropertyBag>();
        persist->Save(*nested);
        return Variant(nested);
      }
      NotStorable(name, "the object cannot save itself");
    }
    default:
      NotStorable(name, "no stored form for a " + value.TypeName());
  }
}

// A Single as stored: every not-a-number becomes the one quiet NaN, since a float's NaN payload
// does not survive the widening to double and back unchanged.
float SingleOf(double value) {
  return std::isnan(value) ? std::numeric_limits<float>::quiet_NaN() : static_cast<float>(value);
}

// Appends values to a growing buffer, low byte first whatever the machine's own byte order. It
// checks no kinds itself and expects values that Storable has let through.
class Writer {
public:
  void U8(std::uint8_t v) { out_.push_back(v); }
  void U16(std::uint16_t v) { Fixed(v); }
  void U32(std::uint32_t v) { Fixed(v); }
  void I64(std::int64_t v) { Fixed(static_cast<std::uint64_t>(v)); }
  void Text(const std::string& text) {
    U32(static_cast<std::uint32_t>(text.size()));
    out_.insert(out_.end(), text.begin(), text.end());
  }
  void Raw(const void* data, std::size_t size) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    out_.insert(out_.end(), p, p + size);
  }

  void Bag(const PropertyBag& bag) {
    U32(static_cast<std::uint32_t>(bag.Count()));
    for (const auto& [name, value] : bag.Entries()) {
      Text(name);
      Value(value);
    }
  }

  // Writes the type code and then the payload; Empty and Null are the code alone. The casts to
  // unsigned keep the bit pattern, so an Integer of -1 becomes FF FF and Reader's cast back to a
  // signed type restores it.
  void Value(const Variant& value) {
    const int vt = value.VarType();
    U16(static_cast<std::uint16_t>(vt));
    switch (vt) {
      case VT_EMPTY: case VT_NULL: break;
      case VT_I2: Fixed(static_cast<std::uint16_t>(value.WholeValue())); break;
      case VT_I4: case VT_ERROR: U32(static_cast<std::uint32_t>(value.WholeValue())); break;
      case VT_I8: case VT_CY: I64(value.WholeValue()); break;
      case VT_R4: U32(std::bit_cast<std::uint32_t>(SingleOf(value.RealValue()))); break;
      case VT_R8: case VT_DATE: Fixed(std::bit_cast<std::uint64_t>(value.RealValue())); break;
      case VT_BSTR: Text(value.AsString()); break;
      case VT_BOOL: U8(value.WholeValue() != 0 ? 1 : 0); break;
      case VT_UI1: U8(static_cast<std::uint8_t>(value.WholeValue())); break;
      case VT_DISPATCH:
        if (value.IsNothing()) {
          U8(0);
        } else {
          U8(1);
          // The pointer can be used unchecked because Storable has replaced each object other than
          // Nothing with a PropertyBag.
          Bag(*value.As<PropertyBag>());
        }
        break;
      case VT_ARRAY | VT_VARIANT: {
        const VariantArray& array = value.AsArray();
        U32(static_cast<std::uint32_t>(array.LBound()));
        U32(static_cast<std::uint32_t>(array.Count()));
        for (const Variant& item : array) Value(item);
        break;
      }
      case VT_ARRAY | VT_UI1:
        U32(static_cast<std::uint32_t>(value.Bytes().size()));
        Raw(value.Bytes().data(), value.Bytes().size());
        break;
    }
  }

  std::vector<std::uint8_t> Take() { return std::move(out_); }

private:
  template <class T>
  void Fixed(T v) {
    // Shifts out the lowest byte first: a 16-bit 0x0102 is written as 02 01.
    for (std::size_t i = 0; i < sizeof(T); ++i) out_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }

  std::vector<std::uint8_t> out_;
};

// Walks a byte range it does not own, so the bytes must outlive it. The position never passes the
// end, since each step forward is checked first; that keeps the subtraction size_ - at_ from
// wrapping.
class Reader {
public:
  Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  std::uint8_t U8() { return Fixed<std::uint8_t>(); }
  std::uint16_t U16() { return Fixed<std::uint16_t>(); }
  std::uint32_t U32() { return Fixed<std::uint32_t>(); }
  std::uint64_t U64() { return Fixed<std::uint64_t>(); }

  std::string Text() {
    const std::uint32_t length = U32();
    // Checked before the string is built, so a corrupt length of 0xFFFFFFFF is refused instead of
    // being allocated.
    Need(length);
    std::string text(reinterpret_cast<const char*>(data_ + at_), length);
    at_ += length;
    return text;
  }

  PropertyBag Bag(int depth) {
    // The outermost bag has depth 0. Bags and arrays each add one level to the same count, which
    // bounds the recursion on crafted or damaged input.
    if (depth > fmt::kMaxNesting) Refuse("bags nested too deeply");
    const std::uint32_t count = U32();
    // every entry takes at least six bytes: a name length and a type code
    if (count > (size_ - at_) / 6) Refuse("more entries than bytes");
    PropertyBag bag;
    for (std::uint32_t i = 0; i < count; ++i) {
      std::string name = Text();
      // Write would replace the earlier value without a word, and the bag would hold fewer entries
      // than the count says.
      if (bag.Contains(name)) Refuse("the name \"" + name + "\" is stored twice");
      bag.Write(name, Value(depth));
    }
    return bag;
  }

  Variant Value(int depth) {
    const std::uint16_t vt = U16();
    switch (vt) {
      case VT_EMPTY: return Variant();
      case VT_NULL: return Variant::Null();
      case VT_I2: return Variant(static_cast<std::int16_t>(U16()));
      case VT_I4: return Variant(static_cast<std::int32_t>(U32()));
      case VT_ERROR: return Variant::Error(static_cast<std::int32_t>(U32()));
      case VT_I8: return Variant(static_cast<std::int64_t>(U64()));
      case VT_CY: return Variant::Currency(static_cast<std::int64_t>(U64()));
      case VT_R4: return Variant(SingleOf(std::bit_cast<float>(U32())));
      case VT_R8: return Variant(std::bit_cast<double>(U64()));
      case VT_DATE: return Variant::Date(std::bit_cast<double>(U64()));
      case VT_BSTR: return Variant(Text());
      case VT_BOOL: {
        const std::uint8_t b = U8();
        // With only 0 and 1 accepted, a Boolean has a single byte form for each value.
        if (b > 1) Refuse("a Boolean other than 0 or 1");
        return Variant(b == 1);
      }
      case VT_UI1: return Variant(U8());
      case VT_DISPATCH: {
        const std::uint8_t present = U8();
        if (present == 0) return Variant::Nothing();
        if (present != 1) Refuse("an object marker other than 0 or 1");
        return Variant(std::make_shared<PropertyBag>(Bag(depth + 1)));
      }
      case VT_ARRAY | VT_VARIANT: {
        if (depth + 1 > fmt::kMaxNesting) Refuse("arrays nested too deeply");
        const auto lower = static_cast<std::int32_t>(U32());
        const std::uint32_t count = U32();
        // Each element needs at least the two bytes of its type code, so with 10 bytes left a
        // count above 5 is refused before reserve asks for memory.
        if (count > (size_ - at_) / 2) Refuse("more array elements than bytes");
        // Adds in 64 bits so that the sum cannot overflow: a lower bound of 2147483647 with one
        // element passes, with two the last index would be 2147483648 and is refused. An empty
        // array gives lower - 1 and passes.
        if (static_cast<std::int64_t>(lower) + count - 1 > INT32_MAX) Refuse("array bounds out of range");
        std::vector<Variant> items;
        items.reserve(count);
        for (std::uint32_t i = 0; i < count; ++i) items.push_back(Value(depth + 1));
        return Variant(VariantArray(std::move(items), lower));
      }
      case VT_ARRAY | VT_UI1: {
        const std::uint32_t count = U32();
        Need(count);
        ByteArray bytes(data_ + at_, data_ + at_ + count);
        at_ += count;
        return Variant::Bytes(std::move(bytes));
      }
      default:
        Refuse("unknown value type code " + std::to_string(vt));
    }
  }

  bool AtEnd() const noexcept { return at_ == size_; }

private:
  void Need(std::size_t n) {
    // Compares with the remainder rather than adding n to the position, as a sum could wrap for a
    // large n.
    if (n > size_ - at_) Refuse("it ends too early");
  }

  template <class T>
  T Fixed() {
    Need(sizeof(T));
    T v = 0;
    // The reverse of Writer::Fixed: bytes 02 01 give 0x0102. The casts bring the result back to T
    // after narrow types were promoted to int.
    for (std::size_t i = 0; i < sizeof(T); ++i) v = static_cast<T>(v | static_cast<T>(static_cast<T>(data_[at_ + i]) << (8 * i)));
    at_ += sizeof(T);
    return v;
  }

  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

}  // namespace

// Copies nested bags in depth through CopyValue; a memberwise copy would not go through it.
PropertyBag::PropertyBag(const PropertyBag& other) : Object() {
  entries_.reserve(other.entries_.size());
  for (const auto& [name, value] : other.entries_) entries_.emplace_back(name, CopyValue(value));
  // The index holds positions, not pointers, so it fits the copied entries as it stands.
  index_ = other.index_;
}

PropertyBag& PropertyBag::operator=(const PropertyBag& other) {
  if (this != &other) {
    // The full copy comes first: if it throws, this bag is unchanged, and a bag nested inside this
    // one can be assigned to it, as it is read before the old entries go.
    PropertyBag copy(other);
    entries_ = std::move(copy.entries_);
    index_ = std::move(copy.index_);
  }
  return *this;
}

void PropertyBag::Write(const std::string& name, const Variant& value) {
  // Converted before the index is touched, so a value that cannot be stored, or an object whose
  // Save throws, leaves the bag as it was.
  Variant stored = Storable(name, value, 0);
  // A new name gets the next position, a known one keeps its own: after "a" and "b", writing "a"
  // again changes entry 0, and "c" becomes entry 2.
  const auto [at, added] = index_.try_emplace(name, entries_.size());
  if (added) entries_.emplace_back(name, std::move(stored));
  else entries_[at->second].second = std::move(stored);
}

// Serves callers that hold only a reference, where Write needs a Variant holding the object. Save
// fills a separate bag, so an exception from it leaves this one untouched.
void PropertyBag::WriteObject(const std::string& name, const IPersistPropertyBag& object) {
  auto nested = std::make_shared<PropertyBag>();
  object.Save(*nested);
  Write(name, Variant(nested));
}

// Gives null only for a name that is not stored; a stored Empty gives a pointer to it. The pointer
// is into entries_, so it must not be kept across a Write, which may move the entries, or a Clear.
const Variant* PropertyBag::Find(const std::string& name) const {
  const auto at = index_.find(name);
  return at == index_.end() ? nullptr : &entries_[at->second].second;
}

bool PropertyBag::Contains(const std::string& name) const { return Find(name) != nullptr; }

Variant PropertyBag::Read(const std::string& name) const {
  const Variant* value = Find(name);
  if (!value) throw ComError(E_INVALIDARG, kSource, "The property bag holds no value \"" + name + "\".");
  // A copy, so that changing a nested bag in the result does not change the stored one.
  return CopyValue(*value);
}

// Only a missing name yields the default: a stored Empty or Null is returned as stored. The
// default itself does not pass through CopyValue.
Variant PropertyBag::Read(const std::string& name, const Variant& defaultValue) const {
  const Variant* value = Find(name);
  return value ? CopyValue(*value) : defaultValue;
}

void PropertyBag::ReadObject(const std::string& name, IPersistPropertyBag& object) const {
  const Variant* value = Find(name);
  // A stored value that is not a bag ends in the same error as a missing name. Load gets the
  // stored bag itself, by const reference and without a copy.
  auto nested = value ? value->As<PropertyBag>() : nullptr;
  if (!nested) throw ComError(E_INVALIDARG, kSource, "The property bag holds no object \"" + name + "\".");
  object.Load(*nested);
}

std::vector<std::uint8_t> PropertyBag::ToBytes() const {
  Writer writer;
  for (const char c : fmt::kMagic) writer.U8(static_cast<std::uint8_t>(c));
  writer.U16(fmt::kVersion);
  writer.Bag(*this);
  std::vector<std::uint8_t> bytes = writer.Take();
  // Taken over magic, version and entries, before its own four bytes are appended; FromBytes
  // computes it over the same range.
  const std::uint32_t crc = fmt::Crc32(bytes.data(), bytes.size());
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(crc >> (8 * i)));
  return bytes;
}

// Checks run from the outside in, so that the message names the real cause: foreign data, then
// length, version and checksum, and only then the entries.
PropertyBag PropertyBag::FromBytes(const std::vector<std::uint8_t>& bytes) {
  constexpr std::size_t kHead = sizeof fmt::kMagic + 2;
  if (bytes.size() < sizeof fmt::kMagic || std::memcmp(bytes.data(), fmt::kMagic, sizeof fmt::kMagic) != 0)
    Refuse("it is not a property bag of this program");
  // The least is 14 bytes: 6 of head, 4 of entry count and 4 of checksum, which is just what an
  // empty bag takes. The fixed positions read below rely on it.
  if (bytes.size() < kHead + 4 + 4) Refuse("it ends too early");
  const std::uint16_t version = static_cast<std::uint16_t>(bytes[4] | (bytes[5] << 8));
  // Comes before the checksum and the entries, as a later format may have laid out either
  // differently.
  if (version > fmt::kVersion)
    Refuse("it has format version " + std::to_string(version) + ", later than version " +
           std::to_string(fmt::kVersion) + " that this program reads");
  if (version == 0) Refuse("it has no valid format version");
  const std::size_t body = bytes.size() - 4;
  const std::uint32_t stored = static_cast<std::uint32_t>(bytes[body]) | (static_cast<std::uint32_t>(bytes[body + 1]) << 8) |
                               (static_cast<std::uint32_t>(bytes[body + 2]) << 16) | (static_cast<std::uint32_t>(bytes[body + 3]) << 24);
  if (fmt::Crc32(bytes.data(), body) != stored) Refuse("its checksum does not match (it is damaged or cut short)");
  // Leaves out the checksum, so an overlong last entry is refused instead of reading into it.
  Reader reader(bytes.data() + kHead, body - kHead);
  PropertyBag bag = reader.Bag(0);
  // The checksum covers surplus bytes as well and would match, so they have to be caught here.
  if (!reader.AtEnd()) Refuse("bytes follow the last entry");
  return bag;
}

std::optional<Variant> PropertyBag::PeekEntry(const std::vector<std::uint8_t>& bytes, const std::string& name) {
  constexpr std::size_t kHead = sizeof fmt::kMagic + 2;
  // Without the size check the length given to Reader below would wrap for short input. Ten bytes
  // are enough here, since Reader itself refuses a missing count.
  if (bytes.size() < kHead + 4 || std::memcmp(bytes.data(), fmt::kMagic, sizeof fmt::kMagic) != 0) return std::nullopt;
  const std::uint16_t version = static_cast<std::uint16_t>(bytes[4] | (bytes[5] << 8));
  if (version == 0 || version > fmt::kVersion) return std::nullopt;
  // Bytes that break before the entry give nothing; the whole read says why.
  return TryValue([&]() -> std::optional<Variant> {
           Reader reader(bytes.data() + kHead, bytes.size() - 4 - kHead);
           const std::uint32_t count = reader.U32();
           // The count needs no check against the size: nothing is reserved for it, and a false
           // one ends when Reader runs out of bytes.
           for (std::uint32_t i = 0; i < count; ++i) {
             const std::string entry = reader.Text();
             // Read even when the name differs, because entries carry no total length by which to
             // skip them.
             Variant value = reader.Value(0);
             if (entry == name) return value;
           }
           return std::nullopt;
         })
      .value_or(std::nullopt);
}

bool SameContents(const PropertyBag& a, const PropertyBag& b);

namespace {

bool SameValue(const Variant& a, const Variant& b) {
  // Kinds must match first, so an Integer 1 and a Long 1 differ. The later tests look mostly at a
  // alone and rely on this.
  if (a.VarType() != b.VarType()) return false;
  const auto bagA = a.As<PropertyBag>();
  const auto bagB = b.As<PropertyBag>();
  // Reached with one pointer null when a bag meets Nothing, since both have the object kind; that
  // counts as different.
  if (bagA || bagB) return bagA && bagB && SameContents(*bagA, *bagB);
  if (a.VarType() == (VT_ARRAY | VT_VARIANT)) {
    const VariantArray& x = a.AsArray();
    const VariantArray& y = b.AsArray();
    if (x.LBound() != y.LBound() || x.Count() != y.Count()) return false;
    for (std::size_t i = 0; i < x.Items().size(); ++i)
      if (!SameValue(x.Items()[i], y.Items()[i])) return false;
    return true;
  }
  if (a.IsNull() || a.IsNothing()) return true;
  // Compares bits, not numbers: a NaN equals the same NaN, which == would deny, and 0.0 differs
  // from -0.0.
  if (a.VarType() == VT_R4 || a.VarType() == VT_R8 || a.VarType() == VT_DATE)
    return std::bit_cast<std::uint64_t>(a.RealValue()) == std::bit_cast<std::uint64_t>(b.RealValue());
  return ValueEquals(a, b);
}

}  // namespace

bool SameContents(const PropertyBag& a, const PropertyBag& b) {
  // Also lets the loop use positions of a in b.
  if (a.Count() != b.Count()) return false;
  for (std::size_t i = 0; i < a.Count(); ++i) {
    if (a.Entries()[i].first != b.Entries()[i].first) return false;
    if (!SameValue(a.Entries()[i].second, b.Entries()[i].second)) return false;
  }
  return true;
}

}  // namespace qv
