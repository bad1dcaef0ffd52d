#pragma once
// ctrlAbout ("DtmCoreCtrl.ctrlAbout"): the about view of a DTM. The frame starts it with Init; it
// registers with the offline model's GUI manager and fills itself whenever its language changes.
// Its IGuiContainer members do nothing; its size is fixed.

#include <QPointer>
#include <QWidget>

#include <memory>
#include <string>

#include "interfaces/gui/NullDDDTMGUI.h"
#include "interfaces/gui/IGuiContainer.h"
#include "interfaces/displaystack/IHostedWidget.h"
#include "platform/fdt/IDtmActiveXControl.h"

class QLabel;
class QLineEdit;

namespace qv {

class IDtm;
class AboutWindow;

class ctrlAbout : public IDtmActiveXControl,
                  public NullDDDTMGUI,
                  public IGuiContainer,
                  public IHostedWidget,
                  public std::enable_shared_from_this<ctrlAbout> {
public:
  static constexpr const char* kProgId = "DtmCoreCtrl.ctrlAbout";
  static constexpr const char* kClsid = "{3B7E2C91-5D04-4F6A-9E18-2C6A7D0B4F31}";

  ctrlAbout();
  ~ctrlAbout() override;

  // IDtmActiveXControl
  bool Init(const std::string& invokeId, const std::string& functionCall, const std::shared_ptr<IDtm>& dtm) override;
  bool PrepareToRelease() override;

  // IDDDTMGUI: the language alone; the rest is inert.
  void SetLanguageID(const std::string& LanguageID) override;
  std::string LanguageID() override { return languageId_; }

  // IGuiContainer: inert
  bool SyncProcessLock() override { return false; }
  void SetSyncProcessLock(bool) override {}
  IDDComponentsPtr GetComponentModel(bool) override { return nullptr; }
  bool LockControls() override { return false; }
  void SetLockControls(bool) override {}
  void RemoveAllMenus() override {}
  void SetExternalHelpFile(const std::string&) override {}
  enumBottomBarStyle BottomBarStyle() override { return bbsNone; }
  void SetBottomBarStyle(enumBottomBarStyle) override {}

  // IHostedWidget
  QWidget* Widget() override;

  // The shown texts by control name (txtDevice, lblVersion, ...), for tests.
  std::string Text(const std::string& controlName) const;

private:
  void Fill();
  IDDDTMGUIPtr OfflineGui() const;

  std::string invokeId_;
  std::shared_ptr<IDtm> dtm_;
  std::string languageId_;
  QPointer<AboutWindow> window_;
};

}  // namespace qv
