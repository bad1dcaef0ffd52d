#include "frame/host/commands/DataSetCommands.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "frame/commdtm/HartCommunicationDtm.h"
#include "frame/commdtm/IHartTransport.h"
#include "frame/host/dataset/ChoiceMenu.h"
#include "frame/host/dataset/DataSetFile.h"
#include "frame/host/common/UnpaddedText.h"
#include "frame/host/dataset/DataSetPrinter.h"
#include "frame/host/commands/DownloadAdvice.h"
#include "frame/host/commands/DownloadAtOnceLines.h"
#include "frame/host/commands/DownloadCommand.h"
#include "frame/host/commands/FloatRangeGuard.h"
#include "frame/host/commands/OfflineDataSet.h"
#include "frame/host/dataset/EnteredValue.h"
#include "frame/host/dataset/SensorTypeMix.h"
#include "frame/host/session/HostChannel.h"
#include "frame/host/session/InterruptCancelsChannel.h"
#include "frame/host/session/FdtFrame.h"
#include "frame/host/session/HostDtmSettings.h"
#include "frame/host/common/HostExitCode.h"
#include "frame/host/common/EchoedInput.h"
#include "frame/host/console/InterruptRequest.h"
#include "frame/host/session/FailedValue.h"
#include "frame/host/session/LostConnection.h"
#include "frame/host/session/OnlineStateWatch.h"
#include "frame/host/session/RangeWithinLimits.h"
#include "frame/host/session/RangeWriteWatch.h"
#include "frame/host/session/RestoreDataSetFile.h"
#include "frame/host/session/DataSetTemporary.h"
#include "frame/host/session/UnsendableValue.h"
#include "frame/host/session/WatchedTransport.h"
#include "frame/host/console/TerminalProgress.h"
#include "frame/host/dataset/UploadMenu.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dd/LibraryItemNames.h"
#include "interfaces/gui/IDDDisplayText.h"
#include "interfaces/dd/IDDKernel.h"
#include "interfaces/dtm/IFdtModelProvider.h"
#include "platform/automation/Collection.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/Variant.h"
#include "platform/com/CreateObject.h"
#include "platform/com/errors/ComError.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/files/FileLock.h"
#include "platform/files/KeptFileTemporary.h"
#include "platform/fdt/IDtmParameter.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDEnumValue.h"
#include "platform/fieldtypes/DDEnumValueList.h"
#include "platform/fieldtypes/DDTypeInfo.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv {

namespace {

constexpr const char* kSource = "dtmframe";
// The device variable code of no measurement.
constexpr std::int32_t kNotUsedVariable = 250;

// The choices of a variable that its device data lists but the device refuses: it maps no PV to
// Not Used (its assignment, command 51, refuses it).
std::set<std::int32_t> RefusedChoices(const std::string& name) {
  if (Collection::FoldKey(name) == Collection::FoldKey("primary_variable_code")) return {kNotUsedVariable};
  return {};
}

// Whether the variable holds the value without an error already (the same value given again); a
// packed-ASCII text is the same with or without the blanks the device pads it with.
bool HoldsValue(const DDVariable& variable, const Variant& value) {
  if (variable.Value().IsEmpty() || variable.ErrorCode() != 0) return false;
  if (variable.TypeInfo()->TypeCode() == DDTypeCode::PackedAscii && variable.Value().IsString() && value.IsString()) {
    return UnpaddedText(variable.Value().AsString()) == UnpaddedText(value.AsString());
  }
  return ValueEquals(variable.Value(), value);
}

class DataSetCommand {
public:
  explicit DataSetCommand(const DataSetCommandContext& context)
      : context_(context), progress_(context.err, ::isatty(STDERR_FILENO) == 1), messages_(context.err, progress_),
        frame_(std::make_shared<FdtFrame>("", "", Handlers())), dtm_(Settings(), frame_) {}

