#pragma once
// Watches the values of a DTM's online model while a method runs, as a listener of its GUI
// manager: each value that shows an error is kept with the command the channel had sent then, also
// when a later reply clears it, so that no failure of the run goes unsaid.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "interfaces/FieldTypesFwd.h"
#include "interfaces/InterfacesFwd.h"
#include "frame/host/session/OnlineModelRegistration.h"
#include "interfaces/gui/NullDDDTMGUI.h"

namespace qv {

class DtmInstance;
class IChannelDiagnostics;

class MethodValueWatch : public NullDDDTMGUI {
public:
  struct Failure {
    std::string name;
    std::int32_t command = -1;  // the command the channel had sent last; -1 none known
    std::uint64_t sentAt = 0;   // the channel's count of sends then; 0 none known
    std::int32_t errorCode = 0;
    std::string errorText;
  };

  // Registers a watch with the online model of the DTM (a watch that sees nothing when it has none).
  // A value of failedBefore (its error from before the run) counts only when its own read command
  // fails it again; shown again with that error after another command, it is no failure of the run.
  static std::shared_ptr<MethodValueWatch> Attach(const DtmInstance& dtm, std::shared_ptr<IChannelDiagnostics> channel,
                                                  std::set<std::string> failedBefore = {});
  void Detach();

  void ShowObject(const DDObjectPtr& object) override;

  // The first failure of each value, in the order they came.
  const std::vector<Failure>& Failures() const noexcept { return failures_; }
  // The command sent when the named value first failed; -1 it did not fail, or none is known.
  std::int32_t FailedBy(const std::string& name) const;
  // The first failure of the named value; nullptr it did not fail.
  const Failure* FirstFailureOf(const std::string& name) const;
  // The failure of each value at each command, in the order they came, with the error it was last
  // shown with while that command was the last sent: a value that failed at another command before
  // is there too.
  const std::vector<Failure>& FailuresAtEachCommand() const noexcept { return atEachCommand_; }
  // The first value that failed while the command was the last sent; nullptr none.
  const Failure* FirstFailureAt(std::int32_t command) const;

private:
  std::vector<Failure>::const_iterator Find(const std::string& name) const;
  // The number of the command that reads the value; -1 none known.
  std::int32_t ReadCommandOf(const DDDefinitionPtr& definition) const;

  OnlineModelRegistration registration_;
  std::shared_ptr<IChannelDiagnostics> channel_;
  std::vector<Failure> failures_;
  std::vector<Failure> atEachCommand_;
  std::set<std::string> failedBefore_;
};

}  // namespace qv
