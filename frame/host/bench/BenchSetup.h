#pragma once
// What the road benchmarks share: the modules registered in an in-memory hive once, and the
// programs' own loop (Qt's) with its one application object.

#include <QCoreApplication>

#include <memory>
#include <string>

#include <benchmark/benchmark.h>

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

// The aim a figure is held against, printed beside it (a benchmark never fails on it: the machine
// may be loaded). `what` names the figure and its unit, e.g. "cpu_us".
inline void ShowAim(benchmark::State& state, const std::string& what, double aim) {
  state.counters["aim_" + what] = aim;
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
