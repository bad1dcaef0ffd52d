#pragma once
// One session of the frame host with a device: the online component model, the host's model
// provider and console GUI, and a communication channel. Connect runs the connect and the identity
// check through the communication wrapper, pumping the current event loop until the wrapper has
// settled (bounded by a time-out); reads and writes then go through the kernel facade, and the
// device's identity, configuration and dynamic variables come back as display rows.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "interfaces/FieldTypesFwd.h"
#include "interfaces/IKernelReadOperation.h"
#include "interfaces/InterfacesFwd.h"

namespace qv {

class ConsoleGui;
class HostModelProvider;
class OnlineComponentModel;
class Variant;

class DeviceSession {
public:
  enum class Outcome { Connected, NoDevice, WrongDevice, NotConnected };
  struct ConnectResult {
    Outcome outcome = Outcome::NotConnected;
    std::string message;  // the DTM's message when the connect or identity check failed
  };
  struct Row {
    std::string name;   // the table's name of the value
    std::string value;  // display string
    std::string units;  // display string of the units, or ""
    bool ok = true;     // false: the value could not be read (value holds the reason)
    bool noAnswer = false;  // not read because the device did not answer
  };

  // Builds the online model (raises ComError when a part cannot be created).
  explicit DeviceSession(std::shared_ptr<ConsoleGui> gui,
                         const std::string& dataModelClass = "TxDevDesc.DDDataModel");
  ~DeviceSession();
  DeviceSession(const DeviceSession&) = delete;
  DeviceSession& operator=(const DeviceSession&) = delete;

  // Assigns the channel, connects and checks the device's identity. A failure's message is the
  // DTM's text followed by the channel's cause; the console does not write that text as well.
  ConnectResult Connect(const IFdtCommunicationPtr& channel, int timeoutMs = 30000);
  void Disconnect(int timeoutMs = 10000);

  // The wrapper's online state (__KVX__DTMOnlineState).
  std::int32_t OnlineState() const;
  // The result of the last transaction (IDDCommWrapper::LastResult).
  std::int32_t LastResult() const;

  // Reads a variable from the device through the kernel facade (raises what the kernel raises).
  DDVariablePtr Read(const std::string& name);
  // A member ("DIGITAL_VALUE", "DIGITAL_UNITS" ...) of the device variable a dynamic-variable code
  // variable ("primary_variable_code" ...) selects, read from the device.
  DDVariablePtr ReadDeviceVariableMember(const std::string& codeVariable, const std::string& member);
  // Whether the device data model computes the attributes of such a member (no device read).
  bool Described(const std::string& codeVariable, const std::string& member);
  // Writes values into the model and sends them to the device (WriteChanges).
  void Write(const std::vector<std::pair<std::string, Variant>>& values);

  // The English display string of a variable's value.
  std::string DisplayString(const DDVariablePtr& variable) const;

  // One read operation for as long as the result lives: a read command that failed in it is not
  // sent again for its other variables. Each set of rows below is one operation of its own too.
  ReadOperationScope ReadOperation();

  // The identity, configuration and range rows, then the dynamic-variable rows.
  std::vector<Row> IdentityRows();
  std::vector<Row> DynamicRows();
  // The device status byte of the last reply: one row a set bit with its text.
  std::vector<Row> DeviceStatusRows();

  const std::shared_ptr<ConsoleGui>& Gui() const { return gui_; }
  const std::shared_ptr<HostModelProvider>& Provider() const { return provider_; }
  OnlineComponentModel& Model() { return *model_; }

private:
  ConnectResult ConnectAndCheck(const IFdtCommunicationPtr& channel, int timeoutMs);

  // The English text of a multi-language display string.
  std::string English(const std::string& text) const;
  Row ValueRow(const std::string& title, const std::string& name, const std::string& units = std::string());
  Row DynamicRow(const std::string& title, const std::string& codeVariable);
  DDDefinitionPtr DeviceVariableMember(const std::string& codeVariable, const std::string& member);
  std::string UnitsText(const DDVariablePtr& units);
  // Marks the row not read when the last transaction failed.
  void Check(Row& row, const DDVariablePtr& variable) const;
  void ResetLastResult();

  std::shared_ptr<ConsoleGui> gui_;
  std::shared_ptr<HostModelProvider> provider_;
  IDDDisplayTextPtr texts_;
  std::unique_ptr<OnlineComponentModel> model_;
};

}  // namespace qv
