/*
 * Joins a display model to its Qt widget: the object observes itself and passes reported changes
 * on to the widget. View makes the widget on first use; changes before that are dropped, since a
 * new widget starts outdated and reads the model when it is built.
 */
#include "controls/displaystack/widgets/KVXDisplay.h"

#include <QApplication>
#include <QFontMetrics>

#include "platform/com/ClassRegistry.h"

namespace qv {
namespace {

ObjectPtr NewDisplay() { return KVXDisplay::Create(); }

}  // namespace

QV_REGISTER_CLASS_FACTORY(kDisplayProgId, "{9D3E6A51-2C84-4B0F-A7E5-1F60B8C2D901}", NewDisplay)

std::shared_ptr<KVXDisplay> KVXDisplay::Create(std::string name) {
  // The setup follows construction because shared_from_this, which View needs, does not work
  // inside a constructor.
  auto display = std::make_shared<KVXDisplay>(std::move(name));
  display->Initialise();
  display->SetObserver(display.get());
  return display;
}

KVXDisplay::KVXDisplay(std::string name) : DisplayModel(std::move(name)) {}

KVXDisplay::~KVXDisplay() {
  SetObserver(nullptr);
  // The host may still be handling an event of the widget.
  if (widget_) widget_->deleteLater();
}

DisplayWidget* KVXDisplay::View() {
  if (!widget_) widget_ = new DisplayWidget(std::static_pointer_cast<DisplayModel>(shared_from_this()));
  return widget_;
}

void KVXDisplay::OnStructureChanged() {
  if (widget_) widget_->StructureChanged();
}

void KVXDisplay::OnItemChanged(std::int32_t index) {
  if (widget_) widget_->ItemChanged(index);
}

void KVXDisplay::OnButtonChanged(std::int32_t index) {
  if (widget_) widget_->ButtonChanged(index);
}

void KVXDisplay::OnFocusItem(std::int32_t index) {
  if (widget_) widget_->FocusItem(index);
}

void KVXDisplay::OnScrollToItem(std::int32_t index) {
  if (widget_) widget_->ScrollToItem(index);
}

void KVXDisplay::OnShowToolTip(std::int32_t itemIndex, RichToolTipModel& /*toolTip*/) {
  // ToolTip() supplies the shared pointer the widget needs, which the reference passed in cannot.
  if (widget_) widget_->ShowToolTip(itemIndex, ToolTip());
}

// Creates the widget if necessary, as the height comes from its font; the two item area methods
// return 0 instead.
float KVXDisplay::FontHeight() { return static_cast<float>(QFontMetrics(View()->font()).height()); }

std::int32_t KVXDisplay::ItemAreaTop() { return widget_ ? widget_->ContainerTop() : 0; }

std::int32_t KVXDisplay::ItemAreaHeight() { return widget_ ? widget_->ContainerHeight() : 0; }

std::optional<bool> KVXDisplay::FocusWithin() {
  // No widget gives no answer, which differs from false: a widget without the focus inside it.
  if (!widget_) return std::nullopt;
  QWidget* focus = QApplication::focusWidget();
  return focus && widget_->isAncestorOf(focus);
}

std::int64_t KVXDisplay::WindowId() { return static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(View())); }

}  // namespace qv
