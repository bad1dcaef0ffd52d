/*
 * Declares a display that is model, hosted widget and its own observer in one object, with the
 * widget made when first asked for.
 */
#pragma once
// "StockControls.KVXDisplay": a display with its Qt widget, used alone (a message box) or as a page
// of a KVXDisplayStack.

#include <QPointer>

#include "controls/displaystack/DisplayModel.h"
#include "controls/displaystack/widgets/DisplayWidget.h"
#include "interfaces/displaystack/IHostedWidget.h"

namespace qv {

class KVXDisplay : public DisplayModel, public IHostedWidget, public DisplayObserver {
public:
  static std::shared_ptr<KVXDisplay> Create(std::string name = {});
  // Public for make_shared; Create also runs Initialise and sets the observer, which this alone
  // does not.
  explicit KVXDisplay(std::string name);
  ~KVXDisplay() override;

  QWidget* Widget() override { return View(); }
  DisplayWidget* View();

  void OnStructureChanged() override;
  void OnItemChanged(std::int32_t index) override;
  void OnButtonChanged(std::int32_t index) override;
  void OnFocusItem(std::int32_t index) override;
  void OnScrollToItem(std::int32_t index) override;
  void OnShowToolTip(std::int32_t itemIndex, RichToolTipModel& toolTip) override;
  float FontHeight() override;
  std::int32_t ItemAreaTop() override;
  std::int32_t ItemAreaHeight() override;
  std::int64_t WindowId() override;
  std::optional<bool> FocusWithin() override;

private:
  // Turns null when Qt deletes the widget, for instance together with its parent; View then makes
  // a new one.
  QPointer<DisplayWidget> widget_;
};

}  // namespace qv
