#pragma once
// ISubclass: a subscriber of window events hooked with MSubclass. It takes over the events it
// hooked: an event it receives does not reach the window.

class QEvent;
class QObject;

namespace qv {

class ISubclass {
public:
  virtual ~ISubclass() = default;
  // The event arrived at the window; the result is the subscriber's answer.
  virtual long WindowProc(QObject* window, QEvent* event) = 0;
};

}  // namespace qv
