#pragma once
// DTMOnlineState: the online state of a DTM's communication wrapper, kept in the model variable
// "__KVX__DTMOnlineState" and read by the business object, its jobs and the controls.

#include <cstdint>

namespace qv {

enum DTMOnlineState : std::int32_t {
  DTMOnlineStateNoConnection = 0,
  DTMOnlineStateNotConnected = 1,
  DTMOnlineStateNoDevice = 2,
  DTMOnlineStateWrongDevice = 3,
  DTMOnlineStatePrepareDisonnect = 10,
  DTMOnlineStateDisconnecting = 11,
  DTMOnlineStateConnecting = 20,
  DTMOnlineStateCheckConnection = 21,
  DTMOnlineStateConnected = 100,
};

}  // namespace qv
