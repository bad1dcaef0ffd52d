#pragma once
// DDVariable: a DD variable: label, help, class flags, handling, value and default value,
// validity, type information, constant unit and the unit text given by its unit variable,
// relation sources, availability, the database's flags (to be written, checked, recursion
// guards), error code and text, and six action lists.
//
// A new variable: all class flags false, a type information with type code -1, both handling
// flags set (readable and writable), valid, value Empty, not available, availability times -1.
//
// Availability: Available is the flag as set, except that a readable variable that is not local
// (class flag Local) stops being available once its availability time has passed since it was last
// set available: the dynamic time for a dynamic variable (class flag Dynamic), else the static time,
// in seconds on the event loop's tick; a time of 0 or below never expires. ValueValid stays set
// once the variable has been available: it holds a value, current or not.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/automation/Variant.h"
#include "platform/fieldtypes/DDItem.h"

namespace qv {

class DDClassFlags;
class DDDefinitionList;
class DDItemList;
class DDTypeInfo;

class DDVariable final : public DDItem {
public:
  DDVariable();
  ~DDVariable() override;
  std::int32_t ItemKind() const noexcept override;

  // Class flags: never nullptr; setting nullptr installs an all-false list.
  const std::shared_ptr<DDClassFlags>& ClassFlags() const noexcept { return classFlags_; }
  void SetClassFlags(std::shared_ptr<DDClassFlags> flags);
  bool IsDynamic() const;  // class flag Dynamic
  bool IsLocal() const;    // class flag Local

  // Handling: index 0 may be written, 1 may be read; another index raises Subscript out of range (9).
  bool Handling(std::int32_t index) const;
  void SetHandling(std::int32_t index, bool value);
  bool CanWrite() const noexcept { return (handling_ & 1u) != 0; }
  bool CanRead() const noexcept { return (handling_ & 2u) != 0; }

  // The value as given (no conversion, no range check). Setting it stamps TimeStamp and clears
  // the initial-value flag.
  const Variant& Value() const noexcept { return value_; }
  void SetValue(Variant value);
  const Variant& DefaultValue() const noexcept { return defaultValue_; }
  void SetDefaultValue(Variant value) { defaultValue_ = std::move(value); }
  // The date (automation date) at which the value was last set; 0 before.
  double TimeStamp() const noexcept { return timeStamp_; }
  void SetTimeStamp(double date) noexcept { timeStamp_ = date; }
  bool InitialValue() const noexcept { return initialValue_; }
  void SetInitialValue(bool value) noexcept { initialValue_ = value; }

  bool Validity() const noexcept { return validity_; }
  void SetValidity(bool value) noexcept { validity_ = value; }

  // Value check: whether value (the current value when none is given) is acceptable for the
  // type: a number for the numeric, enumerated and date types, a text no longer than the size for
  // the text types. Strict also checks the value against the ranges (a range with no bound set
  // counts as no range), the enumeration values, the index values, the size of an integer and the
  // characters of packed ASCII and bit strings. Null is never acceptable; a type not yet computed
  // (-1) accepts any other value.
  bool CheckValue(const std::optional<Variant>& value, bool strict) const;
  bool CheckValue(bool strict) const { return CheckValue(std::nullopt, strict); }
  // A value that passes the strict check: 0 where it passes, else the lowest set minimum, the
  // first enumeration value, the first index value, the empty text for text types.
  Variant FallbackValue() const;

  // Type information: never nullptr; setting nullptr installs a new one (type code -1). A copy
  // shares the type information with its original until either side asks for it to change it
  // (MutableTypeInfo), which then takes a copy of its own; a type set by SetTypeInfo is the
  // variable's own, shared with whoever set it.
  std::shared_ptr<const DDTypeInfo> TypeInfo() const noexcept { return typeInfo_; }
  const std::shared_ptr<DDTypeInfo>& MutableTypeInfo();
  void SetTypeInfo(std::shared_ptr<DDTypeInfo> type);
  // True when both variables hold the very same type information (not a copy of it).
  bool SharesTypeInfoWith(const DDVariable& other) const noexcept { return typeInfo_ == other.typeInfo_; }

  // The constant unit text of the DD; the unit text given by the unit variable.
  const std::string& ConstantUnit() const noexcept { return constantUnit_; }
  void SetConstantUnit(std::string text) { constantUnit_ = std::move(text); }
  const std::string& Unit() const noexcept { return unitText_; }
  void SetUnit(std::string text) { unitText_ = std::move(text); }
  const std::string& UnitText() const noexcept { return unitText_; }  // alias of Unit
  void SetUnitText(std::string text) { unitText_ = std::move(text); }
  // The definition of the variable whose value is this variable's unit; nullptr when none.
  const std::shared_ptr<DDDefinition>& UnitVariable() const noexcept { return unitVariable_; }
  void SetUnitVariable(std::shared_ptr<DDDefinition> definition) { unitVariable_ = std::move(definition); }
  // Converts the value from the current unit text to newUnit (temperature units: degrees
  // Celsius, Fahrenheit, Rankine and kelvin, recognised in the English part of the texts).
  // True when the value was converted; an unknown unit or a value that is no number leaves the
  // value alone and returns false. A difference of two temperatures converts without the units'
  // offset (5 degC is 9 degF).
  bool ConvertUnit(const std::string& newUnit, bool difference = false);
  // A value converted to another unit, kept in single precision when the variable is a float.
  void SetConvertedValue(double value);

