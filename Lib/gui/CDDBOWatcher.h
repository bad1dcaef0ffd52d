#pragma once
// CDDBOWatcher: lets a DD method start a DTM function. Registered with a GUI manager, it watches
// the standard variable __KVX__INVOKEFUNCTIONID; when it changes to a function identifier other
// than 0 and the last one invoked, the business object is asked to invoke that function under a
// new invoke identifier ("INTERNAL" and a GUID). Every other notification is ignored.

#include <cstdint>
#include <string>

#include "interfaces/IDDDTMGUI.h"
#include "interfaces/InterfacesFwd.h"

namespace qv {

class CDDBOWatcher : public IDDDTMGUI {
public:
  static constexpr const char* kInvokeVariable = "__KVX__INVOKEFUNCTIONID";

  // ModelKind: 0 offline, 1 online (kept, not used).
  void Initialize(const IDtmInternalFunctionsPtr& BusinessObject, const IDDComponentsPtr& ComponentModel,
                  std::int32_t ModelKind);
  void Terminate();
  std::int32_t LastFunctionId() const noexcept { return lastFunctionId_; }
  std::int32_t ModelKind() const noexcept { return modelKind_; }

  void ShowObject(const DDObjectPtr& Obj) override;

  void SetErrorHandler(const IDDErrorHandlerPtr&) override {}
  IDDErrorHandlerPtr ErrorHandler() override { return nullptr; }
  void SetComponentModel(const IDDComponentsPtr&) override {}
  IDDComponentsPtr ComponentModel() override { return nullptr; }
  void SetLanguageID(const std::string&) override {}
  std::string LanguageID() override { return {}; }
  IDDDebugTracerPtr TraceObject() override { return nullptr; }
  void HideObject(const DDObjectPtr&) override {}
  void ObjectError(const DDObjectPtr&, std::int32_t) override {}
  void ResponseCodeError(const StatusBytes&, const DDCommandRefPtr&) override {}
  void EvaluationError(const std::string&) override {}
  Variant GetObjectValue(const DDObjectPtr&) override { return Variant(); }
  std::int32_t ShowUserMessage(std::int32_t&, std::int32_t, const std::string&, const std::string&, const std::string&,
                               std::int32_t, const DDVariablePtr&) override {
    return 0;
  }
  void HideUserMessage(std::int32_t) override {}
  void LifeSignal(std::int32_t, Variant&) override {}
  void StopCurrentEditing() override {}
  std::int32_t SetUILock() override { return 0; }
  bool IsUILocked() override { return false; }
  void ReleaseUILock(std::int32_t) override {}

private:
  IDDComponentsPtr componentModel_;
  IDtmInternalFunctionsPtr businessObject_;
  std::int32_t lastFunctionId_ = 0;
  std::int32_t modelKind_ = 0;
};

}  // namespace qv
