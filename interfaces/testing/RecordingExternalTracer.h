/*
 * Turns calls on an external tracer into text lines that a test can compare or count in order.
 * Calls with a level and a text go through one formatter, and the others append their line
 * directly. The tracer also keeps the connection's callback until termination, so a test can play
 * the side that answers back.
 */
#pragma once
// An external tracer that records every call as one line ("AddStack|1|[ A", "TraceText|2|x",
// "TraceStackBreak|1", "Terminate", ...). With CallBackOnTerminate set it answers the
// connection with a Terminate of its own when it is told to terminate.

#include <cstdint>
#include <string>
#include <vector>

#include "interfaces/dd/IDDExternalTracer.h"
#include "interfaces/dd/IDDExternalTracerCallBack.h"

namespace qv::testing {

class RecordingExternalTracer : public IDDExternalTracer {
public:
  std::vector<std::string> Lines;
  IDDExternalTracerCallBackPtr CallBack;
  bool CallBackOnTerminate = false;  // a Terminate is answered with the callback's Terminate

  void AddStack(std::int32_t StackLevel, const std::string& Text) override { Add("AddStack", StackLevel, Text); }
  void ReleaseStack(std::int32_t StackLevel, const std::string& Text) override {
    Add("ReleaseStack", StackLevel, Text);
  }
  void TraceStack(std::int32_t StackLevel, const std::string& Text) override { Add("TraceStack", StackLevel, Text); }
  // Returns false after recording, as TraceBreak does; the database argument is not part of the
  // line.
  bool TraceStackBreak(std::int32_t StackLevel, const IDDWorkerDBPtr&) override {
    Lines.push_back("TraceStackBreak|" + std::to_string(StackLevel));
    return false;
  }
  void TraceText(std::int32_t TraceLevel, const std::string& Text) override { Add("TraceText", TraceLevel, Text); }
  void TraceObjectError(const std::string& Text) override { Lines.push_back("TraceObjectError|" + Text); }
  void TraceEvaluationError(const std::string& Text) override { Lines.push_back("TraceEvaluationError|" + Text); }
  void TraceResponseCodeError(const std::string& Text) override { Lines.push_back("TraceResponseCodeError|" + Text); }
  bool TraceBreak(const IDDWorkerDBPtr&) override {
    Lines.push_back("TraceBreak");
    return false;
  }
  // Leaves no line in Lines, so a count cannot show whether it was called.
  bool WatchBreak(const DDObjectPtr&, const IDDWorkerDBPtr&) override { return false; }
  void SetCallBack(const IDDExternalTracerCallBackPtr& NewCallBack) override {
    Lines.push_back("SetCallBack");
    CallBack = NewCallBack;
  }
  void Terminate() override {
    Lines.push_back("Terminate");
    // The callback is taken out of the member before it is called, so a nested Terminate finds
    // CallBack empty and cannot call it again. The local copy keeps the callback alive during the
    // call. CallBack ends up empty even when CallBackOnTerminate is false.
    auto callBack = std::move(CallBack);
    CallBack.reset();
    if (CallBackOnTerminate && callBack) callBack->Terminate();
  }

  // Matches by prefix, not by member name: with the lines "TraceStack|1|a" and
  // "TraceStackBreak|1", Count("TraceStack") gives 2 while Count("TraceStack|") gives 1.
  int Count(const std::string& prefix) const {
    int count = 0;
    for (const auto& line : Lines) count += line.rfind(prefix, 0) == 0 ? 1 : 0;
    return count;
  }

private:
  void Add(const char* member, std::int32_t level, const std::string& text) {
    Lines.push_back(std::string(member) + "|" + std::to_string(level) + "|" + text);
  }
};

}  // namespace qv::testing
