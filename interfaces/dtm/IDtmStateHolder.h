#pragma once
// IDtmStateHolder: the DTM state of the business object (a DtmState number), as the
// communication classes read and set it.

#include <cstdint>

#include "platform/automation/Object.h"

namespace qv {

class IDtmStateHolder : public virtual Object {
public:
  ~IDtmStateHolder() override;

  virtual std::int32_t DtmState() = 0;
  virtual void SetDtmState(std::int32_t State) = 0;
};

}  // namespace qv