  int Run() {
    if (context_.options.command != HostCommand::Show) {
      const std::string& file = context_.options.dataSetFile;
      const auto checkTarget = [&] {
        CheckDataSetWritable(file);
        if (context_.options.command == HostCommand::Upload) CheckDataSetReplaceable(file);
        else CheckDataSetReadable(file);
      };
      // A refused file gets no lock beside it; the checks hold again once the lock is held.
      checkTarget();
      // A writer holds the data set from reading it until it is written back; a Ctrl-C ends the wait.
      lock_ = LockDataSetFile(file, kDataSetLockWait, InterruptRequest::HeardDescriptor());
      checkTarget();
      // Its temporary file too, before anything is done.
      temporary_ = std::make_unique<DataSetTemporary>(file);
    }
    // The DTM's messages wait until the command's end says what happened: one cause, one message.
    return messages_.HoldAround([this] {
      switch (context_.options.command) {
        case HostCommand::Upload:
          return Upload();
        case HostCommand::Show:
          return Show();
        case HostCommand::Set:
          return Set();
        case HostCommand::Download:
          return Download();
        default:
          throw ComError(E_INVALIDARG, kSource, "not a data-set command");
      }
    });
  }

private:
  FdtFrame::Handlers Handlers() {
    // The frame keeps the data set when the command's work succeeded; before that it refuses.
    return ConsoleFrameHandlers(messages_, progress_, [this] {
      if (keepIn_.empty()) return false;
      Save();
      return true;
    });
  }

  DtmInstance::Settings Settings() const { return CommandDtmSettings(context_); }

  std::ostream* Verbose() const { return context_.options.verbose ? &context_.err : nullptr; }

  // The DTM's data set into the file, through the temporary file made at the start when it is still there.
  void Save() {
    const auto made = temporary_ ? temporary_->Take() : nullptr;
    SaveDataSetFile(keepIn_, dtm_.DataSet(), made.get());
  }

  void Connect(const TransportWatch& watch = {}) {
    auto transport = context_.makeTransport();
    channel_ = CreateHostChannel(watch.sending || watch.ended ? WatchedTransport(std::move(transport), watch)
                                                              : std::move(transport));
    dtm_.AssignCommunication(channel_);
  }

  void Keep(const std::string& file) {
    keepIn_ = file;
    try {
      Save();
    } catch (const ComError&) {
      // A data set that could not be written is not kept: the DTM's release does not try again.
      keepIn_.clear();
      throw;
    }
  }

  int Upload() {
    dtm_.StartNew();
    // Ctrl-C is heard from before the channel is made.
    const InterruptRequest interrupt;
    Connect();
    // The upload reads only: a Ctrl-C cuts the request on the wire and sends none after it.
    const InterruptCancelsChannel cancels(interrupt, channel_, Verbose());
    const auto watch = OnlineStateWatch::Attach(dtm_, channel_);
    bool uploaded = dtm_.Upload(context_.requestTimeoutMs, [&] { return interrupt.Count(); });
    const auto endRead = watch->TakeEndReadWarning();
    // A value the DTM let pass without reading it (a busy answer, a dynamic value) is not in the
    // data set: the upload did not get it.
    auto unread = uploaded && !interrupt.Requested() ? StillFailed(*watch, false) : std::nullopt;
    // A read of the connect's that failed before the watch took note: a value of the data set the
    // model still holds with its error was not got either.
    if (uploaded && !unread && !interrupt.Requested() && watch->ConnectWarning()) unread = FirstFailure(*watch, false);
    if (unread) uploaded = false;
    auto cause = uploaded || interrupt.Requested() ? std::nullopt : watch->FailureCause();
    // A value the device did not give: the run ends by its cause and names it and its command.
    const auto failed = unread                                       ? unread
                        : uploaded || interrupt.Requested() || cause ? std::nullopt
                                                                     : FirstFailure(*watch, false);
    const bool refused = !uploaded && !interrupt.Requested() && !cause && watch->DeviceRefusedARequest();
    watch->Detach();
    const std::string notWritten = EscapedText(context_.options.dataSetFile) + " was not written";
    // Ctrl-C before the data set is saved cancels; once it is, it changes nothing.
    if (interrupt.Requested() || !uploaded || !InterruptRequest::Settle()) {
      RunVerdict verdict =
          cause.value_or(refused ? RunVerdict{kExitValuesNotRead, "the device refused values of the upload"}
                                 : RunVerdict{kExitError, "the upload failed"});
      // A value whose request the ended link kept from the wire is not named: it did not fail.
      if (failed) {
        verdict = failed->cause == RequestCause::NoAnswer
                      ? RunVerdict{kExitNoDevice, failed->neverSent ? std::string(kDeviceStoppedAnswering)
                                                                    : std::string(kDeviceStoppedAnswering) + " (" +
                                                                          failed->Text() + ")"}
                      : RunVerdict{RequestExitCode(failed->cause, false),
                                   "the device did not give values of the upload: " + failed->Text()};
      }
      // A channel that ended for good during the connect left nothing to upload from.
      const bool channelEnded = watch->ChannelEndedByTheConnect();
      if (channelEnded) verdict = EndedChannelVerdict(*channel_);
      if (interrupt.Requested()) verdict = {kExitError, "upload cancelled"};
      // A known cause says it all (a device that stopped answering too); otherwise the DTM's messages tell why.
      if (cause || channelEnded || (failed && failed->cause == RequestCause::NoAnswer)) messages_.Drop();
      if (verdict.exitCode == kExitNoDevice) verdict.message = WithLostConnection(verdict.message, *channel_);
      messages_.Release(WithClause(verdict.message, notWritten));
      dtm_.Release();
      return verdict.exitCode;
    }
    progress_.Complete();
    messages_.ReleaseBeside({});
    try {
      Keep(context_.options.dataSetFile);
    } catch (const ComError& error) {
      throw ComError(error.Number(), error.Source(), WithClause(error.Description(), notWritten));
    }
    InterruptRequest::TestPointTwice("saved");
    dtm_.Release();
    context_.out << "Uploaded the data set into " << EscapedText(context_.options.dataSetFile) << std::endl;
    if (endRead) context_.err << "dtmframe: " << *endRead << "\n";
    return kExitDone;
  }

