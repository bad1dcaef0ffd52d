/*
 * Finds the text browsers inside a panel and subscribes this object to their viewports' events
 * through MSubclass, whose filter then keeps those events from the viewports. The list of views
 * and the hot key choice are remembered from attach to detach, so that the same hooks are taken
 * off again.
 */
#include "Ctrl/common/clsIESubclass.h"

#include <QEvent>
#include <QTextBrowser>
#include <QWidget>

#include "Ctrl/common/MSubclass.h"
#include "platform/com/errors/IgnoreErrors.h"

namespace qv {
namespace {

// Right clicks reach a browser's viewport as the context-menu event; keyboard commands as
// shortcut overrides.
constexpr int kMouseEvents[] = {QEvent::ContextMenu};
// Qt delivers an accepted shortcut override as an ordinary key press, so both types are hooked.
constexpr int kCommandEvents[] = {QEvent::ShortcutOverride, QEvent::KeyPress};

}  // namespace

// MSubclass keeps a plain pointer to this object, which must not stay behind in its lists.
clsIESubclass::~clsIESubclass() { DetachBrowser(); }

bool clsIESubclass::AttachBrowser(QWidget* panel, bool NoHotKey) {
  if (attached_) DetachBrowser();
  noHotKey_ = NoHotKey;
  views_.clear();
  bool ok = panel != nullptr;
  if (panel) {
    for (auto* browser : panel->findChildren<QTextBrowser*>()) {
      browser->setContextMenuPolicy(Qt::DefaultContextMenu);
      views_.emplace_back(browser->viewport());
    }
  }
  if (views_.empty()) ok = false;
  for (const auto& view : views_) {
    // TryStep stands before "&& ok" so that each hook is still tried after an earlier one failed;
    // the other order would skip the rest.
    for (int type : kMouseEvents) ok = TryStep([&] { MSubclass::HookMessage(this, view.data(), type); }) && ok;
    if (NoHotKey) {
      for (int type : kCommandEvents) ok = TryStep([&] { MSubclass::HookMessage(this, view.data(), type); }) && ok;
    }
  }
  attached_ = true;
  return ok;
}

bool clsIESubclass::DetachBrowser() {
  if (!attached_) return false;
  for (const auto& view : views_) {
    // A view destroyed since the attach reads null here, and MSubclass has already dropped its
    // hooks.
    if (!view) continue;
    for (int type : kMouseEvents) MSubclass::UnhookMessage(this, view.data(), type);
    if (noHotKey_) {
      for (int type : kCommandEvents) MSubclass::UnhookMessage(this, view.data(), type);
    }
  }
  views_.clear();
  attached_ = false;
  return true;
}

long clsIESubclass::WindowProc(QObject*, QEvent* event) {
  event->accept();
  return 0;
}

}  // namespace qv
