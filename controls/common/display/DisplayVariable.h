#pragma once
// CDisplayVariable: a display control's binding to one parameter. It identifies the parameter,
// observes one attribute of it through the SDK layer in two slots (status 0 and 1, one enabled at
// a time), loads what the layout model knows of it, turns received values into display text,
// writes entered values through the SDK layer's DD processing, prepares its help link and cuts
// multi-language texts to the current language.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "controls/common/display/DisplayEnumItemList.h"
#include "controls/common/display/JQStatus.h"
#include "platform/automation/Object.h"
#include "platform/automation/Variant.h"
#include "platform/com/errors/ComError.h"
#include "platform/sdk/ISDKDDProcessing.h"
#include "platform/sdk/ISDKObserver.h"

namespace qv::display {
// The help application when the layout names none (only the desktop's opener is ever started).
inline constexpr const char* kDefaultHelpApplication = "IEXPLORE.exe";
}  // namespace qv::display

namespace qv::display {

struct ConditionalLabel {
  std::string label;
  std::string toolTip;
};
using ConditionalLabelTable = std::map<std::string, ConditionalLabel>;

class CDisplayVariable : public JQStatus {
public:
  explicit CDisplayVariable(std::int32_t attributeCode = SDKAttribute::Value);
  ~CDisplayVariable() override;

  // ---- Observer link ----
  HRESULT AttachObserver(const std::string& variableId, const ObjectPtr& sdkManager,
                         const std::shared_ptr<ISDKObserverCallback>& sink, std::int32_t slot);
  // Observes this item in the slot instead of the item the SDK manager finds by the variable id.
  void SetObservedItem(std::int32_t slot, const ObjectPtr& item) {
    if (slot >= 0 && slot < 2) slots_[slot].item = item;
  }
  void SetObserverID(std::int32_t slot, std::int32_t callbackId);
  virtual int EnableObserver(std::int32_t slot);
  int DisableObserver(std::int32_t slot);
  void DisableObservers();
  virtual int SwitchObserver(std::int32_t slot);
  // Ends the edit phases, then releases the DD menus, the registrations and the DD processing.
  virtual int ReleaseObservers();
  std::shared_ptr<ISDKObserverManager> GetSDKManager() const { return manager_; }
  bool IsEnabled(std::int32_t slot) const { return slot >= 0 && slot < 2 && slots_[slot].enabled; }
  std::int32_t AttributeCode() const { return attributeCode_; }

  const std::string& GetVarID() const { return varId_; }
  void SetVarID(const std::string& id) { varId_ = id; }
  const std::string& GetLabelRef() const { return labelRef_; }
  void SetLabelRef(const std::string& ref) { labelRef_ = ref; }
  const std::string& GetLegend() const { return legend_; }
  void SetLegend(const std::string& legend) { legend_ = legend; }
  // "\r\n\r\n" when the text is not empty, then "Variable: " and the id.
  void AppendVariableIdToToolTip(std::string& text) const;

  // ---- Information from the layout model (model: an IGuiXmlModel; 1 without one) ----
  HRESULT LoadParameterInfo(const std::string& id, const std::string& labelRef, const std::string& legend,
                            std::int32_t parType, const ObjectPtr& model);
  HRESULT LoadParameterDatatype(const std::string& id, std::int32_t parType, const ObjectPtr& model);
  HRESULT LoadParameterFormat(const std::string& id, std::int32_t parType, const ObjectPtr& model);
  HRESULT LoadParameterType(const std::string& id, std::int32_t parType, const ObjectPtr& model);
  HRESULT LoadConditionalLabels(const std::string& id, ConditionalLabelTable& table, const ObjectPtr& model);
  int SetSDKDDProcessing(const ObjectPtr& processing);
  int SetDDMenuID(const ObjectPtr& menu, const std::string& menuId, std::int32_t status);
  int SetValidEnumItems(const Variant& validItems, int kind) { return enumItems_.SetValidItems(validItems, kind); }

