#include "frame/host/commands/DiagnosisCommands.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "frame/commdtm/HartCommunicationDtm.h"
#include "frame/host/dataset/DataSetFile.h"
#include "frame/host/common/UnpaddedText.h"
#include "frame/host/session/HostChannel.h"
#include "frame/host/session/InterruptCancelsChannel.h"
#include "frame/host/console/SettledOutput.h"
#include "frame/host/session/FdtFrame.h"
#include "frame/host/common/EchoedInput.h"
#include "frame/host/common/HostExitCode.h"
#include "frame/host/common/ProgramFiles.h"
#include "frame/host/common/ShownText.h"
#include "frame/host/common/ReadFailure.h"
#include "interfaces/dd/CommResult.h"
#include "frame/host/console/InterruptRequest.h"
#include "frame/host/session/FailedValue.h"
#include "frame/host/session/LostConnection.h"
#include "frame/host/session/OnlineStateWatch.h"
#include "frame/host/session/PumpUntil.h"
#include "frame/host/session/ReplyNotTakenCause.h"
#include "platform/hart/ChannelErrors.h"
#include "frame/host/session/RestoreDataSetFile.h"
#include "frame/host/dataset/UploadMenu.h"
#include "frame/host/dataset/VariableUnit.h"
#include "frame/host/console/TerminalProgress.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dd/LibraryItemNames.h"
#include "interfaces/dtm/DTMOnlineState.h"
#include "interfaces/gui/IDDDisplayText.h"
#include "interfaces/dd/IDDKernel.h"
#include "interfaces/dtm/IFdtModelProvider.h"
#include "interfaces/dd/IKernelInformation.h"
#include "platform/fieldtypes/ComparedVariable.h"
#include "platform/com/CreateObject.h"
#include "platform/com/errors/ComError.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fdt/IDtmChannel.h"
#include "platform/fdt/IDtmDocumentation.h"
#include "platform/fdt/IDtmOnlineDiagnosis.h"
#include "platform/fdt/IFdtChannel.h"
#include "platform/fdt/IFdtChannelCollection.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDMenu.h"
#include "platform/fieldtypes/DDMenuItem.h"
#include "platform/fieldtypes/DDMenuItemList.h"
#include "platform/fieldtypes/DDVariable.h"
#include "platform/hart/HartCodes.h"
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlElement.h"
#include "platform/xml/XmlNodeList.h"

