#pragma once
// What the widgets of a display stack are told by its model.

#include <memory>

namespace qv {

class DisplayModel;

class StackObserver {
public:
  virtual ~StackObserver() = default;
  virtual void PageAdded(const std::shared_ptr<DisplayModel>& /*page*/) {}
  virtual void PageRemoved(const std::shared_ptr<DisplayModel>& /*page*/) {}
  virtual void EnabledChanged(bool /*enabled*/) {}
};

}  // namespace qv