  // One of the DTM's models, none when it has none.
  IDDComponentsPtr Model(IDDComponentsPtr (IFdtModelProvider::*which)()) const {
    const auto provider = dtm_.As<IFdtModelProvider>();
    return provider ? TryValue([&] { return ((*provider).*which)(); }).value_or(nullptr) : nullptr;
  }

  // The value whose request failed the download, with what to do where the device's text points
  // elsewhere.
  std::optional<FailedValue> DownloadFailure(const OnlineStateWatch& watch) const {
    auto failed = FirstFailure(watch, true);
    if (!failed) failed = RefusedThenGot(watch);
    if (failed) failed->advice = DownloadAdvice(Model(&IFdtModelProvider::OfflineComponentsObject), *failed);
    return failed;
  }

  // The first value the device refused or answered with a communication error that a later send of
  // its command got: a download that failed by it failed there, though the end's read of the
  // polling address got it again (the kernel reads the assignment while it looks for that read).
  // A device busy or silent once is asked again: that failure is over.
  std::optional<FailedValue> RefusedThenGot(const OnlineStateWatch& watch) const {
    const auto online = Model(&IFdtModelProvider::OnlineComponentsObject);
    for (const auto& got : watch.GotOver()) {
      auto failed = FailedValueOf(online, got.name, got.code, got.text, true, got.command);
      if (failed.cause == RequestCause::Refused || failed.cause == RequestCause::CommunicationError) return failed;
    }
    return std::nullopt;
  }

  // The first value the online model holds with an error of this run's requests, else the first
  // the watch saw fail. An error the data set carried in and no request of this run gave is none.
  std::optional<FailedValue> FirstFailure(const OnlineStateWatch& watch, bool write,
                                          std::set<std::string> notNeeded = {}) const {
    const auto provider = dtm_.As<IFdtModelProvider>();
    const auto online =
        provider ? TryValue([&] { return provider->OnlineComponentsObject(); }).value_or(nullptr) : nullptr;
    if (watch.Channel()) {
      const auto failedByThisRun = watch.FailedNames();
      for (const auto& name : FailedValueNames(online))
        if (std::find(failedByThisRun.begin(), failedByThisRun.end(), name) == failedByThisRun.end())
          notNeeded.insert(name);
    }
    const auto names = provider
                           ? TryValue([&] { return KeptVariableNames(provider); }).value_or(std::vector<std::string>{})
                           : std::vector<std::string>{};
    // The first in the upload menu's order, as the DTM's report names it, with the command that was
    // sent when it failed; as the watch saw it fail when that is the watch's first, or when the
    // model no longer holds its error.
    const auto sent = [&watch](const std::string& name) { return watch.FailedBy(name); };
    const auto failed = FirstFailedValue(online, names, write, notNeeded, sent);
    if (failed && failed->name != watch.FirstFailedName()) return failed;
    if (!watch.FirstFailedName().empty() && !notNeeded.count(watch.FirstFailedName())) {
      return FailedValueOf(online, watch.FirstFailedName(), watch.FirstFailedCode(), watch.FirstFailedText(), write,
                           watch.FirstFailedCommand());
    }
    return std::nullopt;
  }

