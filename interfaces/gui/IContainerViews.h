#pragma once
// IContainerViews: what a GUI container tells of the views it started. Views lists the standard
// views and the SDK user-interface modules in the order they were started; a view whose completion
// changes outside the container's own notifications (an SDK module whose values arrive through the
// SDK manager) calls ViewCompletionChanged so that the container's completion mark follows.

#include <vector>

#include "platform/automation/Object.h"

namespace qv {

class IContainerViews : public virtual Object {
public:
  virtual std::vector<ObjectPtr> Views() = 0;
  virtual void ViewCompletionChanged() = 0;
};

}  // namespace qv
