#pragma once
// The frame host's console container: registered with the model's GUI manager as a GUI container,
// as the DTM's window would be, so that the GUI manager asks it the user's questions; it shows the
// user messages the GUI manager routes to it on an output stream (stderr by default)
// and keeps the latest of them in a list, and records the online states the communication wrapper shows. The
// errors the GUI manager offers its error handler reach it through ConsoleErrorReporter.

#include <cstddef>
#include <deque>
#include <iosfwd>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "interfaces/gui/IGuiCont2.h"
#include "interfaces/gui/NullDDDTMGUI.h"

namespace qv {

class ConsoleContainer : public NullDDDTMGUI, public IGuiCont2 {
public:
  explicit ConsoleContainer(std::ostream* out = nullptr);

  // IGuiCont2: the console runs on the calling thread, in no module of its own, and shows no
  // controls that refresh or observe values.
  std::int32_t ThreadId() override;
  std::intptr_t hAppInstance() override { return 0; }
  void CollectRefreshData(const DDDataSetPtr&) override {}
  void CollectObservedData(const DDDataSetPtr&) override {}

  void SetComponentModel(const IDDComponentsPtr& ComponentModel) override { componentModel_ = ComponentModel; }
  IDDComponentsPtr ComponentModel() override { return componentModel_.lock(); }
  void SetLanguageID(const std::string& LanguageID) override { language_ = LanguageID; }
  std::string LanguageID() override { return language_; }
  // Records the online states the communication wrapper publishes.
  void ShowObject(const DDObjectPtr& Obj) override;
  // Prints "title: prompt"; the message counts as confirmed (0).
  UserMessageAnswer::Answer ShowUserMessage(std::int32_t& DisplayId, MessageKind::Kind Icon, const std::string& Title,
                                            const std::string& Prompt, const std::string& HelpString,
                                            std::int32_t DelayTime, const DDVariablePtr& InputVar) override;

  // Writes an error line and keeps it among the messages; with an error stream set it goes there,
  // also when the console is quiet. A line the same as the error before it is not written again.
  void ReportError(const std::string& line);
  void SetErrorStream(std::ostream* errors) { errors_ = errors; }
  // The latest of what was shown: "error: ...", "object error: ...", "Title|Prompt" for user messages.
  const std::deque<std::string>& Messages() const { return messages_; }
  // The prompts of the latest user messages only, in order.
  const std::deque<std::string>& UserMessages() const { return userMessages_; }
  // How many user messages were shown in all.
  std::size_t UserMessageCount() const { return userMessageCount_; }
  // The values of "__KVX__DTMOnlineState" shown, in order.
  const std::vector<std::int32_t>& OnlineStates() const { return onlineStates_; }
  void SetQuiet(bool quiet) { quiet_ = quiet; }
  // While held, what would be written waits; ReleaseHeld writes it, without the user messages
  // when the caller reports them itself.
  void HoldOutput() { holding_ = true; }
  void ReleaseHeld(bool withUserMessages);

protected:
  // Keeps a user message's prompt and the "Title|Prompt" line.
  void Record(const std::string& title, const std::string& prompt);
  bool Holding() const { return holding_; }

private:
  void Print(const std::string& line);
  void Write(const std::string& line, bool userMessage);

  std::ostream* out_;
  std::ostream* errors_ = nullptr;
  std::string lastError_;
  bool quiet_ = false;
  bool holding_ = false;
  std::vector<std::pair<std::string, bool>> held_;  // line, is a user message
  std::weak_ptr<IDDComponents> componentModel_;
  std::string language_ = "en";
  std::deque<std::string> messages_;
  std::deque<std::string> userMessages_;
  std::size_t userMessageCount_ = 0;
  std::vector<std::int32_t> onlineStates_;
};

}  // namespace qv
