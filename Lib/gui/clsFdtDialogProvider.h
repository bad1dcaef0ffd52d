#pragma once
// clsFdtDialogProvider: shows a DD user message as an FDT user dialog of the frame when the DTM
// may not open dialogs of its own. It fills the template "FdtDialogMessage.xml" (message type,
// buttons, title, the text line and the variable to enter), hands it to the frame's
// IDtmDialog.UserDialog and reads the button and the entered value from the answer. Errors (kind
// 16) go to the frame's IDtmEvents.OnErrorMessage instead. Of IDDDTMGUI only ShowUserMessage and
// the component model do anything.

#include <cstdint>
#include <string>

#include "interfaces/gui/NullDDDTMGUI.h"
#include "interfaces/gui/IFdtDialogProvider.h"
#include "interfaces/InterfacesFwd.h"

namespace qv {

class clsFdtDialogProvider : public NullDDDTMGUI, public IFdtDialogProvider {
public:
  static constexpr const char* kProgId = "DtmCoreLib.clsFdtDialogProvider";
  static constexpr const char* kClsid = "{3F7D9A20-6B4E-4C81-9D52-E18A0B6C7F34}";
  static constexpr const char* kTemplateFile = "FdtDialogMessage.xml";
  static constexpr const char* kNoDialogMessage = "Parent Container doesn't support IDtmDialog interface";

  void Initialize(const IFdtModelProviderPtr& ModelProvider) override { modelProvider_ = ModelProvider; }
  IFdtModelProviderPtr ModelProvider() override { return modelProvider_; }
  bool PrivateDialogsEnabled() override;
  // The template text: the deployed file, else the library's own.
  static std::string TemplateText();

  void SetComponentModel(const IDDComponentsPtr& ComponentModel) override;
  IDDComponentsPtr ComponentModel() override { return componentModel_; }
  // 0 when the user confirmed (and for errors), -2 when the user cancelled or no dialog was shown.
  UserMessageAnswer::Answer ShowUserMessage(std::int32_t& DisplayId, MessageKind::Kind Icon, const std::string& Title,
                                            const std::string& Prompt, const std::string& HelpString,
                                            std::int32_t DelayTime, const DDVariablePtr& InputVar) override;

private:
  std::string MessageText(const std::string& prompt) const;
  std::string BuildDocument(std::int32_t icon, const std::string& title, const std::string& message,
                            const DDVariablePtr& inputVar) const;
  // The answer's button (0 OK, -2 otherwise); the entered value goes into the variable on OK.
  UserMessageAnswer::Answer ReadAnswer(const std::string& answer, const DDVariablePtr& inputVar) const;

  IDDComponentsPtr componentModel_;
  IFdtModelProviderPtr modelProvider_;
};

}  // namespace qv
