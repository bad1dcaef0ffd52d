#pragma once
// The frame host's user interface for a component model on the console: evaluation errors,
// object errors and user messages go to an output stream (stderr by default) and are kept in a
// list, and the online states the communication wrapper shows are recorded; everything else is
// accepted and ignored. It stands in for the library's GUI manager.

#include <iosfwd>
#include <string>
#include <vector>

#include "interfaces/IDDDTMGUI.h"
#include "interfaces/InterfacesFwd.h"

namespace qv {

class ConsoleGui : public IDDDTMGUI {
public:
  explicit ConsoleGui(std::ostream* out = nullptr);

  void SetErrorHandler(const IDDErrorHandlerPtr& Handler) override { errorHandler_ = Handler; }
  IDDErrorHandlerPtr ErrorHandler() override { return errorHandler_; }
  void SetComponentModel(const IDDComponentsPtr& ComponentModel) override;
  IDDComponentsPtr ComponentModel() override { return componentModel_.lock(); }
  void SetLanguageID(const std::string& LanguageID) override { language_ = LanguageID; }
  std::string LanguageID() override { return language_; }
  IDDDebugTracerPtr TraceObject() override { return nullptr; }
  // Records the online states the communication wrapper publishes.
  void ShowObject(const DDObjectPtr& Obj) override;
  void HideObject(const DDObjectPtr&) override {}
  void ObjectError(const DDObjectPtr& Obj, std::int32_t ItemIndex) override;
  void ResponseCodeError(const StatusBytes&, const DDCommandRefPtr&) override {}
  void EvaluationError(const std::string& ErrorMessage) override;
  Variant GetObjectValue(const DDObjectPtr&) override { return Variant::Null(); }
  // Prints "title: prompt"; the message counts as confirmed (0).
  std::int32_t ShowUserMessage(std::int32_t& DisplayId, std::int32_t Icon, const std::string& Title,
                               const std::string& Prompt, const std::string& HelpString, std::int32_t DelayTime,
                               const DDVariablePtr& InputVar) override;
  void HideUserMessage(std::int32_t) override {}
  void LifeSignal(std::int32_t, Variant&) override {}
  void StopCurrentEditing() override {}
  std::int32_t SetUILock() override { return ++locks_; }
  bool IsUILocked() override { return false; }
  void ReleaseUILock(std::int32_t) override {}

  // What was shown: "error: ...", "object error: ...", "Title|Prompt" for user messages.
  const std::vector<std::string>& Messages() const { return messages_; }
  // The prompts of the user messages only, in order.
  const std::vector<std::string>& UserMessages() const { return userMessages_; }
  // The values of "__KVX__DTMOnlineState" shown, in order.
  const std::vector<std::int32_t>& OnlineStates() const { return onlineStates_; }
  void SetQuiet(bool quiet) { quiet_ = quiet; }

private:
  void Print(const std::string& line);
  // The DTM library's texts, created by ProgID on first use.
  IDDDisplayText& Texts();

  std::ostream* out_;
  bool quiet_ = false;
  IDDErrorHandlerPtr errorHandler_;
  IDDDisplayTextPtr texts_;
  std::weak_ptr<IDDComponents> componentModel_;
  std::string language_ = "en";
  std::int32_t locks_ = 0;
  std::vector<std::string> messages_;
  std::vector<std::string> userMessages_;
  std::vector<std::int32_t> onlineStates_;
};

}  // namespace qv
