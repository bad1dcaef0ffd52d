#pragma once
// clsEntranceObj: raises a buffered kernel facade's EntranceCounter for its own lifetime. When the
// object goes and the counter falls to 0 or below, the facade replays its held-back calls.

#include <memory>

#include "platform/automation/Object.h"

namespace qv {

class clsSecureKernel;

class clsEntranceObj : public Object {
public:
  clsEntranceObj();
  ~clsEntranceObj() override;
  clsEntranceObj(const clsEntranceObj&) = delete;
  clsEntranceObj& operator=(const clsEntranceObj&) = delete;

  // Keeps the facade and raises its counter by one.
  void Init(std::shared_ptr<clsSecureKernel> Facade);

private:
  std::shared_ptr<clsSecureKernel> facade_;
};

}  // namespace qv
