#pragma once
// IContainedView: a view started by a GUI container learns its container (the container object,
// offering IGuiContainer, IDDDTMGUI and IViewContainer) right after its creation, and forgets it
// (nullptr) when it is removed. The view keeps it weakly. ViewComplete tells the container that the
// view shows what it was asked to show, with no value of it still to be read.

#include "platform/automation/Object.h"

namespace qv {

class IContainedView : public virtual Object {
public:
  ~IContainedView() override = default;

  virtual void SetContainer(const ObjectPtr& Container) = 0;
  virtual bool ViewComplete() = 0;
};

}  // namespace qv