namespace qv {

namespace {

constexpr const char* kSource = "dtmframe";
constexpr int kConnectTimeoutMs = 30000;
constexpr const char* kOfflineParametersCall =
    "<FDT xmlns=\"x-schema:DTMFunctionCallSchema.xml\" xmlns:func=\"x-schema:DTMFunctionsSchema.xml\">"
    "<FDTFunctionCall func:functionId=\"1\"/></FDT>";

std::string Indent(int depth) { return std::string(static_cast<std::size_t>(2 * depth), ' '); }

std::shared_ptr<XmlDocument> Parse(const std::string& text, const char* what) {
  auto document = XmlDocument::Create();
  if (text.empty() || !document->LoadXml(text)) {
    throw ComError(E_FAIL, kSource, std::string("The DTM gave no readable ") + what + ".");
  }
  return document;
}

std::string Attribute(const std::shared_ptr<XmlNode>& node, const char* name) {
  const auto element = std::dynamic_pointer_cast<XmlElement>(node);
  return element ? element->getAttribute(name).value_or(std::string()) : std::string();
}

std::vector<std::shared_ptr<XmlElement>> Elements(const std::shared_ptr<XmlElement>& root, const char* tag) {
  std::vector<std::shared_ptr<XmlElement>> found;
  const auto list = root ? root->getElementsByTagName(tag) : nullptr;
  for (long i = 0; list && i < list->length(); ++i) {
    if (auto element = std::dynamic_pointer_cast<XmlElement>(list->item(i))) found.push_back(element);
  }
  return found;
}

// The status entries of a status-information element, one a line: the bit, its name and, when it
// says more, its descriptor.
void PrintStatusEntries(std::ostream& out, const std::shared_ptr<XmlElement>& root) {
  const auto entries = Elements(root, "fdt:EnumeratorEntry");
  if (entries.empty()) out << "  no status bit set\n";
  std::string last;
  for (const auto& entry : entries) {
    const std::string name = EscapedText(Attribute(entry, "name"));
    const std::string descriptor = EscapedText(Attribute(entry, "descriptor"));
    std::string line = "  " + EscapedText(Attribute(entry, "index"));
    line.append("  ").append(name);
    if (!descriptor.empty() && descriptor != name) line.append(": ").append(descriptor);
    // A bit of more than one status class repeats its entry: it is shown once.
    if (line != last) out << line << "\n";
    last = line;
  }
}

// A table of the DTM's and the device's texts, escaped: each column wider than its widest entry
// and at least its minimum, counted in characters shown, so that columns keep two blanks apart (the
// last one as it is, trailing blanks cut).
void PrintTable(std::ostream& out, const std::vector<std::size_t>& minimum,
                const std::vector<std::vector<std::string>>& texts) {
  std::vector<std::vector<std::string>> rows;
  for (const auto& row : texts) {
    auto& escaped = rows.emplace_back();
    for (const auto& cell : row) escaped.push_back(EscapedText(cell));
  }
  std::vector<std::size_t> widths = minimum;
  for (const auto& row : rows) {
    for (std::size_t i = 0; i + 1 < row.size(); ++i) {
      if (i >= widths.size()) widths.push_back(0);
      widths[i] = std::max(widths[i], ShownWidth(row[i]) + 1);
    }
  }
  for (const auto& row : rows) {
    std::string text;
    for (std::size_t i = 0; i < row.size(); ++i)
      text += i + 1 < row.size() ? PaddedRight(row[i], widths[i] + 1) : row[i];
    while (!text.empty() && text.back() == ' ') text.pop_back();
    out << text << "\n";
  }
}

// A documented section: its name, its variables (value, unit, state) and its sections, indented;
// the documented texts escaped, as show prints them.
void PrintSection(std::ostream& out, const std::shared_ptr<XmlNode>& node, int depth) {
  for (auto child = node ? node->firstChild() : nullptr; child; child = child->nextSibling()) {
    const std::string tag = child->localName();
    if (tag == "DocumentVariables") {
      out << "\n" << Indent(depth) << EscapedText(Attribute(child, "fdt:name")) << "\n";
      PrintSection(out, child, depth + 1);
    } else if (tag == "DocumentVariable") {
      std::string value = UnpaddedText(Attribute(child, "fdt:display"));
      const auto element = std::dynamic_pointer_cast<XmlElement>(child);
      const auto units = Elements(element, "fdt:Unit");
      if (value.empty()) {
        value = "(no value)";
      } else if (!units.empty()) {
        const auto entries = Elements(units.front(), "fdt:EnumeratorEntry");
        const std::string unit = entries.empty() ? std::string() : Attribute(entries.front(), "name");
        if (!unit.empty()) value.append(" ").append(unit);
      }
      out << Indent(depth) << PaddedRight(EscapedText(Attribute(child, "fdt:name")), 32) << " " << EscapedText(value);
      if (Attribute(child, "fdt:statusFlag") != "ok")
        out << "  (" << EscapedText(Attribute(child, "fdt:statusFlag")) << ")";
      out << "\n";
    } else {
      PrintSection(out, child, depth);
    }
  }
}

class DiagnosisCommand {
public:
  explicit DiagnosisCommand(const DataSetCommandContext& context)
      : context_(context), progress_(context.err, ::isatty(STDERR_FILENO) == 1), messages_(context.err, progress_),
        frame_(std::make_shared<FdtFrame>("", "", Handlers())), dtm_(CommandDtmSettings(context), frame_) {}

  int Run() {
    // The DTM's messages wait until the command's end says what happened: one cause, one message.
    return messages_.HoldAround([this] {
      switch (context_.options.command) {
        case HostCommand::Compare:
          return Compare();
        case HostCommand::Status:
          return Status();
        case HostCommand::Channels:
          return Channels();
        case HostCommand::Doc:
          return Documentation();
        default:
          throw ComError(E_INVALIDARG, kSource, "not a diagnosis command");
      }
    });
  }

private:
  FdtFrame::Handlers Handlers() {
    // The frame takes the data set when the DTM asks it to keep it, and keeps no file: nothing
    // here is a change the user asked for.
    return ConsoleFrameHandlers(messages_, progress_, [this] {
      dtm_.DataSet();
      return true;
    });
  }

