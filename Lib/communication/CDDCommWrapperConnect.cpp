// CDDCommWrapper: address information, connect, identity check, disconnect and reconnection.

#include <algorithm>
#include <array>

#include "Lib/common/API32Helpers.h"
#include "Lib/common/BusCategory.h"
#include "Lib/common/clsEventDispatcher.h"
#include "Lib/common/modDDPrintF.h"
#include "Lib/communication/CCommunicationObject.h"
#include "Lib/communication/CDDCommWrapper.h"
#include "Lib/communication/CHartDataExchange.h"
#include "interfaces/dd/LibraryItemNames.h"
#include "interfaces/dtm/ICommBusinessObject.h"
#include "interfaces/dtm/DtmState.h"
#include "interfaces/dtm/IDtmStateHolder.h"
#include "Lib/communication/clsFDTComm.h"
#include "Lib/database/IDDWorkerDBInternal.h"
#include "interfaces/dd/CommResult.h"
#include "interfaces/dd/ICommandExecuteOutcome.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/gui/IDDDTMGUI.h"
#include "interfaces/dd/IDDKernel.h"
#include "interfaces/dd/IDDWorkerDB.h"
#include "interfaces/dtm/IFdtModelProvider.h"
#include "platform/automation/Collection.h"
#include "platform/automation/Conversions.h"
#include "platform/com/errors/ComError.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/com/errors/ScopeGuards.h"
#include "platform/eventloop/EventLoop.h"
#include "platform/eventloop/UiAsyncPump.h"
#include "platform/fdt/IDtmEvents.h"
#include "platform/fdt/IFdtContainer.h"
#include "platform/fieldtypes/DDClassFlags.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/hart/DelayedResponse.h"
#include "platform/fieldtypes/DDCommand.h"
#include "platform/fieldtypes/DDDataItem.h"
#include "platform/fieldtypes/DDDataItemList.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDEnumValue.h"
#include "platform/fieldtypes/DDEnumValueList.h"
#include "platform/fieldtypes/DDMenu.h"
#include "platform/fieldtypes/DDMenuItem.h"
#include "platform/fieldtypes/DDMenuItemList.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDTransaction.h"
#include "platform/fieldtypes/DDTransactionList.h"
#include "platform/fieldtypes/DDTypeInfo.h"
#include "platform/fieldtypes/DDVariable.h"
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlEscape.h"
#include "platform/hart/HartCodes.h"

namespace qv {

namespace {
// Compared as exact text with the model's bus category id in IsIpcBus. A match makes the tag come
// from the stored variable alone, without the HART command that reads it.
constexpr const char* kIpcBus = "30BB6757-BCFF-4744-8C75-A89E0A4A354C";
constexpr const char* kCrLf = "\r\n";
// Matched by exact name against the items of command 0's first reply. An item with a name outside
// this list takes no part in the identity check, and the array size has to grow with the list.
constexpr std::array<const char*, 6> kIdentityItems = {"manufacturer_id",      "device_type",      "universal_revision",
                                                       "transmitter_revision", "software_revision", "hardware_revision"};

// Why the identity check's command 0 gave no identity: the status of its reply, as the other
// requests name it.
std::string IdentityNotGivenText(const StatusBytes& status, std::int32_t errorCode) {
  // An error code counts as a communication error only when it fits in one byte and carries the
  // flag. Any larger or negative value is not a status byte, so the first status byte of the reply
  // is used instead.
  const bool communicationError =
      (errorCode & ~0xFF) == 0 && (errorCode & HartResponseCode::CommunicationErrorFlag) != 0;
  const std::uint32_t code = communicationError ? static_cast<std::uint32_t>(errorCode) : status[0];
  std::string cause;
  // Tested before the status byte, because without an answer that byte says nothing about the
  // cause.
  if (errorCode == kReplyNoAnswerError) {
    cause = "the device did not answer";
  } else if ((code & HartResponseCode::CommunicationErrorFlag) != 0) {
    static const char* const digits = "0123456789ABCDEF";
    // Two hexadecimal digits, high half first: a flagged code of 0x88 gives "communication error
    // 0x88".
    cause = std::string("communication error 0x") + digits[(code >> 4) & 0xF] + digits[code & 0xF];
  } else if (const auto unfinished = UnfinishedRequestText(code)) {
    cause = *unfinished;
  } else if (code != 0) {
    cause = "the device refused it (response code " + std::to_string(code) + ")";
  } else {
    // Reached when the variable reports an error although the code is 0, so neither a refusal nor
    // a communication error explains the absent value.
    cause = "the reply was cut short";
  }
  return "The identity check's command 0: " + cause;
}

// Replaces in place and continues behind the inserted text, so a replacement that contains the
// search text is not replaced again and the loop ends. The search text must not be empty, since an
// empty one matches at every position.
void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
  for (std::size_t pos = text.find(what); pos != std::string::npos; pos = text.find(what, pos + with.size())) {
    text.replace(pos, what.size(), with);
  }
}

// Finds an item in the command's first transaction, in the request or the reply list. Positions
// count from 1, and the result is null when the command, the transaction, the list or the position
// is absent, so callers test only the result.
DDDataItemPtr TransactionItem(const DDCommandPtr& command, bool reply, std::int32_t position) {
  if (!command || !command->Transactions() || command->Transactions()->Count() < 1) return nullptr;
  auto transaction = command->Transactions()->Item(1);
  auto list = reply ? transaction->Reply() : transaction->Request();
  if (!list || list->Count() < position) return nullptr;
  return list->Item(position);
}

// A value that cannot be converted gives an empty text, which callers cannot tell from a value
// that is itself empty.
std::string ValueText(const Variant& value) {
  return TryValue([&] { return CStr(value); }).value_or(std::string());
}

// Asks the database entry, not the kernel. A definition without an entry, or an entry that yields
// no variable, counts as not marked.
bool IsMarkedToBeWritten(const IDDWorkerDBPtr& db, const DDDefinitionPtr& definition) {
  const auto entry = db->ReadObject(definition);
  const auto variable = entry ? entry->MakeVariable() : nullptr;
  return variable && variable->ToBeWritten();
}
}  // namespace

