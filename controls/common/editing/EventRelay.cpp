/*
 * An event filter parented to the object it watches: parent() identifies that object, and Qt
 * deletes the relay along with it.
 */
#include "controls/common/editing/EventRelay.h"

namespace qv::display {

EventRelay::EventRelay(QObject* watched, Handler handler) : QObject(watched), handler_(std::move(handler)) {}

void EventRelay::Install(QObject* watched, Handler handler) {
  watched->installEventFilter(new EventRelay(watched, std::move(handler)));
}

bool EventRelay::eventFilter(QObject* watched, QEvent* event) { return watched == parent() ? handler_(event) : false; }

}  // namespace qv::display
