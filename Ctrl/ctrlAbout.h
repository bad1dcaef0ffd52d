/*
 * Declares one object that a frame, a GUI manager, a GUI container and a widget host can each
 * reach through its own interface. Most of the overrides answer inline with neutral values, so the
 * behaviour rests on Init, SetLanguageID, PrepareToRelease, Widget and the private Fill. The state
 * kept between those calls is the DTM, the current language and a guarded pointer to the window.
 */
#pragma once
// ctrlAbout ("DtmCoreCtrl.ctrlAbout"): the about view of a DTM. The frame starts it with Init; it
// registers with the offline model's GUI manager and fills itself whenever its language changes.
// Its IGuiContainer members do nothing; its size is fixed.

#include <QPointer>
#include <QWidget>

#include <memory>
#include <string>

#include "interfaces/IDDDTMGUI.h"
#include "interfaces/IGuiContainer.h"
#include "interfaces/displaystack/IHostedWidget.h"
#include "platform/fdt/IDtmActiveXControl.h"

class QLabel;
class QLineEdit;

namespace qv {

class IDtm;
class AboutWindow;

// shared_from_this works only once a std::shared_ptr owns the object; called from the constructor
// it throws std::bad_weak_ptr, so handing itself out has to wait until after construction.
class ctrlAbout : public IDtmActiveXControl,
                  public IDDDTMGUI,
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

  // IDDDTMGUI
  void SetErrorHandler(const IDDErrorHandlerPtr&) override {}
  // Stays null even after SetErrorHandler, which drops its argument; the component model behaves
  // the same way.
  IDDErrorHandlerPtr ErrorHandler() override { return nullptr; }
  void SetComponentModel(const IDDComponentsPtr&) override {}
  IDDComponentsPtr ComponentModel() override { return nullptr; }
  void SetLanguageID(const std::string& LanguageID) override;
  std::string LanguageID() override { return languageId_; }
  IDDDebugTracerPtr TraceObject() override { return nullptr; }
  void ShowObject(const DDObjectPtr&) override {}
  void HideObject(const DDObjectPtr&) override {}
  void ObjectError(const DDObjectPtr&, std::int32_t) override {}
  void ResponseCodeError(const StatusBytes&, const DDCommandRefPtr&) override {}
  void EvaluationError(const std::string&) override {}
  Variant GetObjectValue(const DDObjectPtr&) override { return {}; }
  // Answers 0 at once: no message appears and the display id keeps the value the caller passed in.
  std::int32_t ShowUserMessage(std::int32_t&, std::int32_t, const std::string&, const std::string&,
                               const std::string&, std::int32_t, const DDVariablePtr&) override {
    return 0;
  }
  void HideUserMessage(std::int32_t) override {}
  void LifeSignal(std::int32_t, Variant&) override {}
  void StopCurrentEditing() override {}
  // Locks are not counted: after SetUILock, IsUILocked still answers false.
  std::int32_t SetUILock() override { return 0; }
  bool IsUILocked() override { return false; }
  void ReleaseUILock(std::int32_t) override {}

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
  // Shared ownership: the DTM cannot be destroyed while this pointer holds it.
  std::shared_ptr<IDtm> dtm_;
  std::string languageId_;
  // Turns null by itself when Qt destroys the window, for example through its parent, so test it
  // before each use.
  QPointer<AboutWindow> window_;
};

}  // namespace qv