  const std::string& GetLabel() const { return label_; }
  const std::string& GetInfoValue() const { return infoValue_; }
  const std::string& GetToolTip() const { return toolTip_; }
  const std::string& GetHelpTopic() const { return helpTopic_; }
  bool IsConditionalLabel() const { return conditionalLabel_; }
  void GetFormat(std::string& format, std::int32_t& conditional) const;
  // A format received from the SDK layer in place of the layout's.
  void SetFormat(const std::string& format) { format_ = format; }
  std::int32_t GetVarType() const { return varType_; }
  std::int32_t GetHandlingType() const { return handlingType_; }
  std::int32_t GetSizeInBit() const { return sizeInBit_; }
  std::int32_t GetConditionalAttribute() const { return conditionalAttribute_; }
  const std::string& GetStorage() const { return storage_; }
  const std::string& GetHandlingText() const { return handlingText_; }
  const std::string& GetDDMenuID() const { return ddMenuId_; }
  const Variant& GetEnumItems() const { return enumItemsTable_; }
  CDisplayEnumItemList& EnumItems() { return enumItems_; }
  const CDisplayEnumItemList& EnumItems() const { return enumItems_; }
  bool GetEnumLabel(std::int32_t value, std::string& label) const { return enumItems_.LabelOf(value, label); }

  // ---- Values ----
  HRESULT FormatValue(std::string& text, const Variant& value) const;
  HRESULT FormatValueText(std::string& text, const Variant& value) const;
  HRESULT GetStateCode(std::int32_t& code, const Variant& value) const;
  int BeginEdit(std::int32_t status);
  int EndEdit(std::int32_t status);
  bool InEdit() const { return editPhase_; }
  virtual int WriteValue(const Variant& value, std::int32_t status, const ObjectPtr& statusSink);
  int WriteDouble(double value, std::int32_t status, const ObjectPtr& statusSink);
  int WriteUnsigned(std::uint32_t value, std::int32_t status, const ObjectPtr& statusSink);
  int WriteInteger(std::int32_t value, std::int32_t status, const ObjectPtr& statusSink);
  int WriteText(const std::string& text, std::int32_t status, const ObjectPtr& statusSink);

  // ---- Help ----
  int PrepareHelpLink(const ObjectPtr& model);
  void GetHelpInfo(std::string& application, std::string& target, std::int32_t& anchorType) const;

  // ---- Language ----
  void UpdateLanguage(const ObjectPtr& model);
  const std::string& GetLanguage() const { return language_; }
  std::string SelectLanguageText(const std::string& text) const;

private:
  struct Slot {
    std::int32_t callbackId = 0;
    std::int32_t cookie = 0;
    ObjectPtr item;
    std::shared_ptr<ISDKObservable> observable;
    std::shared_ptr<ISDKObserverRegistration> registration;
    bool enabled = false;
  };
  bool CanProcess(std::int32_t status) const;
  std::string FormatFloat(double value) const;
  HRESULT FormatInteger(std::string& text, const Variant& value, bool isUnsigned) const;

  std::int32_t attributeCode_;
  std::shared_ptr<ISDKObserverCallback> sink_;
  std::shared_ptr<ISDKObserverManager> manager_;
  Slot slots_[2];
  std::string varId_, labelRef_, legend_;

  std::string infoValue_, label_, toolTip_, helpTopic_, helpRef_;
  bool conditionalLabel_ = false;
  std::string ddMenuId_;
  std::shared_ptr<ISDKDDProcessing> processing_;
  std::shared_ptr<ISDKDDMenu> menus_[2];
  bool editPhase_ = false;
  std::string format_, alignment_, storage_, handlingText_, style_, language_;
  std::int32_t varType_ = 0;
  std::int32_t displayCondition_ = 0;
  std::int32_t conditionalFormat_ = 0;
  std::string helpTarget_, helpApplication_;
  std::int32_t anchorType_ = 1;
  std::int32_t sizeInBit_ = 0;
  std::int32_t conditionalAttribute_ = 0;
  Variant enumItemsTable_;
  CDisplayEnumItemList enumItems_;
  std::int32_t handlingType_ = 1;
};

}  // namespace qv::display