  // The first value the watch saw fail when the online model still holds it with an error.
  std::optional<FailedValue> StillFailed(const OnlineStateWatch& watch, bool write) const {
    if (watch.FirstFailedName().empty()) return std::nullopt;
    const auto provider = dtm_.As<IFdtModelProvider>();
    const auto online =
        provider ? TryValue([&] { return provider->OnlineComponentsObject(); }).value_or(nullptr) : nullptr;
    const auto kernel = online ? TryValue([&] { return online->DDKernel(); }).value_or(nullptr) : nullptr;
    const auto variable =
        kernel ? TryValue([&] {
                   return kernel->GetVariable(DDDefinition::Create(watch.FirstFailedName(), DDItemKind::Variable));
                 }).value_or(nullptr)
               : nullptr;
    if (!variable || variable->ErrorCode() == 0) return std::nullopt;
    return FirstFailure(watch, write);
  }

  // A value the download read and did not get: one the model still holds with its error, else the
  // watch's first failure when a read failed it (a write that followed cleared its error); the tag
  // the download does not need.
  std::optional<FailedValue> UnreadByTheDownload(const OnlineStateWatch& watch) const {
    if (auto still = StillFailed(watch, true)) return still;
    if (watch.FirstFailedName().empty() || watch.FirstFailedName() == "tag") return std::nullopt;
    const auto provider = dtm_.As<IFdtModelProvider>();
    const auto online =
        provider ? TryValue([&] { return provider->OnlineComponentsObject(); }).value_or(nullptr) : nullptr;
    auto failed = FailedValueOf(online, watch.FirstFailedName(), watch.FirstFailedCode(), watch.FirstFailedText(), true,
                                watch.FirstFailedCommand());
    if (failed.write) return std::nullopt;
    return failed;
  }

  void Restore() { RestoreDataSetFile(dtm_, context_.options.dataSetFile); }

  int Show() {
    Restore();
    if (context_.options.xml) {
      const auto parameters = dtm_.As<IDtmParameter>();
      if (!parameters) throw ComError(E_NOINTERFACE, kSource, "The DTM gives no parameter document.");
      const std::string document = parameters->GetParameters("");
      if (document.empty()) throw ComError(E_FAIL, kSource, "The DTM gave no parameter document.");
      context_.out << document << "\n";
    } else {
      DataSetPrinter printer(dtm_.As<IFdtModelProvider>(), context_.out, LanguageCodeOf(context_.options.languageId));
      if (!printer.PrintUploadMenu()) context_.out << "The data set holds no variables of an upload menu.\n";
    }
    dtm_.Release();
    return kExitDone;
  }

  static std::string NameOf(const std::string& assignment) { return assignment.substr(0, assignment.find('=')); }

  static bool Lists(const std::vector<std::string>& menu, const std::string& name) {
    return std::find(menu.begin(), menu.end(), name) != menu.end();
  }

  // Where the assignments change the PV; nothing when they do not.
  static std::optional<std::size_t> ThePvChange(const std::vector<std::string>& assignments) {
    for (std::size_t at = 0; at < assignments.size(); ++at) {
      if (Collection::FoldKey(NameOf(assignments[at])) == Collection::FoldKey("primary_variable_code")) return at;
    }
    return std::nullopt;
  }

  // The assignments in the order they are taken: a value given before the PV change that the
  // file's menu does not list (one of the new PV's) follows it, with those given after it.
  static std::vector<std::string> InTakingOrder(const std::vector<std::string>& assignments, std::size_t pvChange,
                                                const std::vector<std::string>& menu) {
    std::vector<std::string> order;
    std::vector<std::string> later;
    for (std::size_t at = 0; at < pvChange; ++at)
      (Lists(menu, NameOf(assignments[at])) ? order : later).push_back(assignments[at]);
    order.push_back(assignments[pvChange]);
    order.insert(order.end(), later.begin(), later.end());
    order.insert(order.end(), assignments.begin() + static_cast<std::ptrdiff_t>(pvChange) + 1, assignments.end());
    return order;
  }

