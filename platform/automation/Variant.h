#pragma once
// Variant: the value type of the automation layer (Empty, Null, Boolean, Byte, Integer, Long,
// LongLong, Single, Double, Currency, Date, String, Object, Error and arrays), with the original
// runtime's type names and tests. Conversions with the runtime's rules are in Conversions.h.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/automation/Object.h"

namespace qv {

// Kind numbers of the VARIANT type.
constexpr int VT_EMPTY = 0;
constexpr int VT_NULL = 1;
constexpr int VT_I2 = 2;
constexpr int VT_I4 = 3;
constexpr int VT_R4 = 4;
constexpr int VT_R8 = 5;
constexpr int VT_CY = 6;
constexpr int VT_DATE = 7;
constexpr int VT_BSTR = 8;
constexpr int VT_DISPATCH = 9;
constexpr int VT_ERROR = 10;
constexpr int VT_BOOL = 11;
constexpr int VT_VARIANT = 12;
constexpr int VT_DECIMAL = 14;
constexpr int VT_UI1 = 17;
constexpr int VT_I8 = 20;
constexpr int VT_ARRAY = 0x2000;

class VariantArray;
using ByteArray = std::vector<std::uint8_t>;

class Variant {
public:
  Variant() noexcept;                 // Empty
  Variant(bool value) noexcept;       // Boolean (True is -1 as a number)
  Variant(std::int16_t value) noexcept;  // Integer
  Variant(std::int32_t value) noexcept;  // Long
  Variant(std::int64_t value) noexcept;  // LongLong
  Variant(long long value) noexcept;     // LongLong
  Variant(std::uint8_t value) noexcept;  // Byte
  Variant(float value) noexcept;         // Single
  Variant(double value) noexcept;        // Double
  Variant(const char* text);             // String (nullptr gives "")
  Variant(std::string text) noexcept;    // String
  Variant(std::string_view text);        // String
  Variant(ObjectPtr object) noexcept;    // Object; nullptr is Nothing
  Variant(std::nullptr_t) noexcept;      // Nothing
  template <class T, class = std::enable_if_t<std::is_convertible_v<T*, Object*>>>
  Variant(std::shared_ptr<T> object) noexcept : Variant(ObjectPtr(std::move(object))) {}
  Variant(VariantArray array);           // Variant()
  // A raw pointer would silently become a Boolean.
  Variant(const void*) = delete;

  Variant(const Variant& other);
  Variant(Variant&& other) noexcept;
  Variant& operator=(const Variant& other);
  Variant& operator=(Variant&& other) noexcept;
  ~Variant();

  static Variant Null();
  static Variant Nothing();
  static Variant Currency(std::int64_t scaledBy10000);
  // Currency from a number: rounded half to even to 4 decimals; Overflow (6) outside the range.
  static Variant FromCurrency(double value);
  static Variant Date(double oleDate);
  static Variant Error(std::int32_t scode);
  // An omitted optional argument: an Error variant holding DISP_E_PARAMNOTFOUND.
  static Variant Missing();
  static Variant Bytes(ByteArray bytes);  // Byte()

  int VarType() const noexcept;  // kind number; VT_ARRAY|VT_VARIANT or VT_ARRAY|VT_UI1 for arrays
  std::string TypeName() const;  // "Integer", "Long", "String", "Variant()", "Nothing" ...

  bool IsEmpty() const noexcept { return vt_ == VT_EMPTY; }
  bool IsNull() const noexcept { return vt_ == VT_NULL; }
  bool IsNumeric() const;  // numbers, Boolean, Empty, and texts that read as a number
  bool IsArray() const noexcept { return (vt_ & VT_ARRAY) != 0; }
  bool IsByteArray() const noexcept { return vt_ == (VT_ARRAY | VT_UI1); }
  bool IsObject() const noexcept { return vt_ == VT_DISPATCH; }  // Nothing included
  bool IsNothing() const noexcept { return vt_ == VT_DISPATCH && !object_; }
  bool IsString() const noexcept { return vt_ == VT_BSTR; }
  bool IsError() const noexcept { return vt_ == VT_ERROR; }
  bool IsMissing() const noexcept;
  bool IsBoolean() const noexcept { return vt_ == VT_BOOL; }
  bool IsDate() const noexcept { return vt_ == VT_DATE; }
  bool IsCurrency() const noexcept { return vt_ == VT_CY; }
  // A number kind: Byte, Integer, Long, LongLong, Single, Double, Currency, Date, Boolean.
  bool IsNumberKind() const noexcept;

  // Raw access; each raises Type mismatch (13) when the variant is of another kind.
  ObjectPtr AsObject() const;               // nullptr for Nothing
  template <class T>
  std::shared_ptr<T> As() const {           // the object as interface T, nullptr when it is not one
    return vt_ == VT_DISPATCH ? std::dynamic_pointer_cast<T>(object_) : nullptr;
  }
  const std::string& AsString() const;
  const VariantArray& AsArray() const;
  VariantArray& AsArray();
  const ByteArray& Bytes() const;
  const ByteArray& AsBytes() const { return Bytes(); }
  ByteArray& AsBytes();
  std::int64_t CurrencyScaled() const;      // Currency times 10000
  double DateValue() const;                 // days since 1899-12-30
  std::int32_t ErrorCode() const;           // the scode of an Error variant
  // The stored number without conversion: of the whole kinds (Byte, Integer, Long, LongLong,
  // Boolean as -1/0, Currency scaled by 10000, Error) and of the real kinds (Single, Double,
  // Date); 0 for every other kind.
  std::int64_t WholeValue() const noexcept;
  double RealValue() const noexcept;

