#pragma once
// DDTypeInfo: the type of a DD variable: type code (DDTypeCode, -1 until computed), size, scaling
// factor, display, edit and time formats, time scale code, type flag, value ranges, enumeration
// values and bits, and for an index type the indexed array and its valid indexes.
//
// Ranges: indexes 0 to LastRangeIndex (-1: no ranges), each with a minimum and a maximum. A bound
// that was never set is unset and reads as Null; IsMinValueSet/IsMaxValueSet tell it apart from a
// bound set (possibly to Null, "no limit"). Setting a bound beyond LastRangeIndex raises
// LastRangeIndex to that index; lowering LastRangeIndex drops the bounds above it.
//
// Enumeration values are kept under their value, bits under their mask, both in the order of
// adding; adding under a present key replaces that entry in its place. Setting MaxEnumValue
// (MaxBitMask) starts a new enumeration (bit enumeration): the entries held so far are dropped,
// so a type filled again by its builder holds exactly the entries of the new run.
//
// A copy shares the enumeration and bit lists with its original until either changes its list
// through this class, which then takes a copy of its own; entries are never changed once added.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/automation/Object.h"
#include "platform/automation/Variant.h"

namespace qv {

class DDArray;
class DDBitEnumValue;
class DDBitEnumValueList;
class DDEnumValue;
class DDEnumValueList;
class DDValueList;

class DDTypeInfo : public Object {
public:
  DDTypeInfo();
  ~DDTypeInfo() override;

  std::int32_t TypeCode() const noexcept { return typeCode_; }
  void SetTypeCode(std::int32_t code) noexcept { typeCode_ = code; }
  // Bytes of the value (characters for the text types).
  std::int32_t Size() const noexcept { return size_; }
  void SetSize(std::int32_t size) noexcept { size_ = size; }
  // The displayed value is the stored value times this factor; 1 (an Integer) on a new type.
  const Variant& ScalingFactor() const noexcept { return scalingFactor_; }
  void SetScalingFactor(Variant factor) { scalingFactor_ = std::move(factor); }
  const std::string& DisplayFormat() const noexcept { return displayFormat_; }
  void SetDisplayFormat(std::string format) { displayFormat_ = std::move(format); }
  const std::string& EditFormat() const noexcept { return editFormat_; }
  void SetEditFormat(std::string format) { editFormat_ = std::move(format); }
  const std::string& TimeFormat() const noexcept { return timeFormat_; }
  void SetTimeFormat(std::string format) { timeFormat_ = std::move(format); }
  // Time scale code of a time value: 0 none, 1 seconds, 2 minutes, 3 hours.
  std::int32_t TimeScale() const noexcept { return timeScale_; }
  void SetTimeScale(std::int32_t code) noexcept { timeScale_ = code; }
  bool TypeFlag() const noexcept { return typeFlag_; }
  void SetTypeFlag(bool value) noexcept { typeFlag_ = value; }

  // Ranges.
  std::int32_t LastRangeIndex() const noexcept { return lastRangeIndex_; }
  void SetLastRangeIndex(std::int32_t index);  // below -1 raises Subscript out of range (9)
  std::int32_t RangeUpperIndex() const noexcept { return LastRangeIndex(); }  // alias of LastRangeIndex
  void SetRangeUpperIndex(std::int32_t index) { SetLastRangeIndex(index); }
  // A negative index raises Subscript out of range (9); an index beyond the ranges reads Null.
  Variant MinValue(std::int32_t index) const;
  Variant MaxValue(std::int32_t index) const;
  void SetMinValue(std::int32_t index, Variant value);
  void SetMaxValue(std::int32_t index, Variant value);
  bool IsMinValueSet(std::int32_t index) const;
  bool IsMaxValueSet(std::int32_t index) const;
  // True when some range index up to LastRangeIndex has a bound that is set and not Null.
  bool HasLimits() const;

