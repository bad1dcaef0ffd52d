/*
 * Connects to a device through the communication wrapper and turns variables read through the
 * kernel into display rows. The constructor joins model, provider and wrapper; Connect hands over
 * the channel and classifies the outcome from the online states and messages the console GUI
 * collected. The row methods share the wrapper's last result: it is reset before a read and judged
 * after it, so the order of reset, read and check matters. A ComError while a row's value is read
 * becomes a row with ok false, so one bad value does not end the table.
 */
#include "frame/host/DeviceSession.h"

#include <algorithm>

#include "frame/commdtm/IChannelDiagnostics.h"
#include "frame/host/ConsoleGui.h"
#include "frame/host/HostModelProvider.h"
#include "frame/host/OnlineComponentModel.h"
#include "frame/host/PumpUntil.h"
#include "frame/host/ReadFailure.h"
#include "interfaces/IDDCommWrapper.h"
#include "interfaces/IDDComponents.h"
#include "interfaces/IDDDisplayText.h"
#include "interfaces/IDDKernel.h"
#include "interfaces/IFDTCommWrapper.h"
#include "platform/fdt/IFdtCommunication.h"
#include "platform/automation/Variant.h"
#include "platform/com/CreateObject.h"
#include "platform/com/errors/ComError.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/eventloop/EventLoop.h"
#include "platform/fieldtypes/DDBitEnumValue.h"
#include "platform/fieldtypes/DDBitEnumValueList.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDCollection.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDEnumValue.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDTypeInfo.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv {
namespace {

// The wrapper's online states the session waits on or reports.
constexpr std::int32_t kNoDevice = 2;
constexpr std::int32_t kWrongDevice = 3;
// ConnectAndCheck keeps pumping events while this state holds; any other value ends its wait.
constexpr std::int32_t kConnecting = 20;
constexpr std::int32_t kCheckConnection = 21;
constexpr std::int32_t kConnected = 100;

DDDefinitionPtr VariableDefinition(const std::string& name) { return DDDefinition::Create(name, DDItemKind::Variable); }

constexpr const char* kDisplayTextClass = "DtmCoreLib.CDDDisplayText";

constexpr const char* kNotDescribed = "not described by the device data model";

}  // namespace

DeviceSession::DeviceSession(std::shared_ptr<ConsoleGui> gui, const std::string& dataModelClass)
    : gui_(std::move(gui)),
      provider_(std::make_shared<HostModelProvider>()),
      texts_(CreateObjectAs<IDDDisplayText>(kDisplayTextClass)) {
  // The provider needs the model's components and the wrapper needs the filled provider, so the
  // order is model, provider, wrapper.
  model_ = std::make_unique<OnlineComponentModel>(gui_, dataModelClass);
  provider_->SetOnlineModel(model_->Components());
  auto wrapper = model_->FdtCommWrapper();
  if (!wrapper) throw ComError(E_NOINTERFACE, "dtmframe", "The communication wrapper has no FDT interface.");
  wrapper->SetFDTModelProvider(provider_);
  wrapper->SetFDTContainer(provider_->Frame());
}

// The channel is taken from the wrapper while the model still exists, inside TryStep so that a
// failing wrapper does not keep the model from being released. The model then goes before the
// provider, GUI and texts it was set up with.
DeviceSession::~DeviceSession() {
  if (!model_) return;
  TryStep([&] {
    if (auto wrapper = model_->FdtCommWrapper()) wrapper->SetFDTCommunication(nullptr);
  });
  model_.reset();
}

// Gives 0 when the variable does not exist and when getting it fails. Both waits in this class
// treat 0 as settled, since it is not kConnecting and is below 10, so a model that cannot report
// its state does not hold them until the time-out.
std::int32_t DeviceSession::OnlineState() const {
  auto value = TryValue([&] {
    const auto variable = model_->Components()->DDKernel()->GetVariable(VariableDefinition("__KVX__DTMOnlineState"));
    return variable ? variable->Value().ToLong() : 0;
  });
  return value ? *value : 0;
}

