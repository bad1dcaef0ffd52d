#include "frame/host/session/OnlineModelRegistration.h"

#include "frame/host/session/OnlineModelListener.h"
#include "interfaces/dd/IDDComponents.h"

namespace qv {

void OnlineModelRegistration::Register(const DtmInstance& dtm, const ObjectPtr& listener) {
  model_ = RegisterWithOnlineModel(dtm, listener);
  if (!model_.expired()) listener_ = listener;
}

void OnlineModelRegistration::Release() {
  const auto model = model_.lock();
  model_.reset();
  UnregisterFromOnlineModel(model, listener_.lock());
  listener_.reset();
}

}  // namespace qv
