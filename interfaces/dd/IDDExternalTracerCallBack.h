#pragma once
// IDDExternalTracerCallBack: the settings the external tracer changes on the library's side.

#include <cstdint>

#include "interfaces/FieldTypesFwd.h"
#include "platform/automation/Object.h"

namespace qv {

class IDDExternalTracerCallBack : public virtual Object {
public:
  ~IDDExternalTracerCallBack() override;

  // Detail texts of a higher level are not passed on.
  virtual std::int32_t TraceLevelFilter() = 0;
  // Sets the detail-text filter level.
  virtual void SetTraceLevelFilter(std::int32_t Level) = 0;
  // Stack operations of a higher level are not passed on.
  virtual std::int32_t StackLevelFilter() = 0;
  // Sets the stack filter level.
  virtual void SetStackLevelFilter(std::int32_t Level) = 0;
  // The detail level new trace objects take over.
  virtual std::int32_t TraceInfoLevel() = 0;
  // Sets the detail level for new trace objects.
  virtual void SetTraceInfoLevel(std::int32_t Level) = 0;
  // The DD item objects the tracer watches.
  virtual DDObjectListPtr ObjectsToBeWatched() = 0;
  // The tracer ends the connection.
  virtual void Terminate() = 0;
};

}  // namespace qv
