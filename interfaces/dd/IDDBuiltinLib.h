#pragma once
// IDDBuiltinLib: the DD builtins that one run of a DD method calls. A method body takes a fresh
// object from IDDComponents::DDBuiltinLib, tests IsAbort after its builtin calls and releases the
// object at its end, which restores the variable changes it did not save.
//
// Variable names are DD names; GlobalVarIds is the variant list of variable ids a prompt refers to;
// status arguments are DDLocalValue objects that the builtin fills.

#include <cstdint>
#include <string>

#include "interfaces/FieldTypesFwd.h"
#include "interfaces/InterfacesFwd.h"
#include "interfaces/dd/StatusBytes.h"
#include "platform/automation/Object.h"

namespace qv {

class Variant;

class IDDBuiltinLib : public virtual Object {
public:
  ~IDDBuiltinLib() override;

  // Attaches the object to its component container and clears its run state.
  virtual void SetComponentModel(const IDDComponentsPtr& ComponentModel) = 0;
  // The component container.
  virtual IDDComponentsPtr ComponentModel() = 0;
  // Sets the builtin return code of the last exchange.
  virtual void SetBiRc(std::int32_t Value) = 0;
  // The builtin return code of the last exchange.
  virtual std::int32_t BiRc() = 0;
  // True once the running method is to abort.
  virtual bool IsAbort() = 0;
  // True once an internal error of the library aborted the run (it also emptied the abort methods).
  virtual bool IsInternalError() = 0;
  // True when the device answered the last exchange with response code 0 in a reply cut short of
  // its values: a request that changes the device's state may have been taken.
  virtual bool ReplyCutShort() = 0;
  // True when the last exchange's request went out and no reply of the device confirmed or refused
  // it: none came, one that could not be read, or one cut short of its values. A request that
  // changes the device's state may have been taken.
  virtual bool OutcomeUnknown() = 0;
  // The status bytes of the last exchange's own reply (response code, communication error
  // summary, field device status); all 0 when it had no reply.
  virtual StatusBytes SendStatus() = 0;
  // True while the last exchange is to be repeated.
  virtual bool IsRetry() = 0;
  // A copy of the run's abort methods, in the order they were added.
  virtual DDItemListPtr AbortMethodsList() = 0;

  // Sets the abort and retry handling of communication-status bits.
  virtual void SetCommStatus(std::uint8_t Mask, std::int32_t Handling) = 0;
  // Sets the abort and retry handling of device-status bits.
  virtual void SetDeviceStatus(std::uint8_t Mask, std::int32_t Handling) = 0;
  // Sets the handling of every response code.
  virtual void SetAllRespCode(std::int32_t Handling) = 0;
  // Sets the handling of a device that does not answer.
  virtual void SetNoDevice(std::int32_t Handling) = 0;
  // Sets the handling of response-code bits.
  virtual void SetRespCode(std::uint8_t Mask, std::int32_t Handling) = 0;
  // As SetCommStatus, for the command-48 exchange.
  virtual void SetXmtrCommStatus(std::uint8_t Mask, std::int32_t Handling) = 0;
  // Sets the handling of every command-48 data byte.
  virtual void SetXmtrAllData(std::int32_t Handling) = 0;
  // As SetDeviceStatus, for the command-48 exchange.
  virtual void SetXmtrDeviceStatus(std::uint8_t Mask, std::int32_t Handling) = 0;
  // As SetAllRespCode, for the command-48 exchange.
  virtual void SetXmtrAllRespCode(std::int32_t Handling) = 0;
  // Sets the handling of bits of one command-48 data byte.
  virtual void SetXmtrData(std::uint8_t ByteNr, std::uint8_t Mask, std::int32_t Handling) = 0;
  // As SetNoDevice, for the command-48 exchange.
  virtual void SetXmtrNoDevice(std::int32_t Handling) = 0;
  // As SetRespCode, for the command-48 exchange.
  virtual void SetXmtrRespCode(std::uint8_t Mask, std::int32_t Handling) = 0;