std::string DeviceSession::English(const std::string& text) const { return texts_->LanguageText(text, "en"); }

std::string DeviceSession::DisplayString(const DDVariablePtr& variable) const {
  return English(texts_->VariableDisplayString(variable));
}

std::int32_t DeviceSession::LastResult() const { return model_->CommWrapper()->LastResult(); }

DeviceSession::ConnectResult DeviceSession::Connect(const IFdtCommunicationPtr& channel, int timeoutMs) {
  // A failure is reported once, by the result: the DTM's messages on the way are its text.
  struct Held {
    ConsoleGui& gui;
    // Stays true if ConnectAndCheck throws: no result exists then to carry the held messages, and
    // the destructor releases them as after a success.
    bool connected = true;
    explicit Held(ConsoleGui& g) : gui(g) { gui.HoldOutput(); }
    ~Held() { gui.ReleaseHeld(connected); }
  } held(*gui_);
  ConnectResult result = ConnectAndCheck(channel, timeoutMs);
  held.connected = result.outcome == Outcome::Connected;
  if (held.connected) return result;
  // The channel's own cause: the layer and the reason.
  const auto diagnostics = std::dynamic_pointer_cast<IChannelDiagnostics>(channel);
  const std::string cause = diagnostics ? diagnostics->LastFailure() : std::string();
  // The cause is added only if the message does not contain it already, so the same reason is not
  // given twice.
  if (!cause.empty() && result.message.find(cause) == std::string::npos) result.message += " " + cause;
  return result;
}

DeviceSession::ConnectResult DeviceSession::ConnectAndCheck(const IFdtCommunicationPtr& channel, int timeoutMs) {
  ConnectResult result;
  const auto lastMessage = [&](const std::string& otherwise) {
    return gui_->UserMessages().empty() ? otherwise : gui_->UserMessages().back();
  };
  // The GUI's lists outlive one attempt, so their sizes are noted before connecting. With three
  // messages beforehand, only a fourth makes newMessage return the DTM's text; otherwise the
  // caller's fallback is used and no old message is blamed for this failure.
  const std::size_t messagesBefore = gui_->UserMessages().size();
  const std::size_t statesBefore = gui_->OnlineStates().size();
  const auto newMessage = [&](const std::string& otherwise) {
    return gui_->UserMessages().size() > messagesBefore ? lastMessage(otherwise) : otherwise;
  };

  provider_->SetParentComm(channel);
  auto wrapper = model_->FdtCommWrapper();
  wrapper->SetFDTCommunication(channel);
  if (!wrapper->Connect()) {
    result.message = newMessage("The connection could not be started.");
    return result;
  }
  // Both conditions are needed: the state can change while the wrapper is still busy, and the
  // wrapper can give up without a state change. What the wait itself returns is not used; the
  // state read next decides.
  PumpUntil([&] { return OnlineState() != kConnecting || !wrapper->IsConnecting(); }, timeoutMs);

  std::int32_t state = OnlineState();
  if (state == kConnecting) {
    result.outcome = Outcome::NoDevice;
    result.message = "The device did not answer the connect request within " + std::to_string(timeoutMs) + " ms.";
    return result;
  }
  // In this state the identity still has to be checked. An error from the check is reported as
  // NoDevice with the error's own text; otherwise the state is read again, because the check may
  // have moved it, for example from 21 to 100.
  if (state == kCheckConnection) {
    try {
      wrapper->CheckConnection();
    } catch (const ComError& error) {
      result.outcome = Outcome::NoDevice;
      result.message = error.Description();
      return result;
    }
    state = OnlineState();
  }
  if (state == kConnected) {
    result.outcome = Outcome::Connected;
    return result;
  }
  // A device that was not found or not accepted is disconnected at once: the states the wrapper
  // passed through tell why.
  const auto& states = gui_->OnlineStates();
  // Looks only at the states recorded since this attempt began. The final state is compared too,
  // in case it is not in the recorded list.
  const auto passed = [&](std::int32_t wanted) {
    for (std::size_t i = statesBefore; i < states.size(); ++i) {
      if (states[i] == wanted) return true;
    }
    return state == wanted;
  };
  // The wrong device is tested first, because the wrapper may go on to the no-device state
  // afterwards. New states 20, 3, 2 give WrongDevice, while 20, 2 give NoDevice. With neither, the
  // outcome keeps its default, NotConnected, and the fallback text carries the state's number.
  if (passed(kWrongDevice)) {
    result.outcome = Outcome::WrongDevice;
    result.message = newMessage("The connected device is not the device of this DTM.");
  } else if (passed(kNoDevice)) {
    result.outcome = Outcome::NoDevice;
    result.message = newMessage("No device found.");
  } else {
    result.message = newMessage("Not connected (online state " + std::to_string(state) + ").");
  }
  // Waits for the wrapper to leave the connecting, checking and connected states (20, 21, 100);
  // the failure states 2 and 3 and the fallback 0 are below 10. The result is already settled, so
  // a time-out here does not change it.
  PumpUntil([&] { return OnlineState() < 10; }, timeoutMs);
  return result;
}

