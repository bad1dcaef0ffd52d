/*
 * Gives the members of the GUI interface bodies without effect, so that a derived listener
 * overrides just what it handles. Setters drop their argument and the getters don't depend on
 * them: after SetLanguageID("en"), LanguageID() still gives "". A subclass that needs such a value
 * overrides both.
 */
#pragma once
// An IDDDTMGUI that ignores every notification, keeps nothing and answers with nothing: the base
// of objects that register with a GUI manager for one or two members only.

#include <cstdint>
#include <string>

#include "interfaces/gui/IDDDTMGUI.h"

namespace qv {

class NullDDDTMGUI : public IDDDTMGUI {
public:
  void SetErrorHandler(const IDDErrorHandlerPtr&) override {}
  IDDErrorHandlerPtr ErrorHandler() override { return nullptr; }
  void SetComponentModel(const IDDComponentsPtr&) override {}
  IDDComponentsPtr ComponentModel() override { return nullptr; }
  void SetLanguageID(const std::string&) override {}
  std::string LanguageID() override { return {}; }
  IDDDebugTracerPtr TraceObject() override { return nullptr; }
  void ShowObject(const DDObjectPtr&) override {}
  void HideObject(const DDObjectPtr&) override {}
  void ObjectError(const DDObjectPtr&, std::int32_t) override {}
  void ResponseCodeError(const StatusBytes&, const DDCommandRefPtr&) override {}
  void EvaluationError(const std::string&) override {}
  Variant GetObjectValue(const DDObjectPtr&) override { return Variant(); }
  // Shows nothing and leaves the by-reference number as the caller passed it.
  UserMessageAnswer::Answer ShowUserMessage(std::int32_t&, MessageKind::Kind, const std::string&, const std::string&,
                                            const std::string&, std::int32_t, const DDVariablePtr&) override {
    // Confirmed is 0, so a caller sees neither Cancelled (-2) nor NoDialogProvider (-1).
    return UserMessageAnswer::Confirmed;
  }
  void HideUserMessage(std::int32_t) override {}
  void LifeSignal(LifeSignalKind::Kind, Variant&) override {}
  void StopCurrentEditing() override {}
  // Takes no lock: IsUILocked stays false afterwards, and ReleaseUILock ignores the number it is
  // given.
  std::int32_t SetUILock() override { return 0; }
  bool IsUILocked() override { return false; }
  void ReleaseUILock(std::int32_t) override {}
};

}  // namespace qv
