#include "interfaces/testing/widgets/OffscreenApplication.h"

#include <cerrno>

namespace qv::testing {
namespace {

std::unique_ptr<QApplication> NewApplication() {
  // QApplication keeps references to its arguments: they live as long as the process.
  static int argc = 1;
  static char* argv[] = {program_invocation_short_name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  return std::make_unique<QApplication>(argc, argv);
}

}  // namespace

QApplication& OffscreenApplication() {
  static QApplication* application = NewApplication().release();
  return *application;
}

ScopedOffscreenApplication::ScopedOffscreenApplication() : application_(NewApplication()) {}

ScopedOffscreenApplication::~ScopedOffscreenApplication() = default;

void Settle() {
  for (int i = 0; i < 4; ++i) QApplication::processEvents();
}

}  // namespace qv::testing

// The font configuration library that Qt loads keeps a few blocks to the end of the process; the
// leak check of sanitised builds leaves them out. Defined beside the application, so every program
// that makes one has it.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
