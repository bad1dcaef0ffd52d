#pragma once
// JQStatus: the observer slot (0 or 1) of a control, a binding or the display dialog.

#include <cstdint>

namespace qv::display {

class JQStatus {
public:
  virtual ~JQStatus() = default;
  std::int32_t GetStatus() const { return iStatus; }
  void SetStatus(std::int32_t status) { iStatus = status; }

  std::int32_t iStatus = 0;
};

}  // namespace qv::display
