#pragma once
// WriteRefusalRecorder: stands in a GUI manager's error handler slot during one write and keeps
// the first response code with which the device refused a value: its text is the DD's
// description with all its languages, as the SDK layer hands texts on (else the code's number). Every error still goes
// on to the handler it replaced, whose answer decides whether the GUI manager shows it; the destructor puts that
// handler back.

#include <cstdint>
#include <memory>
#include <string>

#include "interfaces/InterfacesFwd.h"
#include "interfaces/dd/IDDErrorHandler.h"

namespace qv::sdkbridge {

class WriteRefusalRecorder : public IDDErrorHandler {
public:
  // Installs a recorder in the manager's slot for the lifetime of the returned guard.
  class Scope {
  public:
    explicit Scope(const IDDDTMGUIPtr& gui);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    bool Refused() const { return recorder_->refused_; }
    std::string Reason() const { return recorder_->reason_; }

  private:
    IDDDTMGUIPtr gui_;
    std::shared_ptr<WriteRefusalRecorder> recorder_;
  };

  explicit WriteRefusalRecorder(IDDErrorHandlerPtr next) : next_(std::move(next)) {}

  std::int32_t ObjectError(const DDObjectPtr& Obj, std::int32_t ItemIndex) override;
  std::int32_t ResponseCodeError(const StatusBytes& Status, const DDCommandRefPtr& Trans) override;
  std::int32_t EvaluationError(const std::string& ErrorMessage) override;

private:
  IDDErrorHandlerPtr next_;
  bool refused_ = false;
  std::string reason_;
};

}  // namespace qv::sdkbridge