  // The assignments after a PV change, which the PV's range carries into the new PV's units only
  // when the data set loads again: the index of the first of them, 0 when none follows it.
  static std::size_t AfterThePvChange(const std::vector<std::string>& assignments) {
    const auto pvChange = ThePvChange(assignments);
    return pvChange && *pvChange + 1 < assignments.size() ? *pvChange + 1 : 0;
  }

  // Takes the assignments into the data set of the provider, with the DTM's checks; each change
  // taken is added to taken, a value held already is none. A variable the menu before the set
  // listed (menuBefore) is taken as well: the menu after the whole set judges it.
  void TakeAssignments(const IFdtModelProviderPtr& provider, const std::vector<std::string>& assignments,
                       const std::vector<std::string>& menuBefore, std::vector<TakenChange>& taken) const {
    const auto model = provider ? provider->OfflineComponentsObject() : nullptr;
    if (!model) throw ComError(E_FAIL, kSource, "The DTM has no data set.");
    // The kernel itself, so that a refused value comes back with its reason.
    const auto kernel = model->DDKernel();
    const auto texts = CreateObjectAs<IDDDisplayText>("DtmCoreLib.CDDDisplayText");
    const auto english = [&](const std::string& text) { return texts->LanguageText(text, "en"); };
    const std::set<std::string> kept = KeptDeviceVariables(provider);
    const auto mayTake = [&](const std::string& name) { return kept.count(name) || Lists(menuBefore, name); };
    // The finite floats held, looked up again only after a change that can convert floats by the
    // unit relations; another change holds them as they were, with its own value.
    std::map<std::string, double> finite;
    bool finiteKnown = false;
    auto units = UnitVariablesOfRelations(model);
    for (const auto& assignment : assignments) {
      const auto equals = assignment.find('=');
      const std::string name = assignment.substr(0, equals);
      const std::string text = assignment.substr(equals + 1);
      const auto definition = DDDefinition::Create(name, DDItemKind::Variable);
      const auto variable = TryValue([&] { return kernel->GetVariable(definition); }).value_or(nullptr);
      if (!variable) throw ComError(E_INVALIDARG, kSource, EchoedInput(name) + ": the data set has no such variable");
      if (IsLibraryItemName(name)) {
        throw ComError(E_INVALIDARG, kSource, name + ": a variable of the DTM's own, not of the device");
      }
      if (!mayTake(name)) throw ComError(E_INVALIDARG, kSource, NotKeptReason(provider, texts, name));
      const std::set<std::int32_t> refusedChoices = RefusedChoices(name);
      const Variant value = EnteredValue(*variable, name, text, english, refusedChoices);
      // The only refused choice is the PV's Not Used; a float of another variable may not fit a long.
      if (!refusedChoices.empty() && value.IsNumberKind() && refusedChoices.count(CLng(value))) {
        throw ComError(E_INVALIDARG, kSource,
                       name +
                           ": the device takes no PV \"Not Used\" (choose a sensor, their difference, average or "
                           "first good, or the terminal temperature)");
      }
      if (!variable->CanWrite()) throw ComError(E_INVALIDARG, kSource, name + ": the variable cannot be changed");
      // The value it holds already is no change: nothing is marked for a download.
      if (HoldsValue(*variable, value)) continue;
      if (!finiteKnown) finite = FiniteFloats(kernel, kept);
      finiteKnown = true;
      try {
        kernel->WriteVariable(definition, value);
      } catch (const ComError& error) {
        throw ComError(E_INVALIDARG, kSource, name + ": " + error.Description());
      }
      RefuseFloatsConvertedOutOfRange(kernel, finite, name);
      // The DTM refuses a change quietly (the user may only look, the data set is locked): the
      // value it holds tells.
      const auto written = kernel->GetVariable(definition);
      if (!written || !ValueEquals(written->Value(), value)) {
        throw ComError(E_ACCESSDENIED, kSource,
                       name + ": the DTM refused the change" +
                           (context_.options.userLevel == "observer" ? " (the user level observer may only look)"
                                                                     : std::string()));
      }
      taken.push_back({name, value});
      auto unitsNow = UnitVariablesOfRelations(model);
      if (ChangesCarryUnits(units, unitsNow, {taken.back()})) {
        finiteKnown = false;
      } else {
        finite.erase(name);
        const auto own = FiniteFloats(kernel, {name});
        finite.insert(own.begin(), own.end());
      }
      units = std::move(unitsNow);
    }
  }

