/*
 * Runs one DTM with a console as its user interface and a channel as its way to the device. The
 * constructor starts the DTM, takes its online components and registers the console with their GUI
 * manager. Connect wraps ConnectAndCheck, which pumps the event loop until the online state
 * settles, and turns a failure into one verdict. Reads and writes then go through the kernel of
 * the same components. Disconnect releases the DTM once and also runs from the destructor.
 */
#include "frame/host/session/OnlineDtm.h"

#include <algorithm>

#include "frame/commdtm/IChannelDiagnostics.h"
#include "frame/host/console/ConsoleContainer.h"
#include "frame/host/console/ConsoleErrorReporter.h"
#include "frame/host/common/ReadFailure.h"
#include "frame/host/common/ReadableDtmMessage.h"
#include "frame/host/session/FailedValue.h"
#include "frame/host/session/FdtFrame.h"
#include "frame/host/session/LostConnection.h"
#include "frame/host/session/OnlineStateWatch.h"
#include "interfaces/dd/LibraryItemNames.h"
#include "interfaces/dtm/DTMOnlineState.h"
#include "frame/host/session/PumpUntil.h"
#include "frame/host/session/ReplyNotTakenCause.h"
#include "interfaces/dd/IDDCommWrapper.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/gui/IDDDTMGUI.h"
#include "interfaces/gui/IDDDTMGUIManager.h"
#include "interfaces/dd/IDDKernel.h"
#include "interfaces/dtm/IDtmStateHolder.h"
#include "interfaces/dtm/IFDTCommWrapper.h"
#include "interfaces/dtm/IFdtModelProvider.h"
#include "platform/automation/Variant.h"
#include "platform/com/errors/ComError.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fdt/FdtTypes.h"
#include "platform/fdt/IFdtCommunication.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv {
namespace {

constexpr const char* kSource = "dtmframe";

DDDefinitionPtr VariableDefinition(const std::string& name) { return DDDefinition::Create(name, DDItemKind::Variable); }

// With no handlers set, this frame refuses save requests and answers user dialogs with an empty
// document.
std::shared_ptr<FdtFrame> ConsoleFrame() {
  // What the DTM tells the frame is kept there; the console shows what the GUI manager routes.
  return std::make_shared<FdtFrame>("", "", FdtFrame::Handlers{});
}

}  // namespace

OnlineDtm::OnlineDtm(std::shared_ptr<ConsoleContainer> gui, DtmInstance::Settings settings)
    : gui_(std::move(gui)), frame_(ConsoleFrame()), dtm_(std::move(settings), frame_) {
  // The DTM is started before it is asked for its interfaces. The four checks below stand before
  // the console is registered: a constructor that throws runs no destructor, so Disconnect would
  // not take the console out again.
  dtm_.StartNew();
  const auto provider = dtm_.As<IFdtModelProvider>();
  if (!provider) throw ComError(E_NOINTERFACE, kSource, "The DTM offers no model provider.");
  components_ = provider->OnlineComponentsObject();
  if (!components_) throw ComError(E_FAIL, kSource, "The DTM has no online component model.");
  // A missing GUI manager also ends as a null pointer here, so one test covers both cases.
  const auto manager = std::dynamic_pointer_cast<IDDDTMGUIManager>(components_->DDGUI());
  if (!manager) throw ComError(E_NOINTERFACE, kSource, "The model's GUI manager takes no registrations.");
  if (!FdtCommWrapper()) throw ComError(E_NOINTERFACE, kSource, "The communication wrapper has no FDT interface.");
  // The console shows what the online model's GUI manager routes to it, and reports the errors it offers.
  gui_->SetComponentModel(components_);
  manager->RegisterCtrl(gui_);
  components_->DDGUI()->SetErrorHandler(std::make_shared<ConsoleErrorReporter>(gui_));
}

OnlineDtm::~OnlineDtm() { Disconnect(); }

IDDKernelPtr OnlineDtm::Kernel() const { return components_->DDKernelExtension(); }

IDDCommWrapperPtr OnlineDtm::CommWrapper() const { return components_->HARTComm(); }

std::shared_ptr<IFDTCommWrapper> OnlineDtm::FdtCommWrapper() const {
  return std::dynamic_pointer_cast<IFDTCommWrapper>(components_->HARTComm());
}

IKernelInformationPtr OnlineDtm::Information() const {
  const auto provider = dtm_.As<IFdtModelProvider>();
  return provider ? provider->InformationObject() : nullptr;
}

// A variable that is missing or can't be read gives 0, which a caller can't tell from a state of
// 0.
std::int32_t OnlineDtm::OnlineState() const {
  return TryValue([&] {
           const auto variable = components_->DDKernel()->GetVariable(VariableDefinition(LibraryItem::DTMOnlineState));
           return variable ? static_cast<std::int32_t>(variable->Value().ToLong()) : 0;
         })
      .value_or(0);
}

