#pragma once
// CDDBuiltinLib: the builtin library object of one DD method run. It carries the run's abort flag,
// abort-method list, status masks and retries, the variables the run looked up (restored at the
// end unless saved) and the user message it showed last. Releasing it ends the run.
//
// The members are split by what they serve: run state and abort handling (CDDBuiltinLib.cpp),
// value access (BuiltinValues.cpp), user dialogs and prompt formatting (BuiltinDialogs.cpp),
// command sending (BuiltinCommands.cpp), status texts (BuiltinStatusTexts.cpp) and the numbered
// library functions (BuiltinFunctions.cpp).

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "Lib/database/DatabaseServices.h"
#include "interfaces/dd/IDDBuiltinLib.h"
#include "interfaces/dd/IDDBuiltinLib2.h"
#include "interfaces/dd/StatusBytes.h"
#include "interfaces/dd/TransactionOutcome.h"
#include "platform/automation/Variant.h"

namespace qv {

class Collection;

class CDDBuiltinLib : public IDDBuiltinLib, public IDDBuiltinLib2 {
public:
  static constexpr const char* kProgId = "DtmCoreLib.CDDBuiltinLib";
  static constexpr const char* kClsid = "{905600B3-AFC7-4A17-8792-F7A9F4468526}";

  // Handling codes of the status masks.
  static constexpr std::int32_t kIgnore = 0;
  static constexpr std::int32_t kAbort = 1;
  static constexpr std::int32_t kRetry = 2;

  CDDBuiltinLib();
  // Ends the run: hides the last message and restores the unsaved variables.
  ~CDDBuiltinLib() override;
  CDDBuiltinLib(const CDDBuiltinLib&) = delete;
  CDDBuiltinLib& operator=(const CDDBuiltinLib&) = delete;

  // Run state and abort handling.
  void SetComponentModel(const IDDComponentsPtr& ComponentModel) override;
  IDDComponentsPtr ComponentModel() override { return componentModel_; }
  void SetBiRc(std::int32_t Value) override { biRc_ = Value; }
  std::int32_t BiRc() override { return biRc_; }
  bool IsAbort() override { return isAbort_; }
  bool IsInternalError() override { return isInternalError_; }
  bool ReplyCutShort() override { return replyCutShort_; }
  bool OutcomeUnknown() override { return outcomeUnknown_; }
  StatusBytes SendStatus() override { return sendStatus_; }
  bool IsRetry() override { return isRetry_; }
  DDItemListPtr AbortMethodsList() override;
  void Abort(bool UserNotify) override;
  void ProcessAbort() override { isAbort_ = true; }
  std::int32_t AddAbortMethod(const std::string& AbortMethodName) override;
  std::int32_t RemoveAbortMethod(const std::string& AbortMethodName) override;
  void RemoveAllAbortMethod() override;
  std::int32_t SaveValues() override;
  void Initialize(const DDObjectPtr& CurrentObject, const std::string& CurrentMethodName) override;
  void SetCurrentMethodState(const CollectionPtr& MethodState) override { methodState_ = MethodState; }

  // Value access.
  bool AssignDouble(const std::string& DeviceVarName, double Value) override;
  bool AssignFloat(const std::string& DeviceVarName, float Value) override;
  bool AssignInt(const std::string& DeviceVarName, std::int16_t Value) override;
  bool AssignLong(const std::string& DeviceVarName, std::int32_t Value) override;
  bool AssignVar(const std::string& DestinationVarName, const std::string& SourceVarName) override;
  bool Dassign(const std::string& DeviceVarName, double Value) override { return AssignDouble(DeviceVarName, Value); }
  bool Fassign(const std::string& DeviceVarName, float Value) override { return AssignFloat(DeviceVarName, Value); }
  bool Iassign(const std::string& DeviceVarName, std::int16_t Value) override { return AssignInt(DeviceVarName, Value); }
  bool Lassign(const std::string& DeviceVarName, std::int32_t Value) override { return AssignLong(DeviceVarName, Value); }
  bool Vassign(const std::string& DestinationVarName, const std::string& SourceVarName) override {
    return AssignVar(DestinationVarName, SourceVarName);
  }
  double FloatValue(const std::string& SourceVarName) override;
  double FvarValue(const std::string& SourceVarName) override { return FloatValue(SourceVarName); }
  std::int16_t IntValue(const std::string& SourceVarName) override;
  std::int16_t IvarValue(const std::string& SourceVarName) override { return IntValue(SourceVarName); }
  std::int32_t LongValue(const std::string& SourceVarName) override;
  std::int32_t LvarValue(const std::string& SourceVarName) override { return LongValue(SourceVarName); }
  double Fgetval() override;
  std::int16_t Igetval() override;
  std::int32_t Lgetval() override;
  double Fsetval(double Value) override;
  std::int16_t Isetval(std::int16_t Value) override;
  std::int32_t Lsetval(std::int32_t Value) override;
  float NaNValue() override;
  std::int16_t VARID(const std::string& VariableName) override;
  void GetDictionaryString(const std::string& DictStringName, std::string& DictString) override;