bool CDDCommWrapper::IsIpcBus() { return GetBusCategoryId(m_ComponentModel) == kIpcBus; }

// ---------------------------------------------------------------------------------------------
// Initialize and address information

void CDDCommWrapper::Initialize() {
  // Emulation is on while the definitions and first values are collected, and is set again at the
  // end, so the wrapper leaves this method offline whatever the steps in between did.
  SetEmulate(true);
  m_Asynchronizer->StartTimer(2000);
  auto kernel = Kernel();
  auto db = WorkerDB();
  auto gui = Gui();
  auto valueOf = [&](const DDDefinitionPtr& definition) -> Variant {
    if (!kernel || !definition) return Variant();
    auto variable = kernel->GetVariable(definition);
    return variable ? variable->Value() : Variant();
  };
  // The polling address, the tag and the menu are three separate steps, so a failure in one still
  // lets the next run. The menu step therefore copes with a definition that was never set.
  TryStep([&] {
    m_PollAddrDef = DDDefinition::Create("polling_address", DDItemKind::Variable);
    if (!db || !db->ReadObject(m_PollAddrDef)) {
      // Without a polling_address variable, the first request item of the write command names the
      // variable that holds the address. If that is absent too, the address becomes 0.
      auto command = FindCommand(HartCommand::WritePollingAddress, "write_polling_address");
      auto item = TransactionItem(command, false, 1);
      if (item) {
        m_PollAddrDef = item->Definition();
        m_PolAddr = CLng(valueOf(m_PollAddrDef));
      } else {
        if (gui) gui->EvaluationError("No variable for HART polling address found!");
        m_PolAddr = 0;
      }
    } else {
      m_PolAddr = CLng(valueOf(m_PollAddrDef));
    }
  });
  TryStep([&] {
    m_TagDef = DDDefinition::Create("tag", DDItemKind::Variable);
    const bool hasTag = db && db->ReadObject(m_TagDef);
    // On this bus there is no search through the HART command: a model without a tag variable
    // simply has an empty tag name.
    if (IsIpcBus()) {
      m_TagName = hasTag ? ValueText(valueOf(m_TagDef)) : std::string();
    } else if (!hasTag) {
      auto command = FindCommand(HartCommand::ReadTagDescriptorDate, "read_tag_descriptor_date");
      // Item 3 of the reply is the tag, because a HART reply description starts with the response
      // code and the device status.
      auto item = TransactionItem(command, true, 3);
      if (item) {
        m_TagDef = item->Definition();
        m_TagName = ValueText(valueOf(m_TagDef));
      } else {
        if (gui) gui->EvaluationError("No variable for HART tag found!");
        m_TagName.clear();
      }
    } else {
      m_TagName = ValueText(valueOf(m_TagDef));
    }
  });
  TryStep([&] {
    auto menu = std::make_shared<DDMenu>();
    menu->SetDefinition(DDDefinition::Create(m_CommunicationMenu, DDItemKind::Menu));
    menu->SetLabel(GetResourceString(1500));
    // These entries decide what CopyConnectionSettings carries between the offline and the online
    // model, as it walks this menu. A variable added here is copied as well. The two known
    // definitions are copied, so the menu does not share them with the members.
    for (const auto& definition :
         {m_TagDef ? m_TagDef->Copy() : nullptr, m_PollAddrDef ? m_PollAddrDef->Copy() : nullptr,
          DDDefinition::Create(LibraryItem::DynAvailTime, DDItemKind::Variable)}) {
      if (!definition) continue;
      auto item = std::make_shared<DDMenuItem>();
      item->SetDefinition(definition);
      menu->Items()->Add(item, 0, 0);
    }
    if (db) {
      // Replaces the stored menu of that name; a model without one gets it added, so that the
      // connection settings can be copied between the models.
      auto entry = DDObject::Create(menu);
      if (db->ReadObject(menu->Definition())) {
        db->WriteObject(entry);
      } else {
        db->AddObject(entry);
      }
    }
  });
  SetEmulate(true);
}

// Refreshes the members first and then hands them out. Offline they come from the database, online
// from the device, which can include a due identity check. If that check ends the connection, the
// output arguments stay untouched, so a caller must not rely on them afterwards. Several callers
// here drop the outputs and want only the refresh.
void CDDCommWrapper::GetAddressInformation(std::int32_t& PolAddr, std::string& TagName, std::string& LongAddr) {
  auto writeOutputs = [&] {
    PolAddr = m_PolAddr;
    TagName = m_TagName;
    LongAddr = m_LongAddr;
  };
  auto self = std::dynamic_pointer_cast<IDDCommWrapper>(shared_from_this());
  // Only the online model's own wrapper pulls the data set's settings, and only while emulating.
  // Once real communication runs, the values read from the device must not be overwritten from the
  // offline side.
  TryStep([&] {
    auto online = OnlineModel();
    if (online && online->HARTComm() == self && m_Emulate) CopyConnectionSettings(true);
  });
  // The wrapper attached to the model decides whether this is an offline call. The own flag serves
  // only when there is no model or no attached wrapper, or when asking fails.
  bool emulating = m_Emulate;
  TryStep([&] {
    if (m_ComponentModel) {
      if (auto comm = m_ComponentModel->HARTComm()) emulating = comm->Emulate();
    }
  });
  auto db = WorkerDB();
  auto kernel = Kernel();
  if (emulating) {
    TryStep([&] {
      if (db && m_PollAddrDef) {
        if (auto entry = db->ReadObject(m_PollAddrDef)) {
          m_PolAddr = CLng(entry->MakeVariable()->Value());
          db->SetVariableAvailable(m_PollAddrDef, true);
        }
      }
      if (db && m_TagDef) {
        if (auto entry = db->ReadObject(m_TagDef)) {
          const auto tag = entry->MakeVariable();
          m_TagName = ValueText(tag->Value());
          // The blanks stand for an empty tag given; an edit of it keeps its mark. A tag the
          // data set does not hold stays without a value, so that a download does not write it.
          if (m_TagName.empty() && !tag->Value().IsEmpty()) {
            db->WriteValue(m_TagDef, Variant(std::string(8, ' ')));
            db->SetVariableToBeWritten(m_TagDef, tag->ToBeWritten());
            // Read back after the write, so that m_TagName holds the text as the database now
            // gives it.
            if (auto again = db->ReadObject(m_TagDef)) m_TagName = ValueText(again->MakeVariable()->Value());
          }
        }
      }
    });
    writeOutputs();
    return;
  }
  // A due identity check runs before the polling address is read, with the tag: that read needs a
  // transaction, every transaction waits for the check, and looking for the read command builds the
  // attributes of several commands. The device sees the same commands in the same order.
  if (m_ConnCheckState == ccsCheckRequest) {
    if (!CheckIdentityAndReadTag()) return;
    ReadPollingAddress();
    writeOutputs();
    return;
  }
  // When the read fails, the last known address, tag and long address are still handed out, and
  // the tag is not read.
  if (!ReadPollingAddress()) {
    writeOutputs();
    return;
  }
  if (CheckIdentityAndReadTag()) writeOutputs();
}

