#pragma once
// A user-interface lock on one GUI manager, held while the object lives.

#include <cstdint>
#include <memory>

#include "interfaces/gui/IDDDTMGUI.h"
#include "platform/com/errors/IgnoreErrors.h"

namespace qv {

class CLockObject {
public:
  CLockObject() = default;
  ~CLockObject() {
    if (gui_) TryStep([&] { gui_->ReleaseUILock(id_); });
  }
  CLockObject(const CLockObject&) = delete;
  CLockObject& operator=(const CLockObject&) = delete;

  void SetLock(const IDDDTMGUIPtr& gui) {
    if (!gui) return;
    if (auto id = TryValue([&] { return gui->SetUILock(); })) {
      gui_ = gui;
      id_ = *id;
    }
  }

private:
  IDDDTMGUIPtr gui_;
  std::int32_t id_ = 0;
};

}  // namespace qv
