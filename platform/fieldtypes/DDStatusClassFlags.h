#pragma once
// DDStatusClassFlags: the status classes of one bit-enumeration value, Boolean flags by status
// class code 0 to 15, with the value's output classes. OutputClasses gives an empty list when
// none was set.

#include <memory>

#include "platform/fieldtypes/DDFlagList.h"

namespace qv {

class DDOutputClassList;

class DDStatusClassFlags : public DDFlagList {
public:
  static constexpr std::int32_t kCount = 16;
  DDStatusClassFlags() noexcept : DDFlagList(kCount) {}

  const std::shared_ptr<DDOutputClassList>& OutputClasses();
  std::shared_ptr<DDOutputClassList> OutputClasses() const { return outputClasses_; }  // may be nullptr
  void SetOutputClasses(std::shared_ptr<DDOutputClassList> list) { outputClasses_ = std::move(list); }

  std::shared_ptr<DDStatusClassFlags> Clone() const;
  bool IsEqual(const DDStatusClassFlags& other) const;

private:
  std::shared_ptr<DDOutputClassList> outputClasses_;
};

}  // namespace qv
