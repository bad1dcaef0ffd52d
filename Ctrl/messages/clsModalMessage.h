#pragma once
// "DtmCoreCtrl.clsModalMessage": the message control of the DTM's GUI managers. A user message goes
// to the frame (an error notice, or an FDT user dialog while the frame allows no dialogs of the
// DTM), to the control the user works with, or into its own modal window with countdown.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "interfaces/gui/NullDDDTMGUI.h"
#include "Ctrl/common/GuiCtrlProperties.h"
#include "interfaces/gui/IModalMessage.h"

namespace qv {

class frmModalMessage;

class clsModalMessage : public NullDDDTMGUI, public GuiCtrlProperties, public IModalMessage {
public:
  static constexpr const char* kProgId = "DtmCoreCtrl.clsModalMessage";
  // Refused (ComError) in a process without the application's windows (a console frame): there the
  // GUI manager asks its containers instead.
  clsModalMessage();
  ~clsModalMessage() override;

  // IModalMessage
  IDDDTMGUIPtr fdtDialog() override { return fdtDialog_; }
  void SetfdtDialog(const IDDDTMGUIPtr& Provider) override { fdtDialog_ = Provider; }
  std::string DTMTitle() override { return m_DTMTitle; }
  void SetDTMTitle(const std::string& Title) override { m_DTMTitle = Title; }

  // IDDDTMGUI (the members left out do nothing)
  void SetErrorHandler(const IDDErrorHandlerPtr& Handler) override;
  IDDErrorHandlerPtr ErrorHandler() override;
  void SetComponentModel(const IDDComponentsPtr& ComponentModel) override;
  IDDComponentsPtr ComponentModel() override;
  void SetLanguageID(const std::string& LanguageID) override;
  std::string LanguageID() override;
  IDDDebugTracerPtr TraceObject() override;
  void ShowObject(const DDObjectPtr& Obj) override;
  void HideObject(const DDObjectPtr& Obj) override;
  void ObjectError(const DDObjectPtr& Obj, std::int32_t ItemIndex) override;
  void ResponseCodeError(const StatusBytes& Status, const DDCommandRefPtr& Trans) override;
  void EvaluationError(const std::string& ErrorMessage) override;
  Variant GetObjectValue(const DDObjectPtr& Obj) override;
  UserMessageAnswer::Answer ShowUserMessage(std::int32_t& DisplayId, MessageKind::Kind Icon, const std::string& Title,
                                            const std::string& Prompt, const std::string& HelpString,
                                            std::int32_t DelayTime, const DDVariablePtr& InputVar) override;
  void HideUserMessage(std::int32_t DisplayId) override;
  void LifeSignal(LifeSignalKind::Kind LifeSignalCode, Variant& SignalObject) override;

  // IGuiCtrl
  void SetStartMenu(const std::string& vNewValue) override;
  std::string Title() override { return m_DTMTitle; }
  void SetTitle(const std::string& Value) override { m_DTMTitle = Value; }
  void CollectRefreshData(const DDDataSetPtr& DynData) override;
  bool QueryClose() override;
  void RefreshAllData() override;

  std::string m_DTMTitle;
  // The windows opened and not yet purged.
  const std::vector<std::pair<std::string, std::shared_ptr<frmModalMessage>>>& Forms() const noexcept { return forms_; }
  // Called with each new window before it is shown (tests act on it from inside its loop).
  static void SetWindowHook(std::function<void(frmModalMessage&)> hook);

private:
  UserMessageAnswer::Answer ShowModalForm(std::int32_t& DisplayId, MessageKind::Kind Icon, const std::string& Title,
                                          const std::string& Prompt, const std::string& HelpString,
                                          std::int32_t DelayTime, const DDVariablePtr& InputVar);
  void PurgeClosedForms();

  IDDDTMGUIPtr fdtDialog_;
  IDDComponentsPtr model_;
  std::vector<std::pair<std::string, std::shared_ptr<frmModalMessage>>> forms_;
};

}  // namespace qv
