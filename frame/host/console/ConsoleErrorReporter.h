#pragma once
// The frame host's error handler on the model's GUI manager: object and evaluation errors are
// written to the console container as one line each ("object error: <item>: <text>",
// "error: <message>") and taken, so that no message waits for an answer; response-code errors
// are taken silently (the readings report their failures themselves).

#include <memory>

#include "interfaces/dd/IDDErrorHandler.h"

namespace qv {

class ConsoleContainer;
class IDDDisplayText;

class ConsoleErrorReporter : public IDDErrorHandler {
public:
  explicit ConsoleErrorReporter(std::weak_ptr<ConsoleContainer> console);

  std::int32_t ObjectError(const DDObjectPtr& Obj, std::int32_t ItemIndex) override;
  std::int32_t ResponseCodeError(const StatusBytes&, const DDCommandRefPtr&) override { return 1; }
  std::int32_t EvaluationError(const std::string& ErrorMessage) override;

private:
  // The DTM library's texts, created by ProgID on first use.
  IDDDisplayText& Texts();

  std::weak_ptr<ConsoleContainer> console_;
  std::shared_ptr<IDDDisplayText> texts_;
};

}  // namespace qv