  // Enumeration.
  std::int32_t MaxEnumValue() const noexcept { return maxEnumValue_; }
  void SetMaxEnumValue(std::int32_t value);  // drops the entries held
  void AddEnumValue(std::int32_t value, std::shared_ptr<DDEnumValue> entry);
  // Adds at a position from 1 (beyond the end appends).
  void InsertEnumValue(std::int32_t position, std::int32_t value, std::shared_ptr<DDEnumValue> entry);
  void RemoveEnumValue(std::int32_t value);  // no entry under value: nothing happens
  // The entry under value; Invalid procedure call (5) when there is none.
  std::shared_ptr<DDEnumValue> EnumValue(std::int32_t value) const;
  std::shared_ptr<DDEnumValue> FindEnumValue(std::int32_t value) const;  // nullptr when none
  // The list in the order of adding (never nullptr); setting nullptr installs an empty list.
  std::shared_ptr<const DDEnumValueList> EnumValues() const noexcept { return enumValues_; }
  void SetEnumValues(std::shared_ptr<DDEnumValueList> list);
  // The position (from 1) of the last enumeration value: its count.
  std::int32_t EnumUpperIndex() const noexcept;

  // Bit enumeration.
  std::int32_t MaxBitMask() const noexcept { return maxBitMask_; }
  void SetMaxBitMask(std::int32_t mask);  // drops the bits held
  void AddBitEnumValue(std::int32_t mask, std::shared_ptr<DDBitEnumValue> entry);
  // The bit under mask; Invalid procedure call (5) when there is none.
  std::shared_ptr<DDBitEnumValue> BitEnumValue(std::int32_t mask) const;
  std::shared_ptr<DDBitEnumValue> FindBitEnumValue(std::int32_t mask) const;  // nullptr when none
  std::shared_ptr<const DDBitEnumValueList> BitEnumValues() const noexcept { return bitEnumValues_; }
  void SetBitEnumValues(std::shared_ptr<DDBitEnumValueList> list);
  std::int32_t BitEnumUpperIndex() const noexcept;  // the count of bits

  // Index type: the indexed array (shared by copies) and the valid indexes.
  const std::shared_ptr<DDArray>& IndexArray() const noexcept { return indexArray_; }
  void SetIndexArray(std::shared_ptr<DDArray> array) { indexArray_ = std::move(array); }
  const std::shared_ptr<DDValueList>& IndexValues() const noexcept { return indexValues_; }  // may be nullptr
  void SetIndexValues(std::shared_ptr<DDValueList> list) { indexValues_ = std::move(list); }

  // Copy: ranges and index values copied; entries and bits shared until changed; the indexed
  // array shared.
  std::shared_ptr<DDTypeInfo> Clone() const;
  bool IsEqual(const DDTypeInfo& other) const;
  // True when both enumerations hold the same values with the same texts in the same order.
  bool CompareEnumeration(const DDTypeInfo& other) const;

  // "Type:<code>"; level 1 adds size and formats; level 2 ranges and the entry counts.
  std::string TraceText(std::int32_t level) const;

private:
  struct Bound {
    bool set = false;
    Variant value;
  };
  struct Range {
    Bound min;
    Bound max;
  };
  DDTypeInfo(const DDTypeInfo&) = default;
  const Bound* FindBound(std::int32_t index, bool max) const;
  Bound& BoundAt(std::int32_t index, bool max);

  std::int32_t typeCode_ = -1;
  std::int32_t size_ = 0;
  Variant scalingFactor_;
  std::string displayFormat_;
  std::string editFormat_;
  std::string timeFormat_;
  std::int32_t timeScale_ = 0;
  bool typeFlag_ = false;
  std::int32_t lastRangeIndex_ = -1;
  std::vector<Range> ranges_;
  std::int32_t maxEnumValue_ = -1;
  std::int32_t maxBitMask_ = 0;
  std::shared_ptr<DDEnumValueList> enumValues_;
  std::shared_ptr<DDBitEnumValueList> bitEnumValues_;
  std::shared_ptr<DDArray> indexArray_;
  std::shared_ptr<DDValueList> indexValues_;
};

}  // namespace qv
