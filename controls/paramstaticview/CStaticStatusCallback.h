#pragma once
// CStaticStatusCallback ("ZUVL__000Gui.StaticStatusCallback"): the sink of one observation that
// forwards each notification to its target, as the last hook-up operation chose (the kind).

#include <cstdint>
#include <memory>
#include <string>

#include "interfaces/displaycontrols/IBaseDisplayCtrl.h"
#include "interfaces/displaycontrols/IBaseDisplayDlg.h"
#include "interfaces/displaycontrols/IStaticCallbacks.h"
#include "platform/sdk/ISDKObserver.h"

namespace qv::display {

class CStaticStatusCallback : public IStaticStatusCallback, public ISDKObserverCallback {
public:
  enum class Kind : std::int32_t {
    Status,
    Ranges,
    Handling,
    Enum,
    ExtEnum,
    Format,
    LabelRef,
    MenuItemsExt,
    Type,
    Validity,
    Transparent,
    Raw,
    None
  };

  HRESULT SetStatusWindow(const ObjectPtr& control) override;
  HRESULT SetRangesWindow(const ObjectPtr& control) override;
  HRESULT SetHandlingWindow(const ObjectPtr& displayDlg, const std::string& varId) override;
  HRESULT SetEnumWindow(const ObjectPtr& control) override;
  HRESULT SetExtEnumWindow(const ObjectPtr& control) override;
  HRESULT SetFormatWindow(const ObjectPtr& control) override;
  HRESULT SetLabelRefWindow(const ObjectPtr& control) override;
  HRESULT SetMenuItemsExtWindow(const ObjectPtr& displayDlg) override;
  HRESULT SetTypeWindow(const ObjectPtr& displayDlg, std::int32_t index) override;
  HRESULT SetValidityWindow(const ObjectPtr& control, const std::string& varId) override;
  HRESULT SetTransparentObserverWindow(const ObjectPtr& control, std::int32_t callbackId) override;
  HRESULT SetRawObserverWindow(const ObjectPtr& sink, std::int32_t callbackId) override;

  // Forwards by kind; the callback id given here is not used. S_OK when the kind has no target.
  HRESULT OnChange(std::int32_t callbackId, const Variant& value) override;

  Kind CurrentKind() const { return kind_; }

private:
  HRESULT HookControl(Kind kind, const ObjectPtr& control);
  HRESULT HookDialog(Kind kind, const ObjectPtr& displayDlg);
  HRESULT HookAttributes(Kind kind, const ObjectPtr& control);
  HRESULT Dispatch(const Variant& value);
  HRESULT ForwardStatus(const Variant& value);
  HRESULT ForwardValidity(const Variant& value);

  Kind kind_ = Kind::None;
  std::shared_ptr<IBaseDisplayCtrl> control_;
  std::shared_ptr<IBaseDisplayDlg> dialog_;
  std::shared_ptr<IBaseRange> range_;
  std::shared_ptr<IBaseAttributes> attributes_;
  std::shared_ptr<ISDKObserverCallback> forward_;
  std::string varId_;
  std::int32_t indexOrCallbackId_ = 0;
  bool firstValidity_ = true;
  std::int32_t lastValidity_ = 0;
};

}  // namespace qv::display
