#pragma once
// CHostedDisplayCtrl: what the parameter display controls with a row window answer alike through
// IBaseDisplayCtrl (besides the display controls' defaults): the dimensions of the last
// calculation, the command window, display dialog and module id kept, the display's activation
// (which calculates the dimensions anew), and showing the row. Base is the control's shared display
// code (CBaseDisplayCtrl or CRangeDisplayCtrl).

#include <cstdint>
#include <memory>
#include <string>

#include <QPointer>

#include "controls/common/display/DisplayCtrlDefaults.h"
#include "controls/common/display/JQStatus.h"
#include "controls/common/widgets/DisplayRowWidget.h"
#include "controls/common/widgets/LinkLabelWidget.h"
#include "interfaces/displaycontrols/IBaseDisplayDlg.h"
#include "interfaces/displaystack/IHostedWidget.h"
#include "interfaces/layoutmodel/IGuiXmlModel.h"

namespace qv::display {

template <class Base>
class CHostedDisplayCtrl : public Base, public JQStatus, public CDisplayCtrlDefaults, public IHostedWidget {
public:
  ~CHostedDisplayCtrl() override {
    if (row_ && !row_->parent()) delete row_.data();
  }

  // The layout arithmetic of IBaseDisplayCtrl, by the base.
  using CDisplayCtrlDefaults::CalculateLayout;

  HRESULT GetDimension(std::int32_t& labelDx, std::int32_t& controlDx, std::int32_t& unitDx,
                       std::int32_t& dy) override {
    labelDx = dimLabel_, controlDx = dimControl_, unitDx = dimUnit_, dy = dimHeight_;
    return S_OK;
  }
  HRESULT Display() override {
    if (row_) row_->show();
    return S_OK;
  }
  // Kept; the display controls send their commands to it.
  HRESULT SetCmdHandler(const ObjectPtr& commandWindow) override {
    commandWindow_ = commandWindow;
    return S_OK;
  }
  // Kept as IBaseDisplayDlg; an object without it leaves none.
  HRESULT SetBaseDisplayDlg(const ObjectPtr& displayDlg) override {
    dialog_ = std::dynamic_pointer_cast<IBaseDisplayDlg>(displayDlg);
    return S_OK;
  }
  HRESULT GetPossibleCursorWindow(ObjectPtr& cursorWindow) override {
    cursorWindow.reset();
    return S_OK;
  }
  HRESULT SetModuleID(const std::string& moduleId) override {
    moduleId_ = moduleId;
    return S_OK;
  }
  HRESULT DisplayActivation(std::int32_t active) override {
    const bool becomesActive = active != 0 && !displayActive_;
    displayActive_ = active != 0;
    if (becomesActive) CalculateDimensions();
    return S_OK;
  }

  // IHostedWidget: the control's row, made on first use and laid out in the widths last granted.
  QWidget* Widget() override {
    if (!row_) {
      row_ = new DisplayRowWidget(*this);
      row_->SetValueWidget(MakeValuePart());
      PrepareRow();
      Refresh();
      CalculateDimensions();
      SetLayout(layoutLabel_, layoutValue_, layoutUnit_);
    }
    return row_;
  }

  DisplayRowWidget* Row() const { return row_; }

protected:
  CBaseDisplayCtrl& DisplayBase() override { return *this; }
  // The widths and height the row needs now, stored for GetDimension (also before the display is
  // active, so that a host may lay the row out first); true when the display is active and the
  // widths of the last SetLayout no longer hold them.
  virtual bool CalculateDimensions() = 0;
  // Shows the control's state in its row.
  virtual void Refresh() = 0;
  // The control's value part, for the row that is made now (the dialog is then initialised).
  virtual QWidget* MakeValuePart() = 0;
  // What the control sets up once its row is made, before the row shows its state.
  virtual void PrepareRow() {}
  // Shows the label text, unless the label shows it already.
  void ShowLabelText(const std::string& text) {
    if (row_->Label()->Label().Text() != text) row_->Label()->SetText(text);
  }
  // The first step of SetVariableInfo: the control is set up with its layout model (IGuiXmlModel,
  // none when the object does not offer it), SDK manager and observer slot.
  void KeepSetUp(const ObjectPtr& presentation, const ObjectPtr& sdkManager, std::int32_t status) {
    setUp_ = true;
    model_ = std::dynamic_pointer_cast<layout::IGuiXmlModel>(presentation);
    this->SetLayoutModel(presentation);
    sdkManager_ = sdkManager;
    SetStatus(status);
  }
  void Repaint() {
    if (row_) row_->update();
  }

  bool setUp_ = false;
  std::shared_ptr<layout::IGuiXmlModel> model_;
  ObjectPtr sdkManager_;
  std::shared_ptr<IBaseDisplayDlg> dialog_;
  ObjectPtr commandWindow_;
  std::string moduleId_;
  bool displayActive_ = false;
  std::int32_t layoutLabel_ = 0, layoutValue_ = 0, layoutUnit_ = 0;
  std::int32_t dimLabel_ = 0, dimControl_ = 0, dimUnit_ = 0, dimHeight_ = 0;
  QPointer<DisplayRowWidget> row_;
};

}  // namespace qv::display