  // User dialogs.
  std::int32_t Acknowledge(const std::string& Prompt, const Variant& GlobalVarIds) override;
  void Delay(std::int32_t DelayTime, const std::string& Prompt, const Variant& GlobalVarIds) override;
  void Display(const std::string& Prompt, const Variant& GlobalVarIds) override;
  void PutMessage(const std::string& message, const Variant& GlobalVarIds) override;
  std::int32_t SelectFromList(const std::string& Prompt, const Variant& GlobalVarIds,
                              const std::string& OptionList) override;
  std::int32_t GetDevVarValue(const std::string& Prompt, const Variant& GlobalVarIds,
                              const std::string& DeviceVarName) override;
  std::int32_t GetLocalVarValue(const std::string& Prompt, const Variant& GlobalVarIds, Variant& LocalVar) override;
  std::string LangText(const std::string& Text) override;

  // Commands and status masks.
  void SetCommStatus(std::uint8_t Mask, std::int32_t Handling) override;
  void SetDeviceStatus(std::uint8_t Mask, std::int32_t Handling) override;
  void SetAllRespCode(std::int32_t Handling) override;
  void SetNoDevice(std::int32_t Handling) override { noDeviceHandling_ = Handling; }
  void SetRespCode(std::uint8_t Mask, std::int32_t Handling) override;
  void SetXmtrCommStatus(std::uint8_t Mask, std::int32_t Handling) override;
  void SetXmtrAllData(std::int32_t Handling) override;
  void SetXmtrDeviceStatus(std::uint8_t Mask, std::int32_t Handling) override;
  void SetXmtrAllRespCode(std::int32_t Handling) override;
  void SetXmtrData(std::uint8_t ByteNr, std::uint8_t Mask, std::int32_t Handling) override;
  void SetXmtrNoDevice(std::int32_t Handling) override { xmtrNoDeviceHandling_ = Handling; }
  void SetXmtrRespCode(std::uint8_t Mask, std::int32_t Handling) override;
  std::int32_t Send(std::int16_t CmdNumber, const DDLocalValuePtr& CmdStatus) override;
  std::int32_t SendTrans(std::int16_t CmdNumber, std::int16_t Transaction, const DDLocalValuePtr& CmdStatus) override;
  std::int32_t SendCommand(std::int16_t CmdNumber) override;
  std::int32_t SendCommandTrans(std::int16_t CmdNumber, std::int16_t Transaction) override;
  std::int32_t ExtSendCommand(std::int16_t CmdNumber, const DDLocalValuePtr& CmdStatus,
                              const DDLocalValuePtr& MoreDataStatus, const DDLocalValuePtr& MoreDataInfo) override;
  std::int32_t ExtSendCommandTrans(std::int16_t CmdNumber, std::int16_t Transaction, const DDLocalValuePtr& CmdStatus,
                                   const DDLocalValuePtr& MoreDataStatus,
                                   const DDLocalValuePtr& MoreDataInfo) override;
  std::int32_t GetMoreStatus(const DDLocalValuePtr& MoreDataStatus, const DDLocalValuePtr& MoreDataInfo) override;
  void SETNUMBEROFRETRIES(std::int16_t n) override { retryCount_ = n; }

  // Status and response-code texts.
  void DisplayCommStatus(std::int16_t CommStatusValue) override;
  void DisplayDeviceStatus(std::int16_t DeviceStatusValue) override;
  void DisplayResponseStatus(std::int16_t CmdNumber, std::int16_t ResponseCodeValue) override;
  void DisplayXmtrStatus(const std::string& XmtrVariableStatusName, std::int16_t ResponseCodeValue) override;
  void GetStatusCodeString(const std::string& VariableName, std::int16_t StatusCodeValue,
                           std::string& StatusString) override;
  void RspcodeString(std::int16_t CmdNumber, std::int16_t ResponseCodeValue, const DDLocalValuePtr& ResponseString,
                     std::int16_t length) override;

  // Library functions and units.
  Variant Func1(std::int32_t ID, const Variant& par) override;
  Variant Func2(std::int32_t ID, const Variant& par1, const Variant& par2) override;
  void AddUnit(std::int32_t ID, double factor, double offset, const std::string& Name,
               const std::string& Help) override;