void DeviceSession::Disconnect(int timeoutMs) {
  auto wrapper = model_->FdtCommWrapper();
  // A refused disconnect and one that raises an error both return at once, as there is then no
  // state change to wait for.
  if (!TryValue([&] { return wrapper->DisConnect(); }).value_or(false)) return;
  PumpUntil([&] { return OnlineState() < 10; }, timeoutMs);
}

DDVariablePtr DeviceSession::Read(const std::string& name) {
  return model_->Kernel()->ReadVariable(VariableDefinition(name));
}

// Follows the model's references: the code variable's value selects an element of the
// deviceVariables array, that element refers to a collection, and the named member of the
// collection refers to the variable wanted. Each step passes on null from the one before, so the
// single test at the end covers them all. The code variable is itself read through the kernel, so
// even finding the definition can involve a read.
DDDefinitionPtr DeviceSession::DeviceVariableMember(const std::string& codeVariable, const std::string& member) {
  const auto kernel = model_->Kernel();
  const auto code = Read(codeVariable);
  const auto array = kernel->GetArray(DDDefinition::Create("deviceVariables", DDItemKind::Array));
  const auto element = array && code ? kernel->ReadArrayElement(array, code->Value()) : nullptr;
  const auto collection = element ? kernel->GetCollection(element->ObjectDefinition()) : nullptr;
  const auto entry = collection ? kernel->ReadCollectionMember(collection, Variant(member)) : nullptr;
  if (!entry) {
    throw ComError(E_FAIL, "dtmframe", "No member " + member + " of the device variable selected by " + codeVariable + ".");
  }
  return entry->ObjectDefinition();
}

// The units' own text; a unit code its enumeration does not offer (its set follows a sensor type
// the model may not know yet) is named by the HART common units table.
std::string DeviceSession::UnitsText(const DDVariablePtr& units) {
  const auto code = static_cast<std::int32_t>(units->Value().ToLong());
  if (units->TypeInfo()->FindEnumValue(code)) return DisplayString(units);
  const auto table = model_->Kernel()->ReadVariable(VariableDefinition("units_code"));
  const auto entry = table ? table->TypeInfo()->FindEnumValue(code) : nullptr;
  // If the common table has no entry for the code either, the variable's own display string is
  // used after all.
  return entry ? English(entry->Description()) : DisplayString(units);
}

DDVariablePtr DeviceSession::ReadDeviceVariableMember(const std::string& codeVariable, const std::string& member) {
  return model_->Kernel()->ReadVariable(DeviceVariableMember(codeVariable, member));
}