  // Aborts the method, first telling the user when UserNotify is true.
  virtual void Abort(bool UserNotify) = 0;
  // Shows a prompt and waits for the user; returns the message's answer (-2 cancelled).
  virtual std::int32_t Acknowledge(const std::string& Prompt, const Variant& GlobalVarIds) = 0;
  // Appends a method to the run's abort methods; returns 0.
  virtual std::int32_t AddAbortMethod(const std::string& AbortMethodName) = 0;
  // Assigns a double to a variable's working copy; true when written.
  virtual bool AssignDouble(const std::string& DeviceVarName, double Value) = 0;
  // Assigns a single to a variable's working copy; true when written.
  virtual bool AssignFloat(const std::string& DeviceVarName, float Value) = 0;
  // Assigns a 16-bit integer to a variable's working copy; true when written.
  virtual bool AssignInt(const std::string& DeviceVarName, std::int16_t Value) = 0;
  // Assigns a 32-bit integer to a variable's working copy; true when written.
  virtual bool AssignLong(const std::string& DeviceVarName, std::int32_t Value) = 0;
  // Assigns one variable's value to another; true when written.
  virtual bool AssignVar(const std::string& DestinationVarName, const std::string& SourceVarName) = 0;
  // Same as AssignDouble.
  virtual bool Dassign(const std::string& DeviceVarName, double Value) = 0;
  // Shows a prompt for DelayTime seconds (or until the user closes it).
  virtual void Delay(std::int32_t DelayTime, const std::string& Prompt, const Variant& GlobalVarIds) = 0;
  // Shows a prompt briefly.
  virtual void Display(const std::string& Prompt, const Variant& GlobalVarIds) = 0;
  // Shows the texts of the set communication-status bits.
  virtual void DisplayCommStatus(std::int16_t CommStatusValue) = 0;
  // Shows the texts of the set device-status bits.
  virtual void DisplayDeviceStatus(std::int16_t DeviceStatusValue) = 0;
  // Shows the description of a command's response code.
  virtual void DisplayResponseStatus(std::int16_t CmdNumber, std::int16_t ResponseCodeValue) = 0;
  // Shows the descriptions of the set bits of a bit-enumerated status variable.
  virtual void DisplayXmtrStatus(const std::string& XmtrVariableStatusName, std::int16_t ResponseCodeValue) = 0;
  // Send, then command 48 when the device reports more status; returns the builtin return code.
  virtual std::int32_t ExtSendCommand(std::int16_t CmdNumber, const DDLocalValuePtr& CmdStatus,
                                      const DDLocalValuePtr& MoreDataStatus,
                                      const DDLocalValuePtr& MoreDataInfo) = 0;
  // SendTrans, then command 48 when the device reports more status; returns the builtin return code.
  virtual std::int32_t ExtSendCommandTrans(std::int16_t CmdNumber, std::int16_t Transaction,
                                           const DDLocalValuePtr& CmdStatus,
                                           const DDLocalValuePtr& MoreDataStatus,
                                           const DDLocalValuePtr& MoreDataInfo) = 0;
  // Same as AssignFloat.
  virtual bool Fassign(const std::string& DeviceVarName, float Value) = 0;
  // The value of the action's variable as a double; 0 outside an action.
  virtual double Fgetval() = 0;
  // A variable's value as a double; 0 when anything fails.
  virtual double FloatValue(const std::string& SourceVarName) = 0;
  // Sets the action's variable; returns Value (0 outside an action).
  virtual double Fsetval(double Value) = 0;
  // Same as FloatValue.
  virtual double FvarValue(const std::string& SourceVarName) = 0;
  // Lets the user enter a variable's value; 0 entered, -2 cancelled, -1 failed.
  virtual std::int32_t GetDevVarValue(const std::string& Prompt, const Variant& GlobalVarIds,
                                      const std::string& DeviceVarName) = 0;
  // Not supported: always fails with E_NOTIMPL.
  virtual void GetDictionaryString(const std::string& DictStringName, std::string& DictString) = 0;
  // Lets the user enter a local value (LocalVar in and out); returns the message's answer.
  virtual std::int32_t GetLocalVarValue(const std::string& Prompt, const Variant& GlobalVarIds,
                                        Variant& LocalVar) = 0;
  // Sends command 48 and fills its status and data; returns the builtin return code.
  virtual std::int32_t GetMoreStatus(const DDLocalValuePtr& MoreDataStatus,
                                     const DDLocalValuePtr& MoreDataInfo) = 0;
  // The descriptions of the set bits of a status variable (StatusString out).
  virtual void GetStatusCodeString(const std::string& VariableName, std::int16_t StatusCodeValue,
                                   std::string& StatusString) = 0;
  // Same as AssignInt.
  virtual bool Iassign(const std::string& DeviceVarName, std::int16_t Value) = 0;
  // The value of the action's variable as a 16-bit integer; 0 outside an action.
  virtual std::int16_t Igetval() = 0;
  // A variable's value as a 16-bit integer; 0 when anything fails.
  virtual std::int16_t IntValue(const std::string& SourceVarName) = 0;
  // Sets the action's variable; returns Value (0 outside an action).
  virtual std::int16_t Isetval(std::int16_t Value) = 0;
  // Same as IntValue.
  virtual std::int16_t IvarValue(const std::string& SourceVarName) = 0;
  // Same as AssignLong.
  virtual bool Lassign(const std::string& DeviceVarName, std::int32_t Value) = 0;
  // The value of the action's variable as a 32-bit integer; 0 outside an action.
  virtual std::int32_t Lgetval() = 0;
  // A variable's value as a 32-bit integer; 0 when anything fails.
  virtual std::int32_t LongValue(const std::string& SourceVarName) = 0;
  // Sets the action's variable; returns Value (0 outside an action).
  virtual std::int32_t Lsetval(std::int32_t Value) = 0;
  // Same as LongValue.
  virtual std::int32_t LvarValue(const std::string& SourceVarName) = 0;
  // The single-precision not-a-number value of the DD.
  virtual float NaNValue() = 0;
  // Sets the abort flag without telling the user.
  virtual void ProcessAbort() = 0;
  // Shows a message for a short time.
  virtual void PutMessage(const std::string& message, const Variant& GlobalVarIds) = 0;
  // Removes a method from the run's abort methods; returns 0.
  virtual std::int32_t RemoveAbortMethod(const std::string& AbortMethodName) = 0;
  // Empties the run's abort methods.
  virtual void RemoveAllAbortMethod() = 0;
  // Puts a command's response-code description into ResponseString (at most length characters).
  virtual void RspcodeString(std::int16_t CmdNumber, std::int16_t ResponseCodeValue,
                             const DDLocalValuePtr& ResponseString, std::int16_t length) = 0;
  // Keeps the variable changes made so far; returns 0.
  virtual std::int32_t SaveValues() = 0;
  // Lets the user choose from a ";"-separated list; returns the 0-based choice.
  virtual std::int32_t SelectFromList(const std::string& Prompt, const Variant& GlobalVarIds,
                                      const std::string& OptionList) = 0;
  // Exchanges a command's first transaction and fills CmdStatus; returns the builtin return code.
  virtual std::int32_t Send(std::int16_t CmdNumber, const DDLocalValuePtr& CmdStatus) = 0;
  // Send with a status holder of its own.
  virtual std::int32_t SendCommand(std::int16_t CmdNumber) = 0;
  // SendTrans with a status holder of its own.
  virtual std::int32_t SendCommandTrans(std::int16_t CmdNumber, std::int16_t Transaction) = 0;
  // Exchanges the given transaction of a command and fills CmdStatus; returns the builtin return code.
  virtual std::int32_t SendTrans(std::int16_t CmdNumber, std::int16_t Transaction,
                                 const DDLocalValuePtr& CmdStatus) = 0;
  // Sets how many times an exchange may be repeated.
  virtual void SETNUMBEROFRETRIES(std::int16_t n) = 0;
  // The variable's id within the run; -1 when it is unknown.
  virtual std::int16_t VARID(const std::string& VariableName) = 0;
  // Same as AssignVar.
  virtual bool Vassign(const std::string& DestinationVarName, const std::string& SourceVarName) = 0;
  // Binds the object to one method run: its context entry and the method's name.
  virtual void Initialize(const DDObjectPtr& CurrentObject, const std::string& CurrentMethodName) = 0;
  // The part of a multi-language text in the current language.
  virtual std::string LangText(const std::string& Text) = 0;
  // Hands over the method's locals by name, for the next prompt.
  virtual void SetCurrentMethodState(const CollectionPtr& MethodState) = 0;
};

}  // namespace qv