std::int32_t OnlineDtm::DtmState() const {
  const auto holder = dtm_.As<IDtmStateHolder>();
  return holder ? holder->DtmState() : 0;
}

// The qv:: is needed: inside the class the plain name finds this method, not the free function.
std::string OnlineDtm::ReplyNotTakenCause() const { return channel_ ? qv::ReplyNotTakenCause(*channel_) : std::string(); }

// Empty without channel diagnostics, and also when the last failure was of a request that did go
// out.
std::string OnlineDtm::NeverSentCause() const {
  return channel_ && channel_->LastFailureNeverSent() ? ChannelCause(*channel_) : std::string();
}

OnlineDtm::ConnectResult OnlineDtm::Connect(const IFdtCommunicationPtr& channel, int timeoutMs) {
  // A failure is reported once, by the result: the DTM's messages on the way are its text.
  struct Held {
    ConsoleContainer& gui;
    // The destructor releases the held output on every way out of Connect. The flag starts as
    // true, so an exception out of ConnectAndCheck releases it as for a connect that worked; the
    // failure paths have to set it to false.
    bool connected = true;
    explicit Held(ConsoleContainer& g) : gui(g) { gui.HoldOutput(); }
    ~Held() { gui.ReleaseHeld(connected); }
  } held(*gui_);
  // The console keeps the states of earlier connects, so this mark picks out those of this one:
  // with 4 before and 7 after, the evidence takes the entries at index 4 to 6.
  const std::size_t statesBefore = gui_->OnlineStates().size();
  // A channel without the diagnostics interface leaves channel_ null, which is why each use tests
  // it. It is replaced at every connect, so the causes speak of the latest channel.
  channel_ = std::dynamic_pointer_cast<IChannelDiagnostics>(channel);
  ConnectResult result = ConnectAndCheck(channel, timeoutMs);
  // A channel that ended for good during the connect leaves no device to work with.
  if (result.outcome == Outcome::Connected && channel_ && channel_->LinkEnded()) {
    held.connected = false;
    result.outcome = Outcome::NoDevice;
    result.verdict = EndedChannelVerdict(*channel_);
    return result;
  }
  held.connected = result.outcome == Outcome::Connected;
  if (held.connected) {
    result.warning = ConnectReadWarning(components_, channel_.get());
    return result;
  }
  // The one account every online subcommand gives: the channel's own cause (the layer and the
  // reason), else the DTM's text with the console's line ends.
  const auto& diagnostics = channel_;
  const auto& shown = gui_->OnlineStates();
  // Takes the message as the DTM gave it, before it is made readable below, so the classification
  // works on the raw text.
  OnlineEvidence evidence{{shown.begin() + static_cast<std::ptrdiff_t>(statesBefore), shown.end()},
                          result.message,
                          diagnostics ? ConnectCause(*diagnostics) : std::string(),
                          {},
                          0,
                          {}};
  // ConnectAndCheck can find the wrong device from the current state alone, with no such entry
  // among the shown states. Adding it here lets the classification see it in any case.
  if (result.outcome == Outcome::WrongDevice) evidence.states.push_back(DTMOnlineStateWrongDevice);
  evidence.identityCause = IdentityCheckFailure(components_);
  result.message = ReadableDtmMessage(result.message);
  // When the evidence fits no known case, the verdict falls back to "no device" with the readable
  // text.
  result.verdict = ClassifyOnlineFailure(evidence).value_or(RunVerdict{kExitNoDevice, "no device: " + result.message});
  return result;
}

