#pragma once
// CExtTraceConn: the connection to an optional external tracer. It creates the tracer named by
// the registry value "ClassName" under the tracer key, registers itself as the tracer's callback
// and stands in front of it as a filtering IDDExternalTracer. Without a tracer it drops every
// call and answers every break query with false.

#include <cstdint>
#include <memory>
#include <string>

#include "interfaces/dd/IDDExternalTracer.h"
#include "interfaces/dd/IDDExternalTracerCallBack.h"

namespace qv {

class CExtTraceConn : public IDDExternalTracer,
                      public IDDExternalTracerCallBack,
                      public std::enable_shared_from_this<CExtTraceConn> {
public:
  static constexpr const char* kTracerKey = "\\HKEY_LOCAL_MACHINE\\SOFTWARE\\Quorvane\\HART\\Tracer";

  // Reads the configured tracer and connects to it. A configured class that cannot be created
  // is reported on standard error and left out.
  static std::shared_ptr<CExtTraceConn> Create();
  // Connects to the given tracer (nullptr: unconnected).
  static std::shared_ptr<CExtTraceConn> Create(const IDDExternalTracerPtr& tracer);
  ~CExtTraceConn() override;

  bool CheckConnection() const noexcept { return tracer_ != nullptr; }
  std::int32_t GetTraceInfoLevel() const noexcept { return traceInfoLevel_; }
  // Error traces of the GUI manager's reports: the tracer's trace of that kind, then its break.
  void TraceObjectError(const IDDWorkerDBPtr& WorkerDB, const std::string& Text);
  void TraceEvaluationError(const IDDWorkerDBPtr& WorkerDB, const std::string& Text);
  void TraceResponseCodeError(const IDDWorkerDBPtr& WorkerDB, const std::string& Text);
  // Ends the connection: the reference is dropped first, then the tracer is told to terminate.
  void PrepareTermination() noexcept;

  // IDDExternalTracer, filtered by the stack and trace levels.
  void AddStack(std::int32_t StackLevel, const std::string& Text) override;
  void ReleaseStack(std::int32_t StackLevel, const std::string& Text) override;
  void TraceStack(std::int32_t StackLevel, const std::string& Text) override;
  bool TraceStackBreak(std::int32_t StackLevel, const IDDWorkerDBPtr& WorkerDB) override;
  void TraceText(std::int32_t TraceLevel, const std::string& Text) override;
  void TraceObjectError(const std::string& Text) override;
  void TraceEvaluationError(const std::string& Text) override;
  void TraceResponseCodeError(const std::string& Text) override;
  bool TraceBreak(const IDDWorkerDBPtr& WorkerDB) override;
  bool WatchBreak(const DDObjectPtr& WatchObject, const IDDWorkerDBPtr& WorkerDB) override;
  void SetCallBack(const IDDExternalTracerCallBackPtr&) override {}
  void Terminate() override { PrepareTermination(); }

  // IDDExternalTracerCallBack.
  std::int32_t TraceLevelFilter() override { return traceLevelFilter_; }
  void SetTraceLevelFilter(std::int32_t Level) override { traceLevelFilter_ = Level; }
  std::int32_t StackLevelFilter() override { return stackLevelFilter_; }
  void SetStackLevelFilter(std::int32_t Level) override { stackLevelFilter_ = Level; }
  std::int32_t TraceInfoLevel() override { return traceInfoLevel_; }
  void SetTraceInfoLevel(std::int32_t Level) override { traceInfoLevel_ = Level; }
  DDObjectListPtr ObjectsToBeWatched() override { return objectsToBeWatched_; }

private:
  CExtTraceConn();
  void Connect(const IDDExternalTracerPtr& tracer);
  static IDDExternalTracerPtr ConfiguredTracer();
  void TraceErrorAndBreak(void (IDDExternalTracer::*trace)(const std::string&), const IDDWorkerDBPtr& WorkerDB,
                          const std::string& Text);
  bool StackPasses(std::int32_t stackLevel) const { return tracer_ && stackLevelFilter_ >= stackLevel; }

  std::int32_t traceLevelFilter_ = 1;
  std::int32_t stackLevelFilter_ = 1;
  std::int32_t traceInfoLevel_ = 1;
  DDObjectListPtr objectsToBeWatched_;
  IDDExternalTracerPtr tracer_;
};

using CExtTraceConnPtr = std::shared_ptr<CExtTraceConn>;

}  // namespace qv
