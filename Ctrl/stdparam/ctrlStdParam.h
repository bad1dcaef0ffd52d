#pragma once
// "DtmCoreCtrl.ctrlStdParam": the standard parameter view. It shows a DD menu on a display stack
// ("StockControls.KVXDisplayStack", created by ProgID): the start menu is the bottom page, every
// sub-menu or edit display opened from a page goes on top. It reaches the DTM only through the
// component model its container hands out, one step at a time; the pages, values, edits and item
// information are the tool module's (PageBuilder, ItemUpdate, ValueEditing, ItemInformation).

#include <QPointer>

#include <cstdint>
#include <memory>
#include <string>

#include "Ctrl/common/GuiCtrlProperties.h"
#include "interfaces/gui/IContainedView.h"
#include "interfaces/gui/NullDDDTMGUI.h"
#include "interfaces/gui/IDDDTMGUIUpdateControl.h"
#include "interfaces/gui/IGuiCtrl2.h"
#include "interfaces/displaystack/DisplayStackFwd.h"
#include "interfaces/displaystack/IHostedWidget.h"

namespace qv {

class ctrlStdParam : public NullDDDTMGUI,
                     public GuiCtrlProperties,
                     public IGuiCtrl2,
                     public IDDDTMGUIUpdateControl,
                     public IContainedView,
                     public IHostedWidget,
                     public std::enable_shared_from_this<ctrlStdParam> {
public:
  static constexpr const char* kProgId = "DtmCoreCtrl.ctrlStdParam";
  static std::shared_ptr<ctrlStdParam> Create();
  ctrlStdParam();
  ~ctrlStdParam() override;

  // IGuiCtrl
  void SetStartMenu(const std::string& vNewValue) override;
  std::string Title() override;
  void SetTitle(const std::string& Value) override;
  void SetEnabled(bool Value) override;
  void CollectRefreshData(const DDDataSetPtr& DynData) override;
  bool QueryClose() override;
  void RefreshAllData() override;

  // IGuiCtrl2
  void CollectObservedData(const DDDataSetPtr& ObsData) override;

  // IDDDTMGUI (the members left out do nothing)
  void SetErrorHandler(const IDDErrorHandlerPtr& Handler) override;
  void SetComponentModel(const IDDComponentsPtr& ComponentModel) override;
  std::string LanguageID() override;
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
  void StopCurrentEditing() override;

  // IDDDTMGUIUpdateControl
  bool LockUpdate() override { return lockUpdate_; }
  void SetLockUpdate(bool Value) override { lockUpdate_ = Value; }
  // The manager's refresh (after a job, a connection, a periodic refresh): with pages open, the top
  // page's menu is evaluated anew and the user stays where he is; without, the start menu opens.
  void RefreshView() override;

  // IContainedView
  void SetContainer(const ObjectPtr& Container) override { container_ = Container; }
  // The awaited page is shown and, online, none of its values waits to be read.
  bool ViewComplete() override;
  // IHostedWidget: the view's window, holding the stack's.
  QWidget* Widget() override;

  // The hosted display stack (StackObj).
  const IDisplayStackPtr& StackObj() const noexcept { return stack_; }
  const IDisplayItemPtr& EditItem() const noexcept { return editItem_; }
  // Whether the window takes input (the last state applied to it).
  bool WindowEnabled() const noexcept { return windowEnabled_; }
  // Shown headless: the extender's visibility without a window.
  void SetShownHeadless(bool value) { shownHeadless_ = value; }

  // Events of the stack.
  void OnActionClick(std::int32_t page, std::int32_t item);
  void OnItemLayout(std::int32_t page, std::int32_t item);
  void OnButtonClick(std::int32_t page, std::int32_t button);
  void OnItemGotFocus(std::int32_t page, std::int32_t item);
  void OnItemKeyUp(std::int32_t page, std::int32_t item, std::int32_t keyCode, std::int32_t shift);
  void OnItemInformation(std::int32_t page, std::int32_t item);
  void OnKeyDown(std::int32_t page, std::int32_t& keyCode, std::int32_t shift);
  void OnPageActivate(std::int32_t page);
  void OnPageClose(std::int32_t page, bool& cancel);
  void OnParameterChange(std::int32_t page, std::int32_t item);

private:
  class StackEvents;

  IDDComponentsPtr Model(bool synchronous);
  IDDDTMGUIPtr GuiManager();
  void StopAllEditing();
  void SetActiveCtrl(const ObjectPtr& control);
  void RaiseObservedDataChange();
  bool Shown();
  bool WriteFlag() const { return synchronousMode_ && isOnline_; }
  void OpenItem(std::int32_t page, std::int32_t item);
  void CommitEnter(const IDDComponentsPtr& model, std::int32_t page);
  void ApplyWindowEnabled(bool value);

  IDisplayStackPtr stack_;
  std::shared_ptr<StackEvents> events_;
  std::weak_ptr<Object> container_;
  QPointer<QWidget> widget_;
  std::string startMenuName_;
  std::string pendingMenuName_;
  IDisplayItemPtr editItem_;
  DDDefinitionPtr lastShownMenu_;
  bool windowEnabled_ = true;
  bool lockUpdate_ = false;
  bool keyDownSeen_ = false;
  bool replayingKeyUp_ = false;
  std::int16_t replayItemIndex_ = 0;
  bool inFocusChange_ = false;
  bool shownHeadless_ = true;
};

}  // namespace qv
