#pragma once
// Whether a download wrote the PV's range itself after the last write that moves the PV's limits
// (the variables' assignment, a sensor type): a range the device took from that write lies within
// them; one the download read back, or left as a failed download left it, is to be checked.

#include <cstdint>
#include <memory>

#include "frame/host/session/WatchedTransport.h"
#include "interfaces/InterfacesFwd.h"

namespace qv {

class RangeWriteWatch {
public:
  // The commands by the data set's model: the range's write, the assignment's and the sensor types'.
  explicit RangeWriteWatch(const IFdtModelProviderPtr& provider);

  // What the transport below the download's channel tells it.
  TransportWatch Watch() const;
  // The range's write went out after the last write that moves the limits.
  bool RangeWrittenLast() const { return state_->rangeWrittenLast; }

private:
  struct State {
    std::int32_t rangeWrite = -1;
    std::int32_t assignmentWrite = -1;
    std::int32_t sensorTypeWrite = -1;
    bool rangeWrittenLast = false;
  };
  std::shared_ptr<State> state_;
};

}  // namespace qv