// The method has three waits, and each gets the whole timeoutMs, so a failing connect can take
// longer than one time-out: with 5000 up to about 15 seconds in the waits alone.
OnlineDtm::ConnectResult OnlineDtm::ConnectAndCheck(const IFdtCommunicationPtr& channel, int timeoutMs) {
  ConnectResult result;
  // The three counts are taken before the channel is assigned, so texts and states that come
  // during the assignment already belong to this connect.
  const std::size_t messagesBefore = gui_->UserMessageCount();
  const std::size_t frameMessagesBefore = frame_->Messages().size();
  const std::size_t statesBefore = gui_->OnlineStates().size();
  // The DTM's own text: shown through the console, or, where the DTM's message control is
  // registered, sent to the frame as an error message.
  const auto newMessage = [&](const std::string& otherwise) {
    // The console's newest message wins over the frame's, and the given text is used only when
    // neither has gained one since the start.
    if (gui_->UserMessageCount() > messagesBefore) return gui_->UserMessages().back();
    if (frame_->Messages().size() > frameMessagesBefore) return frame_->Messages().back();
    return otherwise;
  };

  try {
    dtm_.AssignCommunication(channel);
  } catch (const ComError& error) {
    result.message = error.Description();
    return result;
  }
  // The DTM's connect job starts from its queue: the wrapper shows the connecting state then (the
  // states of no connection may come before).
  const auto wrapper = FdtCommWrapper();
  // Searches the states shown since the mark and not just the current one, because a short connect
  // can pass through a state between two looks.
  const auto connectShown = [&] {
    const auto& states = gui_->OnlineStates();
    return std::any_of(states.begin() + static_cast<std::ptrdiff_t>(statesBefore), states.end(),
                       [](std::int32_t state) { return state >= DTMOnlineStateNoDevice; });
  };
  // The DTM's own state is a second sign of a start, for when no such state was shown. The qv:: is
  // needed because DtmState alone names the method here.
  const bool started = PumpUntil([&] { return connectShown() || DtmState() == qv::DtmState::Online; }, timeoutMs);
  if (!started) {
    result.message = newMessage("The connection could not be started.");
    return result;
  }
  // The result of the wait is not used: the state read next decides, and a state still at
  // connecting is reported as no answer.
  PumpUntil([&] { return OnlineState() != DTMOnlineStateConnecting || !wrapper->IsConnecting(); }, timeoutMs);

  std::int32_t state = OnlineState();
  if (state == DTMOnlineStateConnecting) {
    result.outcome = Outcome::NoDevice;
    result.message = "The device did not answer the connect request within " + std::to_string(timeoutMs) + " ms.";
    return result;
  }
  if (state == DTMOnlineStateCheckConnection) {
    try {
      wrapper->CheckConnection();
    } catch (const ComError& error) {
      result.outcome = Outcome::NoDevice;
      result.message = error.Description();
      return result;
    }
    // Read again because the check may have moved the state on.
    state = OnlineState();
  }
  if (state == DTMOnlineStateConnected) {
    result.outcome = Outcome::Connected;
    return result;
  }
  // A device that was not found or not accepted is disconnected at once: the states the wrapper
  // passed through tell why.
  const auto& states = gui_->OnlineStates();
  // Looks at the whole path of this connect and at the state read last, so a state counts even if
  // the console was not shown it.
  const auto passed = [&](std::int32_t wanted) {
    for (std::size_t i = statesBefore; i < states.size(); ++i) {
      if (states[i] == wanted) return true;
    }
    return state == wanted;
  };
  // Tested before the no-device state, so a connect that passed through both is told as a wrong
  // device.
  if (passed(DTMOnlineStateWrongDevice)) {
    result.outcome = Outcome::WrongDevice;
    result.message = newMessage("The connected device is not the device of this DTM.");
  } else if (passed(DTMOnlineStateNoDevice)) {
    result.outcome = Outcome::NoDevice;
    result.message = newMessage("No device found.");
  } else {
    result.message = newMessage("Not connected (online state " + std::to_string(state) + ").");
  }
  // Lets the disconnect run its course before the caller goes on. The outcome and the message are
  // already set, so a time-out here changes neither.
  PumpUntil([&] { return OnlineState() < DTMOnlineStatePrepareDisonnect; }, timeoutMs);
  return result;
}

void OnlineDtm::Disconnect() {
  if (released_) return;
  // Set before the release, so a second call, such as the destructor's after an explicit
  // Disconnect, returns at once, as does one made while the release is running.
  released_ = true;
  // The DTM is released while the console is still registered, so what it shows on the way out can
  // still be routed there.
  TryStep([&] { dtm_.Release(); });
  if (components_) {
    TryStep([&] {
      if (const auto manager = std::dynamic_pointer_cast<IDDDTMGUIManager>(components_->DDGUI())) {
        manager->UnregisterCtrl(gui_);
      }
    });
  }
}

DDVariablePtr OnlineDtm::Read(const std::string& name) { return Kernel()->ReadVariable(VariableDefinition(name)); }

VariableReadOutcome OnlineDtm::ReadWithOutcome(const std::string& name) {
  return ReadWithOutcome(VariableDefinition(name));
}

VariableReadOutcome OnlineDtm::ReadWithOutcome(const DDDefinitionPtr& definition) {
  return outcomeReader_.Read(Kernel(), definition);
}

void OnlineDtm::Write(const std::vector<std::pair<std::string, Variant>>& values) {
  const auto kernel = Kernel();
  // All values are handed to the kernel first and one WriteChanges follows for the lot. If a value
  // throws, WriteChanges is not reached, and the values before it have already been given to the
  // kernel.
  for (const auto& [name, value] : values) kernel->WriteVariable(VariableDefinition(name), value);
  components_->WriteChanges();
}

ReadOperationScope OnlineDtm::ReadOperation() { return ReadOperationScope(Kernel()); }

}  // namespace qv