// A negative type code counts as not described. A member that cannot be found at all raises
// ComError from DeviceVariableMember instead of giving false, so callers must be ready for both.
bool DeviceSession::Described(const std::string& codeVariable, const std::string& member) {
  const auto variable = model_->Kernel()->GetVariable(DeviceVariableMember(codeVariable, member));
  return variable && variable->TypeInfo()->TypeCode() >= 0;
}

void DeviceSession::Write(const std::vector<std::pair<std::string, Variant>>& values) {
  const auto kernel = model_->Kernel();
  // The values are all put into the model before the one WriteChanges call. If one of them is
  // refused with an exception, WriteChanges is not reached and this call sends nothing.
  for (const auto& [name, value] : values) kernel->WriteVariable(VariableDefinition(name), value);
  model_->Components()->WriteChanges();
}

// A read of a value the model holds runs no transaction: the result of an earlier one must not count.
void DeviceSession::ResetLastResult() { model_->CommWrapper()->SetLastResult(100); }

// Works without a variable too: the error code then counts as 0 and the last result decides alone.
// On success the row is left untouched, so the caller fills in the value only after testing
// row.ok.
void DeviceSession::Check(Row& row, const DDVariablePtr& variable) const {
  const auto failure = ReadFailureOf(LastResult(), variable ? variable->ErrorCode() : 0,
                                     variable ? English(variable->ErrorText()) : std::string());
  if (!failure) return;
  row.ok = false;
  row.noAnswer = failure->noAnswer;
  row.value = failure->reason;
}

DeviceSession::Row DeviceSession::ValueRow(const std::string& title, const std::string& name, const std::string& units) {
  Row row{title, "", units, true};
  ResetLastResult();
  try {
    const auto variable = Read(name);
    Check(row, variable);
    if (row.ok) row.value = DisplayString(variable);
  } catch (const ComError& error) {
    row.ok = false;
    // The exception gives only a text, so whether the device failed to answer is taken from the
    // last result. That is why the result had to be reset before the read.
    row.noAnswer = IsNoAnswerResult(LastResult());
    row.value = error.Description();
  }
  return row;
}

DeviceSession::Row DeviceSession::DynamicRow(const std::string& title, const std::string& codeVariable) {
  Row row{title, "", "", true};
  ResetLastResult();
  try {
    // Which device variable the dynamic variable is: "PV  Sensor 1".
    if (const auto code = Read(codeVariable); code && code->Available() && code->ErrorCode() == 0) {
      row.name += "  " + DisplayString(code);
    }
    // Asked before reading, so that a member the model does not describe gets this fixed reason
    // and not a read error. The row's noAnswer stays false, since the device is not at fault.
    if (!Described(codeVariable, "DIGITAL_VALUE") || !Described(codeVariable, "DIGITAL_UNITS")) {
      row.ok = false;
      row.value = kNotDescribed;
      return row;
    }
    const auto value = ReadDeviceVariableMember(codeVariable, "DIGITAL_VALUE");
    // The value is checked before the units are touched, because reading the units may replace the
    // last result this check relies on.
    Check(row, value);
    if (!row.ok) return row;
    row.value = DisplayString(value);
    // The row already holds its value here, but a ComError from the units read still marks it not
    // ok and puts the error text in place of the value.
    row.units = UnitsText(ReadDeviceVariableMember(codeVariable, "DIGITAL_UNITS"));
  } catch (const ComError& error) {
    row.ok = false;
    row.noAnswer = IsNoAnswerResult(LastResult());
    row.value = error.Description();
  }
  return row;
}

ReadOperationScope DeviceSession::ReadOperation() { return ReadOperationScope(model_->Kernel()); }

