#pragma once
// CHeaderControl ("ZUVL__000Gui.HeaderControl"): the band across the top of the layout-driven user
// interface: up to nine device fields in three rows and three columns, the vendor logo on the right
// and an optional one on the left. It reports the height it needs to its host (a WM_SIZE posted to
// the host window when the height grows) and passes language changes, GUI locks and disconnection
// on to its fields. It is the dialog its fields call back (IBaseDisplayDlg); it hosts no tool bar.

#include <cstdint>
#include <memory>
#include <string>

#include <QPointer>

#include "controls/headerview/CGuiHeaderBase.h"
#include "interfaces/displaycontrols/IFrameControls.h"
#include "interfaces/displaycontrols/IHeaderFields.h"
#include "interfaces/displaystack/IHostedWidget.h"

namespace qv::display {

class CHeaderControl : public IHeaderControl,
                       public IHeaderFields,
                       public IBaseDisplayDlg,
                       public IHostedWidget,
                       public CGuiHeaderBase,
                       public std::enable_shared_from_this<CHeaderControl> {
public:
  CHeaderControl();
  ~CHeaderControl() override;

  // IHeaderControl: Initialize answers S_OK when the fields were built, S_FALSE otherwise.
  HRESULT Initialize(const ObjectPtr& model, const ObjectPtr& sdkManager, const ObjectPtr& sdkDDProcessing,
                     std::int32_t status, const ObjectPtr& hostWindow, std::int32_t leftLogoOnTop,
                     std::int32_t rightLogoOnTop, std::int32_t backgroundColor, const std::string& moduleId,
                     std::int32_t functionId) override;
  HRESULT SetOnline() override;
  HRESULT SetOffline() override;
  HRESULT Disconnect(std::int32_t enableReconnect) override;
  // The header hosts no tool bar: accepted without effect.
  HRESULT SetResourceInstance(std::int32_t, std::int32_t, std::int32_t) override { return S_OK; }
  HRESULT OnLanguageIDChange(const ObjectPtr& model) override;
  HRESULT Connect(std::int32_t status) override;
  HRESULT GetNeededHeight(std::int32_t* neededHeight) override;
  HRESULT LockGUI() override;
  HRESULT UnlockGUI() override;

  // IHeaderFields
  std::vector<std::string> FieldVariables() const override { return ObservedVariables(); }

  // IBaseDisplayDlg: the layout runs; the rest does nothing.
  HRESULT LayoutDisplay() override;
  HRESULT SetValidity(const std::string&, const Variant&) override { return S_OK; }
  HRESULT UpdateMenuItems(const Variant&) override { return S_OK; }
  HRESULT SetHandling(const std::string&, const Variant&) override { return S_OK; }
  HRESULT RestoreFocus(const ObjectPtr&) override { return S_OK; }
  HRESULT SetMenuItemsExt(const Variant&) override { return S_OK; }
  HRESULT SetType(std::int32_t, std::int32_t) override { return S_OK; }

  // IHostedWidget: the header window, made on first use.
  QWidget* Widget() override;

  bool Online() const { return online_; }

private:
  QPointer<QWidget> window_;
  bool online_ = false;
  bool fieldsBuilt_ = true;
  std::int32_t neededHeight_ = 0;
  std::weak_ptr<Object> hostWindow_;
};

}  // namespace qv::display