  // Only what the data set keeps can be set: the upload menu's variables, not the DTM's own.
  static std::set<std::string> KeptDeviceVariables(const IFdtModelProviderPtr& provider) {
    std::set<std::string> kept;
    for (const auto& keptName : KeptVariableNames(provider)) {
      if (!IsLibraryItemName(keptName)) kept.insert(keptName);
    }
    return kept;
  }

  int Set() {
    const auto& assignments = context_.options.assignments;
    // One value a variable: a name given twice is refused before anything changes.
    std::set<std::string> given;
    for (const auto& assignment : assignments) {
      const std::string name = assignment.substr(0, assignment.find('='));
      if (!given.insert(Collection::FoldKey(name)).second) {
        throw ComError(E_INVALIDARG, kSource, EchoedInput(name) + ": given twice (give each variable once)");
      }
    }
    // The values given after a PV change are taken on the data set it gives when loaded again, as
    // a later set takes them: in the new PV's units, never converted a second time. So are those
    // given before it that the file's menu does not list: the menu after the whole set judges them.
    std::vector<std::string> order = assignments;
    std::size_t split = 0;
    std::vector<std::string> menuBefore;
    std::vector<TakenChange> taken;
    std::map<std::string, double> finite;  // the floats held finite once the changes were made
    const auto pvChange = ThePvChange(assignments);
    StartWithDataSetFile(context_.options.dataSetFile,
                         [&](const std::vector<std::uint8_t>& dataSet, const DataSetCheck& checkDataSet) {
                           if (!pvChange || assignments.size() == 1) {
                             dtm_.StartRestored(dataSet, checkDataSet);
                             return;
                           }
                           // The file is checked where it is loaded; the data set the change gives
                           // is this DTM's own.
                           OfflineDataSet first(Settings(), dataSet, checkDataSet);
                           menuBefore = KeptVariableNames(first.Provider());
                           order = InTakingOrder(assignments, *pvChange, menuBefore);
                           split = AfterThePvChange(order);
                           if (split == 0) {
                             dtm_.StartRestored(dataSet);
                             return;
                           }
                           TakeAssignments(first.Provider(), {order.begin(), order.begin() + split}, menuBefore, taken);
                           finite = FiniteFloats(first.Kernel(), KeptDeviceVariables(first.Provider()));
                           dtm_.StartRestored(first.DataSet());
                         });
    const auto provider = dtm_.As<IFdtModelProvider>();
    const auto model = provider ? provider->OfflineComponentsObject() : nullptr;
    if (!model) throw ComError(E_FAIL, kSource, "The DTM has no data set.");
    const auto kernel = model->DDKernel();
    const auto texts = CreateObjectAs<IDDDisplayText>("DtmCoreLib.CDDDisplayText");
    if (menuBefore.empty()) menuBefore = KeptVariableNames(provider);
    const std::set<std::string> kept = KeptDeviceVariables(provider);
    const std::size_t takenFirst = taken.size();
    const auto unitsBefore = UnitVariablesOfRelations(model);
    TakeAssignments(provider, {order.begin() + static_cast<std::ptrdiff_t>(split), order.end()}, menuBefore, taken);
    // Each value given is one the menu the whole set leaves keeps, in any order of the values.
    const auto menuAfter = KeptVariableNames(provider);
    for (const auto& assignment : assignments) {
      if (!Lists(menuAfter, NameOf(assignment)))
        throw ComError(E_INVALIDARG, kSource, NotKeptReason(provider, texts, NameOf(assignment)));
    }
    const std::size_t changed = taken.size();
    const std::size_t unchanged = context_.options.assignments.size() - changed;
    // The data set is loaded again only where a change can carry a float into other units: the
    // changes made before the PV's carried theirs in the load above already.
    const bool carries = (takenFirst > 0 && HoldsOutOfRange(kernel, finite)) ||
                         (changed > takenFirst &&
                          ChangesCarryUnits(unitsBefore, UnitVariablesOfRelations(model),
                                            {taken.begin() + static_cast<std::ptrdiff_t>(takenFirst), taken.end()}));
    if (carries) {
      // Those held finite before the data set loaded again count too: the load may have carried one.
      auto held = FiniteFloats(kernel, kept);
      held.insert(finite.begin(), finite.end());
      RefuseFloatsCarriedOutOfRangeOnLoad(Settings(), LoadDataSetFile(context_.options.dataSetFile), dtm_.DataSet(),
                                          taken, kept, held);
    }
    // Ctrl-C before the changes are saved leaves the file as it was; once they are, it changes nothing.
    if (!InterruptRequest::Settle()) {
      dtm_.Release();
      context_.err << "dtmframe: set cancelled (Ctrl-C); " << EscapedText(context_.options.dataSetFile)
                   << " was left as it was\n";
      return kExitError;
    }
    InterruptRequest::TestPoint("done");
    // A change of the sensor types or the PV that leaves a PV of both sensors over types sharing no
    // unit is kept, with a warning: the download will be refused.
    const bool choiceChanged = std::any_of(taken.begin(), taken.end(), [](const TakenChange& change) {
      return change.name == "sensor_1_type" || change.name == "sensor_2_type" || change.name == "primary_variable_code";
    });
    const auto mix = choiceChanged ? RefusedSensorMixClause(kernel, texts) : std::nullopt;
    const auto leftOut = MarkedValuesLeftOut(menuBefore, menuAfter, kernel, texts);
    if (changed > 0) Keep(context_.options.dataSetFile);
    dtm_.Release();
    context_.out << "Changed " << changed << " value(s) in " << EscapedText(context_.options.dataSetFile);
    if (unchanged > 0) context_.out << " (" << unchanged << " held the value given already)";
    context_.out << "\n";
    if (mix) context_.err << "dtmframe: warning: " << *mix << "\n";
    for (const auto& line : leftOut) context_.err << "dtmframe: warning: " << line << "\n";
    return kExitDone;
  }

