#pragma once
// CStaticDisplayCtrl ("ZUVL__000Gui.StaticDisplayCtrl"): one parameter shown read-only in a row of
// label link, value text, state icon and unit link. The value arrives on the control's own
// observation; state, ranges, unit, format, label reference, enumeration items, validity and LED
// bits arrive through the callback objects it creates for itself. In the header it runs in header
// mode: plain value text, device-status LEDs, features of its module, a pseudo-header menu.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QPointer>

#include "controls/common/display/RangeDisplayCtrl.h"
#include "controls/common/widgets/HostedDisplayCtrl.h"
#include "controls/paramstaticview/HeaderFeatures.h"
#include "controls/common/widgets/StaticRowLayout.h"
#include "interfaces/displaycontrols/IBaseDisplayCtrl.h"
#include "interfaces/displaycontrols/IBaseDisplayDlg.h"
#include "interfaces/displaycontrols/IStaticDisplayCtrl.h"
#include "interfaces/displaystack/IHostedWidget.h"
#include "interfaces/layoutmodel/IGuiXmlModel.h"
#include "platform/sdk/ISDKObserver.h"

class QLabel;

namespace qv::display {

class CStaticDisplayCtrl : public CHostedDisplayCtrl<CRangeDisplayCtrl>,
                           public IStaticDisplayCtrl,
                           public IBaseAttributes,
                           public IBaseRange,
                           public ISDKObserverCallback,
                           public std::enable_shared_from_this<CStaticDisplayCtrl> {
public:
  static constexpr std::int32_t kPlainValueStyle = 0x200;
  // The size of the control's row before it is laid out, in pixels.
  static constexpr std::int32_t kWidth = 339, kHeight = 57;
  static constexpr std::int32_t kValueWidth = 32, kValueHeight = 21;
  // State codes of the state icon: out of range, and "the code shown last".
  static constexpr std::int32_t kReadError = 1, kOutOfRange = 15, kRestore = 99;
  // The state icon and its gap beside the label.
  static constexpr std::int32_t kHeaderIconWidth = 21;

  CStaticDisplayCtrl();
  ~CStaticDisplayCtrl() override;

  // IStaticDisplayCtrl
  HRESULT SetStatePosition(std::int32_t position) override;
  HRESULT ModifyStyleStatic(std::uint32_t add, std::uint32_t remove, std::uint32_t flags) override;
  HRESULT SetInHeader(std::int32_t inHeader, const ObjectPtr& header) override;
  HRESULT SetStatusVarRef(const std::string& statusVarRef) override;

  // IBaseDisplayCtrl
  HRESULT SetVariableInfo(const std::string& varId, const std::string& labelRef, const std::string& legend,
                          std::int32_t displayCondition, const std::string& alignment, const std::string& formatControl,
                          const ObjectPtr& presentation, const ObjectPtr& sdkManager, const ObjectPtr& sdkDDProcessing,
                          std::int32_t status) override;
  HRESULT GetDimension(std::int32_t& labelDx, std::int32_t& controlDx, std::int32_t& unitDx, std::int32_t& dy) override;
  HRESULT SetLayout(std::int32_t dxLabel, std::int32_t dxValue, std::int32_t dxUnit) override;
  HRESULT SetLabel(const std::string& label) override;
  HRESULT SetText(const std::string& text) override;
  HRESULT SetState(const Variant& state) override;
  HRESULT GetSize(std::int32_t& dx, std::int32_t& dy) override;
  HRESULT SetSize(std::int32_t dx, std::int32_t dy) override;
  HRESULT Disconnect() override;
  HRESULT SetUnit(const std::string& unit) override;
  HRESULT EnableObservers(std::int32_t status) override;
  HRESULT SetDDMenuID(const ObjectPtr& ddMenu, const std::string& menuId, std::int32_t status) override;
  HRESULT SetIsDeviceStatus(std::int32_t isDeviceStatus) override;
  HRESULT OnLanguageIDChange(const ObjectPtr& presentation) override;
  HRESULT SetHandlingType(const Variant& handlingType) override;
  HRESULT GetIsDeviceStatus(std::int32_t& isDeviceStatus) override;
  HRESULT SetFormat(const std::string& format) override;
  HRESULT SetLabelRef(const std::string& labelRef) override;
  HRESULT SetHandlingByDisplay() override { return S_OK; }
  HRESULT SetDisplayConfirmation(bool) override { return S_OK; }
  HRESULT SetFontInfo(const Variant& fontName, const Variant& colorNormal, const Variant& colorVisited,
                      const Variant& height, const Variant& weight, const Variant& italic,
                      const Variant& underline) override;
  HRESULT SetFunctionID(std::int32_t functionId) override;
  HRESULT SetValidity(std::int32_t validity) override;
  HRESULT SetTransparentObserver(std::int32_t callbackId, const Variant& observerValue) override;

  // IBaseAttributes: the binding's valid items; a change shows the stored value again.
  HRESULT SetValidEnumItems(const Variant& validItems) override;
  HRESULT SetExtValidEnumItems(const Variant& extValidItems) override;
  // IBaseRange: the ranges; the stored value is checked against them again.
  HRESULT SetRange(const Variant& ranges) override;

  // ISDKObserverCallback: 0 the value, 1 the status variable, 2 the last communication status.
  HRESULT OnChange(std::int32_t callbackId, const Variant& value) override;

  // What the row shows, for its host and tests.
  // The value window's text (a non-empty text with one space in front).
  const std::string& ValueText() const { return valueText_; }
  const std::string& LabelText() const { return labelText_; }
  const std::string& UnitText() const { return unitShown_; }
  bool ValueHidden() const { return valueHidden_ || commHidesValue_; }
  std::int32_t StateCode() { return StateIcon().Icon(); }
  bool OutOfRange() const { return outOfRange_; }
  bool InHeader() const { return inHeader_; }
  // A header field whose value could not be read shows the error ball.
  bool HeaderErrorShown() const;
  bool PlainValueWindow() const { return plainValue_; }
  const HeaderFeatures& Features() const { return features_; }
  const StaticRowSpans& Spans() const { return spans_; }
  QLabel* ValueWindow() const;
  // The widths the value text needs, or the initial value width for no text.
  std::int32_t MeasureText(const std::string& text) const;
  // The display dialog's LayoutDisplay is asked for when the row needs more room (for tests).
  std::int32_t LayoutRequests() const { return layoutRequests_; }

  // Hooks a callback object up to the control (or, with no control, unhooks it).
  using HookUp = std::function<HRESULT(const ObjectPtr& callback, const ObjectPtr& control)>;

private:
  struct Observation;

  bool IsLed() const;
  bool IsHeadline() const;
  StaticRowKind RowKind() const;
  std::string ColonLabel(const std::string& label, bool emptyAsBlank) const;
  void ShowLabel(const std::string& label);
  void ShowToolTip(const std::string& toolTip);
  void ShowHelpLink(const ObjectPtr& sdkManager);
  void ShowValue(const Variant& value);
  void ShowLed(const Variant& value);
  void ShowStateCode(std::int32_t code);
  void SetOutOfRange(bool outOfRange);
  void ApplyHeaderFeatures();
  bool CalculateDimensions() override;
  void CheckLayout();
  void PlaceParts();
  void Refresh() override;
  QWidget* MakeValuePart() override;
  void PrepareRow() override;
  void AttachObservers(const std::string& varId, const ObjectPtr& sdkManager, HRESULT& result);
  HRESULT AttachCallback(Observation& observation, const char* progId, HookUp hookUp, const std::string& varId,
                         const ObjectPtr& sdkManager);
  void AttachSelf(Observation& observation, std::int32_t callbackId, const std::string& varId,
                  const ObjectPtr& sdkManager);
  void ReleaseObservation(Observation& observation);
  layout::IGuiXmlModel* Model() const { return model_.get(); }

  std::unique_ptr<Observation> unit_, ranges_, state_, format_, labelRef_, enum_, extEnum_, statusVar_, commStatus_,
      validity_, led_;

  QLabel* valueLabel_ = nullptr;

  Variant value_;
  std::string displayText_, lastFormatted_;
  bool valueReceived_ = false, outOfRange_ = false;
  std::int32_t lastLed_ = 0, lastState_ = 0;
  std::string unitText_, unitShown_, labelText_, valueText_, helpApplication_, helpTarget_;
  // Whether a label is shown with ": ", decided when the control is set up.
  std::optional<bool> labelColon_;
  bool iconHidden_ = false;
  bool headerError_ = false;  // the last state shown is the error ball
  std::string statusVarRef_;
  ConditionalLabelTable conditionalLabels_;
  std::string lastLabelRef_;
  std::int32_t functionId_ = 0;
  bool inHeader_ = false, shownInvalid_ = false, commHidesValue_ = false, plainValue_ = false;
  HeaderFeatures features_;
  std::int32_t headerTextWidth_ = 0, previousHeaderTextWidth_ = 0, statePosition_ = 0;
  std::string fontFace_;
  std::int32_t fontLinkColor_ = 0, fontVisitedColor_ = 0, fontHeight_ = 0, fontWeight_ = 0;
  bool fontItalic_ = false, fontUnderline_ = false;
  std::size_t maxTextLength_ = kTextLimit;
  bool deviceStatus_ = false, valueHidden_ = false;
  StaticRowSpans spans_;
  std::int32_t layoutRequests_ = 0;
};

}  // namespace qv::display
