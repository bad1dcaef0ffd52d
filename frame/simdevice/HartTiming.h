#pragma once
// Time one HART transaction takes on the wire: request preambles and frame, the slave's
// turnaround, reply preambles and frame, at 1200 bit/s with 11 bits a character.

#include <chrono>
#include <cstddef>

namespace qv {

struct HartTimingOptions {
  bool enabled = false;          // off: the simulated transmitter answers with zero latency
  int bitRate = 1200;            // bit/s
  int bitsPerCharacter = 11;     // start, 8 data, odd parity, stop
  double turnaroundMs = 20.0;    // from the end of the request to the start of the reply
};

// Frame lengths without preambles: delimiter, address, command, byte count, [status bytes,] data,
// check byte.
std::size_t HartRequestFrameLength(bool longFrame, std::size_t dataBytes);
std::size_t HartReplyFrameLength(bool longFrame, std::size_t dataBytes);

// Duration of one request and its reply.
std::chrono::microseconds HartTransactionDuration(const HartTimingOptions& options, bool longFrame,
                                                  std::size_t requestPreambles, std::size_t requestDataBytes,
                                                  std::size_t responsePreambles, std::size_t replyDataBytes);

}  // namespace qv
