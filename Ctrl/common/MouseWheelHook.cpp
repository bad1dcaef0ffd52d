/*
 * One filter object serves all hooked windows and finds the view of each in a map keyed by the
 * window. Install and Remove change the map, the event filter and the destroyed connection
 * together, so the three stay in step. Views are not owned and must outlive their hook.
 */
#include "Ctrl/common/MouseWheelHook.h"

#include <QEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>
#include <map>

namespace qv::MouseWheelHook {
namespace {

class WheelFilter : public QObject {
public:
  std::map<const QObject*, IWheelView*> views;

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Wheel) return false;
    const auto found = views.find(watched);
    if (found == views.end()) return false;
    // Only the vertical angle is passed on, so a purely horizontal turn reaches the view as 0,
    // which ScrollOneStep ignores.
    found->second->HandleMouseWheel(static_cast<QWheelEvent*>(event)->angleDelta().y());
    return true;
  }
};

WheelFilter& Filter() {
  static WheelFilter filter;
  return filter;
}

}  // namespace

void Install(QWidget* window, IWheelView* view) {
  if (!window || !view || IsHooked(window)) return;
  auto& filter = Filter();
  filter.views[window] = view;
  window->installEventFilter(&filter);
  // The filter is the connection's context object, which lets Remove find and cut exactly this
  // connection.
  QObject::connect(window, &QObject::destroyed, &filter, [window] { Filter().views.erase(window); });
}

void Remove(QWidget* window) {
  auto& filter = Filter();
  if (filter.views.erase(window) == 0) return;
  window->removeEventFilter(&filter);
  QObject::disconnect(window, &QObject::destroyed, &filter, nullptr);
}

bool IsHooked(const QWidget* window) { return Filter().views.contains(window); }

void ScrollOneStep(QScrollBar& bar, int delta) {
  if (bar.isHidden()) return;
  if (delta > 0) bar.setValue(std::max(bar.minimum(), bar.value() - bar.singleStep()));
  if (delta < 0) bar.setValue(std::min(bar.maximum(), bar.value() + bar.singleStep()));
}

}  // namespace qv::MouseWheelHook