// The polling-address variable read online (made available when the read left it unavailable);
// false when that failed.
bool CDDCommWrapper::ReadPollingAddress() {
  auto kernel = Kernel();
  auto db = WorkerDB();
  return TryStep([&] {
    // Without a kernel, a definition or a variable nothing is read, m_PolAddr keeps its value and
    // the result is still true. Only an error during the step gives false.
    if (kernel && m_PollAddrDef) {
      auto variable = kernel->ReadVariable(m_PollAddrDef);
      if (variable) {
        if (!variable->Available()) {
          variable->SetAvailable(true);
          if (db) {
            if (auto entry = variable->MakeObject()) {
              db->WriteObject(entry);
              if (auto gui = Gui()) gui->ShowObject(entry);
            }
          }
        }
        m_PolAddr = CLng(variable->Value());
      }
    }
  });
}

// The identity check when it may start, then the tag; false when the check ended the connection
// (no device or the wrong device).
bool CDDCommWrapper::CheckIdentityAndReadTag() {
  // When the state change is not granted, no check runs here and the method goes straight on to
  // the tag.
  if (CheckConnectionState(ccsCheckInProgress)) {
    // Emulator mode 1 has no device to identify, so the state moves to checked without command 0
    // being sent.
    if (m_EmulatorMode == 1) {
      CheckConnectionState(ccsChecked);
      SetEmulate(false);
      StoreLastResult(kCommSuccess);
    } else if (!RunIdentityCheck()) {
      return false;
    }
  }
  if (!IsIpcBus()) {
    // Tested after the check, since a passed check is what switches emulation off. While it is
    // still on, the tag keeps its previous text.
    if (!m_Emulate && m_TagDef) m_TagName = ReadTagFromDevice();
  } else {
    auto kernel = Kernel();
    auto variable = kernel && m_TagDef ? kernel->GetVariable(m_TagDef) : nullptr;
    m_TagName = variable ? ValueText(variable->Value()) : std::string();
  }
  return true;
}

// Stores the given address and tag and then runs GetAddressInformation for its effect on the
// members. The long address argument is ignored. When the wrapper is online, that last call talks
// to the device and can run a due identity check.
void CDDCommWrapper::SetAddressInformation(std::int32_t PolAddr, const std::string& TagName, const std::string&) {
  auto db = WorkerDB();
  m_PolAddr = PolAddr;
  TryStep([&] {
    if (db && m_PollAddrDef) {
      db->WriteValue(m_PollAddrDef, Variant(PolAddr));
      // Cleared after the value is written, so the address ends without a mark and is not taken
      // for an edit still to be sent. The tag below is handled alike.
      db->SetVariableToBeWritten(m_PollAddrDef, false);
    }
  });
  m_TagName = TagName;
  TryStep([&] {
    if (db && m_TagDef) {
      db->WriteValue(m_TagDef, Variant(TagName));
      db->SetVariableToBeWritten(m_TagDef, false);
    }
  });
  std::int32_t a = 0;
  std::string b, c;
  GetAddressInformation(a, b, c);
}

