#pragma once
// One DTM instance online, as a frame drives it: the business object is created by its ProgID and
// taken through Environment, InitNew, Config and GetFunctions; Connect hands it the channel
// (SetCommunication, which queues its connect job) and waits, running the event loop, until the
// connect and the identity check have settled (bounded by a time-out); Disconnect gives the
// channel back and releases the instance. The online component model is reached through the DTM's
// model provider; the console is registered with its GUI manager and shows what it routes.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "frame/host/session/DtmInstance.h"
#include "frame/host/common/HostExitCode.h"
#include "interfaces/FieldTypesFwd.h"
#include "interfaces/dd/IKernelReadOperation.h"
#include "interfaces/dd/IVariableReadOutcome.h"
#include "interfaces/dd/VariableOutcomeReader.h"
#include "interfaces/InterfacesFwd.h"

namespace qv {

class ConsoleContainer;
class FdtFrame;
class IFDTCommWrapper;
class Variant;

class IChannelDiagnostics;

class OnlineDtm {
public:
  enum class Outcome { Connected, NoDevice, WrongDevice, NotConnected };
  struct ConnectResult {
    Outcome outcome = Outcome::NotConnected;
    std::string message;  // the DTM's message when the connect or identity check failed
    RunVerdict verdict;   // the exit code and message of a failure, as every online subcommand gives them
    std::optional<std::string> warning;  // connected, but the connect's read of the tag failed
  };

  // Creates the DTM and builds its online model (raises ComError when a step is refused).
  explicit OnlineDtm(std::shared_ptr<ConsoleContainer> gui, DtmInstance::Settings settings = {});
  // Releases what is still held; never throws.
  ~OnlineDtm();
  OnlineDtm(const OnlineDtm&) = delete;
  OnlineDtm& operator=(const OnlineDtm&) = delete;

  // Assigns the channel, lets the DTM connect and checks the device's identity. A failure's
  // message is the DTM's text followed by the channel's cause; the console does not write that
  // text as well. A channel that ended for good during the connect leaves no device (NoDevice, the
  // lost connection named), whatever the DTM made of the connect.
  ConnectResult Connect(const IFdtCommunicationPtr& channel, int timeoutMs = 30000);
  // Gives the channel back and releases the DTM (PrepareToReleaseCommunication,
  // ReleaseCommunication, PrepareToRelease); a release that does not end in time is left.
  void Disconnect();

  // The wrapper's online state (__KVX__DTMOnlineState) and the DTM's FDT state.
  std::int32_t OnlineState() const;
  std::int32_t DtmState() const;
  // The channel's account of the last failed exchange when a reply came that it could not take
  // ("" otherwise): the cause of a value of that exchange that carries no error of its own.
  std::string ReplyNotTakenCause() const;
  // "the connection to the device was lost: <account>" when the channel's last failed request
  // never reached the wire (its link had ended); "" otherwise.
  std::string NeverSentCause() const;

  // Reads a variable from the device through the kernel facade (raises what the kernel raises).
  DDVariablePtr Read(const std::string& name);
  // As Read, with the outcome of the read's own transaction.
  VariableReadOutcome ReadWithOutcome(const std::string& name);
  VariableReadOutcome ReadWithOutcome(const DDDefinitionPtr& definition);
  // Writes values into the online model and sends them to the device (WriteChanges).
  void Write(const std::vector<std::pair<std::string, Variant>>& values);
  // One read operation for as long as the result lives: a read command that failed in it is not
  // sent again for its other variables.
  ReadOperationScope ReadOperation();

  IDDComponentsPtr Components() const { return components_; }
  // The kernel facade callers use.
  IDDKernelPtr Kernel() const;
  IDDCommWrapperPtr CommWrapper() const;
  IKernelInformationPtr Information() const;
  const std::shared_ptr<ConsoleContainer>& Gui() const { return gui_; }
  FdtFrame& Frame() { return *frame_; }
  const DtmInstance& Instance() const { return dtm_; }

private:
  ConnectResult ConnectAndCheck(const IFdtCommunicationPtr& channel, int timeoutMs);
  std::shared_ptr<IFDTCommWrapper> FdtCommWrapper() const;

  std::shared_ptr<ConsoleContainer> gui_;
  std::shared_ptr<IChannelDiagnostics> channel_;  // of the last connect
  std::shared_ptr<FdtFrame> frame_;
  DtmInstance dtm_;
  IDDComponentsPtr components_;
  VariableOutcomeReader outcomeReader_;
  bool released_ = false;
};

}  // namespace qv