  template <class Interface>
  std::shared_ptr<Interface> Ask(const char* what) {
    auto found = dtm_.As<Interface>();
    if (!found) throw ComError(E_NOINTERFACE, kSource, std::string("The DTM offers no ") + what + ".");
    return found;
  }

  IDDComponentsPtr Model(bool online) {
    const auto provider = Ask<IFdtModelProvider>("model provider");
    const auto model = online ? provider->OnlineComponentsObject() : provider->OfflineComponentsObject();
    if (!model) throw ComError(E_FAIL, kSource, online ? "The DTM has no online model." : "The DTM has no data set.");
    return model;
  }

  std::int32_t OnlineState() {
    return TryValue([&] {
             const auto state = Model(true)->DDKernel()->GetVariable(
                 DDDefinition::Create(LibraryItem::DTMOnlineState, DDItemKind::Variable));
             return state ? state->Value().ToLong() : 0;
           })
        .value_or(0);
  }

  // Hands the DTM its channel and watches its online states; the channel.
  std::shared_ptr<HartCommunicationDtm> AssignChannel() {
    const auto channel = CreateHostChannel(context_.makeTransport());
    dtm_.AssignCommunication(channel);
    watch_ = OnlineStateWatch::Attach(dtm_, channel);
    return channel;
  }

  std::ostream* Verbose() const { return context_.options.verbose ? &context_.err : nullptr; }

  // Ends the command for a device that could not be used: its cause, or the fallback; the cause
  // says it all.
  // A cause line of no device, with the connection the channel lost on the way.
  std::string NamedLoss(const std::string& message) const {
    return watch_ && watch_->Channel() ? WithLostConnection(message, *watch_->Channel()) : message;
  }

  int Failed(const RunVerdict& otherwise, const std::pair<std::vector<std::int32_t>, std::size_t>& values = {}) {
    auto cause = watch_ ? watch_->FailureCause(values.first, values.second) : std::nullopt;
    if (cause && cause->exitCode == kExitValuesNotRead) {
      // The first value the device did not give, its command and the cause.
      cause->message += FirstNotReadClause({});
      cause->message += "; the data set could not be compared";
    }
    if (cause) messages_.Drop();
    RunVerdict verdict = cause.value_or(otherwise);
    if (verdict.exitCode == kExitNoDevice) verdict.message = NamedLoss(verdict.message);
    messages_.Release(verdict.message);
    return Released(verdict.exitCode);
  }

  // Waits until the connect the DTM queued has settled: connected, or waiting for the DTM's check
  // of the connection, which its next request makes. False when it did not reach the device.
  bool WaitForConnect() {
    bool connecting = false;
    const auto settled = [&] {
      const std::int32_t state = OnlineState();
      connecting = connecting || state == DTMOnlineStateConnecting;
      return state == DTMOnlineStateConnected || state == DTMOnlineStateCheckConnection ||
             state == DTMOnlineStateNoDevice || state == DTMOnlineStateWrongDevice ||
             (connecting && state == DTMOnlineStateNotConnected);
    };
    PumpUntil([&] { return settled() || Interrupted(); }, kConnectTimeoutMs);
    const std::int32_t state = OnlineState();
    return state == DTMOnlineStateConnected || state == DTMOnlineStateCheckConnection;
  }

