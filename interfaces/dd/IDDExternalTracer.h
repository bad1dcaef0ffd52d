#pragma once
// IDDExternalTracer: an optional outside tracer that shows the trace stack and may stop at break
// points. The library's tracer connection implements it as a filtering proxy.

#include <cstdint>
#include <string>

#include "interfaces/FieldTypesFwd.h"
#include "interfaces/InterfacesFwd.h"
#include "platform/automation/Object.h"

namespace qv {

class IDDExternalTracer : public virtual Object {
public:
  ~IDDExternalTracer() override;

  // A call-stack entry was pushed at a stack level.
  virtual void AddStack(std::int32_t StackLevel, const std::string& Text) = 0;
  // A call-stack entry was popped.
  virtual void ReleaseStack(std::int32_t StackLevel, const std::string& Text) = 0;
  // A line was added to the entry of a stack level.
  virtual void TraceStack(std::int32_t StackLevel, const std::string& Text) = 0;
  // A place where the tracer may stop; the answer is not used.
  virtual bool TraceStackBreak(std::int32_t StackLevel, const IDDWorkerDBPtr& WorkerDB) = 0;
  // A detail text of a level.
  virtual void TraceText(std::int32_t TraceLevel, const std::string& Text) = 0;
  // An object error was reported.
  virtual void TraceObjectError(const std::string& Text) = 0;
  // A DD evaluation error was reported.
  virtual void TraceEvaluationError(const std::string& Text) = 0;
  // A response-code error was reported.
  virtual void TraceResponseCodeError(const std::string& Text) = 0;
  // A place where the tracer may stop after a detail text or error; the answer is not used.
  virtual bool TraceBreak(const IDDWorkerDBPtr& WorkerDB) = 0;
  // A place where the tracer may stop for a watched object; the answer is not used.
  virtual bool WatchBreak(const DDObjectPtr& WatchObject, const IDDWorkerDBPtr& WorkerDB) = 0;
  // Hands the tracer the connection it calls back.
  virtual void SetCallBack(const IDDExternalTracerCallBackPtr& CallBack) = 0;
  // Ends the tracer connection.
  virtual void Terminate() = 0;
};

}  // namespace qv
