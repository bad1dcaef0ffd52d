/*
 * Keeps a registry from each hooked window to its event filter and the subscribers of each event
 * type. HookMessage creates the entry on first need and UnhookMessage drops it when its count runs
 * out. Events of a type with subscribers go to those subscribers and stop there, while others pass
 * on to the window. The registry holds plain subscriber pointers, so a subscriber has to unhook
 * before it is destroyed.
 */
#include "Ctrl/common/MSubclass.h"

#include <QEvent>
#include <QObject>
#include <QPointer>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "Ctrl/common/ISubclass.h"
#include "platform/com/errors/ComError.h"

namespace qv::MSubclass {
namespace {

// The hooks of one window: its filter and the subscribers of each event type.
class WindowHooks : public QObject {
public:
  explicit WindowHooks(QObject* window) : window_(window) { window->installEventFilter(this); }
  // The QPointer reads null once the window is being destroyed, so the filter is taken off only
  // from a window that still lives.
  ~WindowHooks() override {
    if (window_) window_->removeEventFilter(this);
  }

  std::map<int, std::vector<ISubclass*>> subscribers;
  // Counts over all event types together: one subscriber on two types of the window makes 2.
  int hooks = 0;

  bool eventFilter(QObject* watched, QEvent* event) override {
    const auto found = subscribers.find(static_cast<int>(event->type()));
    if (watched != window_ || found == subscribers.end() || found->second.empty()) return false;
    // The loop runs over a copy because a subscriber may hook or unhook inside WindowProc, which
    // changes the stored list. One removed meanwhile still gets the current event.
    const auto list = found->second;
    for (ISubclass* subscriber : list) subscriber->WindowProc(watched, event);
    return true;
  }

private:
  QPointer<QObject> window_;
};

std::map<QObject*, std::unique_ptr<WindowHooks>>& Registry() {
  static std::map<QObject*, std::unique_ptr<WindowHooks>> registry;
  return registry;
}

}  // namespace

void RaiseSubclassError(std::int32_t number) {
  static const std::map<std::int32_t, const char*> descriptions = {
      {13081, "Can't subclass window"},
      {13082, "Message already handled by another class"},
      {13083, "Invalid window"},
      {13084, "Can't modify external window"}};
  const auto found = descriptions.find(number);
  // The number is added to the base 0x80040000: 13081 is 0x3319, which gives 0x80043319. An
  // unknown number still raises, with an empty description.
  throw ComError(static_cast<HRESULT>(0x80040000u + static_cast<std::uint32_t>(number)), "DtmCoreCtrl.WindowProc",
                 found == descriptions.end() ? "" : found->second);
}

void HookMessage(ISubclass* subscriber, QObject* window, int eventType) {
  if (!window) RaiseSubclassError(13083);
  auto& hooks = Registry()[window];
  if (!hooks) {
    hooks = std::make_unique<WindowHooks>(window);
    // Drops the entry with the window, so that a later window at the same address does not inherit
    // its subscribers.
    QObject::connect(window, &QObject::destroyed, [window] { Registry().erase(window); });
  }
  ++hooks->hooks;
  auto& list = hooks->subscribers[eventType];
  if (std::find(list.begin(), list.end(), subscriber) != list.end()) RaiseSubclassError(13082);
  list.push_back(subscriber);
}

void UnhookMessage(ISubclass* subscriber, QObject* window, int eventType) {
  auto& registry = Registry();
  const auto found = registry.find(window);
  if (found == registry.end()) return;
  auto& list = found->second->subscribers[eventType];
  list.erase(std::remove(list.begin(), list.end(), subscriber), list.end());
  if (--found->second->hooks <= 0) registry.erase(found);
}

int SubscriberCount(QObject* window, int eventType) {
  const auto found = Registry().find(window);
  if (found == Registry().end()) return 0;
  // Looks up with find, since operator[] would add an empty list just for asking.
  const auto list = found->second->subscribers.find(eventType);
  return list == found->second->subscribers.end() ? 0 : static_cast<int>(list->second.size());
}

bool IsHooked(QObject* window) { return Registry().count(window) != 0; }

}  // namespace qv::MSubclass
