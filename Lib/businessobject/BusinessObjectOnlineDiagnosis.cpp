// Online diagnosis (IDtmOnlineDiagnosis): the data set compared with the connected device over a
// compare menu, and the device's status (the HART device status byte and, when the device has
// more, the additional status of command 48) as FDT status-information entries.

#include <algorithm>
#include <initializer_list>

#include "Lib/businessobject/clsFDT12BusinessObject.h"
#include "Lib/common/CStdCodeParams.h"
#include "Lib/common/STRING_UTIL.h"
#include "Lib/common/StdCodeLibCompat.h"
#include "Lib/common/clsEventDispatcher.h"
#include "Lib/communication/CDDCommWrapper.h"
#include "Lib/components/CDDComponents.h"
#include "Lib/documents/CXMLTester.h"
#include "Lib/documents/xmlTools.h"
#include "Lib/gui/CLockObject.h"
#include "Lib/jobs/CAsnycDataHandler.h"
#include "interfaces/dd/CommResult.h"
#include "interfaces/dd/IDDCommWrapper.h"
#include "interfaces/dd/LibraryItemNames.h"
#include "interfaces/gui/IDDDTMGUI.h"
#include "interfaces/dd/IDDKernel.h"
#include "interfaces/dd/IDDWorkerDB.h"
#include "interfaces/dtm/IFDTCommWrapper.h"
#include "interfaces/dd/IKernelInformation.h"
#include "interfaces/dd/VariableOutcomeReader.h"
#include "platform/fieldtypes/ComparedVariable.h"
#include "platform/com/errors/ComError.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/eventloop/EventLoop.h"
#include "platform/fdt/IDtmEvents.h"
#include "platform/fdt/IFdtContainer.h"
#include "platform/fieldtypes/DDBitEnumValue.h"
#include "platform/fieldtypes/DDBitEnumValueList.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDCommand.h"
#include "platform/fieldtypes/DDDataItem.h"
#include "platform/fieldtypes/DDDataItemList.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDMenu.h"
#include "platform/fieldtypes/DDMenuItem.h"
#include "platform/fieldtypes/DDMenuItemList.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDOutputClassList.h"
#include "platform/fieldtypes/DDStatusClassFlags.h"
#include "platform/fieldtypes/DDTransaction.h"
#include "platform/fieldtypes/DDTransactionList.h"
#include "platform/fieldtypes/DDTypeInfo.h"
#include "platform/fieldtypes/DDVariable.h"
#include "platform/hart/HartCodes.h"

