#include "Lib/gui/CExtTraceConn.h"

#include <iostream>

#include "platform/automation/Conversions.h"
#include "platform/com/CreateObject.h"
#include "platform/com/errors/ComError.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fieldtypes/DDObjectList.h"
#include "platform/registry/RegistryHive.h"
#include "platform/registry/RegistryKey.h"

namespace qv {

CExtTraceConn::CExtTraceConn() : objectsToBeWatched_(std::make_shared<DDObjectList>()) {}

CExtTraceConn::~CExtTraceConn() { PrepareTermination(); }

std::shared_ptr<CExtTraceConn> CExtTraceConn::Create() { return Create(ConfiguredTracer()); }

std::shared_ptr<CExtTraceConn> CExtTraceConn::Create(const IDDExternalTracerPtr& tracer) {
  std::shared_ptr<CExtTraceConn> connection(new CExtTraceConn());
  connection->Connect(tracer);
  return connection;
}

IDDExternalTracerPtr CExtTraceConn::ConfiguredTracer() {
  const auto className = TryValue([] {
    const RegistryKey key = RegistryHive::Default()->OpenKey(kTracerKey);
    return CStr(key.Data("ClassName"));
  });
  if (!className || className->empty()) return nullptr;
  try {
    return CreateObjectAs<IDDExternalTracer>(*className);
  } catch (const ComError& error) {
    std::cerr << "external tracer \"" << *className << "\" left out: " << error.Description() << '\n';
    return nullptr;
  }
}

void CExtTraceConn::Connect(const IDDExternalTracerPtr& tracer) {
  if (!tracer) return;
  tracer_ = tracer;
  if (!TryStep([&] { tracer->SetCallBack(shared_from_this()); })) tracer_.reset();
}

void CExtTraceConn::PrepareTermination() noexcept {
  if (!tracer_) return;
  const auto kept = std::move(tracer_);
  tracer_.reset();
  TryStep([&] { kept->Terminate(); });
}

void CExtTraceConn::AddStack(std::int32_t StackLevel, const std::string& Text) {
  if (StackPasses(StackLevel)) tracer_->AddStack(StackLevel, Text);
}

void CExtTraceConn::ReleaseStack(std::int32_t StackLevel, const std::string& Text) {
  if (StackPasses(StackLevel)) tracer_->ReleaseStack(StackLevel, Text);
}

void CExtTraceConn::TraceStack(std::int32_t StackLevel, const std::string& Text) {
  if (StackPasses(StackLevel)) tracer_->TraceStack(StackLevel, Text);
}

bool CExtTraceConn::TraceStackBreak(std::int32_t StackLevel, const IDDWorkerDBPtr& WorkerDB) {
  return StackPasses(StackLevel) && tracer_->TraceStackBreak(StackLevel, WorkerDB);
}

void CExtTraceConn::TraceText(std::int32_t TraceLevel, const std::string& Text) {
  if (tracer_ && traceLevelFilter_ >= TraceLevel) tracer_->TraceText(TraceLevel, Text);
}

void CExtTraceConn::TraceObjectError(const std::string& Text) {
  if (tracer_) tracer_->TraceObjectError(Text);
}

void CExtTraceConn::TraceEvaluationError(const std::string& Text) {
  if (tracer_) tracer_->TraceEvaluationError(Text);
}

void CExtTraceConn::TraceResponseCodeError(const std::string& Text) {
  if (tracer_) tracer_->TraceResponseCodeError(Text);
}

bool CExtTraceConn::TraceBreak(const IDDWorkerDBPtr& WorkerDB) { return tracer_ && tracer_->TraceBreak(WorkerDB); }

bool CExtTraceConn::WatchBreak(const DDObjectPtr& WatchObject, const IDDWorkerDBPtr& WorkerDB) {
  return tracer_ && tracer_->WatchBreak(WatchObject, WorkerDB);
}

void CExtTraceConn::TraceErrorAndBreak(void (IDDExternalTracer::*trace)(const std::string&),
                                       const IDDWorkerDBPtr& WorkerDB, const std::string& Text) {
  if (!tracer_) return;
  const auto tracer = tracer_;
  (tracer.get()->*trace)(Text);
  if (tracer_) tracer_->TraceBreak(WorkerDB);
}

void CExtTraceConn::TraceObjectError(const IDDWorkerDBPtr& WorkerDB, const std::string& Text) {
  TraceErrorAndBreak(&IDDExternalTracer::TraceObjectError, WorkerDB, Text);
}

void CExtTraceConn::TraceEvaluationError(const IDDWorkerDBPtr& WorkerDB, const std::string& Text) {
  TraceErrorAndBreak(&IDDExternalTracer::TraceEvaluationError, WorkerDB, Text);
}

void CExtTraceConn::TraceResponseCodeError(const IDDWorkerDBPtr& WorkerDB, const std::string& Text) {
  TraceErrorAndBreak(&IDDExternalTracer::TraceResponseCodeError, WorkerDB, Text);
}

}  // namespace qv
