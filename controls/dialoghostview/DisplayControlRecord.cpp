/*
 * Takes one row's control from creation to teardown. CreateHost builds it inside a host widget,
 * the Send methods and ApplyHandling pass the record's cached fields to it, and BindControl gives
 * it its variable and attaches up to two observers. DestroyHost ends the control and its window
 * but leaves the observers, which ReleaseObservers ends on its own. An empty element or an empty
 * class has no control, so methods test for one before they use it.
 */
#include "controls/dialoghostview/DisplayControlRecord.h"

#include <QWidget>

#include "interfaces/displaycontrols/DisplayControlTypes.h"
#include "interfaces/displaycontrols/IStaticCallbacks.h"
#include "interfaces/displaystack/IHostedWidget.h"
#include "interfaces/layoutmodel/LayoutModelTypes.h"
#include "platform/com/CreateObject.h"
#include "platform/com/errors/HResultOf.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/sdk/ISDKObserver.h"

namespace qv::display {

using namespace qv::layout;

namespace {
// The attribute codes of the record's own observations.
constexpr std::int32_t kValidityAttribute = SDKAttribute::Validity;
constexpr std::int32_t kHandlingAttribute = 6;
}  // namespace

CDisplayControl::CDisplayControl() : validityBinding_(kValidityAttribute), handlingBinding_(kHandlingAttribute) {}

CDisplayControl::~CDisplayControl() {
  // The host and its control go first; the observers are separate from them and are released
  // whether or not there was a host.
  TryStep([&] { DestroyHost(); });
  ReleaseObservers();
}

bool CDisplayControl::IsEmptyElement() const { return parType == PAR_EMPTYELEMENT; }

HRESULT CDisplayControl::CreateHost() {
  // S_OK here leaves hostWindow and control as they were, so success does not mean that there is a
  // control.
  if (controlClass.empty()) return S_OK;
  auto* host = new QWidget(parentWindow);
  host->setObjectName("AtlAxWin");
  host->setGeometry(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
  ObjectPtr hosted;
  // Nothing has been stored in the record yet, so a failed creation only has to delete the new
  // host.
  if (const HRESULT created = HResultOf([&] { hosted = CreateObject(controlClass); }); created != S_OK) {
    delete host;
    return created;
  }
  if (auto widget = std::dynamic_pointer_cast<IHostedWidget>(hosted)) {
    if (QWidget* window = widget->Widget()) {
      // The host now owns the widget and deletes it with itself. Reparenting hides a widget, hence
      // the show() after it.
      window->setParent(host);
      window->setGeometry(0, 0, host->width(), host->height());
      window->show();
    }
  }
  host->show();
  // Stored before the cast below, so on E_FAIL the host window still exists and is left for
  // DestroyHost to remove.
  hostWindow = host;
  control = std::dynamic_pointer_cast<IBaseDisplayCtrl>(hosted);
  return control ? S_OK : E_FAIL;
}

void CDisplayControl::DestroyHost() {
  // Disconnect comes first, while the control's window still exists. Deleting the host also
  // deletes the hosted widget and clears the QPointer, which is null as well if the parent window
  // has already deleted the host; a second call therefore finds nothing to do.
  if (!IsEmptyElement() && control) control->Disconnect();
  if (hostWindow) delete hostWindow.data();
  control.reset();
}

HRESULT CDisplayControl::SendType() {
  if (IsEmptyElement()) return S_FALSE;
  if (!control) return E_FAIL;
  return control->SetType(parType, varType, controlType);
}

HRESULT CDisplayControl::SendCmdHandler() {
  if (IsEmptyElement()) return S_FALSE;
  if (!control) return E_FAIL;
  return control->SetCmdHandler(commandWindow);
}

std::int32_t CDisplayControl::HandlingSent() const {
  const bool readOnly = (menuFlags & MENUITEM_READONLY) != 0 || writeProtected == 1 || handlingType == kREADONLY;
  // Only the write bit is masked, and only in the returned value. The handling field keeps it, so
  // writing comes back with the next ApplyHandling once no read-only reason is left.
  return readOnly ? handling & ~HANDLING_WRITE : handling;
}

HRESULT CDisplayControl::ApplyHandling() {
  if (IsEmptyElement()) return S_FALSE;
  if (!control) return E_FAIL;
  // The result is that of SetHandlingType; SetHandlingByDisplay follows even when that call
  // failed.
  const HRESULT result = control->SetHandlingType(Variant(HandlingSent()));
  control->SetHandlingByDisplay();
  return result;
}

HRESULT CDisplayControl::SendFontInfo() {
  if (!control) return E_FAIL;
  // Without font info the control is still called, with seven default Variants.
  const std::array<Variant, 7> font = fontInfo.value_or(std::array<Variant, 7>{});
  return control->SetFontInfo(font[0], font[1], font[2], font[3], font[4], font[5], font[6]);
}

HRESULT CDisplayControl::SendBaseDisplayDlg(const ObjectPtr& dialog) {
  if (!control) return E_FAIL;
  return control->SetBaseDisplayDlg(dialog);
}

HRESULT CDisplayControl::BindControl(const DialogBindingContext& context) {
  // Must precede the attaching below, because AttachCallback passes GetStatus() on to the
  // observer. It is also done for rows that have no control.
  SetStatus(context.status);
  if (IsEmptyElement()) return S_OK;
  if (!control) return S_FALSE;
  try {
    // Stays S_FALSE when there is no model and no observer is left to attach.
    HRESULT result = S_FALSE;
    if (context.model) {
      // Menu, module and variable are sent in this order, and the first negative result ends the
      // binding before any observer is created.
      result = control->SetDDMenuID(context.sdkDDMenu, context.menuId, context.status);
      if (result >= 0) result = control->SetModuleID(context.moduleId);
      if (result >= 0)
        result = control->SetVariableInfo(variableId, labelRef, legend, displayCondition, alignment, formatControl,
                                          context.model, context.sdkManager, context.sdkDDProcessing, context.status);
      if (result < 0) return result;
    }
    // The callback pointers serve as the "already attached" marks, so binding again sends the
    // variable again but adds no second observer. The handling observer is made only for
    // conditional handling, and only if the step before it did not fail.
    if (!validityCallback_) result = AttachCallback(validityBinding_, validityCallback_, true, context);
    if (result >= 0 && !statusCallback_ && handlingType == kCONDITIONAL)
      result = AttachCallback(handlingBinding_, statusCallback_, false, context);
    return result;
  } catch (const ComError&) {
    return E_FAIL;
  }
}

HRESULT CDisplayControl::AttachCallback(CDisplayVariable& binding, ObjectPtr& callback, bool validity,
                                        const DialogBindingContext& context) {
  ObjectPtr created;
  const HRESULT creation = HResultOf(
      [&] { created = CreateObject(validity ? kStaticValidityCallbackProgId : kStaticStatusCallbackProgId); });
  // The member is still null here, so a later BindControl tries the creation again.
  if (creation != S_OK) return creation;
  callback = created;
  if (validity) {
    // The hook gets its dialog and variable before the observer is attached, so a change reported
    // during the attaching already has a target.
    if (auto hook = std::dynamic_pointer_cast<IStaticValidityCallback>(created))
      hook->SetControlWindow(context.dialog, variableId);
  } else if (auto hook = std::dynamic_pointer_cast<IStaticStatusCallback>(created)) {
    hook->SetHandlingWindow(context.dialog, variableId);
  }
  binding.AttachObserver(variableId, context.sdkManager, std::dynamic_pointer_cast<ISDKObserverCallback>(created),
                         GetStatus());
  return S_OK;
}

void CDisplayControl::SendDisplaySettings(std::int32_t displayStyle, bool displayConfirmation, std::int32_t status) {
  if (control) {
    control->SetDisplayStyle(displayStyle);
    control->SetDisplayConfirmation(displayConfirmation);
  }
  // The slot is kept even without a control. An empty element takes the slot too, but its control,
  // if it has one, is not told to enable observers.
  SetStatus(status);
  if (!IsEmptyElement() && control) control->EnableObservers(status);
}

HRESULT CDisplayControl::ReadType() {
  if (IsEmptyElement()) return S_OK;
  if (!control) return E_FAIL;
  // The reverse of SendType: the control's answer overwrites the cached types.
  return control->GetType(parType, varType, controlType);
}

HRESULT CDisplayControl::Activate(bool activate) {
  // Remembered even when there is no control to activate; that case counts as success.
  active = activate;
  return control ? control->DisplayActivation(activate ? 1 : 0) : S_OK;
}

void CDisplayControl::PlaceHost() {
  if (!hostWindow) return;
  hostWindow->setGeometry(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
  // Only direct children are resized to fill the host; widgets nested deeper are left to the
  // control's own layout.
  for (QWidget* child : hostWindow->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    child->setGeometry(0, 0, hostWindow->width(), hostWindow->height());
  hostWindow->update();
}

void CDisplayControl::ReleaseObservers() {
  // Both observers end the same way: disable, release, clear the hook's window, then drop the
  // callback. The window is cleared because others may still hold the callback object. The reset
  // pointers let BindControl create new observers, and on a second call the casts of null give
  // null, so no hook is touched.
  validityBinding_.DisableObservers();
  validityBinding_.ReleaseObservers();
  if (auto hook = std::dynamic_pointer_cast<IStaticValidityCallback>(validityCallback_))
    hook->SetControlWindow(nullptr, variableId);
  validityCallback_.reset();
  handlingBinding_.DisableObservers();
  handlingBinding_.ReleaseObservers();
  if (auto hook = std::dynamic_pointer_cast<IStaticStatusCallback>(statusCallback_))
    hook->SetHandlingWindow(nullptr, variableId);
  statusCallback_.reset();
}

void CDisplayControl::SwitchObservers(std::int32_t slot) {
  validityBinding_.SwitchObserver(slot);
  handlingBinding_.SwitchObserver(slot);
}

}  // namespace qv::display
