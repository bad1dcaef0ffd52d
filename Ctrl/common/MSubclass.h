#pragma once
// Event hooks on the library's own windows. HookMessage makes a subscriber take over one event type
// of a window (an event filter installed with the window's first hook and removed with its last);
// every subscriber of that type is called in the order it hooked and the last one's answer counts.
// Subscribers are not owned: each unhooks what it hooked before it ends.

#include <cstdint>
#include <string>

class QObject;

namespace qv {
class ISubclass;
}

namespace qv::MSubclass {

// Raises ComError 0x80043319 "Can't subclass window", 0x8004331A "Message already handled by
// another class", 0x8004331B "Invalid window", 0x8004331C "Can't modify external window".
[[noreturn]] void RaiseSubclassError(std::int32_t number);

// Hooks the event type of the window for the subscriber; raises 13083 for no window and 13082 when
// the subscriber hooked that event of that window already.
void HookMessage(ISubclass* subscriber, QObject* window, int eventType);
// Removes the subscriber from the event of the window; one that never hooked it changes nothing.
void UnhookMessage(ISubclass* subscriber, QObject* window, int eventType);

// The subscribers of the event type of the window, and whether the window is hooked at all.
int SubscriberCount(QObject* window, int eventType);
bool IsHooked(QObject* window);

}  // namespace qv::MSubclass
