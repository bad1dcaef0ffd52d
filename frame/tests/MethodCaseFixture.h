#pragma once
// The end-to-end method fixture for a table of cases in one test: each case on a new simulated
// transmitter with an answer stream that starts afresh (the last case may have read it to its end).

#include "frame/tests/MethodEndToEndFixture.h"

namespace qv {

class MethodCaseEndToEnd : public MethodEndToEnd {
protected:
  void NewCase() {
    device = std::make_shared<SimulatedQ480>();
    answers.clear();
    console.str("");
    errors.str("");
  }
};

}  // namespace qv
