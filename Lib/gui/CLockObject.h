#pragma once
// CLockObject: a scoped user-interface lock on a GUI manager. SetLock takes a lock; the lock is
// released when the object ends, also when the work it guards ended with an error. It never
// raises: a lock that could not be taken is lock 0, whose release changes nothing.

#include <cstdint>

#include "interfaces/InterfacesFwd.h"

namespace qv {

class CLockObject {
public:
  CLockObject() = default;
  ~CLockObject();
  CLockObject(const CLockObject&) = delete;
  CLockObject& operator=(const CLockObject&) = delete;

  void SetLock(const IDDDTMGUIPtr& newGUI) noexcept;
  std::int32_t LockId() const noexcept { return lockId_; }

private:
  IDDDTMGUIPtr gui_;
  std::int32_t lockId_ = 0;
};

}  // namespace qv