  int Compare() {
    RestoreDataSetFile(dtm_, context_.options.dataSetFile);
    // Ctrl-C: the compare stops once the DTM's call or the variable being read returns, the
    // request on the wire cut; it is heard from before the channel is made.
    const InterruptRequest interrupt;
    interrupt_ = &interrupt;
    const InterruptCancelsChannel cancels(interrupt, AssignChannel(), Verbose());
    // The DTM connects first, waiting for its connect as long as it allows.
    const std::string answer = Ask<IDtmOnlineDiagnosis>("online diagnosis")->Compare();
    if (interrupt.Requested()) return Cancelled("compare");
    progress_.Finish();
    const auto document = Parse(answer, "compare answer");
    const auto compare = Elements(document->documentElement(), "OnlineCompare");
    const std::string result = compare.empty() ? std::string() : Attribute(compare.front(), "result");
    // A device refused or lost on the way compares nothing, whatever the answer says; the values
    // it did not give tell whether it refused them (it is there) or stopped answering.
    if ((result != "equal" && result != "notEqual") || watch_->FailureCause()) {
      return Failed(
          {kExitNoDevice, "no device: the DTM could not compare the data set with the device (" + result + ")"},
          FailedValueErrors());
    }
    const Compared compared = PrintComparedVariables();
    const int differing = compared.differing, notRead = compared.notRead, rows = compared.rows;
    if (interrupt.Requested()) return Cancelled("compare");
    messages_.ReleaseBeside({});
    if (notRead > 0) {
      // A device that stopped answering on the way is no device, whatever it gave before.
      if (compared.stoppedAnswering) {
        context_.err << "dtmframe: " << NamedLoss(kDeviceStoppedAnswering) << "\n";
        return Released(kExitNoDevice);
      }
      context_.err << "dtmframe: " << notRead << " of " << rows << " values were not read"
                   << FirstNotReadClause(compared) << "; the data set could not be compared\n";
      return Released(kExitValuesNotRead);
    }
    WarnOfConnect();
    if (result == "equal") {
      context_.out << "\nThe data set " << EscapedText(context_.options.dataSetFile) << " and the device are equal.\n";
      return Released(kExitDone);
    }
    context_.out << "\nThe data set " << EscapedText(context_.options.dataSetFile) << " and the device differ ("
                 << differing << " value(s)).\nDevice status\n";
    PrintStatusEntries(context_.out, compare.front());
    return Released(kExitDiffers);
  }

  struct Compared {
    int differing = 0;
    int notRead = 0;
    int rows = 0;
    bool stoppedAnswering = false;  // a value was not read because the device did not answer
    // The first value not read: its name and the error it carries (its text in English).
    std::string firstNotRead;
    std::int32_t firstNotReadCode = 0;
    std::string firstNotReadText;
  };

  // " (LABEL (name), command N: <cause>)" of the first value in the compare's own order that this
  // run failed, with the command sent when it failed; else of the first the watch saw fail, else of
  // the first not read; "" when none is known.
  std::string FirstNotReadClause(const Compared& compared) {
    const auto online = TryValue([&] { return Model(true); }).value_or(nullptr);
    std::set<std::string> carriedIn;  // errors the data set brought, no request of this run's
    if (watch_) {
      const auto thisRun = watch_->FailedNames();
      for (const auto& name : FailedValueNames(online))
        if (std::find(thisRun.begin(), thisRun.end(), name) == thisRun.end()) carriedIn.insert(name);
    }
    const auto sent = [this](const std::string& name) { return watch_ ? watch_->FailedBy(name) : -1; };
    if (const auto failed = FirstFailedValue(online, ComparedNames(), false, carriedIn, sent))
      return " (" + failed->Text() + ")";
    if (watch_ && !watch_->FirstFailedName().empty()) {
      return " (" +
             FailedValueOf(online, watch_->FirstFailedName(), watch_->FirstFailedCode(), watch_->FirstFailedText(),
                           false, watch_->FirstFailedCommand())
                 .Text() +
             ")";
    }
    if (compared.firstNotRead.empty()) return {};
    return " (" +
           FailedValueOf(online, compared.firstNotRead, compared.firstNotReadCode, compared.firstNotReadText, false)
               .Text() +
           ")";
  }

  // The variables of the compare's table, in its order (no device access).
  std::vector<std::string> ComparedNames() {
    std::vector<std::string> names;
    const auto menu = TryValue([&] { return CompareMenu(Model(false)->DDKernelExtension()); }).value_or(nullptr);
    if (!menu || !menu->Items()) return names;
    for (const auto& item : *menu->Items()) {
      const auto& definition = item ? item->Definition() : nullptr;
      if (definition && definition->Kind() == DDItemKind::Variable) names.push_back(definition->Name());
    }
    return names;
  }

  // The menu of the variables a compare reads: the DTM's compare menu, else the upload menu.
  DDMenuPtr CompareMenu(const IDDKernelPtr& offline) {
    DDMenuPtr menu = TryValue([&] {
                       return offline->GetMenu(DDDefinition::Create(LibraryItem::OnlineCompareMenu, DDItemKind::Menu));
                     }).value_or(nullptr);
    if (!menu) {
      const std::string name = UploadMenuName(Ask<IFdtModelProvider>("model provider")->InformationObject());
      menu = TryValue([&] { return offline->GetMenu(DDDefinition::Create(name, DDItemKind::Menu)); }).value_or(nullptr);
    }
    return menu;
  }

