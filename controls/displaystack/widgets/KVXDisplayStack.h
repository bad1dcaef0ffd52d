/*
 * Declares a stack that is model, hosted widget and its own observer in one object, with the
 * widget made on demand.
 */
#pragma once
// "StockControls.KVXDisplayStack": the display stack with its Qt widget; its pages are KVXDisplays.

#include <QPointer>

#include "controls/displaystack/DisplayStackModel.h"
#include "controls/displaystack/widgets/StackWidget.h"
#include "interfaces/displaystack/IHostedWidget.h"

namespace qv {

class KVXDisplayStack : public DisplayStackModel, public IHostedWidget, public StackObserver {
public:
  KVXDisplayStack();
  ~KVXDisplayStack() override;

  QWidget* Widget() override { return View(); }
  StackWidget* View();

  void PageAdded(const std::shared_ptr<DisplayModel>& page) override;
  void PageRemoved(const std::shared_ptr<DisplayModel>& page) override;
  void EnabledChanged(bool enabled) override;

protected:
  // Must return a KVXDisplay, because View and the page notifications cast pages to it without a
  // check.
  std::shared_ptr<DisplayModel> NewPage(const std::string& name) override;

private:
  QPointer<StackWidget> widget_;
};

}  // namespace qv