  // Conversions with the runtime's rules (forward to Conversions.h).
  std::int16_t ToInteger() const;
  std::int32_t ToLong() const;
  double ToDouble() const;
  bool ToBool() const;
  std::string ToString() const;

  // Array bounds (a byte array counts from 0); Type mismatch (13) when not an array.
  std::int32_t LBound() const;
  std::int32_t UBound() const;

private:
  friend bool ValueEquals(const Variant& a, const Variant& b);
  friend std::optional<int> ValueCompare(const Variant& a, const Variant& b);
  friend class VariantAccess;

  void Reset() noexcept;
  void CopyFrom(const Variant& other);
  void MoveFrom(Variant& other) noexcept;

  int vt_ = VT_EMPTY;
  union {
    std::int64_t int_;  // Byte, Integer, Long, LongLong, Boolean (-1/0), Currency (scaled), Error
    double real_;       // Single, Double, Date
  };
  std::string text_;
  ObjectPtr object_;
  std::unique_ptr<VariantArray> array_;
  std::unique_ptr<ByteArray> bytes_;
};

// An array of variants with its own lower bound (default 0). Copies are deep, as arrays are
// copied on assignment in the original.
class VariantArray {
public:
  VariantArray() = default;                               // no elements, bounds 0 to -1
  VariantArray(std::int32_t lower, std::int32_t upper);   // upper < lower gives no elements
  VariantArray(std::initializer_list<Variant> items);     // bounds 0 to size-1, as Array(...)
  explicit VariantArray(std::vector<Variant> items, std::int32_t lower = 0);
  // A two-dimensional array of Empty elements, both lower bounds 0: rows in the first dimension,
  // columns in the second.
  static VariantArray Table(std::int32_t rows, std::int32_t columns);

  // 1, or 2 for a table.
  int Dimensions() const noexcept { return columns_ > 0 ? 2 : 1; }
  // Bounds of the first dimension (the rows of a table).
  std::int32_t LBound() const noexcept { return lower_; }
  std::int32_t UBound() const noexcept { return lower_ + Rows() - 1; }
  // Bounds of a dimension counted from 1; Subscript out of range (9) for a dimension it lacks.
  std::int32_t LBound(int dimension) const;
  std::int32_t UBound(int dimension) const;
  std::int32_t Count() const noexcept { return static_cast<std::int32_t>(items_.size()); }
  bool Empty() const noexcept { return items_.empty(); }
  std::int32_t Rows() const noexcept {
    return columns_ > 0 ? Count() / columns_ : Count();
  }
  std::int32_t Columns() const noexcept { return columns_; }  // 0 for one dimension

  // Element by the array's own index; Subscript out of range (9) outside the bounds, and for a
  // table, whose elements are reached by row and column only.
  Variant& operator[](std::int32_t index);
  const Variant& operator[](std::int32_t index) const;
  Variant& At(std::int32_t index) { return (*this)[index]; }
  const Variant& At(std::int32_t index) const { return (*this)[index]; }
  // Element (row, column) of a table; Subscript out of range (9) outside the bounds or for a
  // one-dimensional array.
  Variant& At(std::int32_t row, std::int32_t column);
  const Variant& At(std::int32_t row, std::int32_t column) const;

  // New bounds of one dimension; with preserve the elements that stay within them keep their
  // values (by position from the lower bound), new ones are Empty. upper < lower empties the
  // array. Without preserve a table becomes one-dimensional; with it a table raises (9).
  void ReDim(std::int32_t lower, std::int32_t upper, bool preserve = false);
  void Push(Variant item);  // appends one element after the upper bound; a table raises (9)

  const std::vector<Variant>& Items() const noexcept { return items_; }
  std::vector<Variant>::iterator begin() noexcept { return items_.begin(); }
  std::vector<Variant>::iterator end() noexcept { return items_.end(); }
  std::vector<Variant>::const_iterator begin() const noexcept { return items_.begin(); }
  std::vector<Variant>::const_iterator end() const noexcept { return items_.end(); }

private:
  std::int32_t lower_ = 0;
  std::int32_t columns_ = 0;   // 0: one dimension; else the columns of a table, row-major
  std::vector<Variant> items_;
};

// Equality "as a value": numbers of every kind (Boolean as -1/0, Date and Currency included)
// compare by value, Empty equals 0 and "", texts compare case-sensitively, a number never
// equals a text (the number is less), Null never equals anything (Null included), objects compare
// by identity, Error variants by their code, arrays element by element.
// operator== is deliberately not defined for Variant: use ValueEquals.
bool ValueEquals(const Variant& a, const Variant& b);

// Order of two values by the same rules: -1, 0 or 1; nothing when either is Null. Raises Type
// mismatch (13) for kinds that have no order (objects, arrays, errors against other kinds).
std::optional<int> ValueCompare(const Variant& a, const Variant& b);

// The original's IsNumeric.
bool IsNumeric(const Variant& value);

// Bounds of an array variant (Type mismatch (13) when not an array).
std::int32_t LBound(const Variant& value);
std::int32_t UBound(const Variant& value);

// Readable form for test output: kind and value.
std::string DebugText(const Variant& value);
void PrintTo(const Variant& value, std::ostream* os);

}  // namespace qv