// The identity check; false when it ended the connection (no device or the wrong device).
bool CDDCommWrapper::RunIdentityCheck() {
  // Sends command 0, then compares the identity items of its reply with the limits in the device
  // description. There are three ends: no identity given leads to the no-device state, a value
  // outside its limits to the wrong-device state, and otherwise the check passes and emulation
  // goes off.
  auto kernel = Kernel();
  auto db = WorkerDB();
  auto command = FindCommand(HartCommand::ReadUniqueIdentifier, "read_unique_identifier");
  // Nothing sent: all status bytes 0.
  TransactionOutcome identity = TransactionOutcome::NothingSent();
  if (command && kernel) {
    // Set only while command 0 runs, and taken back both on the normal path and when a ComError
    // passes through to the caller. Left on, it would make later requests look like part of the
    // identity check.
    m_IdentityRead = true;
    try {
      identity = ExecuteCommandWithOutcome(kernel, command, 0);
    } catch (const ComError&) {
      m_IdentityRead = false;
      throw;
    }
    m_IdentityRead = false;
  }
  std::string list;
  bool failed = false;
  if (command && command->Transactions() && command->Transactions()->Count() >= 1) {
    auto reply = command->Transactions()->Item(1)->Reply();
    // Starts at 3 because the first two reply items are the response code and the device status,
    // which say nothing about the device's identity.
    for (std::int32_t position = 3; reply && position <= reply->Count(); ++position) {
      auto item = reply->Item(position);
      if (!item || !item->IsVariable() || !item->Definition()) continue;
      const auto& name = item->Definition()->Name();
      if (std::find(kIdentityItems.begin(), kIdentityItems.end(), name) == kIdentityItems.end()) continue;
      const DDVariablePtr variable =
          TryValue([&] { return kernel ? kernel->ReadVariable(item->Definition()) : nullptr; }).value_or(nullptr);
      // An answer without the identity (a communication error, busy past the retries, a refusal,
      // a delayed response that never ended) shows no device, not another one.
      if (variable && variable->ErrorCode() != 0) {
        m_NoDeviceReason = IdentityNotGivenText(identity.status, variable->ErrorCode());
        // The reason is valid only during the state change below. The guard clears it even if that
        // change throws, so a later no-device state does not show an old cause.
        const ScopeExit forget([this] { m_NoDeviceReason.clear(); });
        ProcessOnlineState(DTMOnlineStateNoDevice);
        return false;
      }
      const bool described = variable && TryStep([&] {
        // A variable without a label is named by its DD name.
        std::string label = Language(variable->Label());
        if (label.empty()) label = name;
        // Example for a label Revision, a value of 4 and a range from 5 to 7: the entry shows
        // DEVICE: 4 and EXPECTED: 5..7 with [!] behind it, and the check fails. Passing items are
        // listed too, so the message shows the whole identity.
        std::string line = kCrLf;
        line.append("\t").append(label).append(":").append(kCrLf);
        line.append("\t\tDEVICE: ").append(CurrentValueText(variable));
        const std::string allowed = AllowedValuesText(variable);
        // The value is tested only when there is something to compare it with. Without allowed
        // values there is no EXPECTED part and the item cannot fail.
        if (!allowed.empty()) {
          line += kCrLf;
          line += "\t\tEXPECTED: ";
          line += allowed;
          // A variable in recursion may lie outside its limits without failing the check. If the
          // database cannot answer, the variable is treated as an ordinary one.
          const bool inRecursion =
              TryValue([&] { return db && db->IsVariableInRecursion(item->Definition()); }).value_or(false);
          const bool bad = variable->ErrorCode() != 0 || (!variable->CheckValue(true) && !inRecursion);
          if (bad) {
            failed = true;
            line += " [!]";
          }
        }
        // Appended last, so an item whose description breaks off leaves no half-written entry. It
        // then gets the Unknown Error line, which by itself does not fail the check.
        list += line;
      });
      if (!described) list += std::string(kCrLf) + "\tUnknown Error";
    }
  }
  if (failed) {
    // The state is set and emulation is on before the message appears and the online state
    // changes, so whatever those two trigger already finds the wrapper offline.
    CheckConnectionState(ccsWrongDevice);
    SetEmulate(true);
    ShowUserMessage(Text(1051), Text(21100) + list);
    ProcessOnlineState(DTMOnlineStateWrongDevice);
    return false;
  }
  CheckConnectionState(ccsChecked);
  SetEmulate(false);
  return true;
}

// Builds the EXPECTED text. Type codes 0 to 3 list their ranges, code 4 lists its enumeration
// values, and other types, or a variable without type information, give the current value. An
// error while listing gives an empty text, which makes the caller skip the comparison.
std::string CDDCommWrapper::AllowedValuesText(const DDVariablePtr& variable) {
  const auto& type = variable->TypeInfo();
  const std::int32_t code = type ? type->TypeCode() : -1;
  if (code < 0 || code > 4) return ValueText(variable->Value());
  const auto allowed = TryValue([&] {
    std::string text;
    if (code <= 3) {
      // LastRangeIndex is included in the loop. Two ranges, one from 1 to 5 and one with only a
      // minimum of 10, give "1..5, >= 10".
      for (std::int32_t i = 0; i <= type->LastRangeIndex(); ++i) {
        const Variant min = type->MinValue(i);
        const Variant max = type->MaxValue(i);
        const bool hasMin = !min.IsNull() && !min.IsEmpty();
        const bool hasMax = !max.IsNull() && !max.IsEmpty();
        std::string entry;
        if (hasMin && hasMax) {
          entry = ValueText(min) + ".." + ValueText(max);
        } else if (hasMax) {
          entry = "<= " + ValueText(max);
        } else if (hasMin) {
          entry = ">= " + ValueText(min);
        }
        if (!text.empty()) text += ", ";
        text += entry;
      }
      return text;
    }
    if (const auto& values = type->EnumValues()) {
      for (const auto& entry : values->Items()) {
        if (!entry) continue;
        if (!text.empty()) text += ", ";
        // The number comes first and its description in brackets, for example "1 (On), 2 (Off)".
        text += std::to_string(entry->Value()) + " (" + Language(entry->Description()) + ")";
      }
    }
    return text;
  });
  return allowed.value_or(std::string());
}

std::string CDDCommWrapper::CurrentValueText(const DDVariablePtr& variable) {
  std::string text = Language(GetVariableDisplayString(variable));
  const auto& type = variable->TypeInfo();
  // The number is added only to an enumerated value that passes its check: value 6 shown as
  // Pressure becomes "Pressure (6)". Other values keep the plain display text.
  if (type && type->TypeCode() == DDTypeCode::Enumerated && variable->CheckValue(true)) {
    text += " (" + ValueText(variable->Value()) + ")";
  }
  return text;
}

// A tag variable that is still available is returned without traffic. MarkDeviceVariables clears
// that availability on connect, which is what leads to a fresh read here. Without a kernel or a
// definition the known name is kept, while a failed read gives an empty text.
std::string CDDCommWrapper::ReadTagFromDevice() {
  auto kernel = Kernel();
  if (!kernel || !m_TagDef) return m_TagName;
  auto variable = kernel->GetVariable(m_TagDef);
  if (variable && variable->Available()) return ValueText(variable->Value());
  TryStep([&] {
    if (auto command = FindCommand(HartCommand::ReadTagDescriptorDate, "read_tag_descriptor_date")) {
      if (command->Transactions() && command->Transactions()->Count() >= 1) {
        // ExecuteCommand gets the transaction's own number, which need not equal its position 1 in
        // the list. A failure is dropped, and the variable read below still gets its try.
        kernel->ExecuteCommand(command, static_cast<std::int16_t>(command->Transactions()->Item(1)->Number()));
      }
    }
  });
  return TryValue([&] {
           const auto read = kernel->ReadVariable(m_TagDef);
           return read ? ValueText(read->Value()) : std::string();
         })
      .value_or(std::string());
}

