#include "frame/simdevice/HartTiming.h"

#include <cmath>

namespace qv {

std::size_t HartRequestFrameLength(bool longFrame, std::size_t dataBytes) {
  return 1 + (longFrame ? 5 : 1) + 1 + 1 + dataBytes + 1;
}

std::size_t HartReplyFrameLength(bool longFrame, std::size_t dataBytes) {
  return HartRequestFrameLength(longFrame, dataBytes + 2);
}

std::chrono::microseconds HartTransactionDuration(const HartTimingOptions& options, bool longFrame,
                                                  std::size_t requestPreambles, std::size_t requestDataBytes,
                                                  std::size_t responsePreambles, std::size_t replyDataBytes) {
  const std::size_t characters = requestPreambles + HartRequestFrameLength(longFrame, requestDataBytes) +
                                 responsePreambles + HartReplyFrameLength(longFrame, replyDataBytes);
  const double bitRate = options.bitRate > 0 ? options.bitRate : 1200;
  const double wireUs = static_cast<double>(characters) * options.bitsPerCharacter * 1e6 / bitRate;
  const double totalUs = wireUs + (options.turnaroundMs > 0 ? options.turnaroundMs * 1000.0 : 0.0);
  return std::chrono::microseconds(static_cast<long long>(std::llround(totalUs)));
}

}  // namespace qv
