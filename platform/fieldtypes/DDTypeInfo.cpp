#include "platform/fieldtypes/DDTypeInfo.h"

#include "platform/com/errors/ComError.h"
#include "platform/fieldtypes/DDBitEnumValueList.h"
#include "platform/fieldtypes/DDEnumValueList.h"
#include "platform/fieldtypes/DDValueList.h"
#include "platform/fieldtypes/FieldTypesUtil.h"

namespace qv {

namespace {

// The list to change: a list shared with a copy (or held by a caller) is copied first.
template <class List>
List& OwnList(std::shared_ptr<List>& list) {
  if (list.use_count() > 1) list = list->Clone();
  return *list;
}

// Empties the list; a shared one is left to its other holders and replaced by an empty one.
template <class List>
void EmptyList(std::shared_ptr<List>& list) {
  if (list.use_count() > 1) {
    list = std::make_shared<List>();
  } else {
    list->Clear();
  }
}

// Lists shared by copies are equal without a look at their entries.
template <class List>
bool SameEntries(const std::shared_ptr<List>& a, const std::shared_ptr<List>& b) {
  return a == b || a->IsEqual(*b);
}

}  // namespace

DDTypeInfo::DDTypeInfo()
    : scalingFactor_(std::int16_t{1}),
      enumValues_(std::make_shared<DDEnumValueList>()),
      bitEnumValues_(std::make_shared<DDBitEnumValueList>()) {}

DDTypeInfo::~DDTypeInfo() = default;

void DDTypeInfo::SetLastRangeIndex(std::int32_t index) {
  if (index < -1) RaiseVbError(VbErrorCode::SubscriptOutOfRange);
  lastRangeIndex_ = index;
  if (static_cast<std::int32_t>(ranges_.size()) > index + 1) ranges_.resize(static_cast<std::size_t>(index + 1));
}

const DDTypeInfo::Bound* DDTypeInfo::FindBound(std::int32_t index, bool max) const {
  if (index < 0) RaiseVbError(VbErrorCode::SubscriptOutOfRange);
  if (index >= static_cast<std::int32_t>(ranges_.size())) return nullptr;
  const Range& range = ranges_[static_cast<std::size_t>(index)];
  return max ? &range.max : &range.min;
}

DDTypeInfo::Bound& DDTypeInfo::BoundAt(std::int32_t index, bool max) {
  if (index < 0) RaiseVbError(VbErrorCode::SubscriptOutOfRange);
  if (index >= static_cast<std::int32_t>(ranges_.size())) ranges_.resize(static_cast<std::size_t>(index + 1));
  if (index > lastRangeIndex_) lastRangeIndex_ = index;
  Range& range = ranges_[static_cast<std::size_t>(index)];
  return max ? range.max : range.min;
}

Variant DDTypeInfo::MinValue(std::int32_t index) const {
  const Bound* bound = FindBound(index, false);
  return bound && bound->set ? bound->value : Variant::Null();
}

Variant DDTypeInfo::MaxValue(std::int32_t index) const {
  const Bound* bound = FindBound(index, true);
  return bound && bound->set ? bound->value : Variant::Null();
}

void DDTypeInfo::SetMinValue(std::int32_t index, Variant value) {
  Bound& bound = BoundAt(index, false);
  bound.set = true;
  bound.value = std::move(value);
}

void DDTypeInfo::SetMaxValue(std::int32_t index, Variant value) {
  Bound& bound = BoundAt(index, true);
  bound.set = true;
  bound.value = std::move(value);
}

bool DDTypeInfo::IsMinValueSet(std::int32_t index) const {
  const Bound* bound = FindBound(index, false);
  return bound && bound->set;
}

bool DDTypeInfo::IsMaxValueSet(std::int32_t index) const {
  const Bound* bound = FindBound(index, true);
  return bound && bound->set;
}

bool DDTypeInfo::HasLimits() const {
  for (std::int32_t i = 0; i <= lastRangeIndex_ && i < static_cast<std::int32_t>(ranges_.size()); ++i) {
    const Range& r = ranges_[static_cast<std::size_t>(i)];
    if ((r.min.set && !r.min.value.IsNull()) || (r.max.set && !r.max.value.IsNull())) return true;
  }
  return false;
}

void DDTypeInfo::SetMaxEnumValue(std::int32_t value) {
  maxEnumValue_ = value;
  EmptyList(enumValues_);
}

void DDTypeInfo::AddEnumValue(std::int32_t value, std::shared_ptr<DDEnumValue> entry) {
  OwnList(enumValues_).Add(value, std::move(entry));
}

void DDTypeInfo::InsertEnumValue(std::int32_t position, std::int32_t value, std::shared_ptr<DDEnumValue> entry) {
  OwnList(enumValues_).Insert(position, value, std::move(entry));
}

void DDTypeInfo::RemoveEnumValue(std::int32_t value) {
  if (enumValues_->Contains(value)) OwnList(enumValues_).RemoveByValue(value);
}

std::shared_ptr<DDEnumValue> DDTypeInfo::EnumValue(std::int32_t value) const { return enumValues_->ItemByValue(value); }

std::shared_ptr<DDEnumValue> DDTypeInfo::FindEnumValue(std::int32_t value) const { return enumValues_->Find(value); }

void DDTypeInfo::SetEnumValues(std::shared_ptr<DDEnumValueList> list) {
  enumValues_ = list ? std::move(list) : std::make_shared<DDEnumValueList>();
}

std::int32_t DDTypeInfo::EnumUpperIndex() const noexcept { return enumValues_->Count(); }

void DDTypeInfo::SetMaxBitMask(std::int32_t mask) {
  maxBitMask_ = mask;
  EmptyList(bitEnumValues_);
}

void DDTypeInfo::AddBitEnumValue(std::int32_t mask, std::shared_ptr<DDBitEnumValue> entry) {
  OwnList(bitEnumValues_).Add(mask, std::move(entry));
}

std::shared_ptr<DDBitEnumValue> DDTypeInfo::BitEnumValue(std::int32_t mask) const {
  return bitEnumValues_->ItemByMask(mask);
}

std::shared_ptr<DDBitEnumValue> DDTypeInfo::FindBitEnumValue(std::int32_t mask) const {
  return bitEnumValues_->Find(mask);
}

void DDTypeInfo::SetBitEnumValues(std::shared_ptr<DDBitEnumValueList> list) {
  bitEnumValues_ = list ? std::move(list) : std::make_shared<DDBitEnumValueList>();
}

std::int32_t DDTypeInfo::BitEnumUpperIndex() const noexcept { return bitEnumValues_->Count(); }

std::shared_ptr<DDTypeInfo> DDTypeInfo::Clone() const {
  std::shared_ptr<DDTypeInfo> copy(new DDTypeInfo(*this));
  if (indexValues_) copy->indexValues_ = indexValues_->Clone();
  return copy;
}

bool DDTypeInfo::CompareEnumeration(const DDTypeInfo& other) const { return SameEntries(enumValues_, other.enumValues_); }

bool DDTypeInfo::IsEqual(const DDTypeInfo& other) const {
  if (typeCode_ != other.typeCode_ || size_ != other.size_ || !SameValue(scalingFactor_, other.scalingFactor_) ||
      displayFormat_ != other.displayFormat_ || editFormat_ != other.editFormat_ || timeFormat_ != other.timeFormat_ ||
      timeScale_ != other.timeScale_ || typeFlag_ != other.typeFlag_ || lastRangeIndex_ != other.lastRangeIndex_ ||
      maxEnumValue_ != other.maxEnumValue_ || maxBitMask_ != other.maxBitMask_ ||
      !SameObject(indexArray_, other.indexArray_)) {
    return false;
  }
  // Bounds compared in place: an unset bound reads as Null, as MinValue and MaxValue give it.
  const auto sameBound = [&](std::int32_t index, bool max) {
    const Bound* mine = FindBound(index, max);
    const Bound* theirs = other.FindBound(index, max);
    const bool mineSet = mine && mine->set;
    const bool theirsSet = theirs && theirs->set;
    return mineSet == theirsSet && (!mineSet || SameValue(mine->value, theirs->value));
  };
  for (std::int32_t i = 0; i <= lastRangeIndex_; ++i) {
    if (!sameBound(i, false) || !sameBound(i, true)) return false;
  }
  if (!SameEntries(enumValues_, other.enumValues_) || !SameEntries(bitEnumValues_, other.bitEnumValues_)) return false;
  if (!indexValues_ || !other.indexValues_) return !indexValues_ && !other.indexValues_;
  return indexValues_->IsEqual(*other.indexValues_);
}

std::string DDTypeInfo::TraceText(std::int32_t level) const {
  std::string text = Cat("Type:", std::to_string(typeCode_));
  if (level >= 1) {
    text += Cat(" Size=", std::to_string(size_), " Fmt=", displayFormat_, "/", editFormat_, " Scale=",
                TraceValueText(scalingFactor_));
  }
  if (level >= 2) {
    text += " Ranges=";
    for (std::int32_t i = 0; i <= lastRangeIndex_; ++i) {
      text += Cat(i ? ";" : "", TraceValueText(MinValue(i)), "..", TraceValueText(MaxValue(i)));
    }
    text += Cat(" Enums=", std::to_string(enumValues_->Count()), " Bits=", std::to_string(bitEnumValues_->Count()));
  }
  return text;
}

}  // namespace qv
