#pragma once
// CDisplayControl: one row of the display dialog with its hosted display control, the control's
// host window, its place, its handling and the observers of its validity and handling.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <QPointer>

#include "controls/common/display/DisplayVariable.h"
#include "controls/common/display/JQStatus.h"
#include "interfaces/displaycontrols/IBaseDisplayCtrl.h"
#include "platform/automation/Variant.h"

class QWidget;

namespace qv::display {

// A rectangle in the dialog's client area, scroll offsets applied.
struct ControlRect {
  std::int32_t left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const ControlRect&) const = default;
};

// What a record needs of its dialog to bind its control.
struct DialogBindingContext {
  ObjectPtr model;
  ObjectPtr sdkManager;
  ObjectPtr sdkDDProcessing;
  ObjectPtr sdkDDMenu;
  ObjectPtr dialog;  // the dialog as IBaseDisplayDlg
  std::string moduleId;
  std::string menuId;
  std::int32_t status = 0;
};

class CDisplayControl : public JQStatus {
public:
  CDisplayControl();
  virtual ~CDisplayControl();
  CDisplayControl(const CDisplayControl&) = delete;
  CDisplayControl& operator=(const CDisplayControl&) = delete;

  // Creates the host window of the control class at the rectangle and takes its control; S_OK
  // and no window for an empty class; E_FAIL for a class that gives no display control.
  HRESULT CreateHost();
  // Disconnects the control, destroys its host window and lets go of it.
  void DestroyHost();
  // Sends the cached types; S_FALSE for an empty element, E_FAIL without a control.
  HRESULT SendType();
  HRESULT SendCmdHandler();
  // Sends the handling with writing removed while read-only by the menu, write protected or read
  // only by the layout; then SetHandlingByDisplay.
  HRESULT ApplyHandling();
  HRESULT SendFontInfo();
  HRESULT SendBaseDisplayDlg(const ObjectPtr& dialog);
  // Hands the control its variable and creates the validity (and, for conditional handling, the
  // handling) observers once.
  HRESULT BindControl(const DialogBindingContext& context);
  // Sends style, confirmation and the observer slot (results not examined).
  void SendDisplaySettings(std::int32_t displayStyle, bool displayConfirmation, std::int32_t status);
  HRESULT ReadType();
  HRESULT Activate(bool active);
  // Moves the host window to the rectangle.
  void PlaceHost();
  // Ends the observers of validity and handling and lets go of their callback objects.
  void ReleaseObservers();
  // Switches the validity and handling observers to the slot.
  void SwitchObservers(std::int32_t slot);

  bool IsEmptyElement() const;
  std::int32_t HandlingSent() const;

  std::int32_t parType = 0;
  std::int32_t varType = 0;
  std::int32_t controlType = 0;
  ObjectPtr commandWindow;
  std::int32_t index = 0;
  bool menuVisible = true;
  bool valid = true;
  std::int32_t handlingType = 1;
  std::int32_t handling = 3;
  std::int32_t menuFlags = 0;
  std::int32_t writeProtected = 0;
  // Font name, colours normal and visited, height, weight, italic, underline.
  std::optional<std::array<Variant, 7>> fontInfo;
  std::string variableId, labelRef, legend;
  std::int32_t displayCondition = 0;
  std::string alignment, formatControl, moduleId, menuId, displayId, controlClass;
  QPointer<QWidget> parentWindow;
  QPointer<QWidget> hostWindow;
  std::shared_ptr<IBaseDisplayCtrl> control;
  ControlRect rect;
  bool active = false;

private:
  HRESULT AttachCallback(CDisplayVariable& binding, ObjectPtr& callback, bool validity,
                         const DialogBindingContext& context);

  CDisplayVariable validityBinding_;
  CDisplayVariable handlingBinding_;
  ObjectPtr validityCallback_;
  ObjectPtr statusCallback_;
};

}  // namespace qv::display
