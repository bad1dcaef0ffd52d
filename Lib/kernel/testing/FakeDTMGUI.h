#pragma once
// FakeDTMGUI: a GUI manager for kernel tests. It keeps the error-handler contract of the real one
// (a handler is asked first; an object error with a code other than 3 is recorded on a variable
// that has no error and is not local; codes -1 and -2 raise E_UNEXPECTED unless the handler took
// them) and records what the kernel shows, hides, reports and signals. The values the user
// "entered" are set per item name in EnteredValues.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Lib/common/API32Helpers.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/gui/IDDDTMGUI.h"
#include "interfaces/gui/ObjectErrorKind.h"
#include "interfaces/dd/IDDErrorHandler.h"
#include "interfaces/dd/IDDWorkerDB.h"
#include "interfaces/testing/RecordingDebugTracer.h"
#include "platform/com/errors/ComError.h"
#include "platform/fieldtypes/DDCommandRef.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv::testing {

class FakeDTMGUI : public IDDDTMGUI {
public:
  struct ObjectErrorRecord {
    std::string name;  // "" for no object
    std::int32_t code;
    bool accepted;
  };

  std::shared_ptr<RecordingDebugTracer> Tracer = std::make_shared<RecordingDebugTracer>();
  std::vector<std::string> Shown;   // names, in order
  std::vector<std::string> Hidden;  // names, in order
  std::vector<ObjectErrorRecord> ObjectErrors;
  std::vector<StatusBytes> ResponseCodeErrors;
  std::vector<std::string> EvaluationErrors;
  std::vector<std::pair<std::int32_t, Variant>> LifeSignals;
  std::map<std::string, Variant> EnteredValues;  // GetObjectValue by item name
  std::string Language = "en";

  void SetErrorHandler(const IDDErrorHandlerPtr& Handler) override { handler_ = Handler; }
  IDDErrorHandlerPtr ErrorHandler() override { return handler_; }
  void SetComponentModel(const IDDComponentsPtr& ComponentModel) override { model_ = ComponentModel; }
  IDDComponentsPtr ComponentModel() override { return model_.lock(); }
  void SetLanguageID(const std::string& LanguageID) override { Language = LanguageID; }
  std::string LanguageID() override { return Language; }
  IDDDebugTracerPtr TraceObject() override { return Tracer; }

  void ShowObject(const DDObjectPtr& Obj) override { Shown.push_back(NameOf(Obj)); }
  void HideObject(const DDObjectPtr& Obj) override { Hidden.push_back(NameOf(Obj)); }

  void ObjectError(const DDObjectPtr& Obj, std::int32_t ItemIndex) override {
    const bool accepted = handler_ && (handler_->ObjectError(Obj, ItemIndex) & 1) != 0;
    ObjectErrors.push_back({NameOf(Obj), ItemIndex, accepted});
    const std::string text = GetResourceString(ObjectErrorTextId(ItemIndex));
    if (Obj && ItemIndex != ObjectErrorKind::NotValid) {
      if (auto variable = Obj->MakeVariable(); variable && variable->ErrorCode() == 0 && !variable->IsLocal()) {
        variable->SetErrorCode(ItemIndex);
        variable->SetErrorText(text);
        if (auto model = model_.lock()) {
          if (auto db = model->DDWorkerDB()) db->SetVariableError(Obj->ObjectDefinition(), ItemIndex, text);
        }
      }
    }
    if ((ItemIndex == ObjectErrorKind::CyclicVariable || ItemIndex == ObjectErrorKind::CyclicCommand) && !accepted)
      throw ComError(E_UNEXPECTED, "CDDDTMGUI", text);
  }

  void ResponseCodeError(const StatusBytes& Status, const DDCommandRefPtr& Trans) override {
    if (handler_) handler_->ResponseCodeError(Status, Trans);
    ResponseCodeErrors.push_back(Status);
  }
  void EvaluationError(const std::string& ErrorMessage) override { EvaluationErrors.push_back(ErrorMessage); }

  Variant GetObjectValue(const DDObjectPtr& Obj) override {
    const auto it = EnteredValues.find(NameOf(Obj));
    return it == EnteredValues.end() ? Variant::Null() : it->second;
  }
  UserMessageAnswer::Answer ShowUserMessage(std::int32_t& DisplayId, MessageKind::Kind, const std::string&,
                                            const std::string&, const std::string&, std::int32_t,
                                            const DDVariablePtr&) override {
    DisplayId = 1;
    return UserMessageAnswer::Confirmed;
  }
  void HideUserMessage(std::int32_t) override {}
  void LifeSignal(LifeSignalKind::Kind LifeSignalCode, Variant& SignalObject) override {
    LifeSignals.emplace_back(LifeSignalCode, SignalObject);
  }
  void StopCurrentEditing() override {}
  std::int32_t SetUILock() override { return ++locks_; }
  bool IsUILocked() override { return locks_ > 0; }
  void ReleaseUILock(std::int32_t) override {
    if (locks_ > 0) --locks_;
  }

  // Helpers for assertions.
  int CountObjectErrors(std::int32_t code, const std::string& name = {}) const {
    int count = 0;
    for (const auto& record : ObjectErrors) {
      if (record.code == code && (name.empty() || record.name == name)) ++count;
    }
    return count;
  }
  // The trace lines that contain a text.
  int CountTrace(const std::string& text) const {
    int count = 0;
    for (const auto& line : Tracer->Lines) {
      if (line.find(text) != std::string::npos) ++count;
    }
    return count;
  }

private:
  static std::string NameOf(const DDObjectPtr& Obj) {
    const auto definition = Obj ? Obj->ObjectDefinition() : nullptr;
    return definition ? definition->Name() : std::string();
  }

  IDDErrorHandlerPtr handler_;
  std::weak_ptr<IDDComponents> model_;
  std::int32_t locks_ = 0;
};

}  // namespace qv::testing
