#pragma once
// What the DTM tells the user through its frame, shown on the error stream as "dtmframe: the DTM
// says: ...". While held (during a request whose end decides what is said) the messages wait;
// at the end the run's own line is said first and the waiting messages it does not already carry
// follow, so that one cause gives one message.

#include <functional>
#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

namespace qv {

class TerminalProgress;

class DtmMessages {
public:
  DtmMessages(std::ostream& err, TerminalProgress& progress) : err_(err), progress_(progress) {}

  // A message of the DTM: shown at once, or kept while held; never one the run said already.
  void Add(const std::string& message);
  // From now on a message for which `said` is true is dropped: the run has said it in its own words.
  void SaidAlready(std::function<bool(const std::string&)> said) { said_ = std::move(said); }
  void Hold() { holding_ = true; }
  // Ends the hold: "dtmframe: <line>", then every kept message that line does not contain.
  void Release(const std::string& line);
  // Ends the hold: every kept message the text (an error said after them) does not contain.
  void ReleaseBeside(const std::string& text);
  // Holds the messages while a command's work runs, then releases them beside the error that ended
  // it (a refusal quotes the DTM's reason: it is said once), or beside nothing.
  int HoldAround(const std::function<int()>& work);
  // Ends the hold and drops what was kept (the run's line says it all).
  void Drop();
  // Says the run's last line ("dtmframe: <line>") and drops every message kept or still to come
  // (a cancel says it all, also of a connect that ends after it).
  void EndWith(const std::string& line);
  // The last message kept while held ("" none).
  std::string LastKept() const { return kept_.empty() ? std::string() : kept_.back(); }

private:
  void Show(const std::string& message);

  std::ostream& err_;
  TerminalProgress& progress_;
  bool holding_ = false;
  bool ended_ = false;
  std::vector<std::string> kept_;
  std::function<bool(const std::string&)> said_;
};

}  // namespace qv
