#pragma once
// The one QApplication of a widget test program, on the offscreen platform unless another is set.
// It lives until the process ends.

#include <QApplication>

#include <cstdlib>

namespace qv::testing {

inline QApplication& OffscreenApplication() {
  static int argc = 1;
  static char name[] = "ctrl_tests";
  static char* argv[] = {name, nullptr};
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // Never destroyed: at exit Qt's own statics may already be gone.
  static QApplication* application = new QApplication(argc, argv);
  return *application;
}

}  // namespace qv::testing
