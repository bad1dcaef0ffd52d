#include "frame/host/session/FailedValue.h"
#include "frame/host/session/ValueOfItsOwn.h"

#include <algorithm>
#include <cctype>
#include <functional>

#include "interfaces/dd/CommResult.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dd/IDDKernel.h"
#include "interfaces/dd/IDDWorkerDB.h"
#include "interfaces/dd/KernelCommands.h"
#include "interfaces/dd/LibraryItemNames.h"
#include "interfaces/gui/IDDDisplayText.h"
#include "platform/com/CreateObject.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDCommand.h"
#include "platform/fieldtypes/DDCommandRef.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDItemList.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDResponseCode.h"
#include "platform/fieldtypes/DDResponseCodeList.h"
#include "platform/fieldtypes/DDTransaction.h"
#include "platform/fieldtypes/DDTransactionList.h"
#include "platform/fieldtypes/DDDataItemList.h"
#include "platform/fieldtypes/DDVariable.h"
#include "platform/hart/DelayedResponse.h"

namespace qv {

std::string FailedValue::CauseText() const {
  std::string text = RequestCauseText(cause, errorCode, errorText);
  if (write && cause == RequestCause::CutShort) text += "; the device may have taken the value";
  if (write && cause == RequestCause::WarningNoValues) text += "; the device may have taken another value";
  return text;
}

std::string FailedValue::Text() const {
  std::string cause = CauseText();
  if (!advice.empty()) {
    if (!cause.empty() && cause.back() == '.') cause.pop_back();
    cause += "; " + advice;
  }
  return caption + (command >= 0 ? ", command " + std::to_string(command) : std::string()) + ": " + cause;
}

IDDKernelPtr KernelOf(const IDDComponentsPtr& model) {
  return model ? TryValue([&] { return model->DDKernelExtension(); }).value_or(nullptr) : nullptr;
}

namespace {

IDDWorkerDBPtr DatabaseOf(const IDDComponentsPtr& online) {
  return online ? TryValue([&] { return online->DDWorkerDB(); }).value_or(nullptr) : nullptr;
}

// The named variables first, then every other variable of the model (values of sub-menus); the
// status items every reply carries are no values of their own.
std::vector<std::string> ValueNames(const IDDComponentsPtr& online, const std::vector<std::string>& names) {
  std::vector<std::string> all;
  for (const auto& name : names) {
    if (!IsReplyStatusItemName(name)) all.push_back(name);
  }
  if (const auto database = DatabaseOf(online)) {
    TryStep([&] {
      for (const auto& entry : database->NewEnum()) {
        const auto& definition = entry ? entry->ObjectDefinition() : nullptr;
        const std::string name = definition ? definition->Name() : std::string();
        if (definition && definition->Kind() == DDItemKind::Variable && IsValueOfItsOwn(name)) {
          all.push_back(name);
        }
      }
    });
  }
  return all;
}

// The variable as the database holds it: its attributes are not computed, since a computation
// reads the values they depend on from the device.
DDVariablePtr FailedVariable(const IDDWorkerDBPtr& database, const std::string& name) {
  const auto definition = DDDefinition::Create(name, DDItemKind::Variable);
  const auto entry = TryValue([&] { return database->ReadObject(definition); }).value_or(nullptr);
  const auto variable = entry ? entry->Variable() : nullptr;
  return variable && variable->ErrorCode() != 0 ? variable : nullptr;
}

}  // namespace

std::set<std::string> FailedValueNames(const IDDComponentsPtr& online) {
  std::set<std::string> failed;
  for (const auto& [name, error] : FailedValueErrors(online)) failed.insert(name);
  return failed;
}

std::map<std::string, HeldError> FailedValueErrors(const IDDComponentsPtr& online) {
  std::map<std::string, HeldError> failed;
  const auto database = DatabaseOf(online);
  if (!database) return failed;
  for (const auto& name : ValueNames(online, {})) {
    if (const auto variable = FailedVariable(database, name))
      failed.emplace(name, HeldError{variable->ErrorCode(), variable->ErrorText()});
  }
  return failed;
}

namespace {

// Whether a command of that number does more than read: a reply cut short may leave it taken.
bool Writes(const IDDKernelPtr& kernel, std::int32_t number) {
  const auto commands = CommandsNumbered(kernel, number);
  return std::any_of(commands.begin(), commands.end(),
                     [](const DDCommandPtr& command) { return command->Operation() != DDOperation::Read; });
}

}  // namespace

std::int32_t WriteCommandOf(const IDDKernelPtr& kernel, const std::string& name) {
  const auto definition = DDDefinition::Create(name, DDItemKind::Variable);
  const auto reference =
      kernel ? TryValue([&] { return kernel->FindWriteCommand(definition); }).value_or(nullptr) : nullptr;
  return reference && reference->Command() ? reference->Command()->Number() : -1;
}

bool CommandWrites(const IDDComponentsPtr& model, std::int32_t command) {
  const auto kernel = KernelOf(model);
  return kernel && Writes(kernel, command);
}

bool CommandCarriesValue(const IDDComponentsPtr& model, std::int32_t command, const std::string& name) {
  const auto kernel = KernelOf(model);
  if (!kernel) return false;
  for (const auto& found : CommandsNumbered(kernel, command)) {
    const auto& transactions = found->Transactions();
    if (!transactions) continue;
    for (const auto& transaction : *transactions) {
      if (!transaction) continue;
      for (const auto* items : {&transaction->Request(), &transaction->Reply()}) {
        if (!*items) continue;
        for (const auto& item : **items)
          if (item && item->IsVariable() && item->Definition() && item->Definition()->Name() == name) return true;
      }
    }
  }
  // A member of a record the command selects by an index is found by the kernel's own choice.
  const auto definition = DDDefinition::Create(name, DDItemKind::Variable);
  const auto numberOf = [](const DDCommandRefPtr& reference) {
    return reference && reference->Command() ? reference->Command()->Number() : -1;
  };
  if (numberOf(TryValue([&] { return kernel->FindWriteCommand(definition); }).value_or(nullptr)) == command)
    return true;
  DDCommandRefPtr read;
  for (int tries = 0; tries < 16; ++tries) {
    read = TryValue([&] { return kernel->FindReadCommand(definition, read); }).value_or(nullptr);
    if (!read) return false;
    if (numberOf(read) == command) return true;
  }
  return false;
}

namespace {

// The response code the command lists with that text (its description, and help after a colon);
// 0 none.
std::uint32_t ListedResponseCode(const IDDKernelPtr& kernel, std::int32_t number, const std::string& text,
                                 const std::function<std::string(const std::string&)>& english) {
  for (const auto& command : CommandsNumbered(kernel, number)) {
    const auto codes = command->ResponseCodes();
    for (std::uint32_t code = 1; codes && code < 128; ++code) {
      const auto listed = codes->Find(static_cast<std::int32_t>(code));
      if (!listed) continue;
      const std::string said =
          listed->Help().empty() ? listed->Description() : listed->Description() + ":" + listed->Help();
      if (english(said) == text) return code;
    }
  }
  return 0;
}

// The text in lower case, for a search that ignores the letters' case.
std::string Lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// The value of the command's request that a refusal's text names by its label, whatever the
// letters' case ("Invalid Low Alarm Value" names Low Alarm, "Upper range value too high" Upper
// Range Value), the longest label the text holds; "" none, and "" where the text names failed beside
// another ("Lower range value and upper range value out of limits"), which names neither alone.
std::string ValueTheRefusalNames(const IDDKernelPtr& kernel, std::int32_t number, const std::string& text,
                                 const std::string& failed,
                                 const std::function<std::string(const std::string&)>& english) {
  const std::string said = Lowered(text);
  std::string named;
  std::size_t longest = 0;
  bool namesFailed = false;
  int namedCount = 0;
  for (const auto& command : CommandsNumbered(kernel, number)) {
    const auto& transactions = command->Transactions();
    if (!transactions) continue;
    for (const auto& transaction : *transactions) {
      const auto& request = transaction ? transaction->Request() : nullptr;
      if (!request) continue;
      for (const auto& item : *request) {
        if (!item || !item->IsVariable() || !item->Definition()) continue;
        const auto variable = TryValue([&] { return kernel->GetVariable(item->Definition()); }).value_or(nullptr);
        std::string label = variable ? Lowered(english(variable->Label())) : std::string();
        label.erase(label.find_last_not_of(' ') + 1);
        if (label.empty() || said.find(label) == std::string::npos) continue;
        ++namedCount;
        if (item->Definition()->Name() == failed) namesFailed = true;
        if (label.size() > longest) {
          longest = label.size();
          named = item->Definition()->Name();
        }
      }
    }
  }
  return namesFailed && namedCount > 1 ? std::string() : named;
}

}  // namespace

std::string NamedOfFailedValues(const IDDComponentsPtr& online, const std::vector<std::string>& names,
                                const SentCommandOf& sentCommand) {
  if (names.empty()) return {};
  const auto kernel = online ? TryValue([&] { return online->DDKernelExtension(); }).value_or(nullptr) : nullptr;
  const auto variableOf = [&](const std::string& name) {
    return kernel ? TryValue([&] {
                      return kernel->GetVariable(DDDefinition::Create(name, DDItemKind::Variable));
                    }).value_or(nullptr)
                  : nullptr;
  };
  const auto labelled = [&](const DDVariablePtr& variable) {
    return variable && variable->Label().find_first_not_of(' ') != std::string::npos;
  };
  const std::int32_t firstSent = sentCommand ? sentCommand(names.front()) : -1;
  // A value with a label before one without, the value the failed command writes before another, a
  // value of the device before a local stand-in of the command's (the trim units 142 returns beside
  // the selected sensor's values).
  int best = -1;
  std::string named = names.front();
  for (const auto& name : names) {
    const std::int32_t sent = sentCommand ? sentCommand(name) : -1;
    const bool written = sent >= 0 && WriteCommandOf(kernel, name) == sent;
    const bool sameCommand = sent == firstSent;
    const auto variable = variableOf(name);
    const bool label = (written || sameCommand) && labelled(variable);
    const bool local = variable && variable->IsLocal();
    const int score = (written && label ? 3 : label ? 2 : written ? 1 : 0) * 2 + (local ? 0 : 1);
    if (score > best) {
      best = score;
      named = name;
    }
  }
  return named;
}

std::optional<FailedValue> FirstFailedValue(const IDDComponentsPtr& online, const std::vector<std::string>& names,
                                            bool write, const std::set<std::string>& earlier,
                                            const SentCommandOf& sentCommand) {
  const auto database = DatabaseOf(online);
  if (!database) return std::nullopt;
  std::vector<std::string> failed;
  std::vector<std::string> neverSent;  // failed by a request that never reached the wire
  for (const auto& name : ValueNames(online, names)) {
    if (earlier.count(name) || !FailedVariable(database, name)) continue;
    if (sentCommand && sentCommand(name) == kCommandNotSent) {
      neverSent.push_back(name);
      continue;
    }
    failed.push_back(name);
    if (!write) break;
  }
  // A value of a request that reached the wire is named before one the ended link kept from it.
  if (failed.empty() && !neverSent.empty()) failed.push_back(neverSent.front());
  if (failed.empty()) return std::nullopt;
  // A write's verdict names the value the failed command writes, where one failed.
  const std::string first = write ? NamedOfFailedValues(online, failed, sentCommand) : failed.front();
  const auto variable = FailedVariable(database, first);
  return FailedValueOf(online, first, variable->ErrorCode(), variable->ErrorText(), write,
                       sentCommand ? sentCommand(first) : -1);
}

std::string IdentityCheckFailure(const IDDComponentsPtr& online) {
  const auto failed = FirstFailedValue(online, {}, false);
  if (!failed || failed->command != 0) return {};
  return "the identity check's command 0: " + RequestCauseText(failed->cause, failed->errorCode, failed->errorText);
}

namespace {

// A text of the DTM's in English.
std::function<std::string(const std::string&)> English() {
  const auto texts =
      TryValue([] { return CreateObjectAs<IDDDisplayText>("DtmCoreLib.CDDDisplayText"); }).value_or(nullptr);
  return [texts](const std::string& text) { return texts ? texts->LanguageText(text, "en") : text; };
}

}  // namespace

HeldError RefusalError(const IDDComponentsPtr& model, std::int32_t command, std::int32_t code) {
  const HeldError unlisted{code, {}};
  if (RequestCauseOf(kCommFailed, code) != RequestCause::Refused) return unlisted;
  for (const auto& found : CommandsNumbered(KernelOf(model), command)) {
    const auto codes = found->ResponseCodes();
    const auto listed = codes ? codes->Find(code) : nullptr;
    if (!listed) continue;
    const std::string said =
        listed->Help().empty() ? listed->Description() : listed->Description() + ":" + listed->Help();
    return {kReplyNotEnoughBytesError, English()(said)};
  }
  return unlisted;
}

std::string ValueCaption(const IDDComponentsPtr& model, const std::string& name) {
  // No value to look up: the kernel would report the empty name as an error of its own.
  if (name.empty()) return name;
  const auto kernel = KernelOf(model);
  const auto definition = DDDefinition::Create(name, DDItemKind::Variable);
  const auto variable = kernel ? TryValue([&] { return kernel->GetVariable(definition); }).value_or(nullptr) : nullptr;
  std::string label = variable ? English()(variable->Label()) : std::string();
  label.erase(label.find_last_not_of(' ') + 1);
  return label.empty() ? name : label + " (" + name + ")";
}

FailedValue FailedValueOf(const IDDComponentsPtr& online, const std::string& name, std::int32_t errorCode,
                          const std::string& errorText, bool write, std::int32_t sentCommand) {
  const auto kernel = KernelOf(online);
  const auto english = English();
  const auto definition = DDDefinition::Create(name, DDItemKind::Variable);
  FailedValue failed;
  failed.name = name;
  failed.caption = ValueCaption(online, name);
  failed.errorCode = errorCode;
  failed.errorText = english(errorText);
  // The value's own error tells the cause; the last result belongs to a later request.
  failed.cause = RequestCauseOf(kCommFailed, failed.errorCode, failed.errorText);
  const auto numberOf = [](const DDCommandRefPtr& command) {
    return command && command->Command() ? command->Command()->Number() : -1;
  };
  const std::int32_t writeCommand =
      write && kernel ? numberOf(TryValue([&] { return kernel->FindWriteCommand(definition); }).value_or(nullptr)) : -1;
  if (sentCommand == kCommandNotSent) {
    failed.write = write;
    failed.neverSent = true;
  } else if (sentCommand >= 0) {
    failed.command = sentCommand;
    failed.write = write && (sentCommand == writeCommand || Writes(kernel, sentCommand));
  } else {
    failed.write = write;
    failed.command =
        write
            ? writeCommand
            : (kernel
                   ? numberOf(TryValue([&] { return kernel->FindReadCommand(definition, nullptr); }).value_or(nullptr))
                   : -1);
  }
  // A refusal whose text names another value of the command by its label is captioned by it.
  if (failed.cause == RequestCause::Refused && failed.command >= 0 && kernel) {
    const std::string named = ValueTheRefusalNames(kernel, failed.command, failed.errorText, name, english);
    failed.namedByTheRefusal = !named.empty();
    if (!named.empty() && named != name) {
      const auto other = TryValue([&] {
                           return kernel->GetVariable(DDDefinition::Create(named, DDItemKind::Variable));
                         }).value_or(nullptr);
      std::string otherLabel = other ? english(other->Label()) : std::string();
      otherLabel.erase(otherLabel.find_last_not_of(' ') + 1);
      failed.caption = otherLabel + " (" + named + ")";
    }
  }
  // A busy answer the command lists carries the kernel's number of a listed error: named as busy,
  // with its response code, as an unlisted one is.
  if (failed.cause == RequestCause::Refused && failed.errorCode == kReplyNotEnoughBytesError) {
    const std::uint32_t code = ListedResponseCode(kernel, failed.command, failed.errorText, english);
    if (IsBusyResponse(code)) {
      failed.errorCode = static_cast<std::int32_t>(code);
      failed.cause = RequestCause::Busy;
    }
  }
  return failed;
}

}  // namespace qv
