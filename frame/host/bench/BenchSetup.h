#pragma once
// What the road benchmarks share: the modules registered in an in-memory hive once, and the
// programs' own loop (Qt's) with its one application object.

#include <QCoreApplication>

#include <memory>

#include "platform/com/ModuleRegistration.h"
#include "platform/eventloop/QtEventLoop.h"
#include "platform/registry/RegistryHive.h"

namespace qv::bench {

// True once registered (for a member initialiser that registers before the members after it).
inline bool RegisterModulesOnce() {
  static const bool registered = [] {
    RegistryHive::SetDefault(RegistryHive::InMemory());
    RegisterModuleFile(QV_DTMCORELIB_PATH);
    RegisterModuleFile(QV_TXDEVDESC_PATH);
    return true;
  }();
  return registered;
}

inline std::shared_ptr<EventLoop> RealTimeLoop() {
  static int argc = 1;
  static char name[] = "frame_road_bench";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);
  static const auto loop = std::make_shared<QtEventLoop>();
  return loop;
}

}  // namespace qv::bench
