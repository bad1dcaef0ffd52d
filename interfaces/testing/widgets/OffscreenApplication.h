#pragma once
// The application of a widget test program, on the offscreen platform unless another is set, and
// its loop run until shown widgets are laid out.

#include <QApplication>

#include <memory>

namespace qv::testing {

// The one application of the program, made on first use. It lives until the process ends: at exit
// Qt's own statics may already be gone.
QApplication& OffscreenApplication();

// An application for as long as the object lives, for a test that has windows only for a while.
class ScopedOffscreenApplication {
public:
  ScopedOffscreenApplication();
  ~ScopedOffscreenApplication();
  ScopedOffscreenApplication(const ScopedOffscreenApplication&) = delete;
  ScopedOffscreenApplication& operator=(const ScopedOffscreenApplication&) = delete;

private:
  std::unique_ptr<QApplication> application_;
};

// Processes the pending events a few rounds, until shown widgets are laid out and painted.
void Settle();

}  // namespace qv::testing