namespace qv {

namespace {

// Answers the frame's two diagnosis calls, the device status and the online compare, by filling
// XML templates. GetCurrentDeviceStatus reads the status variable, turns its set bits into entries
// and raises a severity from 0 to 2 that becomes the status flag. GetDeviceStatus wraps that text
// in its template. The compare waits for a pending connect job, then OnlineCompareAnswer walks a
// menu of variables and holds the device value of each against the stored one. It ends in one of
// three documents: communication error, equal, or not equal with the current status inside.
constexpr const char* kStatusTemplate = "DtmOnlineDeviceStatus.xml";
constexpr const char* kComErrorTemplate = "DtmOnlineCompareComError.xml";
constexpr const char* kEqualTemplate = "DtmOnlineCompareEqual.xml";
constexpr const char* kNotEqualTemplate = "DtmOnlineCompareNotEqual.xml";
constexpr const char* kStatusInformation = "$(STATUS_INFORMATION)";
constexpr std::int32_t kCompareTitle = 22002;
// This class is in neither of the two lists below, so on its own it leaves the severity alone. A
// set device status bit that carries it makes GetCurrentDeviceStatus go on to command 48.
constexpr std::int32_t kMoreStatusClass = 13;
constexpr std::int16_t kPlainReadTransaction = 0;
constexpr int kWaitPassMs = 10;

// Any of these classes on a set bit makes the severity 2. A bit may also match the warning list;
// it then gets an entry for each list and the severity stays 2.
constexpr std::int32_t kErrorClasses[] = {0, 1, 2, 4, 10, 14};
constexpr std::int32_t kWarningClasses[] = {3, 5, 6, 7, 8, 9, 11, 15};

template <std::size_t N>
bool HasAnyClass(const DDStatusClassFlags& classes, const std::int32_t (&codes)[N]) {
  return std::any_of(std::begin(codes), std::end(codes), [&](std::int32_t code) { return classes.Item(code); });
}

DDDefinitionPtr Variable(const std::string& name) { return DDDefinition::Create(name, DDItemKind::Variable); }

// A code without a name here comes back as its decimal text, so a message built from it still
// tells the codes apart.
std::string CommResultName(std::int32_t result) {
  switch (result) {
    case kCommFailed:
      return "BI_ERROR";
    case kCommAborted:
      return "BI_ABORT";
    case kCommNoDevice:
      return "BI_NO_DEVICE";
    case kCommNoReply:
      return "BI_COMM_ERR";
    default:
      return std::to_string(result);
  }
}

bool IsOneOf(std::int32_t value, std::initializer_list<std::int32_t> values) {
  return std::find(values.begin(), values.end(), value) != values.end();
}

}  // namespace

// Adds entries for the set bits of one bit-enumerated variable. A set bit yields one plain entry,
// one more if it has an error class, one more if it has a warning class and, for the device
// status, one per output class. So a bit with classes 0 and 3 and no output classes gives three
// entries and severity 2. The caller's severity is only raised, never lowered, so several
// variables can be added up in one run. A variable without bit definitions adds nothing.
void clsFDT12BusinessObject::AppendBitStatus(std::string& result, const DDVariablePtr& variable, bool deviceStatus,
                                             std::int32_t& severity, bool& moreStatus) {
  const auto& type = variable->TypeInfo();
  if (!type || !type->BitEnumValues()) return;
  const std::int32_t value =
      deviceStatus ? static_cast<std::int16_t>(variable->Value().ToLong()) : variable->Value().ToLong();
  for (const auto& bit : *type->BitEnumValues()) {
    if (!bit) continue;
    const std::int32_t mask = bit->Mask();
    // All bits of the mask must be set, not just one of them: mask 0x06 matches the value 0x07 but
    // not 0x02.
    if ((value & mask) != mask) continue;
    result += StatusEntry(mask, bit->Description(), bit->Description());
    const auto& classes = bit->StatusClasses();
    if (!classes) continue;
    if (HasAnyClass(*classes, kErrorClasses)) {
      result += StatusEntry(mask, bit->Description(), bit->Help());
      severity = 2;
    }
    if (HasAnyClass(*classes, kWarningClasses)) {
      result += StatusEntry(mask, bit->Description(), bit->Help());
      // The maximum keeps an error found earlier: a warning bit after an error bit leaves the
      // severity at 2.
      severity = std::max(severity, 1);
    }
    // Only the device status goes further. Variables of the command 48 reply stop here, so they
    // can neither ask for more status nor add entries for output classes.
    if (!deviceStatus) continue;
    if (classes->Item(kMoreStatusClass)) moreStatus = true;
    if (const auto outputs = classes->OutputClasses()) {
      for (std::size_t i = 0; i < outputs->Items().size(); ++i)
        result += StatusEntry(mask, bit->Description(), bit->Help());
    }
  }
}

// Executes command 48 and adds the bits of its reply variables to the same result and severity the
// device status has already filled. The reply serves only as a list of which variables to look at;
// their values come from the worker database. If the command, its transaction or its reply is not
// defined, the result stays as it was.
void clsFDT12BusinessObject::AppendCommand48Status(std::string& result, std::int32_t& severity) {
  const auto definition = FindCommandByNumber(HartCommand::ReadAdditionalDeviceStatus);
  if (!definition) {
    TryStep([&] {
      if (auto gui = onlineModel_->DDGUI()) gui->EvaluationError("Command 48 not found.");
    });
    return;
  }
  const auto kernel = onlineModel_->DDKernel();
  const auto command = kernel->GetCommand(definition);
  if (!command || !command->Transactions()) return;
  // The plain read: the transaction that echoes the status in its request needs the very values
  // it is to read, and would send nothing the device can answer.
  const std::int16_t number = command->Transactions()->Find(kPlainReadTransaction) ? kPlainReadTransaction : 1;
  TryStep([&] { kernel->ExecuteCommand(command, number); });
  const auto transaction = command->Transactions()->Find(number);
  if (!transaction || !transaction->Reply()) return;
  const auto& items = transaction->Reply()->Items();
  const auto database = onlineModel_->DDWorkerDB();
  bool unused = false;
  // The walk begins at the third reply item; the first two are passed over.
  for (std::size_t i = 2; i < items.size(); ++i) {
    const auto& item = items[i];
    // Reply items that are not references to a variable have no object to look up in the database.
    if (!item || !item->IsVariable() || !item->Definition() || item->Definition()->Kind() != DDItemKind::Variable) {
      continue;
    }
    const auto entry = database->ReadObject(item->Definition());
    const auto variable = entry ? entry->Variable() : nullptr;
    // An empty value is skipped as well, since it has no bits to test; without this check it would
    // be converted to a number.
    if (!variable || !variable->TypeInfo() || variable->TypeInfo()->TypeCode() != DDTypeCode::BitEnumerated ||
        variable->Value().IsEmpty()) {
      continue;
    }
    AppendBitStatus(result, variable, false, severity, unused);
  }
}

// Returns the status entries as one XML fragment and sets the flag to ok, warning or error. It
// starts from failed and clears that only when the connection check succeeds and the variable
// comes back with error code 0, so each earlier way out ends as an error entry. A missing model or
// a failed read is thus reported in the result, not by an exception.
std::string clsFDT12BusinessObject::GetCurrentDeviceStatus(std::string& flag) {
  std::int32_t severity = 0;
  std::string result;
  bool moreStatus = false;
  DDVariablePtr variable;
  bool failed = true;
  if (onlineModel_) {
    const auto wrapper = std::dynamic_pointer_cast<IFDTCommWrapper>(onlineModel_->HARTComm());
    if (wrapper && TryValue([&] { return wrapper->CheckConnection(); }).value_or(false)) {
      // The order matters: the status held from an earlier read is marked unavailable before the
      // new read, so that it does not stand for the present one.
      TryStep(
          [&] { onlineModel_->DDWorkerDB()->SetVariableAvailable(Variable(ReplyStatusItem::DeviceStatus), false); });
      variable = TryValue([&] {
                   return onlineModel_->DDKernel()->ReadVariable(Variable(ReplyStatusItem::DeviceStatus));
                 }).value_or(nullptr);
      failed = !variable || variable->ErrorCode() != 0;
    }
  }
  if (failed) {
    // A variable that came back with an error gives its own code and text, so code 5 becomes
    // Error5. Without a variable there is nothing to quote, and the entry says No Connection.
    result += variable ? StatusEntry(variable->ErrorCode(), "Error" + std::to_string(variable->ErrorCode()),
                                     variable->ErrorText())
                       : StatusEntry(0, "Error0000", "No Connection");
    severity = 2;
  } else {
    AppendBitStatus(result, variable, true, severity, moreStatus);
    // The additional status costs a further exchange with the device, so it is fetched only when a
    // set bit asks for it.
    if (moreStatus) AppendCommand48Status(result, severity);
  }
  // With no bit set there are no entries, and the result stays an empty string without the
  // enclosing element; the flag is then ok.
  if (!result.empty()) result = "<fdt:StatusInformation>" + result + "</fdt:StatusInformation>";
  flag = severity == 0 ? "ok" : severity == 1 ? "warning" : "error";
  if (xmlTester_) TryStep([&] { xmlTester_->Test(result, "GetCurrentDeviceStatus result"); });
  return result;
}

// Returns an empty string when the DTM state does not take online requests, and throws when the
// template cannot be read. A device that cannot be reached still gives a full document, with the
// flag error.
std::string clsFDT12BusinessObject::GetDeviceStatus() {
  if (!DtmState::TakesOnlineRequests(dtmState_)) return std::string();
  if (dtmState_ == DtmState::CommunicationSet) TryStep([&] { RequeueConnect(); });
  std::string flag;
  const std::string status = GetCurrentDeviceStatus(flag);
  if (flag.empty()) flag = "ok";
  CLockObject lock;
  if (onlineModel_) lock.SetLock(onlineModel_->DDGUI());
  std::string document = xmlTools::ReadTemplateFile(kStatusTemplate);
  if (document.empty()) {
    throw ComError(E_FAIL, kSource, std::string("Cannot load XML Template: ") + kStatusTemplate);
  }
  document = ReplaceAll(ReplaceAll(document, kStatusInformation, status), "$(STATUS_FLAG)", flag);
  TraceFdtCall("IDtmOnlineDiagnosis_GetDeviceStatus\nresult: " + document);
  if (xmlTester_) TryStep([&] { xmlTester_->Test(document, "IDtmOnlineDiagnosis_GetDeviceStatus result"); });
  return document;
}

// Returns true as soon as no connect job is pending, at once if there was none. That does not say
// the connection succeeded: OnlineCompareAnswer checks the online state for itself. False means
// the time limit passed with the job still pending.
bool clsFDT12BusinessObject::WaitForConnectJob() {
  const std::uint32_t started = EventLoop::Current().TickCount();
  clsEventDispatcher dispatcher;
  dispatcher.DoInitialize();
  while (jobHandler_->HasConnectJob()) {
    // Taking the difference of two tick counts, not comparing with a deadline, holds when an
    // unsigned 32-bit counter wraps: from 0xFFFFFFF0 to 0x10 is 32 ms.
    if (EventLoop::Current().TickCount() - started >= kCompareConnectWaitMs) return false;
    // Events are dispatched on each pass, so work that depends on them is not held up by this
    // wait.
    dispatcher.DoDispatch();
    EventLoop::Current().WaitForEvents(kWaitPassMs);
  }
  return true;
}

// Loads all three templates before anything is asked of the device, so a missing one throws at
// once and not after a long compare. The connect job must be finished before OnlineCompareAnswer
// runs, since that reads from the device.
std::string clsFDT12BusinessObject::IDtmOnlineDiagnosis_Compare() {
  if (!DtmState::TakesOnlineRequests(dtmState_)) return std::string();
  const auto online = OnlineComponents();
  CLockObject lock;
  if (online) lock.SetLock(online->DDGUI());
  const std::string comError = xmlTools::ReadTemplateFile(kComErrorTemplate);
  const std::string equal = xmlTools::ReadTemplateFile(kEqualTemplate);
  const std::string notEqual = xmlTools::ReadTemplateFile(kNotEqualTemplate);
  if (comError.empty() || equal.empty() || notEqual.empty()) throw ComError(E_FAIL, kSource, std::string());

  if (dtmState_ == DtmState::CommunicationSet) TryStep([&] { RequeueConnect(); });
  if (!WaitForConnectJob()) {
    if (auto events = FrameEvents()) {
      TryStep([&] {
        events->OnErrorMessage(systemTag_, "Compare Failed: the device was not connected within " +
                                               std::to_string(kCompareConnectWaitMs / 1000) + " s");
      });
    }
    return comError;
  }
  const std::string answer = OnlineCompareAnswer(comError, equal, notEqual);
  if (xmlTester_) TryStep([&] { xmlTester_->Test(answer, "IDtmOnlineDiagnosis_Compare result"); });
  TraceFdtCall("IDtmOnlineDiagnosis_Compare\nresult: " + answer);
  return answer;
}

// Picks one of the three loaded documents. Equal is given only when the walk reaches the end of
// the menu; the first difference gives not equal, and whatever prevents a comparison gives the
// communication error. The reasons go to the frame as messages, but only if the settings ask for
// them.
std::string clsFDT12BusinessObject::OnlineCompareAnswer(const std::string& comError, const std::string& equal,
                                                        const std::string& notEqual) {
  const auto events = FrameEvents();
  const auto& settings = StdCodeParams();
  const bool showErrors = settings && settings->PrmCompareShowErrorVariables();
  const auto tell = [&](const std::string& text) {
    if (showErrors && events) TryStep([&] { events->OnErrorMessage(systemTag_, text); });
  };
  const auto online = onlineModel_;
  // A connection that found no device cannot compare; the result another transaction left does
  // not tell.
  if (!online || GetOnlineState() == DTMOnlineStateNoDevice) return comError;
  std::string unusedFlag;
  GetCurrentDeviceStatus(unusedFlag);
  // The device status read checked the device's identity: another device is not compared. The
  // wrapper leaves the wrong-device state at once and answers from the online model's own values,
  // so its last identity check tells it.
  const auto wrapper = std::dynamic_pointer_cast<CDDCommWrapper>(online->HARTComm());
  if (GetOnlineState() == DTMOnlineStateWrongDevice || (wrapper && wrapper->ConnCheckState() == ccsWrongDevice)) {
    tell("COMPARE FAILED (WRONG DEVICE)");
    return comError;
  }

  const auto onlineKernel = online->DDKernel();
  DDMenuPtr menu =
      TryValue([&] {
        return onlineKernel->GetMenu(DDDefinition::Create(LibraryItem::OnlineCompareMenu, DDItemKind::Menu));
      }).value_or(nullptr);
  if (!menu) {
    // Without a dedicated compare menu, the standard menu entry 1 named by the kernel information
    // takes its place. If that gives none either, there is no list of variables to compare.
    menu = TryValue([&]() -> DDMenuPtr {
             const auto information = GetKernelInformation();
             if (!information) return nullptr;
             return onlineKernel->GetMenu(
                 DDDefinition::Create(StripMenuName(information->StdMenuEntry(1)), DDItemKind::Menu));
           }).value_or(nullptr);
  }
  if (!menu) return comError;

  const std::string title = LangText(AccessStandardString(kCompareTitle).ToString(), Variant(languageCode_));
  const auto progress = [&](std::int16_t percent, bool show) {
    if (events) TryStep([&] { events->OnProgress(systemTag_, title, percent, show); });
  };
  // A compare cut short by the communication closes its progress display too.
  const auto abandon = [&] {
    progress(100, false);
    return comError;
  };

  // Equal is the starting value and only a difference replaces it. A menu without items, or with
  // none that qualifies for comparison, therefore answers equal.
  std::string answer = equal;
  progress(0, true);
  const auto offlineKernel = OfflineComponents()->DDKernel();
  std::vector<std::shared_ptr<DDMenuItem>> items;
  if (menu->Items()) items = menu->Items()->Items();
  const auto count = static_cast<std::int32_t>(items.size());
  VariableOutcomeReader reader;
  for (std::int32_t n = 1; n <= count; ++n) {
    const auto& item = items[static_cast<std::size_t>(n - 1)];
    const auto& definition = item ? item->Definition() : nullptr;
    // Menu items of other kinds are not compared, but they still count in the progress.
    if (definition && definition->Kind() == DDItemKind::Variable) {
      const auto read = TryValue([&] { return reader.Read(onlineKernel, definition); });
      const auto device = read ? read->variable : nullptr;
      if (device) {
        // What this variable's own read met.
        const std::int32_t lastResult = read->transaction.result;
        // This test comes before the one for stored variables, so a lost connection ends the
        // compare even on a local or dynamic variable that would not be compared.
        if (IsOneOf(lastResult, {kCommAborted, kCommNoDevice, kCommNoReply})) {
          tell("COMPARE FAILED (LAST COMM RESULT): " + CommResultName(lastResult) + "[" + std::to_string(lastResult) +
               "]");
          return abandon();
        }
        // One of these codes without a text does not stop here. A variable that is to be compared
        // is then caught by the check for any nonzero code further down.
        if (IsOneOf(device->ErrorCode(), {-2, -3, -4}) && !device->ErrorText().empty()) {
          tell("COMPARE FAILED (VALUE): VARIABLE " + definition->Name() + " [" + device->ErrorText() + "]");
          return abandon();
        }
      }
      const auto stored = TryValue([&] { return offlineKernel->GetVariable(definition); }).value_or(nullptr);
      // Local and dynamic variables are left out, as is any variable the offline kernel does not
      // give: there is no lasting stored value to hold the device against.
      if (stored && !stored->IsLocal() && !stored->IsDynamic()) {
        // A compared variable the device did not give leaves the answer unknown, never equal.
        if (!device || device->ErrorCode() != 0) {
          tell("COMPARE FAILED (NOT READ): VARIABLE " + definition->Name() +
               (device ? " [" + device->ErrorText() + "]" : std::string()));
          return abandon();
        }
        std::string difference;
        // Values count only when both sides are valid. Valid on one side alone is a difference by
        // itself; invalid on both sides is no difference, whatever the values are.
        if (stored->Validity() && device->Validity()) {
          if (!SameComparedVariableValue(*stored, *device)) difference = "COMPARE FAILED (VALUE): VARIABLE ";
        } else if (stored->Validity() != device->Validity()) {
          difference = "COMPARE FAILED (VALIDITY): VARIABLE ";
        }
        if (!difference.empty()) {
          std::string flag;
          // The status is read again here, so the document carries the state at the moment the
          // difference was found, not the one from the start of the compare.
          const std::string status = GetCurrentDeviceStatus(flag);
          tell(difference + definition->Name());
          answer = ReplaceAll(notEqual, kStatusInformation, status);
          break;
        }
      }
    }
    // Dividing by count + 1 keeps the loop below 100, which is left for the closing call. With
    // three items the steps are 25, 50 and 75.
    progress(static_cast<std::int16_t>((n * 100 + 1) / (count + 1)), true);
  }
  // Reached after a full walk and after a difference alike, so the progress display is closed in
  // both cases.
  progress(100, false);
  return answer;
}

}  // namespace qv