  // The errors the device left on the compared variables it did not give, and how many were
  // compared (no device access).
  std::pair<std::vector<std::int32_t>, std::size_t> FailedValueErrors() {
    std::pair<std::vector<std::int32_t>, std::size_t> errors;
    const auto online = TryValue([&] { return Model(true)->DDKernelExtension(); }).value_or(nullptr);
    const auto menu = TryValue([&] { return CompareMenu(Model(false)->DDKernelExtension()); }).value_or(nullptr);
    if (!online || !menu || !menu->Items()) return errors;
    for (const auto& item : *menu->Items()) {
      const auto& definition = item ? item->Definition() : nullptr;
      if (!definition || definition->Kind() != DDItemKind::Variable) continue;
      const auto device = TryValue([&] { return online->GetVariable(definition); }).value_or(nullptr);
      if (!device || device->IsLocal() || device->IsDynamic()) continue;
      ++errors.second;
      if (device->ErrorCode() != 0) errors.first.push_back(device->ErrorCode());
    }
    return errors;
  }

  // Every variable of the compare menu: its value in the data set and in the device.
  Compared PrintComparedVariables() {
    const auto offline = Model(false)->DDKernelExtension();
    const auto online = Model(true)->DDKernelExtension();
    const auto texts = CreateObjectAs<IDDDisplayText>("DtmCoreLib.CDDDisplayText");
    const std::string language = LanguageCodeOf(context_.options.languageId);
    const auto inLanguage = [&](const std::string& text) { return texts->LanguageText(text, language); };
    // The device column's unit is the one its read set; the data set's is looked up offline.
    const auto shown = [&](const IDDKernelPtr& unitKernel, const DDDefinitionPtr& definition,
                           const DDVariablePtr& variable) {
      if (!variable->Validity()) return std::string("(not valid)");
      if (variable->Value().IsEmpty()) return std::string("(no value)");
      std::string text = inLanguage(texts->VariableDisplayString(variable));
      while (!text.empty() && text.back() == ' ') text.pop_back();
      const std::string unit = VariableUnit(unitKernel, texts, definition, variable, language);
      if (!unit.empty()) text.append(" ").append(unit);
      return text;
    };
    const DDMenuPtr menu = CompareMenu(offline);
    Compared compared;
    if (!menu || !menu->Items()) return compared;
    std::vector<std::vector<std::string>> rows = {{"Variable", "Name", "Data set", "Device", "Compared"}};
    for (const auto& item : *menu->Items()) {
      if (interrupt_ && interrupt_->Requested()) return compared;
      const auto& definition = item ? item->Definition() : nullptr;
      if (!definition || definition->Kind() != DDItemKind::Variable) continue;
      const auto stored = TryValue([&] { return offline->GetVariable(definition); }).value_or(nullptr);
      if (!stored || stored->IsLocal() || stored->IsDynamic()) continue;
      const auto device = TryValue([&] { return online->ReadVariable(definition); }).value_or(nullptr);
      // The online model keeps an older value of a variable whose read failed: only a value read
      // is shown, else why it was not.
      const bool read = device && device->ErrorCode() == 0;
      std::string verdict = "not read";
      std::string deviceText = "(not read)";
      if (read) {
        const bool same = stored->Validity() && device->Validity() ? SameComparedVariableValue(*stored, *device)
                                                                   : stored->Validity() == device->Validity();
        verdict = same ? "equal" : "differs";
        if (!same) ++compared.differing;
        deviceText = shown(nullptr, definition, device);
      } else {
        if (++compared.notRead == 1 && device) {
          compared.firstNotRead = definition->Name();
          compared.firstNotReadCode = device->ErrorCode();
          compared.firstNotReadText = device->ErrorText();
        }
        if (device && RequestCauseOf(kCommFailed, device->ErrorCode(),
                                     texts->LanguageText(device->ErrorText(), "en")) == RequestCause::NoAnswer)
          compared.stoppedAnswering = true;
        if (device && !device->ErrorText().empty()) deviceText = "(" + inLanguage(device->ErrorText()) + ")";
      }
      ++compared.rows;
      rows.push_back(
          {inLanguage(stored->Label()), definition->Name(), shown(offline, definition, stored), deviceText, verdict});
    }
    PrintTable(context_.out, {32, 30, 20, 20}, rows);
    return compared;
  }

