#include "platform/fieldtypes/DDStatusClassFlags.h"

#include "platform/fieldtypes/DDOutputClassList.h"

namespace qv {

const std::shared_ptr<DDOutputClassList>& DDStatusClassFlags::OutputClasses() {
  if (!outputClasses_) outputClasses_ = std::make_shared<DDOutputClassList>();
  return outputClasses_;
}

std::shared_ptr<DDStatusClassFlags> DDStatusClassFlags::Clone() const {
  auto copy = std::make_shared<DDStatusClassFlags>(*this);
  if (outputClasses_) copy->outputClasses_ = outputClasses_->Clone();
  return copy;
}

bool DDStatusClassFlags::IsEqual(const DDStatusClassFlags& other) const {
  if (!SameFlags(other)) return false;
  const bool emptyA = !outputClasses_ || outputClasses_->Empty();
  const bool emptyB = !other.outputClasses_ || other.outputClasses_->Empty();
  if (emptyA || emptyB) return emptyA && emptyB;
  return outputClasses_->IsEqual(*other.outputClasses_);
}

}  // namespace qv
