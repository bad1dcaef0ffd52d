#pragma once
// A widget of the bar family created by its ProgID: the object hands out its widget, made on
// first use; a widget that no window took over goes with the object.

#include <QPointer>
#include <QWidget>

#include "interfaces/displaystack/IHostedWidget.h"

namespace qv {

template <typename Control>
class HostedControl : public IHostedWidget {
public:
  ~HostedControl() override {
    if (control_ && !control_->parent()) delete control_.data();
  }
  QWidget* Widget() override { return &Get(); }
  Control& Get() {
    if (!control_) control_ = new Control;
    return *control_;
  }

private:
  QPointer<Control> control_;
};

}  // namespace qv