  int Status() {
    // Ctrl-C: the status stops once the DTM's call returns or the wait for the connect sees it, the
    // request on the wire cut.
    const InterruptRequest interrupt;
    interrupt_ = &interrupt;
    dtm_.StartNew();
    const InterruptCancelsChannel cancels(interrupt, AssignChannel(), Verbose());
    // The first request lets the DTM queue its connect; the status is asked again once it settled.
    const auto diagnosis = Ask<IDtmOnlineDiagnosis>("online diagnosis");
    std::string answer = diagnosis->GetDeviceStatus();
    if (Interrupted()) return Cancelled("status");
    if (answer.find("\"Error0000\"") != std::string::npos) {
      const bool connected = WaitForConnect();
      if (Interrupted()) return Cancelled("status");
      if (!connected) return Failed({kExitNoDevice, "no device: the DTM did not connect to the device"});
      answer = diagnosis->GetDeviceStatus();
      if (Interrupted()) return Cancelled("status");
    }
    // The connect (its identity check may run in the second request) ended the channel: no status.
    if (ChannelEndedByTheConnect()) return EndedChannel();
    const auto document = Parse(answer, "device status");
    const auto root = document->documentElement();
    const auto status = Elements(root, "DeviceStatus");
    // No connection: the cause goes to standard error alone, no status is printed.
    for (const auto& entry : Elements(root, "fdt:EnumeratorEntry")) {
      const std::string name = Attribute(entry, "name");
      if (name == "Error0000") return Failed({kExitNoDevice, "no device: the device gave no status"});
      // "Error<code>": the read of the device status failed, and so did the status.
      if (IsFailedReadEntry(name)) return StatusNotRead(entry);
    }
    const std::string flag = status.empty() ? std::string() : Attribute(status.front(), "fdt:statusFlag");
    context_.out << "Device status  " << flag << "\n";
    PrintStatusEntries(context_.out, root);
    messages_.ReleaseBeside({});
    WarnOfConnect();
    return Released(kExitDone);
  }

  // The entry a failed read of the device status leaves: "Error" and its code.
  static bool IsFailedReadEntry(const std::string& name) {
    const std::string_view head = "Error";
    return name.size() > head.size() && name.starts_with(head) &&
           std::all_of(name.begin() + static_cast<std::ptrdiff_t>(head.size()), name.end(),
                       [](unsigned char c) { return std::isdigit(c) != 0; });
  }

  // The status's own command 0 failed: the run ends by the cause its entry names (the code and the
  // value's error text), with nothing printed.
  int StatusNotRead(const std::shared_ptr<XmlElement>& entry) {
    // A read the ended link kept from the wire names no command: the lost connection is the cause.
    if (watch_ && watch_->Channel() && watch_->Channel()->LinkEnded()) return EndedChannel();
    const std::string digits = Attribute(entry, "name").substr(5);
    std::int32_t code = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), code);
    FailedValue failed = FailedValueOf(Model(true), "device_status", code, Attribute(entry, "descriptor"), false,
                                       HartCommand::ReadUniqueIdentifier);
    // A reply the channel could not take reaches the DTM as no reply: the channel names it.
    if (failed.cause == RequestCause::NoAnswer && watch_ && watch_->Channel()) {
      if (const std::string notTaken = ReplyNotTakenCause(*watch_->Channel()); !notTaken.empty()) {
        failed.cause = RequestCause::ReplyNotTaken;
        failed.errorCode = kChannelReplyNotTaken;
        failed.errorText = notTaken;
      }
    }
    const std::string command =
        FailedCommandText(HartCommand::ReadUniqueIdentifier, failed.cause, failed.errorCode, failed.errorText);
    const RunVerdict verdict =
        failed.cause == RequestCause::NoAnswer
            ? RunVerdict{kExitNoDevice, std::string(kDeviceStoppedAnswering) + " (" + command + ")"}
            : RunVerdict{RequestExitCode(failed.cause, false), "the device did not give its status: " + command};
    messages_.Drop();
    messages_.Release(verdict.message);
    return Released(verdict.exitCode);
  }

