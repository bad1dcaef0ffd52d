#pragma once
// A listener's place among the online model's controls, held from Register until Release.

#include <memory>

#include "interfaces/InterfacesFwd.h"
#include "platform/automation/Object.h"

namespace qv {

class DtmInstance;

class OnlineModelRegistration {
public:
  // Registers the listener with the DTM's online model; nothing when the DTM has none.
  void Register(const DtmInstance& dtm, const ObjectPtr& listener);
  // Unregisters it; a second call, or one after the model is gone, does nothing.
  void Release();
  // The model registered with, null when none or gone.
  IDDComponentsPtr Model() const { return model_.lock(); }

private:
  std::weak_ptr<IDDComponents> model_;
  std::weak_ptr<Object> listener_;
};

}  // namespace qv
