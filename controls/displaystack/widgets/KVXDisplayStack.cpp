/*
 * Ties the stack model to its Qt widget: as its own observer, the object forwards page and enabled
 * changes once View has made the widget. NewPage makes KVXDisplay pages, which the static casts
 * here rely on.
 */
#include "controls/displaystack/widgets/KVXDisplayStack.h"

#include "controls/displaystack/widgets/KVXDisplay.h"
#include "platform/com/ClassRegistry.h"
#include "platform/com/ModuleRegistration.h"

QV_IMPLEMENT_DLL_REGISTRATION()

namespace qv {

QV_REGISTER_CLASS(kDisplayStackProgId, "{9D3E6A51-2C84-4B0F-A7E5-1F60B8C2D900}", KVXDisplayStack)

KVXDisplayStack::KVXDisplayStack() { SetObserver(this); }

KVXDisplayStack::~KVXDisplayStack() {
  SetObserver(nullptr);
  if (widget_) widget_->deleteLater();
}

StackWidget* KVXDisplayStack::View() {
  if (!widget_) {
    widget_ = new StackWidget(std::static_pointer_cast<DisplayStackModel>(shared_from_this()));
    // PageAdded forwards nothing while there is no widget, so pages added earlier are put in here.
    for (std::int32_t i = 1; i <= PageCount(); ++i) {
      widget_->AddPage(std::static_pointer_cast<KVXDisplay>(PageModel(i))->View());
    }
  }
  return widget_;
}

std::shared_ptr<DisplayModel> KVXDisplayStack::NewPage(const std::string& name) { return KVXDisplay::Create(name); }

void KVXDisplayStack::PageAdded(const std::shared_ptr<DisplayModel>& page) {
  if (widget_) widget_->AddPage(std::static_pointer_cast<KVXDisplay>(page)->View());
}

void KVXDisplayStack::PageRemoved(const std::shared_ptr<DisplayModel>& page) {
  if (!widget_) return;
  auto* view = std::static_pointer_cast<KVXDisplay>(page)->View();
  widget_->RemovePage(view);
  // Without its parent the view is no longer deleted along with the stack's widget.
  view->setParent(nullptr);
  view->hide();
}

void KVXDisplayStack::EnabledChanged(bool enabled) {
  if (widget_) widget_->setEnabled(enabled);
}

}  // namespace qv