// ---------------------------------------------------------------------------------------------
// Connect

bool CDDCommWrapper::Connect() {
  // Takes back what DisConnect set, so the recovery timer may act again after a connection lost
  // later. The flags are reset before the start because the steps that follow can read them.
  m_SuppressReconnect = false;
  m_Reconnecting = false;
  return StartConnect();
}

// True means that a connect was started or that the state needs none, not that the device is
// connected. The disconnecting states also return true without starting anything, and states not
// listed, such as no device, return false.
bool CDDCommWrapper::StartConnect() {
  const std::int32_t state = CurrentOnlineState();
  switch (state) {
    case DTMOnlineStateNotConnected: {
      // Requests left from an earlier connection are dropped, so that they are not counted or
      // waited for in the new one.
      m_CommandsInProgress.clear();
      if (!ProcessOnlineState(DTMOnlineStateConnecting)) {
        ProcessOnlineState(DTMOnlineStateNotConnected);
        return false;
      }
      // Emulator mode 1 gets no connect response, so the completion that OnConnectResponse would
      // do is done here.
      if (m_EmulatorMode == 1) CompleteConnect();
      return true;
    }
    case DTMOnlineStatePrepareDisonnect:
    case DTMOnlineStateDisconnecting:
    case DTMOnlineStateConnecting:
    case DTMOnlineStateConnected:
      return true;
    default:
      return false;
  }
}

// Sends the FDT connect request. True means the request was accepted or a connection reference
// already exists; the outcome arrives later in OnConnectResponse. A refusal or an error during the
// call removes the request again and ends in the no-device state.
bool CDDCommWrapper::SendConnectRequest() {
  if (!m_CommRef.empty()) return true;
  if (!m_Proxy) return false;
  CheckConnectionState(ccsConnecting);
  {
    // Called for its effect: it refreshes m_PolAddr and m_TagName, which go into the document
    // below.
    std::int32_t a = 0;
    std::string b, c;
    GetAddressInformation(a, b, c);
  }
  if (!m_ComponentModel) return false;
  TryStep([&] {
    if (auto gui = Gui()) gui->StopCurrentEditing();
  });
  if (m_EmulatorMode == 1) {
    SetEmulate(false);
    CompleteConnect();
    return true;
  }
  std::string document =
      "<?xml version=\"1.0\"?><FDT xmlns=\"x-schema:FDTHARTCommunicationSchema.xml\" "
      "xmlns:fdt=\"x-schema:FDTDataTypesSchema.xml\"><ConnectRequest fdt:tag=\"$TAG\"><ShortAddress "
      "shortAddress=\"$ADDR\"/></ConnectRequest></FDT>";
  // The address goes in before the tag. In the other order, a tag that happens to contain $ADDR
  // would have that part replaced as well. The tag is escaped because a quote or an ampersand in
  // it would break the attribute.
  ReplaceAll(document, "$ADDR", std::to_string(m_PolAddr));
  ReplaceAll(document, "$TAG", XmlEscapeAttribute(m_TagName));
  const std::string protocolId = GetBusCategoryId(m_ComponentModel);
  const std::string invokeId = CreateGuidString(false);
  auto request = std::make_shared<CCommunicationObject>();
  request->InitializeSync(m_ComponentModel, invokeId, CCommunicationObject::KindConnect, -1, nullptr);
  request->ComParent = std::dynamic_pointer_cast<ICommunicationHost>(shared_from_this());
  // Registered before the request is sent, since the response may arrive while ConnectRequest is
  // still running. OnConnectResponse looks the request up by this id and reports an unknown one as
  // an error.
  AddInProgress(request);
  const auto events = std::dynamic_pointer_cast<IFdtCommunicationEvents>(shared_from_this());
  const bool sent =
      TryValue([&] { return m_Proxy->ConnectRequest(events, invokeId, protocolId, document); }).value_or(false);
  if (sent) {
    StoreLastResult(kCommConnectAccepted);
    return true;
  }
  CommandsInProgressRemove(invokeId);
  SetBusinessDtmState(DtmState::CommunicationSet);
  ProcessOnlineState(DTMOnlineStateNoDevice);
  return false;
}

