#pragma once
// Faults the simulated transmitter can be told to show.

#include <cstdint>
#include <string_view>

namespace qv {

enum class SimFaultKind {
  Busy,                // response code 32 with parameter zero data bytes (default none); not carried out
  NoAnswer,            // the device keeps silent
  CommunicationError,  // first status byte 0x80 | parameter (default: longitudinal parity 0x08), no data
  WrongIdentity,       // commands 0, 11 and 21 (and the long address) present another device
  ShortReply,          // the reply loses its last parameter bytes (default 1)
  ExtraData,           // the reply gains parameter zero bytes at its end (default 2)
  Refusal,             // response code parameter (default 16, access restricted), no data
};

struct SimFault {
  SimFaultKind kind = SimFaultKind::Busy;
  int times = 1;       // replies the fault affects; -1 until cleared (WrongIdentity: until cleared)
  int command = -1;    // the command it applies to; -1 every command
  int parameter = 0;   // see the kinds; WrongIdentity: the expanded device type shown (0: 0x5B01)
};

std::string_view SimFaultKindName(SimFaultKind kind);

}  // namespace qv