std::vector<DeviceSession::Row> DeviceSession::IdentityRows() {
  // The scope needs a name: an unnamed temporary would end at the semicolon, and the reads below
  // would no longer share one operation.
  const ReadOperationScope operation(model_->Kernel());
  // A braced list is evaluated from left to right, so the variables are read in the order shown.
  std::vector<Row> rows = {ValueRow("Manufacturer", "manufacturer_id"),
                           ValueRow("Device type", "device_type"),
                           ValueRow("Universal revision", "universal_revision"),
                           ValueRow("Device revision", "transmitter_revision"),
                           ValueRow("Software revision", "software_revision"),
                           ValueRow("Hardware revision", "hardware_revision"),
                           ValueRow("Device id", "device_id"),
                           ValueRow("Tag", "tag"),
                           ValueRow("Descriptor", "descriptor"),
                           ValueRow("Message", "message"),
                           ValueRow("Date", "date"),
                           ValueRow("Final assembly number", "final_assembly_number"),
                           ValueRow("Polling address", "polling_address")};
  // The range values and the transfer function come in one reply with the primary variable's
  // units: the values are read first, so the units need no transaction of their own.
  bool rangeDescribed = true;
  // If the question itself fails, rangeDescribed stays true: the range values are then read
  // anyway, and each row reports its own failure.
  TryStep([&] { rangeDescribed = Described("primary_variable_code", "DIGITAL_UNITS"); });
  const auto rangeRow = [&](const std::string& title, const std::string& name) {
    return rangeDescribed ? ValueRow(title, name) : Row{title, kNotDescribed, "", false};
  };
  Row upper = rangeRow("Upper range value", "upperRange_value");
  Row lower = rangeRow("Lower range value", "lowerRange_value");
  Row transfer = rangeRow("Transfer function", "transfer_function");
  if (rangeDescribed) {
    // Units are an extra here: if they cannot be read, both range rows keep their values and
    // merely lack units.
    TryStep([&] {
      ResetLastResult();
      const auto units = ReadDeviceVariableMember("primary_variable_code", "DIGITAL_UNITS");
      // A scratch row that lets Check judge the units read; only its ok flag is used, and it is
      // not shown.
      Row unitsRead{"", "", "", true};
      Check(unitsRead, units);
      if (unitsRead.ok) upper.units = lower.units = UnitsText(units);
    });
  }
  rows.insert(rows.end(), {std::move(upper), std::move(lower), std::move(transfer)});
  return rows;
}

std::vector<DeviceSession::Row> DeviceSession::DeviceStatusRows() {
  const ReadOperationScope operation(model_->Kernel());
  Row row{"Device status", "", "", true};
  ResetLastResult();
  try {
    const auto status = Read("device_status");
    Check(row, status);
    if (!row.ok) return {row};
    const auto bits = static_cast<std::int32_t>(status->Value().ToLong());
    std::vector<Row> rows;
    if (const auto& entries = status->TypeInfo()->BitEnumValues()) {
      for (const auto& entry : *entries) {
        // One row for each described bit that is set. With bits 0x41 and entries for masks 0x01
        // and 0x40, two rows result; the first gets the title below and the second keeps an empty
        // name, so they read as one block.
        if (entry && (bits & entry->Mask()) != 0) rows.push_back(Row{"", English(entry->Description()), "", true});
      }
    }
    if (rows.empty()) return {Row{"Device status", "no bit set", "", true}};
    rows.front().name = "Device status";
    return rows;
  } catch (const ComError& error) {
    row.ok = false;
    row.noAnswer = IsNoAnswerResult(LastResult());
    row.value = error.Description();
    return {row};
  }
}

std::vector<DeviceSession::Row> DeviceSession::DynamicRows() {
  const ReadOperationScope operation(model_->Kernel());
  // A dynamic variable that fails gives its own failed row, and the ones after it are still read.
  return {DynamicRow("PV", "primary_variable_code"), DynamicRow("SV", "secondary_variable_code"),
          DynamicRow("TV", "tertiary_variable_code"), DynamicRow("QV", "quaternary_variable_code"),
          ValueRow("Loop current", "loopCurrent", "mA"), ValueRow("Percent of range", "percentRange", "%")};
}

}  // namespace qv
