#pragma once
// EventRelay: hands the events of one widget to a function first; the function answers whether it
// handled the event (the widget then does not see it).

#include <functional>

#include <QObject>

namespace qv::display {

class EventRelay : public QObject {
public:
  using Handler = std::function<bool(QEvent*)>;
  // Watches the widget for as long as both live; the widget owns the relay.
  static void Install(QObject* watched, Handler handler);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  EventRelay(QObject* watched, Handler handler);
  Handler handler_;
};

}  // namespace qv::display
