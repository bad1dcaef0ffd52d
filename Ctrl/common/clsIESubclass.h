#pragma once
// clsIESubclass: takes the context menu and right clicks (and, on request, the keyboard commands)
// away from the page browsers inside a panel while attached.

#include <QPointer>

#include <vector>

#include "Ctrl/common/ISubclass.h"

class QWidget;

namespace qv {

class clsIESubclass : public ISubclass {
public:
  clsIESubclass() = default;
  ~clsIESubclass() override;
  clsIESubclass(const clsIESubclass&) = delete;
  clsIESubclass& operator=(const clsIESubclass&) = delete;

  // Hooks every page browser inside the panel (detaching an earlier attach first); false when the
  // panel holds none. The object counts as attached afterwards in either case.
  bool AttachBrowser(QWidget* panel, bool NoHotKey);
  // Unhooks what the last attach hooked; false when not attached.
  bool DetachBrowser();
  bool Attached() const { return attached_; }

  // Swallows every event it hooked.
  long WindowProc(QObject* window, QEvent* event) override;

private:
  bool attached_ = false;
  bool noHotKey_ = false;
  std::vector<QPointer<QWidget>> views_;
};

}  // namespace qv