// Ends the request that SendConnectRequest registered. An empty response, unreadable XML or a
// CommunicationError element gives an error text and the no-device state. Otherwise the reference,
// tag and addresses are taken over and the connect is completed.
void CDDCommWrapper::OnConnectResponse(const std::string& invokeId, const std::string& response) {
  m_CommAborted = false;
  m_LinkEnded = false;
  auto request = FindRequest(invokeId);
  if (!request) {
    if (auto gui = Gui()) {
      TryStep([&] {
        gui->EvaluationError(Text(23001) + invokeId + kCrLf + response);
      });
    }
    return;
  }
  request->Response = response;
  if (!m_ComponentModel) return;
  std::string errorText;
  std::shared_ptr<XmlDocument> document;
  if (response.empty()) {
    errorText = Text(23004);
  } else {
    document = XmlDocument::Create();
    if (!document->LoadXml(response)) {
      errorText = Text(21101);
    } else {
      document->SetSelectionNamespaces("xmlns:fdt=\"x-schema:FDTDataTypesSchema.xml\"");
      if (!CHartDataExchange::GetXmlAttribute(*document, "FDT/fdt:CommunicationError", "communicationError", "").empty()) {
        // The channel's reason follows the text, so that the user learns why (busy, refused, no answer).
        const std::string reason =
            CHartDataExchange::GetXmlAttribute(*document, "FDT/fdt:CommunicationError", "descriptor", "");
        errorText = Text(21101) + (reason.empty() ? std::string() : kCrLf + reason);
      }
    }
  }
  if (!errorText.empty()) {
    SetEmulate(true);
    bool show = true;
    // An empty response stops automatic reconnection and is always shown. With the other errors
    // the message is held back while reconnecting, so that repeated attempts do not bring up a
    // message each time.
    if (response.empty()) {
      m_SuppressReconnect = true;
      m_Reconnecting = false;
    } else {
      show = !m_Reconnecting;
    }
    if (show) ShowUserMessage(Text(1051), errorText);
    // Stored before the state change, because both disconnect steps read this result to tell a
    // lost device from a working connection.
    StoreLastResult(kCommNoDevice);
    CheckConnectionState(ccsNoDevice);
    ProcessOnlineState(DTMOnlineStateNoDevice);
  } else {
    const auto attr = [&](const char* path, const char* name) {
      return CHartDataExchange::GetXmlAttribute(*document, path, name, "");
    };
    m_TagName = attr("FDT/ConnectResponse", "fdt:tag");
    // From here on a non-empty reference stands for an open connection: SendConnectRequest then
    // sends nothing, and the disconnect steps know there is something to close.
    m_CommRef = attr("FDT/ConnectResponse", "communicationReference");
    SetEmulate(false);
    // Without this element the previous long address stays. The parts are joined without
    // separators, so 17, 2, 10, 20 and 30 give 172102030, and the text cannot be split back into
    // its parts.
    if (document->selectSingleNode("FDT/ConnectResponse/LongAddress")) {
      m_LongAddr.clear();
      for (const char* name : {"manufacturerId", "deviceTypeId", "address1", "address2", "address3"}) {
        m_LongAddr += attr("FDT/ConnectResponse/LongAddress", name);
      }
    }
    TryStep([&] {
      const std::string shortAddress = attr("FDT/ConnectResponse/ShortAddress", "shortAddress");
      // A response without a short address keeps the polling address that was used for the
      // request.
      if (!shortAddress.empty()) m_PolAddr = CLng(Variant(shortAddress));
      CompleteConnect();
    });
  }
  // The request leaves the table only after the state changes. Until then IsConnecting still finds
  // it and reports a connect in progress, unless it has timed out.
  request->SetFinished(true);
  CommandsInProgressRemove(invokeId);
}

// Shared end of a real and an emulated connect. Device variables lose their availability when the
// refresh setting is 1, absent or unreadable; another value, such as 0, keeps them. This comes
// before the connection check, so that the reads made there do not return values from before the
// connect.
void CDDCommWrapper::CompleteConnect() {
  const bool mark = TryValue([&] {
                      const auto variable = DbVariable(LibraryItem::RefreshOnConnect);
                      return !variable || CLng(variable->Value()) == 1;
                    }).value_or(true);
  if (mark) MarkDeviceVariables(false);
  ProcessOnlineState(DTMOnlineStateCheckConnection);
  SetBusinessDtmState(DtmState::Online);
}

void CDDCommWrapper::MarkDeviceVariables(bool Available) {
  auto db = WorkerDB();
  if (!db) return;
  auto own = DatabaseInternal();
  // A failure here is dropped, so the connect goes on even if the variables could not be marked.
  TryStep([&] {
    if (own) {
      own->SetDeviceVariablesAvailable(Available);
    } else {
      db->SetVariableAvailable(nullptr, false);
    }
  });
}

// Runs a due identity check through GetAddressInformation and moves on to the connected state only
// if emulation is still off afterwards, as a wrong device switches it on. The result tells whether
// the wrapper is online now, also when no check was due.
bool CDDCommWrapper::CheckDeviceConnection() {
  if (m_ConnCheckState == ccsCheckRequest && !m_Emulate) {
    std::int32_t a = 0;
    std::string b, c;
    GetAddressInformation(a, b, c);
    if (!m_Emulate) ProcessOnlineState(DTMOnlineStateConnected);
  }
  return !m_Emulate;
}

// More than a query: if no live connect request is left while the check state still says
// connecting, the attempt is given up here and the wrapper goes to the no-device state.
bool CDDCommWrapper::IsConnecting() {
  for (const auto& [id, request] : m_CommandsInProgress) {
    if (request && request->Kind == CCommunicationObject::KindConnect &&
        !request->IsTimeOut(m_SyncTimeout, true, false)) {
      return true;
    }
  }
  if (m_ConnCheckState == ccsConnecting) {
    CheckConnectionState(ccsNotActive);
    StoreLastResult(kCommNoDevice);
    // Remove the timed-out connect request itself (not whatever entry happens to be last).
    std::vector<std::string> timedOut;
    // The ids are collected first and removed afterwards, because removing an entry while
    // iterating over the same map would invalidate the loop.
    for (const auto& [id, request] : m_CommandsInProgress) {
      if (request && request->Kind == CCommunicationObject::KindConnect) timedOut.push_back(id);
    }
    for (const auto& id : timedOut) CommandsInProgressRemove(id);
    ProcessOnlineState(DTMOnlineStateNoDevice);
  }
  return false;
}

// ---------------------------------------------------------------------------------------------
// Disconnect

bool CDDCommWrapper::DisConnect() {
  // Both flags are set before the steps run. The recovery timer then starts no new connect, and
  // PrepareDisconnectRequest waits for pending requests only when reconnection is suppressed.
  m_Reconnecting = false;
  m_SuppressReconnect = true;
  return DisConnectSteps();
}

