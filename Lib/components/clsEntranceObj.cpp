/*
 * Init raises the facade's counter and the destructor lowers it by one, replaying the buffer at 0
 * or below; a standard exception from the replay stops here.
 */
#include "Lib/components/clsEntranceObj.h"

#include <exception>

#include "Lib/components/clsSecureKernel.h"

namespace qv {

clsEntranceObj::clsEntranceObj() = default;

clsEntranceObj::~clsEntranceObj() {
  if (!facade_) return;
  facade_->SetEntranceCounter(facade_->EntranceCounter() - 1);
  // Of two live objects, the first to go leaves 1 and replays nothing.
  if (facade_->EntranceCounter() <= 0) {
    try {
      facade_->DoBufferedActions();
    } catch (const std::exception&) {
    }
  }
  facade_.reset();
}

void clsEntranceObj::Init(std::shared_ptr<clsSecureKernel> Facade) {
  facade_ = std::move(Facade);
  if (facade_) facade_->SetEntranceCounter(facade_->EntranceCounter() + 1);
}

}  // namespace qv
