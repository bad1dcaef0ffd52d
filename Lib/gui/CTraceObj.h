#pragma once
// CTraceObj: one running kernel operation on its GUI manager's call stack. It owns at most one
// entry; lines it traces are added to that entry and passed on to the tracer connection. Released
// while it still owns its entry (the operation ended with an error), it folds its entry and those
// above it into the caller's entry, so that the path to the failure stays readable.

#include <cstdint>
#include <memory>
#include <string>

#include "Lib/common/IDeferredTraceText.h"
#include "Lib/common/ITraceForwarding.h"
#include "interfaces/dd/IDDDebugTracer.h"
#include "interfaces/InterfacesFwd.h"

namespace qv {

class CDDDTMGUI;

class CTraceObj : public IDDDebugTracer, public ITraceForwarding, public IDeferredTraceText {
public:
  CTraceObj(std::shared_ptr<CDDDTMGUI> mainGuiClass, IDDExternalTracerPtr externalTracer);
  ~CTraceObj() override;

  const std::shared_ptr<CDDDTMGUI>& MainGuiClass() const noexcept { return mainGuiClass_; }
  const IDDExternalTracerPtr& ExternalTracer() const noexcept { return externalTracer_; }
  // The stack's text: each entry preceded by a carriage return and line feed.
  std::string GetStackInformation() const;

  std::int32_t TraceInfoLevel() override { return traceInfoLevel_; }
  void SetTraceInfoLevel(std::int32_t Level) override { traceInfoLevel_ = Level; }
  void AddStack(const std::string& Text) override;
  void TraceStack(const std::string& Text) override;
  void ReleaseStack(const std::string& Text) override;
  void TraceText(std::int32_t TraceLevel, const std::string& Text) override;

  // False while the GUI manager's tracer connection holds no tracer (it never connects later).
  bool ForwardsToExternalTracer() const override;
  void AddNamedStack(const char* Name) override;
  void TraceDefinition(const DDDefinitionPtr& Definition, std::int32_t Level) override;

private:
  bool OwnsEntry() const noexcept { return stackLevel_ >= 2; }
  // Takes an entry on top of the stack; false when this object owns one already.
  bool OpenEntry();
  IDDWorkerDBPtr Database() const;
  void FoldOwnEntry() noexcept;

  std::shared_ptr<CDDDTMGUI> mainGuiClass_;
  IDDExternalTracerPtr externalTracer_;
  std::int32_t traceInfoLevel_ = 1;
  std::int32_t stackLevel_ = 0;
};

}  // namespace qv