bool CDDCommWrapper::PrepareDisconnectRequest() {
  if (m_Proxy && (!m_CommRef.empty() || m_EmulatorMode == 1)) {
    auto db = WorkerDB();
    // After a lost device the values are only marked unavailable. The settings go back to the data
    // set only from a live connection whose identity check is no longer due, so values of an
    // unchecked device do not reach it.
    if (m_LastResult == kCommNoDevice) {
      TryStep([&] {
        if (db) db->SetVariableAvailable(nullptr, false);
      });
    } else if (!m_Emulate && !m_CommRef.empty() && m_ConnCheckState != ccsCheckRequest) {
      CopyConnectionSettings(false);
    }
    // Waiting makes sense only for an intended disconnect while the device can still answer. After
    // a lost or aborted connection the pending requests are ended below without waiting.
    if (!m_CommandsInProgress.empty() && m_LastResult != kCommNoDevice && m_LastResult != kCommAborted &&
        m_SuppressReconnect) {
      WriteTrace("Enter loop to finish pending transactions");
      clsEventDispatcher dispatcher;
      dispatcher.DoInitialize();
      // Ends when every request finished; a request that gets no answer ends at its time-out.
      for (;;) {
        bool allFinished = true;
        // A copy of the table, because entries can be removed from it while requests are examined.
        // The shared pointers in the copy keep each request alive for this pass.
        const auto snapshot = m_CommandsInProgress;
        for (const auto& [id, request] : snapshot) {
          if (!request) continue;
          // Called for its effect, not its result: a request past its time-out becomes finished
          // here, which is why Finished is asked again right after.
          if (!request->Finished()) request->IsTimeOut(m_SyncTimeout, true, false);
          if (request->Finished()) {
            request->LockObject = nullptr;
          } else {
            allFinished = false;
          }
        }
        if (allFinished) break;
        // Answers arrive through events, so these must be handled for a request to finish. The
        // wait is limited, so the time-outs are checked again even if no event comes.
        dispatcher.DoDispatch();
        EventLoop::Current().WaitForEvents(kWaitPassMs);
      }
      WriteTrace("Enter loop to finish pending transactions");
    }
    if (!m_CommandsInProgress.empty()) FinishRequestsInFlight(true);
  } else {
    // With no connection to close, only emulation is switched on, through the wrapper attached to
    // the model if there is one, otherwise on this one.
    TryStep([&] {
      if (m_ComponentModel) {
        if (auto comm = m_ComponentModel->HARTComm()) {
          comm->SetEmulate(true);
        } else {
          SetEmulate(true);
        }
      }
    });
  }
  return true;
}

// Without a proxy or an open connection the state goes straight to not connected. Otherwise true
// means only that the request was accepted; the connection ends in OnDisconnectResponse.
bool CDDCommWrapper::SendDisconnectRequest() {
  if (!m_Proxy || (m_CommRef.empty() && m_EmulatorMode != 1)) {
    ProcessOnlineState(DTMOnlineStateNotConnected);
    return true;
  }
  const std::string invokeId = CreateGuidString(false);
  std::string document =
      "<?xml version=\"1.0\"?><FDT xmlns=\"x-schema:FDTHARTCommunicationSchema.xml\" "
      "xmlns:fdt=\"x-schema:FDTDataTypesSchema.xml\"><DisconnectRequest communicationReference=\"$REF\"/></FDT>";
  ReplaceAll(document, "$REF", XmlEscapeAttribute(m_CommRef));
  auto request = std::make_shared<CCommunicationObject>();
  request->InitializeSync(m_ComponentModel, invokeId, CCommunicationObject::KindDisconnect, -1, nullptr);
  request->ComParent = std::dynamic_pointer_cast<ICommunicationHost>(shared_from_this());
  // Must precede the sending: in emulator mode OnDisconnectResponse is called directly below and
  // has to find this request by its id.
  AddInProgress(request);
  // Emulation goes on before the request is sent, so reads made while the disconnect runs are
  // answered offline. A failed disconnect switches it off again in OnDisconnectResponse.
  TryStep([&] {
    if (auto comm = m_ComponentModel ? m_ComponentModel->HARTComm() : nullptr) {
      comm->SetEmulate(true);
    } else {
      SetEmulate(true);
    }
  });
  const bool sent = TryValue([&] {
                      if (m_EmulatorMode == 1) {
                        // Any non-empty response counts as a successful disconnect, so this text
                        // only has to be non-empty.
                        OnDisconnectResponse(invokeId, "EmulateOnly");
                        return true;
                      }
                      return m_Proxy->DisconnectRequest(invokeId, document);
                    }).value_or(false);
  if (sent) return true;
  // The request was refused. After a lost connection the wrapper ends not connected; otherwise it
  // is answered as a failed disconnect (back to Connected, the reference kept). Either way the
  // state does not hang in Disconnecting.
  if (m_LastResult == kCommNoDevice) {
    m_CommRef.clear();
    m_LongAddr.clear();
    FinishRequestsInFlight(false);
    ProcessOnlineState(DTMOnlineStateNotConnected);
  } else {
    OnDisconnectResponse(invokeId, "");
  }
  return false;
}

// An empty response means the disconnect failed. It then leads back to connected if a reference is
// still held, and to not connected if none is. A non-empty response clears the reference, the long
// address and the tag.
void CDDCommWrapper::OnDisconnectResponse(const std::string& invokeId, const std::string& response) {
  auto request = FindRequest(invokeId);
  if (!request) {
    if (auto gui = Gui()) {
      TryStep([&] {
        gui->EvaluationError(Text(23002) + invokeId + kCrLf + response);
      });
    }
    return;
  }
  std::int32_t target = DTMOnlineStateNotConnected;
  if (!response.empty()) {
    // The connection is gone only when the disconnect succeeded.
    m_LongAddr.clear();
    m_CommRef.clear();
    m_TagName.clear();
    SetBusinessDtmState(DtmState::CommunicationSet);
  } else {
    if (auto gui = Gui()) {
      TryStep([&] {
        gui->EvaluationError(Text(23005) + invokeId + kCrLf + response);
      });
    }
    target = DTMOnlineStateConnected;
  }
  FinishRequestsInFlight(false);
  // Returning to connected needs a reference. OnAbort may have cleared it in the meantime, and a
  // connected state without it could neither send nor disconnect.
  if (target == DTMOnlineStateConnected && m_CommRef.empty()) target = DTMOnlineStateNotConnected;
  ProcessOnlineState(target);
  if (target == DTMOnlineStateConnected) SetEmulate(false);
  m_CommAborted = false;
  // The local pointer keeps the request valid here, even if ending the requests in flight has
  // already taken it out of the table.
  request->Response = response;
  request->SetFinished(true);
}