  int Channels() {
    if (context_.options.dataSetFile.empty()) {
      dtm_.StartNew();
    } else {
      RestoreDataSetFile(dtm_, context_.options.dataSetFile);
    }
    const auto channels = Ask<IDtmChannel>("channels")->GetChannels();
    if (!channels) throw ComError(E_FAIL, kSource, "The DTM gave no channels.");
    std::vector<std::vector<std::string>> rows = {{"Channel", "Name", "Data type", "Bytes", "Protected"}};
    for (std::int32_t i = 1; i <= channels->Count(); ++i) {
      const auto channel = channels->Item(i);
      const auto document = Parse(channel->GetChannelParameters("", ""), "channel document");
      const auto found = Elements(document->documentElement(), "FDTChannel");
      if (found.empty()) throw ComError(E_FAIL, kSource, "A channel document holds no channel.");
      const auto& element = found.front();
      rows.push_back({channel->GetChannelPath(), Attribute(element, "name"), Attribute(element, "dataType"),
                      Attribute(element, "byteLength"),
                      Attribute(element, "protectedByChannelAssignment") == "1" ? "yes" : "no"});
    }
    PrintTable(context_.out, {36, 26, 10, 6}, rows);
    return Released(kExitDone);
  }

  int Documentation() {
    RestoreDataSetFile(dtm_, context_.options.dataSetFile);
    const std::string text = Ask<IDtmDocumentation>("documentation")->GetDocumentation(kOfflineParametersCall);
    progress_.Finish();
    if (context_.options.xml) {
      if (text.empty()) throw ComError(E_FAIL, kSource, "The DTM gave no documentation.");
      context_.out << text << "\n";
      return Released(kExitDone);
    }
    context_.out << FormatDocumentation(text);
    return Released(kExitDone);
  }

  bool ChannelEndedByTheConnect() const { return watch_ && watch_->Channel() && watch_->ChannelEndedByTheConnect(); }

  // The connect's channel ended for good: no device, the lost connection its only cause.
  int EndedChannel() {
    messages_.Drop();
    messages_.Release(EndedChannelVerdict(*watch_->Channel()).message);
    return Released(kExitNoDevice);
  }

  // A read of the connect's own, which the work does not need, failed: one warning line.
  void WarnOfConnect() {
    if (watch_ && watch_->ConnectWarning()) context_.err << "dtmframe: " << *watch_->ConnectWarning() << "\n";
  }

  bool Interrupted() const { return interrupt_ && interrupt_->Requested(); }

  int Cancelled(const std::string& what) {
    messages_.Drop();
    messages_.Release(what + " cancelled (Ctrl-C)");
    return Released(kExitError);
  }

  int Released(int exitCode) {
    progress_.Finish();
    if (watch_) watch_->Detach();
    // The run's lines are out: a Ctrl-C during the release and the close changes nothing.
    SettleThePrintedOutput(context_.err);
    dtm_.Release();
    return exitCode;
  }

  const DataSetCommandContext& context_;
  TerminalProgress progress_;
  DtmMessages messages_;
  std::shared_ptr<FdtFrame> frame_;
  DtmInstance dtm_;
  std::shared_ptr<OnlineStateWatch> watch_;
  const InterruptRequest* interrupt_ = nullptr;
};

}  // namespace

std::string FormatDocumentation(const std::string& document) {
  const auto parsed = Parse(document, "documentation");
  const auto root = parsed->documentElement();
  std::ostringstream text;
  const auto head = Elements(root, "DtmDocumentation");
  if (!head.empty())
    text << EscapedText(Attribute(head.front(), "title")) << "  " << EscapedText(Attribute(head.front(), "date"))
         << "\n";
  PrintSection(text, root, 0);
  return text.str();
}

bool IsDiagnosisCommand(HostCommand command) {
  return command == HostCommand::Compare || command == HostCommand::Status || command == HostCommand::Channels ||
         command == HostCommand::Doc;
}

int RunDiagnosisCommand(const DataSetCommandContext& context) {
  // The template each channel's document is made from, named at once where it cannot be read.
  if (context.options.command == HostCommand::Channels)
    CheckProgramFile("DtmCoreLib/channel_template_01.xml", "the DTM's channel template");
  return DiagnosisCommand(context).Run();
}

}  // namespace qv
