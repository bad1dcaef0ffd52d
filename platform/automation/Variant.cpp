/*
 * Stores one automation value as a kind number plus the storage that kind uses: a 64-bit integer
 * or a double sharing a union, a text, a shared object, or an owned array. Constructors and
 * factories set kind and storage together and the accessors test the kind before they touch the
 * storage, so the two must change together. Copying and moving go through CopyFrom, MoveFrom and
 * Reset. VariantArray keeps its elements in one flat vector, tables row by row. For comparison,
 * kinds are sorted into groups; ValueEquals settles the groups that have no order itself and
 * leaves the rest to ValueCompare.
 */
#include "platform/automation/Variant.h"

#include "platform/automation/HartFloat.h"

#include <cmath>
#include <ostream>
#include <utility>

#include "platform/automation/Collection.h"
#include "platform/automation/Conversions.h"
#include "platform/com/errors/ComError.h"

namespace qv {

namespace {

// Tells which union member is active: real_ for these kinds, int_ for the others. It must agree
// with the constructors and Date(), because copying and moving read the member it names.
bool UsesReal(int vt) { return vt == VT_R4 || vt == VT_R8 || vt == VT_DATE; }

// Being noreturn, it lets accessors such as LBound end with this call and no return statement.
[[noreturn]] void TypeMismatch() { RaiseVbError(VbErrorCode::TypeMismatch); }

}  // namespace

Variant::Variant() noexcept : int_(0) {}
// True is kept as -1, so it compares equal to the number -1 and not to 1.
Variant::Variant(bool value) noexcept : vt_(VT_BOOL), int_(value ? -1 : 0) {}
Variant::Variant(std::int16_t value) noexcept : vt_(VT_I2), int_(value) {}
Variant::Variant(std::int32_t value) noexcept : vt_(VT_I4), int_(value) {}
Variant::Variant(std::int64_t value) noexcept : vt_(VT_I8), int_(value) {}
Variant::Variant(long long value) noexcept : vt_(VT_I8), int_(static_cast<std::int64_t>(value)) {}
Variant::Variant(std::uint8_t value) noexcept : vt_(VT_UI1), int_(value) {}
Variant::Variant(float value) noexcept : vt_(VT_R4), real_(WidenFloat(value)) {}
Variant::Variant(double value) noexcept : vt_(VT_R8), real_(value) {}
// Building a std::string from a null pointer is undefined, hence the test.
Variant::Variant(const char* text) : vt_(VT_BSTR), int_(0), text_(text ? text : "") {}
Variant::Variant(std::string text) noexcept : vt_(VT_BSTR), int_(0), text_(std::move(text)) {}
Variant::Variant(std::string_view text) : vt_(VT_BSTR), int_(0), text_(text) {}
Variant::Variant(ObjectPtr object) noexcept : vt_(VT_DISPATCH), int_(0), object_(std::move(object)) {}
Variant::Variant(std::nullptr_t) noexcept : vt_(VT_DISPATCH), int_(0) {}
Variant::Variant(VariantArray array)
    : vt_(VT_ARRAY | VT_VARIANT), int_(0), array_(std::make_unique<VariantArray>(std::move(array))) {}

// The union is given an active member first; vt_ starts as Empty and both array pointers as null,
// which is the state CopyFrom needs.
Variant::Variant(const Variant& other) : int_(0) { CopyFrom(other); }
Variant::Variant(Variant&& other) noexcept : int_(0) { MoveFrom(other); }

Variant& Variant::operator=(const Variant& other) {
  if (this == &other) return *this;
  if (!array_ && !bytes_ && !other.array_ && !other.bytes_) {
    // Neither holds an array, so other cannot live inside this one: assign in place, reusing
    // the text's buffer.
    CopyFrom(other);
    return *this;
  }
  // The copy is complete before Reset destroys the old array, so an element can be assigned over
  // the variant that contains it. If the copy throws, this variant still has its old value.
  Variant copy(other);  // other may live inside this variant's array
  Reset();
  MoveFrom(copy);
  return *this;
}

Variant& Variant::operator=(Variant&& other) noexcept {
  if (this != &other) {
    // The value is taken out first, because Reset would destroy other along with the array when
    // other is one of its elements.
    Variant moved(std::move(other));
    Reset();
    MoveFrom(moved);
  }
  return *this;
}

// Defined here because unique_ptr needs the complete VariantArray to delete it, and the class is
// only forward-declared where Variant is defined.
Variant::~Variant() = default;

void Variant::Reset() noexcept {
  vt_ = VT_EMPTY;
  int_ = 0;
  text_.clear();
  object_.reset();
  array_.reset();
  bytes_.reset();
}

// Requires that this variant holds no array: array_ and bytes_ are set only when other has them
// and are never cleared, so an old array would stay behind under the new kind.
void Variant::CopyFrom(const Variant& other) {
  vt_ = other.vt_;
  if (UsesReal(other.vt_)) {
    real_ = other.real_;
  } else {
    int_ = other.int_;
  }
  text_ = other.text_;
  object_ = other.object_;
  // Arrays have a single owner, so their elements are duplicated; an object, in contrast, is
  // shared with other.
  if (other.array_) array_ = std::make_unique<VariantArray>(*other.array_);
  if (other.bytes_) bytes_ = std::make_unique<ByteArray>(*other.bytes_);
}

void Variant::MoveFrom(Variant& other) noexcept {
  vt_ = other.vt_;
  if (UsesReal(other.vt_)) {
    real_ = other.real_;
  } else {
    int_ = other.int_;
  }
  text_ = std::move(other.text_);
  object_ = std::move(other.object_);
  array_ = std::move(other.array_);
  bytes_ = std::move(other.bytes_);
  // Leaves the source Empty. Without this it would keep an array kind with a null array_, and
  // AsArray would dereference null.
  other.Reset();
}

Variant Variant::Null() {
  Variant v;
  v.vt_ = VT_NULL;
  return v;
}

Variant Variant::Nothing() { return Variant(ObjectPtr()); }

// Takes the amount already multiplied by 10000, so 1.5 is passed and stored as 15000. FromCurrency
// is the way in for an unscaled number.
Variant Variant::Currency(std::int64_t scaledBy10000) {
  Variant v;
  v.vt_ = VT_CY;
  v.int_ = scaledBy10000;
  return v;
}

Variant Variant::FromCurrency(double value) { return CCur(Variant(value)); }

Variant Variant::Date(double oleDate) {
  Variant v;
  v.vt_ = VT_DATE;
  v.real_ = oleDate;
  return v;
}

Variant Variant::Error(std::int32_t scode) {
  Variant v;
  v.vt_ = VT_ERROR;
  v.int_ = scode;
  return v;
}

Variant Variant::Missing() { return Error(DISP_E_PARAMNOTFOUND); }

Variant Variant::Bytes(ByteArray bytes) {
  Variant v;
  v.vt_ = VT_ARRAY | VT_UI1;
  v.bytes_ = std::make_unique<ByteArray>(std::move(bytes));
  return v;
}

int Variant::VarType() const noexcept { return vt_; }

std::string Variant::TypeName() const {
  switch (vt_) {
    case VT_EMPTY: return "Empty";
    case VT_NULL: return "Null";
    case VT_I2: return "Integer";
    case VT_I4: return "Long";
    case VT_I8: return "LongLong";
    case VT_R4: return "Single";
    case VT_R8: return "Double";
    case VT_CY: return "Currency";
    case VT_DATE: return "Date";
    case VT_BSTR: return "String";
    case VT_BOOL: return "Boolean";
    case VT_UI1: return "Byte";
    case VT_ERROR: return "Error";
    case VT_DECIMAL: return "Decimal";
    case VT_DISPATCH:
      // Nothing has the same kind number as a live object and is told apart only by the null
      // pointer.
      if (!object_) return "Nothing";
      if (std::dynamic_pointer_cast<Collection>(object_)) return "Collection";
      return "Object";
    case VT_ARRAY | VT_VARIANT: return "Variant()";
    case VT_ARRAY | VT_UI1: return "Byte()";
    default: return "Unknown";
  }
}

bool Variant::IsMissing() const noexcept {
  return vt_ == VT_ERROR && int_ == DISP_E_PARAMNOTFOUND;
}

bool Variant::IsNumberKind() const noexcept {
  switch (vt_) {
    case VT_I2: case VT_I4: case VT_I8: case VT_UI1: case VT_R4: case VT_R8:
    case VT_CY: case VT_DATE: case VT_BOOL:
      return true;
    default:
      return false;
  }
}

// The Date test has to come before IsNumberKind, which counts dates as numbers. Null, objects,
// errors and arrays fall through to false.
bool Variant::IsNumeric() const {
  if (vt_ == VT_EMPTY) return true;
  if (vt_ == VT_DATE) return false;
  if (IsNumberKind()) return true;
  if (vt_ == VT_BSTR) {
    double ignored = 0;
    return TryParseNumber(text_, ignored);
  }
  return false;
}

ObjectPtr Variant::AsObject() const {
  if (vt_ != VT_DISPATCH) TypeMismatch();
  return object_;
}

const std::string& Variant::AsString() const {
  if (vt_ != VT_BSTR) TypeMismatch();
  return text_;
}

// The kind test also guards the dereference: this kind is set only together with a non-null
// array_. The reference lasts until the variant is assigned to or destroyed.
const VariantArray& Variant::AsArray() const {
  if (vt_ != (VT_ARRAY | VT_VARIANT)) TypeMismatch();
  return *array_;
}

VariantArray& Variant::AsArray() {
  if (vt_ != (VT_ARRAY | VT_VARIANT)) TypeMismatch();
  return *array_;
}

const ByteArray& Variant::Bytes() const {
  if (vt_ != (VT_ARRAY | VT_UI1)) TypeMismatch();
  return *bytes_;
}

ByteArray& Variant::AsBytes() {
  if (vt_ != (VT_ARRAY | VT_UI1)) TypeMismatch();
  return *bytes_;
}

std::int64_t Variant::CurrencyScaled() const {
  if (vt_ != VT_CY) TypeMismatch();
  return int_;
}

double Variant::DateValue() const {
  if (vt_ != VT_DATE) TypeMismatch();
  return real_;
}

std::int32_t Variant::ErrorCode() const {
  if (vt_ != VT_ERROR) TypeMismatch();
  return static_cast<std::int32_t>(int_);
}

// Error is included here although VariantAccess::IsWhole leaves it out. The real kinds must not
// reach int_, since their active union member is real_.
std::int64_t Variant::WholeValue() const noexcept {
  switch (vt_) {
    case VT_I2: case VT_I4: case VT_I8: case VT_UI1: case VT_BOOL: case VT_CY: case VT_ERROR:
      return int_;
    default:
      return 0;
  }
}

double Variant::RealValue() const noexcept { return UsesReal(vt_) ? real_ : 0.0; }

std::int16_t Variant::ToInteger() const { return CInt(*this); }
std::int32_t Variant::ToLong() const { return CLng(*this); }
double Variant::ToDouble() const { return CDbl(*this); }
bool Variant::ToBool() const { return CBool(*this); }
std::string Variant::ToString() const { return CStr(*this); }

std::int32_t Variant::LBound() const {
  if (vt_ == (VT_ARRAY | VT_VARIANT)) return array_->LBound();
  if (vt_ == (VT_ARRAY | VT_UI1)) return 0;
  TypeMismatch();
}

std::int32_t Variant::UBound() const {
  if (vt_ == (VT_ARRAY | VT_VARIANT)) return array_->UBound();
  // An empty byte array gives -1, so a loop from LBound to UBound runs zero times.
  if (vt_ == (VT_ARRAY | VT_UI1)) return static_cast<std::int32_t>(bytes_->size()) - 1;
  TypeMismatch();
}

std::int32_t LBound(const Variant& value) { return value.LBound(); }
std::int32_t UBound(const Variant& value) { return value.UBound(); }
bool IsNumeric(const Variant& value) { return value.IsNumeric(); }

// ---- VariantArray ----

VariantArray::VariantArray(std::int32_t lower, std::int32_t upper) : lower_(lower) {
  // The subtraction is done in 64 bits because the span can exceed 32, as from -2000000000 to
  // 2000000000. Bounds 1 to 3 give 3 - 1 + 1 = 3 elements; with upper below lower the array is
  // empty and UBound() reports lower - 1.
  if (upper >= lower) items_.resize(static_cast<std::size_t>(static_cast<std::int64_t>(upper) - lower + 1));
}

VariantArray::VariantArray(std::initializer_list<Variant> items) : items_(items) {}

VariantArray::VariantArray(std::vector<Variant> items, std::int32_t lower)
    : lower_(lower), items_(std::move(items)) {}

VariantArray VariantArray::Table(std::int32_t rows, std::int32_t columns) {
  VariantArray table;
  if (rows <= 0 || columns <= 0) {
    // columns_ stays positive even without elements, since it is what marks a table. Table(0, 3)
    // has row bounds 0 to -1 and column bounds 0 to 2; Table(2, 0) is kept as one column with no
    // rows.
    table.columns_ = columns > 0 ? columns : 1;
    return table;
  }
  table.columns_ = columns;
  table.items_.resize(static_cast<std::size_t>(static_cast<std::int64_t>(rows) * columns));
  return table;
}

std::int32_t VariantArray::LBound(int dimension) const {
  if (dimension < 1 || dimension > Dimensions()) RaiseVbError(VbErrorCode::SubscriptOutOfRange);
  // Only the first dimension has a stored lower bound; columns count from 0.
  return dimension == 1 ? lower_ : 0;
}

std::int32_t VariantArray::UBound(int dimension) const {
  if (dimension < 1 || dimension > Dimensions()) RaiseVbError(VbErrorCode::SubscriptOutOfRange);
  return dimension == 1 ? UBound() : columns_ - 1;
}

Variant& VariantArray::At(std::int32_t row, std::int32_t column) {
  // The columns_ == 0 test turns away one-dimensional arrays, whose elements are reached through
  // operator[].
  if (columns_ == 0 || row < lower_ || row > UBound() || column < 0 || column >= columns_) {
    RaiseVbError(VbErrorCode::SubscriptOutOfRange);
  }
  // Row-major position: in a table of 3 rows and 4 columns, element (2, 1) is at 2 * 4 + 1 = 9.
  return items_[static_cast<std::size_t>(static_cast<std::int64_t>(row - lower_) * columns_ + column)];
}

const Variant& VariantArray::At(std::int32_t row, std::int32_t column) const {
  // Casting const away is harmless because the other overload only checks bounds and returns a
  // reference.
  return const_cast<VariantArray&>(*this).At(row, column);
}

Variant& VariantArray::operator[](std::int32_t index) {
  if (columns_ > 0) RaiseVbError(VbErrorCode::SubscriptOutOfRange);
  // Computed in 64 bits so that an extreme index cannot overflow before the range test. With lower
  // bound 5, index 7 gives offset 2.
  const auto offset = static_cast<std::int64_t>(index) - lower_;
  if (offset < 0 || offset >= static_cast<std::int64_t>(items_.size())) {
    RaiseVbError(VbErrorCode::SubscriptOutOfRange);
  }
  return items_[static_cast<std::size_t>(offset)];
}

const Variant& VariantArray::operator[](std::int32_t index) const {
  return const_cast<VariantArray&>(*this)[index];
}

void VariantArray::ReDim(std::int32_t lower, std::int32_t upper, bool preserve) {
  // Raised before anything changes, so a refused call leaves the table as it was.
  if (columns_ > 0 && preserve) RaiseVbError(VbErrorCode::SubscriptOutOfRange);
  columns_ = 0;
  const std::size_t count =
      upper >= lower ? static_cast<std::size_t>(static_cast<std::int64_t>(upper) - lower + 1) : 0;
  // Without the clear, resize would keep the old leading elements. With preserve they stay by
  // position: 1 To 3 holding a, b, c becomes, as 0 To 4, a, b, c at 0 to 2 and Empty at 3 and 4.
  if (!preserve) items_.clear();
  items_.resize(count);
  lower_ = lower;
}

// The item arrives by value, so an element of this same array can be appended even if the vector
// reallocates. References to elements obtained earlier may become invalid.
void VariantArray::Push(Variant item) {
  if (columns_ > 0) RaiseVbError(VbErrorCode::SubscriptOutOfRange);
  items_.push_back(std::move(item));
}

// ---- Comparison ----

namespace {

// Kinds that share one comparison rule. ValueCompare and ValueEquals branch on pairs of groups
// instead of pairs of kind numbers.
enum class Group { Null, Empty, Number, Text, Object, Error, Array };

Group GroupOf(const Variant& v) {
  if (v.IsNull()) return Group::Null;
  if (v.IsEmpty()) return Group::Empty;
  if (v.IsNumberKind()) return Group::Number;
  if (v.IsString()) return Group::Text;
  if (v.IsObject()) return Group::Object;
  if (v.IsError()) return Group::Error;
  if (v.IsArray()) return Group::Array;
  // A kind that none of the tests recognises is treated like an Error.
  return Group::Error;
}

int Sign(long double difference) { return difference < 0 ? -1 : (difference > 0 ? 1 : 0); }

// Compares instead of subtracting, so values at opposite ends of the range cannot overflow.
template <class T>
int Order(T a, T b) { return a < b ? -1 : (b < a ? 1 : 0); }

}  // namespace

// Gives the number comparison direct access to the private kind and union through the friend
// declaration in Variant. Its methods expect number kinds only.
class VariantAccess {
public:
  static bool IsWhole(const Variant& v) {
    switch (v.vt_) {
      case VT_I2: case VT_I4: case VT_I8: case VT_UI1: case VT_BOOL: case VT_CY: return true;
      default: return false;
    }
  }
  // A whole-number kind scaled by 10000 (Currency as it is stored).
  static __int128 Scaled(const Variant& v) {
    // 128 bits are needed because a large LongLong times 10000 does not fit in 64. Long 2 becomes
    // 20000 and so ranks above Currency 1.5, stored as 15000.
    return v.vt_ == VT_CY ? static_cast<__int128>(v.int_) : static_cast<__int128>(v.int_) * 10000;
  }
  static double Real(const Variant& v) {
    if (v.vt_ == VT_CY) return static_cast<double>(v.int_) / 10000.0;
    if (IsWhole(v)) return static_cast<double>(v.int_);
    return v.real_;
  }
  // Two whole kinds are compared exactly as integers, since a double cannot tell all neighbours
  // beyond 2^53 apart. Doubles come in only when one side is Single, Double or Date.
  static int CompareNumbers(const Variant& a, const Variant& b) {
    if (IsWhole(a) && IsWhole(b)) {
      if (a.vt_ != VT_CY && b.vt_ != VT_CY) return Order(a.int_, b.int_);
      return Order(Scaled(a), Scaled(b));
    }
    const double x = Real(a);
    const double y = Real(b);
    // NaN ranks above every number and equal to another NaN, which keeps the order consistent;
    // plain comparisons would be false both ways.
    if (std::isnan(x) || std::isnan(y)) return std::isnan(x) ? (std::isnan(y) ? 0 : 1) : -1;
    // Two infinities of the same sign subtract to NaN, which Sign turns into 0, so they count as
    // equal.
    return Sign(static_cast<long double>(x) - static_cast<long double>(y));
  }
};

std::optional<int> ValueCompare(const Variant& a, const Variant& b) {
  Group ga = GroupOf(a);
  Group gb = GroupOf(b);
  if (ga == Group::Null || gb == Group::Null) return std::nullopt;
  // Empty takes the other side's kind: 0 against a number, "" against a text.
  static const Variant zero(std::int32_t{0});
  // Shared constants reached through pointers, so replacing an Empty side copies neither operand.
  static const Variant emptyText(std::string{});
  const Variant* x = &a;
  const Variant* y = &b;
  if (ga == Group::Empty && gb == Group::Empty) return 0;
  if (ga == Group::Empty) {
    if (gb == Group::Number) { x = &zero; ga = Group::Number; }
    else if (gb == Group::Text) { x = &emptyText; ga = Group::Text; }
  }
  if (gb == Group::Empty) {
    if (ga == Group::Number) { y = &zero; gb = Group::Number; }
    else if (ga == Group::Text) { y = &emptyText; gb = Group::Text; }
  }
  if (ga == Group::Number && gb == Group::Number) return VariantAccess::CompareNumbers(*x, *y);
  if (ga == Group::Text && gb == Group::Text) {
    // Goes byte by byte regardless of locale, so "B" (66) comes before "a" (97). The result is
    // reduced to -1, 0 or 1 because compare may return other magnitudes.
    const int c = x->text_.compare(y->text_);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
  }
  // The text's content plays no part: 5 against "3" still gives -1.
  if (ga == Group::Number && gb == Group::Text) return -1;
  if (ga == Group::Text && gb == Group::Number) return 1;
  if (ga == Group::Error && gb == Group::Error) return Order(x->int_, y->int_);
  RaiseVbError(VbErrorCode::TypeMismatch);
}

// Groups that ValueCompare would raise for, or that need their own notion of equality, are settled
// first. Only Empty, numbers and texts are left for the call at the end.
bool ValueEquals(const Variant& a, const Variant& b) {
  // Plain numbers and texts of one kind that hold the same value are equal under every rule below.
  if (a.vt_ == b.vt_) {
    // A shortcut that can only answer true; a mismatch goes on to the general rules. Two NaN
    // values fail the == here and are still found equal by ValueCompare.
    switch (a.vt_) {
      case VT_UI1:
      case VT_I2:
      case VT_I4:
      case VT_I8:
        if (a.int_ == b.int_) return true;
        break;
      case VT_R4:
      case VT_R8:
        if (a.real_ == b.real_) return true;
        break;
      case VT_BSTR:
        if (a.text_ == b.text_) return true;
        break;
      default:
        break;
    }
  }
  const Group ga = GroupOf(a);
  const Group gb = GroupOf(b);
  if (ga == Group::Null || gb == Group::Null) return false;
  if (ga == Group::Object || gb == Group::Object) {
    // An object against any other group is simply unequal; passed on to ValueCompare it would
    // raise Type mismatch.
    return ga == gb && SameObject(a.object_, b.object_);
  }
  if (ga == Group::Array || gb == Group::Array) {
    // Bounds are part of the value: the same three elements as 0 To 2 and as 1 To 3 are not equal.
    if (ga != gb || a.LBound() != b.LBound() || a.UBound() != b.UBound()) return false;
    if (a.IsByteArray() && b.IsByteArray()) return *a.bytes_ == *b.bytes_;
    // Tables are compared over their flat items because operator[] raises for them. The column
    // counts must match too, since the bounds checked above cover only the rows.
    if (!a.IsByteArray() && !b.IsByteArray() && (a.array_->Columns() > 0 || b.array_->Columns() > 0)) {
      const auto& left = a.array_->Items();
      const auto& right = b.array_->Items();
      if (a.array_->Columns() != b.array_->Columns() || left.size() != right.size()) return false;
      for (std::size_t i = 0; i < left.size(); ++i)
        if (!ValueEquals(left[i], right[i])) return false;
      return true;
    }
    for (std::int32_t i = a.LBound(); i <= a.UBound(); ++i) {
      // A byte is wrapped as a Byte variant, so a byte array can equal a variant array: byte 65
      // matches an Integer 65. Its index needs no shift because byte arrays start at 0.
      const Variant left = a.IsByteArray() ? Variant((*a.bytes_)[static_cast<std::size_t>(i)]) : (*a.array_)[i];
      const Variant right = b.IsByteArray() ? Variant((*b.bytes_)[static_cast<std::size_t>(i)]) : (*b.array_)[i];
      if (!ValueEquals(left, right)) return false;
    }
    return true;
  }
  if (ga == Group::Error || gb == Group::Error) return ga == gb && a.int_ == b.int_;
  const auto order = ValueCompare(a, b);
  return order && *order == 0;
}

// ---- Test output ----

std::string DebugText(const Variant& value) {
  // Nested arrays are written by recursion. A one-element array holding the text a gives:
  // Variant() (0 To 0) {String "a"}.
  std::string text = value.TypeName();
  switch (value.VarType()) {
    case VT_EMPTY: case VT_NULL: case VT_DISPATCH: break;
    case VT_BSTR: text.append(" \"").append(value.AsString()).append("\""); break;
    case VT_ERROR: text.append(" ").append(std::to_string(value.ErrorCode())); break;
    case VT_ARRAY | VT_VARIANT: {
      text.append(" (").append(std::to_string(value.LBound())).append(" To ");
      text.append(std::to_string(value.UBound())).append(")");
      // The first element brings the opening brace and later ones a comma, so an empty array
      // prints its bounds alone. The closing brace below therefore depends on Count().
      const char* separator = " {";
      for (const auto& item : value.AsArray()) {
        text.append(separator).append(DebugText(item));
        separator = ", ";
      }
      if (value.AsArray().Count() > 0) text += "}";
      break;
    }
    case VT_ARRAY | VT_UI1: {
      static const char digits[] = "0123456789ABCDEF";
      text += " ";
      for (const auto byte : value.Bytes()) {
        // High half first, two digits per byte: the bytes 10 and 255 print as 0AFF.
        text += digits[byte >> 4];
        text += digits[byte & 15];
      }
      break;
    }
    default: text.append(" ").append(CStr(value)); break;
  }
  return text;
}

void PrintTo(const Variant& value, std::ostream* os) { *os << DebugText(value); }

}  // namespace qv