  // The variables written to the device before this one (unit variables, refresh triggers).
  const std::shared_ptr<DDDefinitionList>& RelationSources() const;
  void SetRelationSources(std::shared_ptr<DDDefinitionList> list);

  // Availability.
  bool Available() const;
  // The flag as last set, whether or not its time has passed since.
  bool AvailableAsSet() const noexcept { return available_; }
  void SetAvailable(bool value);
  bool ValueValid() const noexcept { return valueValid_; }
  void SetValueValid(bool value) noexcept { valueValid_ = value; }
  std::int32_t DynAvailTime() const noexcept { return dynAvailTime_; }
  void SetDynAvailTime(std::int32_t seconds) noexcept { dynAvailTime_ = seconds; }
  std::int32_t StaticAvailTime() const noexcept { return staticAvailTime_; }
  void SetStaticAvailTime(std::int32_t seconds) noexcept { staticAvailTime_ = seconds; }

  // Flags kept for the database and the kernel.
  bool ToBeWritten() const noexcept { return toBeWritten_; }
  void SetToBeWritten(bool value) noexcept { toBeWritten_ = value; }
  bool IsChecked() const noexcept { return checked_; }
  void SetIsChecked(bool value) noexcept { checked_ = value; }
  bool InRecursion() const noexcept { return inRecursion_; }
  void SetInRecursion(bool value) noexcept { inRecursion_ = value; }
  bool InReadRecursion() const noexcept { return inReadRecursion_; }
  void SetInReadRecursion(bool value) noexcept { inReadRecursion_ = value; }

  // Last access error: 0 none; bit 0x80 marks a communication error.
  std::int32_t ErrorCode() const noexcept { return errorCode_; }
  void SetErrorCode(std::int32_t code) noexcept { errorCode_ = code; }
  const std::string& ErrorText() const noexcept { return errorText_; }
  void SetErrorText(std::string text) { errorText_ = std::move(text); }

  // Action lists (definitions of methods, kind 4); an empty list until one is set. Setting
  // nullptr installs an empty list.
  const std::shared_ptr<DDItemList>& PreEditActions() const { return ActionList(0); }
  const std::shared_ptr<DDItemList>& PostEditActions() const { return ActionList(1); }
  const std::shared_ptr<DDItemList>& PreReadActions() const { return ActionList(2); }
  const std::shared_ptr<DDItemList>& PostReadActions() const { return ActionList(3); }
  const std::shared_ptr<DDItemList>& PreWriteActions() const { return ActionList(4); }
  const std::shared_ptr<DDItemList>& PostWriteActions() const { return ActionList(5); }
  void SetPreEditActions(std::shared_ptr<DDItemList> list) { SetActionList(0, std::move(list)); }
  void SetPostEditActions(std::shared_ptr<DDItemList> list) { SetActionList(1, std::move(list)); }
  void SetPreReadActions(std::shared_ptr<DDItemList> list) { SetActionList(2, std::move(list)); }
  void SetPostReadActions(std::shared_ptr<DDItemList> list) { SetActionList(3, std::move(list)); }
  void SetPreWriteActions(std::shared_ptr<DDItemList> list) { SetActionList(4, std::move(list)); }
  void SetPostWriteActions(std::shared_ptr<DDItemList> list) { SetActionList(5, std::move(list)); }

  // A deep copy (DDItem::CloneItem typed).
  std::shared_ptr<DDVariable> Copy() const;
  // Equality of everything that is shown or stored: definition, texts, value, default value,
  // flags, handling, class flags, availability flag, error, units and the type information.
  bool IsEqual(const DDItem& other) const override;
  // Level 0 "Var:name"; level 1 adds "=" and the value; level 2 the flags and the type code.
  std::string TraceText(std::int32_t level) const override;

private:
  DDVariable(const DDVariable& other);
  std::shared_ptr<DDItem> CloneItemImpl() const override;
  void TakeOverContent(const DDItem& other) override;
  void CopyContent(const DDVariable& other);
  const std::shared_ptr<DDItemList>& ActionList(int which) const;
  void SetActionList(int which, std::shared_ptr<DDItemList> list);
  bool CheckStrict(const Variant& value) const;

  std::shared_ptr<DDClassFlags> classFlags_;
  std::shared_ptr<DDTypeInfo> typeInfo_;
  // Set on both sides when a copy takes over the type information: the next change copies it.
  mutable bool typeInfoShared_ = false;
  Variant value_;
  Variant defaultValue_;
  std::string constantUnit_;
  std::string unitText_;
  std::string errorText_;
  std::shared_ptr<DDDefinition> unitVariable_;
  mutable std::shared_ptr<DDDefinitionList> relationSources_;
  mutable std::shared_ptr<DDItemList> actions_[6];
  double timeStamp_ = 0.0;
  std::int32_t errorCode_ = 0;
  std::int32_t dynAvailTime_ = -1;
  std::int32_t staticAvailTime_ = -1;
  std::uint32_t availableSince_ = 0;
  std::uint8_t handling_ = 3;
  bool validity_ = true;
  bool available_ = false;
  bool valueValid_ = false;
  bool toBeWritten_ = false;
  bool checked_ = false;
  bool inRecursion_ = false;
  bool inReadRecursion_ = false;
  bool initialValue_ = false;
};

using DDVariablePtr = std::shared_ptr<DDVariable>;

}  // namespace qv
