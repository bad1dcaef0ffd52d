/*
 * Copies and compares one bit value together with the flag objects it owns. A clone gets flag
 * objects of its own, while the reference stays common to both.
 */
#include "platform/fieldtypes/DDBitEnumValue.h"

#include "platform/fieldtypes/DDClassFlags.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDStatusClassFlags.h"

namespace qv {

std::shared_ptr<DDBitEnumValue> DDBitEnumValue::Clone() const {
  auto copy = std::make_shared<DDBitEnumValue>(*this);
  // The copy constructor has only copied the pointers, so without these two steps changing the
  // clone's flags would change the source too.
  if (classFlags_) copy->classFlags_ = classFlags_->Clone();
  if (statusClasses_) copy->statusClasses_ = statusClasses_->Clone();
  return copy;
}

bool DDBitEnumValue::IsEqual(const DDBitEnumValue& other) const {
  if (mask_ != other.mask_ || description_ != other.description_ || help_ != other.help_) return false;
  if (!DDDefinition::Same(reference_, other.reference_)) return false;
  if (!classFlags_ || !other.classFlags_) {
    // Two absent flag objects are equal; one absent and one present are not.
    if (classFlags_ || other.classFlags_) return false;
  } else if (!classFlags_->SameFlags(*other.classFlags_)) {
    return false;
  }
  if (!statusClasses_ || !other.statusClasses_) return !statusClasses_ && !other.statusClasses_;
  return statusClasses_->IsEqual(*other.statusClasses_);
}

}  // namespace qv
