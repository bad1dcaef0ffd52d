#pragma once
// ProbeDisplayCtrl ("Test.ProbeDisplayCtrl"): a display control for end-to-end tests of the frame
// controls. It observes its variable's value through the SDK manager and shows "id   value" in a
// label whose properties tell a test what it shows: "variableId", "observes" and "hasValue".

#include <cstdint>
#include <memory>
#include <string>

#include <QPointer>

#include "controls/common/display/DisplayVariable.h"
#include "controls/framebase/FrameDisplayCtrl.h"
#include "interfaces/displaystack/IHostedWidget.h"
#include "platform/sdk/ISDKObserver.h"

class QLabel;

namespace qv::display::test {

inline constexpr const char* kProbeDisplayCtrlProgId = "Test.ProbeDisplayCtrl";

class ProbeDisplayCtrl : public CFrameDisplayCtrl,
                         public IHostedWidget,
                         public ISDKObserverCallback,
                         public std::enable_shared_from_this<ProbeDisplayCtrl> {
public:
  ~ProbeDisplayCtrl() override;

  // Observes the value of a variable row in the status's slot.
  HRESULT SetVariableInfo(const std::string& varId, const std::string& labelRef, const std::string& legend,
                          std::int32_t displayCondition, const std::string& alignment, const std::string& formatControl,
                          const ObjectPtr& presentation, const ObjectPtr& sdkManager, const ObjectPtr& sdkDDProcessing,
                          std::int32_t status) override;
  HRESULT EnableObservers(std::int32_t status) override;
  HRESULT OnChange(std::int32_t callbackId, const Variant& value) override;
  // A row of 150 + 140 by 22 pixels.
  HRESULT GetDimension(std::int32_t& labelDx, std::int32_t& controlDx, std::int32_t& unitDx, std::int32_t& dy) override;
  HRESULT GetSize(std::int32_t& dx, std::int32_t& dy) override;
  HRESULT SetSize(std::int32_t, std::int32_t) override { return S_OK; }
  HRESULT Disconnect() override;
  HRESULT Display() override { return S_OK; }
  QWidget* Widget() override;

private:
  void Show();

  std::string variableId_;
  std::string text_;
  bool hasValue_ = false;
  CDisplayVariable binding_;
  QPointer<QLabel> label_;
};

}  // namespace qv::display::test