  // The masks of the exchanges, for inspection.
  struct StatusMask {
    std::uint8_t abortMask = 0;
    std::uint8_t retryMask = 0;
  };
  const std::array<StatusMask, 3>& StatusMasks() const noexcept { return statusMasks_; }
  const std::array<StatusMask, 3>& XmtrStatusMasks() const noexcept { return xmtrStatusMasks_; }

private:
  // Run state.
  IDDKernelPtr Kernel() const;
  IDDWorkerDBPtr Database() const;
  // The library-internal services of the model's database, or nullptr.
  IDDWorkerDBInternalPtr DatabaseInternal() const;
  IDDDTMGUIPtr Gui() const;
  std::string GetLangResourceString(std::int32_t id);
  std::string GetMethodTitle();
  // Hides the message shown last and prepares the id the next message stores.
  void PrepareMessage();
  // The display-id step and one ShowUserMessage call.
  std::int32_t ShowMessage(std::int32_t icon, const std::string& title, const std::string& prompt,
                           std::int32_t delayTime, const DDVariablePtr& inputVar);
  void ReportInternalError(const std::string& text);
  // Reports string-table message id with the named values filled in.
  void ReportMessage(std::int32_t id, std::initializer_list<std::pair<const char*, Variant>> values);
  void Terminate() noexcept;

  // Value access.
  DDVariablePtr LookupVariable(const DDDefinitionPtr& definition);
  DDVariablePtr LookupVariable(const std::string& name);
  bool AssignValue(const std::string& name, const Variant& value);
  template <typename Result, typename Convert>
  Result ReadValue(const std::string& name, Convert convert);
  bool IsActionContext();
  Variant ActionValue();
  void SetActionValue(const Variant& value);
  bool AssignString(const std::string& name, const std::string& text) { return AssignValue(name, Variant(text)); }

  // Prompts.
  std::string FormatPrompt(const std::string& text, const Variant& ids);
  std::string FormatPrompt(const std::string& text, const std::shared_ptr<Collection>& values);
  void AddPromptValues(const Variant& ids);

  // Commands.
  DDDefinitionPtr FindCommandDefinition(std::int32_t number);
  static void SetStatusMask(StatusMask& mask, std::uint8_t bits, std::int32_t handling);
  void EvaluateStatus(const std::array<StatusMask, 3>& masks, const DDLocalValuePtr& status, std::int32_t handling);
  TransactionOutcome SendOwn(const DDCommandPtr& command, std::int16_t transactionNumber);
  bool DeviceGone() const;
  std::int32_t Exchange(const DDCommandPtr& command, std::int16_t transactionNumber,
                        const DDTransactionPtr& transaction, const DDLocalValuePtr& status);
  std::int32_t MoreStatusStep(std::int32_t result, const DDLocalValuePtr& status, const DDLocalValuePtr& moreStatus,
                              const DDLocalValuePtr& moreInfo);

  // Status texts.
  void ShowStatusText(std::int32_t icon, std::int32_t titleId, const std::string& body);
  std::string BitTexts(std::int16_t value, std::int32_t firstId, bool commStatus);
  std::string SelectedBitDescriptions(const DDVariablePtr& variable, std::int16_t status, bool& bitEnumerated);
  DDResponseCodePtr FindResponseCode(std::int16_t command, std::int16_t code, bool& commandFound);

  // Library functions.
  bool RunMethodByName(const std::string& name);
  void CopyToOfflineDataSet(const std::string& name);
  void ShowFunctionMessage(const Variant& text, const Variant& values);

  IDDComponentsPtr componentModel_;
  mutable DatabaseServices databaseServices_;
  DDObjectPtr currentObject_;
  std::string currentMethodName_;
  CollectionPtr methodState_;
  std::int32_t biRc_ = 0;
  bool isAbort_ = false;
  bool isInternalError_ = false;
  bool replyCutShort_ = false;  // the last exchange's reply, response code 0, lacked values
  bool outcomeUnknown_ = false;  // the last exchange's request went out, unconfirmed and unrefused
  StatusBytes sendStatus_{0, 0, 0};  // the last exchange's own reply status
  bool isRetry_ = false;
  DDItemListPtr abortMethods_;
  CollectionPtr usedVariables_;
  CollectionPtr variableIds_;
  std::int32_t messageDisplayId_ = 0;

  std::array<StatusMask, 3> statusMasks_;
  std::array<StatusMask, 3> xmtrStatusMasks_;
  std::array<StatusMask, 25> xmtrDataMasks_{};
  std::int32_t noDeviceHandling_ = kAbort;
  std::int32_t xmtrNoDeviceHandling_ = kAbort;
  std::int32_t retryCount_ = 0;
  std::int16_t lastCommandNumber_ = -1;
  DDDefinitionPtr lastCommandDefinition_;
};

}  // namespace qv