  // The values marked to be written that the menu before the set listed and the menu after it
  // leaves out, each "<name> stays <value> in <file> but is not downloaded while <choice>": the
  // file keeps them, but no download sends them while the choice stands.
  std::vector<std::string> MarkedValuesLeftOut(const std::vector<std::string>& menuBefore,
                                               const std::vector<std::string>& menuAfter, const IDDKernelPtr& kernel,
                                               const IDDDisplayTextPtr& texts) {
    std::vector<std::string> names;
    for (const auto& name : menuBefore) {
      if (Lists(menuAfter, name) || IsLibraryItemName(name)) continue;
      const auto variable = TryValue([&] {
                              return kernel->GetVariable(DDDefinition::Create(name, DDItemKind::Variable));
                            }).value_or(nullptr);
      if (variable && variable->ToBeWritten() && !variable->Value().IsEmpty()) names.push_back(name);
    }
    if (names.empty()) return {};
    // The choice is found by trying others: on a data set of its own, not the one saved; without
    // it the line names none.
    const auto trial =
        TryValue([&] { return std::make_shared<OfflineDataSet>(Settings(), dtm_.DataSet()); }).value_or(nullptr);
    std::vector<std::string> lines;
    for (const auto& name : names) {
      const auto leaving = trial ? ChoiceLeavingOut(trial->Provider(), texts, name) : std::nullopt;
      lines.push_back(name + " stays " + ValueAsNamed(kernel, texts, name) + " in " +
                      EscapedText(context_.options.dataSetFile) + " but is not downloaded" +
                      (leaving ? " while " + leaving->clause : std::string()));
    }
    return lines;
  }

