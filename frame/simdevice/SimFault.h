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

// The command number of a fault that applies to every command.
inline constexpr int kEveryCommand = -1;

struct SimFault {
  SimFaultKind kind = SimFaultKind::Busy;
  int times = 1;       // replies the fault affects; -1 until cleared (WrongIdentity: until cleared)
  int command = -1;    // the command it applies to; -1 every command
  int parameter = 0;   // see the kinds; WrongIdentity: the expanded device type shown (0: 0x5B01)
  int shown = 0;       // replies the fault has changed so far
  int from = 1;        // the send of its command it starts at (1: the first)
  int passed = 0;      // sends of its command let through before it started

  // Named faults, each on one reply of the command (kEveryCommand: any); Times and Always widen
  // them and From delays their start, e.g. SimFault::BusyOn(145).Times(2),
  // SimFault::NoAnswerOn(79).Always().From(2) (silent from the second command 79 on).
  static constexpr SimFault BusyOn(int command, int dataBytes = 0) {
    return {SimFaultKind::Busy, 1, command, dataBytes};
  }
  static constexpr SimFault NoAnswerOn(int command) { return {SimFaultKind::NoAnswer, 1, command, 0}; }
  // statusBits 0: longitudinal parity.
  static constexpr SimFault CommErrorOn(int command, int statusBits = 0) {
    return {SimFaultKind::CommunicationError, 1, command, statusBits};
  }
  // expandedDeviceType 0: 0x5B01.
  static constexpr SimFault WrongIdentity(int expandedDeviceType = 0) {
    return {SimFaultKind::WrongIdentity, 1, kEveryCommand, expandedDeviceType};
  }
  // lostBytes 0: one.
  static constexpr SimFault ShortReplyOn(int command, int lostBytes = 0) {
    return {SimFaultKind::ShortReply, 1, command, lostBytes};
  }
  // extraBytes 0: two.
  static constexpr SimFault ExtraDataOn(int command, int extraBytes = 0) {
    return {SimFaultKind::ExtraData, 1, command, extraBytes};
  }
  // responseCode 0: 16, access restricted.
  static constexpr SimFault RefusalOn(int command, int responseCode = 0) {
    return {SimFaultKind::Refusal, 1, command, responseCode};
  }
  static constexpr SimFault DelayedOn(int command) { return {SimFaultKind::DelayedResponse, 1, command, 0}; }

  constexpr SimFault Times(int replies) const {
    SimFault fault = *this;
    fault.times = replies;
    return fault;
  }
  constexpr SimFault Always() const { return Times(-1); }
  constexpr SimFault From(int send) const {
    SimFault fault = *this;
    fault.from = send;
    return fault;
  }
};

std::string_view SimFaultKindName(SimFaultKind kind);

// A fault as the command line gives it: KIND[:COMMAND[:COUNT]][@N]. KIND is busy, no-answer,
// comm-error, wrong-identity, short-reply, extra-data, refusal, delayed or code-NN (a refusal with
// response code NN, 1 to 127, e.g. code-35); COMMAND a command number (0 to 65535) or "all" (the
// default); COUNT the number of replies it affects (default 1) or "always"; N the send of the
// command it starts at (default 1; wrong-identity takes none).
// Raises E_INVALIDARG with a text that names the wrong part.
SimFault ParseSimFault(std::string_view text);
// The kinds as the command line names them, for a help text.
std::string SimFaultKindList();

}  // namespace qv