// The channel has ended the connection itself, so no disconnect request is sent and the reference
// is dropped at once. Unlike a regular disconnect, the tag and the long address are kept. The
// calls to other objects are separate steps, so a failure in one does not keep the wrapper from
// reaching the not-connected state.
void CDDCommWrapper::OnAbort(const std::string&) {
  SetEmulate(true);
  m_CommRef.clear();
  m_CommAborted = true;
  if (auto business = std::dynamic_pointer_cast<ICommBusinessObject>(m_FDTModelProvider)) {
    TryStep([&] {
      business->AbortOnlineJobs();
    });
  }
  FinishRequestsInFlight(false);
  TryStep([&] {
    if (m_FDTModelProvider) {
      if (auto events = std::dynamic_pointer_cast<IDtmEvents>(m_FDTModelProvider->ParentContainer())) {
        events->OnErrorMessage(m_FDTModelProvider->systemTag(), Text(1817));
      }
    }
  });
  // Comes before the change to not connected, because that is the state in which RecoverTimerTick
  // looks at m_Reconnecting.
  RecomputeReconnecting();
  // Set again after the calls to other objects, so the wrapper is offline whatever they did.
  SetEmulate(true);
  SetBusinessDtmState(DtmState::CommunicationSet);
  ProcessOnlineState(DTMOnlineStateNotConnected);
}

// ---------------------------------------------------------------------------------------------
// Connection settings and reconnection

void CDDCommWrapper::CopyConnectionSettings(bool ToOnline) {
  if (!m_FDTModelProvider) return;
  auto offline = OfflineModel();
  auto online = OnlineModel();
  if (!offline || !online) return;
  auto source = ToOnline ? offline : online;
  auto target = ToOnline ? online : offline;
  TryStep([&] {
    auto sourceDb = source->DDWorkerDB();
    auto targetDb = target->DDWorkerDB();
    if (!sourceDb || !targetDb) return;
    if (ToOnline) {
      if (auto entry = sourceDb->ReadObject(DDDefinition::Create(LibraryItem::BusCategory, DDItemKind::Variable))) {
        targetDb->WriteObject(entry);
      }
    }
    const auto menuDefinition = DDDefinition::Create(m_CommunicationMenu, DDItemKind::Menu);
    const DDMenuPtr menu = TryValue([&]() -> DDMenuPtr {
                             auto kernel = target->DDKernel();
                             return kernel ? kernel->GetMenu(menuDefinition) : nullptr;
                           }).value_or(nullptr);
    if (!menu || !menu->Items()) return;
    auto sourceKernel = source->DDKernelExtension();
    for (const auto& item : menu->Items()->Items()) {
      if (!item || !item->Definition() || item->Definition()->Kind() != DDItemKind::Variable) continue;
      // A setting that cannot be copied is left out.
      TryStep([&] {
        auto variable = sourceKernel ? sourceKernel->ReadVariable(item->Definition()) : nullptr;
        if (!variable) return;
        // An edit of the data set that has not reached the device keeps its value and its mark,
        // on the way to the device as on the way back.
        const bool dataSetEdit = ToOnline && variable->ToBeWritten();
        variable->SetToBeWritten(false);
        auto entry = variable->MakeObject();
        if (!entry) entry = DDObject::Create(variable);
        if (!dataSetEdit) {
          sourceDb->WriteObject(entry);
          if (auto gui = source->DDGUI()) gui->ShowObject(entry);
        }
        if (ToOnline && variable->CanRead() && !variable->IsLocal()) variable->SetAvailable(false);
        // On the way back, local variables and variables still marked in the data set are left
        // alone. The edited PUMP2 is therefore not replaced by the tag read from the device.
        if (!ToOnline && (variable->IsLocal() || IsMarkedToBeWritten(targetDb, item->Definition()))) return;
        targetDb->WriteObject(entry);
        // Read back from the target, so the user interface shows what was stored there.
        if (auto back = targetDb->ReadObject(item->Definition())) {
          if (auto gui = target->DDGUI()) gui->ShowObject(back);
        }
      });
    }
  });
}

// Gives 2 when the setting is absent or cannot be converted to a number.
std::int16_t CDDCommWrapper::ReconnectRetryNumber() {
  constexpr std::int16_t kDefaultRetries = 2;
  return TryValue([&] {
           const auto variable = KernelVariable(LibraryItem::ReconnectRetryNo);
           return variable ? CInt(variable->Value()) : kDefaultRetries;
         })
      .value_or(kDefaultRetries);
}

void CDDCommWrapper::InitializeReconnectCounter() { m_ReconnectRetries = ReconnectRetryNumber(); }

void CDDCommWrapper::RecoverTimerTick() {
  // A state change started here can handle events and let the timer fire again. The flag makes
  // such a nested tick return at once, and the guard resets it even if the change throws.
  if (m_InRecoverTimer) return;
  m_InRecoverTimer = true;
  const ScopeExit leave([this] { m_InRecoverTimer = false; });
  const std::int32_t state = CurrentOnlineState();
  if (state == DTMOnlineStateNotConnected && m_Reconnecting && !m_SuppressReconnect) {
    // Stopped before the attempt, so no further tick arrives while it runs. The state is set
    // directly rather than through Connect, which would clear m_Reconnecting.
    m_connectRecoverEvents->StopTimer();
    ProcessOnlineState(DTMOnlineStateConnecting);
    // Counts the attempt just started and never goes below 0: a start value of 2 becomes 1, then
    // 0.
    if (m_ReconnectRetries > 0) --m_ReconnectRetries;
  } else if (state == DTMOnlineStateConnected || state == DTMOnlineStateNoConnection) {
    m_connectRecoverEvents->StopTimer();
  }
}

}  // namespace qv
