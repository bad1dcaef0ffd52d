#pragma once
// Common base of every object a Variant can hold and every interface: identity and
// QueryInterface (std::dynamic_pointer_cast) work across all of them.

#include <memory>

namespace qv {

class Object {
public:
  virtual ~Object() = default;
};

using ObjectPtr = std::shared_ptr<Object>;

// Object identity compares the owner of the shared_ptr, as interface pointers of one object compare equal.
inline bool SameObject(const std::shared_ptr<const void>& a, const std::shared_ptr<const void>& b) {
  return !a.owner_before(b) && !b.owner_before(a);
}

}  // namespace qv
