#pragma once
// For a test program whose tests send Ctrl-C: its tests run with SIGINT ignored, as they do when a
// script starts the program as a background job, so that a run whose child does not set SIGINT
// back to its default (ChildHearsInterrupts) fails its rows however the program was started. The
// disposition the program had is back once its tests have run.

#include <gtest/gtest.h>

#include <csignal>

namespace qv::testing {

class InterruptsIgnoredAtStart : public ::testing::Environment {
public:
  void SetUp() override {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &previous_);
  }
  void TearDown() override { sigaction(SIGINT, &previous_, nullptr); }

  // Registers the environment with the test program; called once, from a namespace-scope constant.
  static bool Register() {
    ::testing::AddGlobalTestEnvironment(new InterruptsIgnoredAtStart);
    return true;
  }

private:
  struct sigaction previous_ {};
};

}  // namespace qv::testing
