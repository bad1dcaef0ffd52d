#pragma once
// Faults the simulated transmitter can be told to show.

#include <cstdint>
#include <string>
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
  DelayedResponse,     // response code 33 (delayed response initiated), then 34 (running), with the
                       // request bytes as data; the command is carried out once the fault has ended
};

struct SimFault {
  SimFaultKind kind = SimFaultKind::Busy;
  int times = 1;       // replies the fault affects; -1 until cleared (WrongIdentity: until cleared)
  int command = -1;    // the command it applies to; -1 every command
  int parameter = 0;   // see the kinds; WrongIdentity: the expanded device type shown (0: 0x5B01)
  int shown = 0;       // replies the fault has changed so far
};

std::string_view SimFaultKindName(SimFaultKind kind);

// A fault as the command line gives it: KIND[:COMMAND[:COUNT]]. KIND is busy, no-answer,
// comm-error, wrong-identity, short-reply, extra-data, refusal or delayed; COMMAND a command number (0 to
// 65535) or "all" (the default); COUNT the number of replies it affects (default 1) or "always".
// Raises E_INVALIDARG with a text that names the wrong part.
SimFault ParseSimFault(std::string_view text);
// The kinds as the command line names them, for a help text.
std::string SimFaultKindList();

}  // namespace qv