  int Download() {
    Restore();
    const std::string& file = context_.options.dataSetFile;
    // A value that cannot be put into its command is refused before anything is sent.
    if (const auto unsendable = FirstUnsendableValue(dtm_.As<IFdtModelProvider>())) {
      dtm_.Release();
      context_.err << "dtmframe: the download was not started: " << *unsendable << "; " << EscapedText(file)
                   << " was left as it was\n";
      return kExitError;
    }
    // Ctrl-C is heard from before the channel is made.
    const InterruptRequest interrupt;
    // A second Ctrl-C names what the device took, from its first write on.
    const DownloadAtOnceLines atOnce(dtm_.As<IFdtModelProvider>(), file);
    const RangeWriteWatch rangeWrite(dtm_.As<IFdtModelProvider>());
    Connect(JoinedWatch(atOnce.Watch(), rangeWrite.Watch()));
    const auto watch = OnlineStateWatch::Attach(dtm_, channel_);
    // A Ctrl-C during the connect cuts the request on the wire and sends none after it; one after
    // it cuts the reads alike, and the writes go on (a resend for a delayed result too), as the
    // device may take them.
    const InterruptCancelsChannel::Keeps writes = [this](std::int32_t command) {
      return CommandWrites(Model(&IFdtModelProvider::OnlineComponentsObject), command);
    };
    const InterruptCancelsChannel cancels(interrupt, channel_, Verbose(), [&watch, &writes] {
      return watch->ConnectedShown() ? writes : InterruptCancelsChannel::Keeps();
    });
    // A value the download needs and did not read, asked while the DTM still holds its models: also
    // a read of the connect's that the DTM let pass (a busy answer), but the tag's, which the
    // download does not need: the saved data set did not take up what the device holds.
    // A range the PV's limits do not hold, which the download did not write itself (it read it
    // back after the PV or a sensor type changed, or a failed download left it so): the next
    // download would write it, and be refused.
    const auto unread = [this, &watch, &rangeWrite]() -> std::optional<FailedValue> {
      if (auto failed = UnreadByTheDownload(*watch)) return failed;
      if (auto outside = rangeWrite.RangeWrittenLast()
                             ? std::nullopt
                             : RangeOutsideThePvLimits(Model(&IFdtModelProvider::OnlineComponentsObject)))
        return outside;
      if (!watch->ConnectWarning()) return std::nullopt;
      const std::set<std::string> notNeeded = {"tag"};
      auto failed = FirstFailure(*watch, false, notNeeded);
      if (failed && notNeeded.count(failed->name)) return std::nullopt;
      return failed;
    };
    // The end read of the polling address fails nothing: one warning line when it failed.
    std::optional<std::string> endRead;
    const int exitCode =
        DownloadCommand({dtm_, progress_, messages_, context_.out, file, context_.requestTimeoutMs,
                         [this, file] { Keep(file); }, [this, &watch] { return DownloadCause(*watch); },
                         [this, &watch] { return DownloadFailure(*watch); }, unread, &interrupt, channel_.get(),
                         [&atOnce] { return atOnce.TakeClause(); },
                         [&watch, &endRead] {
                           endRead = watch->TakeEndReadWarning();
                           return endRead.has_value();
                         }})
            .Run();
    watch->Detach();
    // A read of the connect's own, which the download does not need, failed: one warning line.
    if (watch->ConnectWarning() && !watch->ChannelEndedByTheConnect())
      context_.err << "dtmframe: " << *watch->ConnectWarning() << "\n";
    if (endRead) context_.err << "dtmframe: " << *endRead << "\n";
    return exitCode;
  }

  // Why the device could not be used: a channel that ended for good during the connect, else what
  // the watch saw.
  std::optional<RunVerdict> DownloadCause(const OnlineStateWatch& watch) const {
    if (watch.ChannelEndedByTheConnect()) return EndedChannelVerdict(*channel_);
    return watch.FailureCause();
  }

  const DataSetCommandContext& context_;
  std::unique_ptr<FileLock> lock_;               // released last, after the DTM
  std::unique_ptr<DataSetTemporary> temporary_;  // removed under the lock, unless the save took it
  std::string keepIn_;                           // outlives the DTM, whose release may still ask the frame to save
  TerminalProgress progress_;
  DtmMessages messages_;
  std::shared_ptr<FdtFrame> frame_;
  DtmInstance dtm_;
  std::shared_ptr<HartCommunicationDtm> channel_;
};

}  // namespace

int RunDataSetCommand(const DataSetCommandContext& context) { return DataSetCommand(context).Run(); }

FdtFrame::Handlers ConsoleFrameHandlers(DtmMessages& messages, TerminalProgress& progress, std::function<bool()> save) {
  FdtFrame::Handlers handlers;
  handlers.message = [&messages](const std::string& message) { messages.Add(message); };
  handlers.progress = [&progress](const std::string& title, std::int16_t percent, bool show) {
    progress.Show(title, percent, show);
  };
  handlers.save = std::move(save);
  return handlers;
}

DtmInstance::Settings CommandDtmSettings(const DataSetCommandContext& context) {
  return HostDtmSettings(context.options, context.dtm);
}

}  // namespace qv
