#pragma once
// The codes of a life signal (IDDDTMGUI::LifeSignal): what the library is busy with.

#include <cstdint>

namespace qv {

namespace LifeSignalKind {
enum Kind : std::int32_t {
  DatabaseBusy = 1,
  TransactionRunning = 2,
  TransactionEnded = 3,  // the signal object is the transaction's DDCommandRef
};
}  // namespace LifeSignalKind

}  // namespace qv
