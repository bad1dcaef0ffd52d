#pragma once
// IContainedView: a view started by a GUI container learns its container (the container object,
// offering IGuiContainer, IDDDTMGUI and IViewContainer) right after its creation, and forgets it
// (nullptr) when it is removed. The view keeps it weakly.

#include "platform/automation/Object.h"

namespace qv {

class IContainedView : public virtual Object {
public:
  ~IContainedView() override = default;

  virtual void SetContainer(const ObjectPtr& Container) = 0;
};

}  // namespace qv
