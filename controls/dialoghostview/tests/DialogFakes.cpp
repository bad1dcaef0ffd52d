/*
 * Gives the dialog tests a display control that records its calls, a type converter and an SDK
 * whose observers the test can trigger. RegisterFakes enters the classes in the ClassRegistry
 * under their program ids. FakeSdk keeps one record for each registration, and Notify sends a
 * value to the sinks of those that match. The call log, the hook and the dimensions are function
 * statics shared by all fake controls, so what one test leaves there is seen by the next one in
 * the same process.
 */
#include "controls/dialoghostview/tests/DialogFakes.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QLineEdit>

#include "interfaces/displaycontrols/IQXTypeConverter.h"
#include "interfaces/layoutmodel/LayoutModelTypes.h"
#include "platform/com/ClassRegistry.h"

namespace qv::display::test {

std::vector<std::string>& ControlCalls() {
  static std::vector<std::string> calls;
  return calls;
}

// Empty until a test sets it. It runs inside SetVariableInfo, which lets a test act in the middle
// of a binding.
std::function<void(const std::string&)>& OnVariableInfo() {
  static std::function<void(const std::string&)> hook;
  return hook;
}

std::map<std::string, Dimension>& Dimensions() {
  static std::map<std::string, Dimension> dimensions;
  return dimensions;
}

// The control's own list gets the bare call, the shared one puts the variable id in front, as in
// "v1 SetSize 10 20". That shows the order of calls across controls.
void FakeDisplayCtrl::Record(const std::string& call) {
  calls.push_back(call);
  ControlCalls().push_back(variableId + " " + call);
}

FakeDisplayCtrl::~FakeDisplayCtrl() {
  // A widget with a parent is deleted by that parent; only one that was never hosted, or has lost
  // its host, is deleted here.
  if (widget_ && !widget_->parent()) delete widget_.data();
}

QWidget* FakeDisplayCtrl::Widget() {
  // Created on the first request and reused afterwards, with its text brought up to date each
  // time.
  if (!widget_) widget_ = new QLineEdit;
  widget_->setText(QString::fromStdString(variableId));
  return widget_;
}

HRESULT FakeDisplayCtrl::SetVariableInfo(const std::string& varId, const std::string&, const std::string&, std::int32_t,
                                         const std::string&, const std::string&, const ObjectPtr&, const ObjectPtr&,
                                         const ObjectPtr&, std::int32_t status) {
  // Set before Record so that the log line already carries the new id. The hook comes last and
  // therefore finds this call in the log.
  variableId = varId;
  if (widget_) widget_->setText(QString::fromStdString(varId));
  Record("SetVariableInfo " + std::to_string(status));
  if (OnVariableInfo()) OnVariableInfo()(varId);
  return S_OK;
}

HRESULT FakeDisplayCtrl::GetDimension(std::int32_t& labelDx, std::int32_t& controlDx, std::int32_t& unitDx,
                                      std::int32_t& dy) {
  const auto found = Dimensions().find(variableId);
  // A variable the test gave no dimension gets the default Dimension, not an error.
  const Dimension dimension = found == Dimensions().end() ? Dimension{} : found->second;
  labelDx = dimension.label;
  controlDx = dimension.value;
  unitDx = dimension.unit;
  dy = dimension.height;
  return S_OK;
}

HRESULT FakeDisplayCtrl::SetLayout(std::int32_t dxLabel, std::int32_t dxValue, std::int32_t dxUnit) {
  Record("SetLayout " + std::to_string(dxLabel) + " " + std::to_string(dxValue) + " " + std::to_string(dxUnit));
  return S_OK;
}

HRESULT FakeDisplayCtrl::GetSize(std::int32_t& dx, std::int32_t& dy) {
  dx = dy = 0;
  return S_OK;
}

HRESULT FakeDisplayCtrl::SetSize(std::int32_t dx, std::int32_t dy) {
  Record("SetSize " + std::to_string(dx) + " " + std::to_string(dy));
  return S_OK;
}

HRESULT FakeDisplayCtrl::Disconnect() {
  Record("Disconnect");
  dialog_.reset();
  return S_OK;
}

HRESULT FakeDisplayCtrl::SetType(std::int32_t parType, std::int32_t varType, std::int32_t controlType) {
  Record("SetType " + std::to_string(parType) + " " + std::to_string(varType) + " " + std::to_string(controlType));
  // Recorded, then forwarded, so the base class still does its part. SetLayout, SetSize and
  // DisplayActivation record only.
  return CFrameDisplayCtrl::SetType(parType, varType, controlType);
}

HRESULT FakeDisplayCtrl::SetHandlingType(const Variant& handlingType) {
  // Kept as a number so that a test can check the last handling without reading the log.
  handling = handlingType.ToLong();
  Record("SetHandlingType " + std::to_string(handling));
  return S_OK;
}

HRESULT FakeDisplayCtrl::SetBaseDisplayDlg(const ObjectPtr& displayDlg) {
  Record("SetBaseDisplayDlg");
  return CFrameDisplayCtrl::SetBaseDisplayDlg(displayDlg);
}

HRESULT FakeDisplayCtrl::EnableObservers(std::int32_t status) {
  Record("EnableObservers " + std::to_string(status));
  return CFrameDisplayCtrl::EnableObservers(status);
}

HRESULT FakeDisplayCtrl::DisplayActivation(std::int32_t active) {
  Record("DisplayActivation " + std::to_string(active));
  return S_OK;
}

class FakeTypeConverter : public IQXTypeConverter {
public:
  HRESULT GetControlProgId(std::int32_t varType, std::int32_t, std::int32_t, std::string& progId) override {
    // The variable type selects the path through CreateHost: an empty program id gives success
    // without a window, and "Test.NoCtrl" gives the FakeDDMenu from RegisterFakes in place of a
    // display control.
    if (varType == layout::TYPE_DD_EMPTYFIELD || varType == layout::TYPE_DD_NEWCOLUMN) progId.clear();
    else if (varType == layout::TYPE_DD_PASSWORD) progId = "Test.NoCtrl";
    else progId = "Test.DisplayCtrl";
    return S_OK;
  }
};

namespace {

// Carries the variable id from LookupItem to GetObservable, where it becomes the name that Notify
// compares.
class FakeItem : public Object {
public:
  explicit FakeItem(std::string name) : name(std::move(name)) {}
  std::string name;
};

// Writes its state into a record shared with FakeSdk, so a test can still read it after this
// object is gone. There is one sink for each registration, so the cookie is a constant and is
// ignored when passed back.
class FakeRegistration : public ISDKObserverRegistration {
public:
  explicit FakeRegistration(std::shared_ptr<FakeSdk::Registration> record) : record_(std::move(record)) {}
  HRESULT Register(std::int32_t, const std::shared_ptr<ISDKObserverCallback>& sink, std::int32_t& cookie) override {
    // Only stores the sink; Notify passes the registration over until Enable has set the flag.
    record_->sink = sink;
    cookie = 1;
    return S_OK;
  }
  HRESULT Enable(std::int32_t) override {
    record_->enabled = true;
    return S_OK;
  }
  HRESULT Disable(std::int32_t) override {
    record_->enabled = false;
    return S_OK;
  }
  HRESULT Release(std::int32_t) override {
    record_->released = true;
    record_->enabled = false;
    // Lets go of the callback object, while the record stays in the list with released set for the
    // test to check.
    record_->sink.reset();
    return S_OK;
  }

private:
  std::shared_ptr<FakeSdk::Registration> record_;
};

class FakeObservable : public ISDKObservable {
public:
  FakeObservable(std::weak_ptr<FakeSdk> sdk, std::string item) : sdk_(std::move(sdk)), item_(std::move(item)) {}
  HRESULT NewRegistration(std::int32_t attributeCode,
                          std::shared_ptr<ISDKObserverRegistration>& registration) override {
    auto record = std::make_shared<FakeSdk::Registration>();
    record->item = item_;
    record->attribute = attributeCode;
    // The weak pointer keeps observables from prolonging the SDK's life. Once the SDK is gone, a
    // registration still works but is listed nowhere.
    if (auto sdk = sdk_.lock()) sdk->registrations.push_back(record);
    registration = std::make_shared<FakeRegistration>(record);
    return S_OK;
  }

private:
  std::weak_ptr<FakeSdk> sdk_;
  std::string item_;
};

}  // namespace

HRESULT FakeSdk::LookupItem(bool, const std::string& variableId, ObjectPtr& item) {
  item = std::make_shared<FakeItem>(variableId);
  return S_OK;
}

HRESULT FakeSdk::GetObservable(const ObjectPtr& item, std::shared_ptr<ISDKObservable>& observable) {
  auto named = std::dynamic_pointer_cast<FakeItem>(item);
  // An item that is not a FakeItem is observed under "#menu", the name a test passes to Notify for
  // it. weak_from_this() needs the FakeSdk to be owned by a shared_ptr; otherwise no registration
  // would be listed.
  observable = std::make_shared<FakeObservable>(weak_from_this(), named ? named->name : "#menu");
  return S_OK;
}

void FakeSdk::Notify(const std::string& item, std::int32_t attribute, const Variant& value) {
  // Loops over a copy because a callback may register further observers, and growing the vector
  // would invalidate the iteration. The records themselves are shared, so one that an earlier
  // callback disabled is skipped.
  const auto current = registrations;
  for (const auto& registration : current)
    if (registration->item == item && registration->attribute == attribute && registration->enabled &&
        registration->sink)
      registration->sink->OnChange(0, value);
}

std::vector<std::string> FakeSdk::Enabled(std::int32_t attribute) const {
  std::vector<std::string> items;
  // Lists items in the order of registration; an item with two enabled registrations appears
  // twice.
  for (const auto& registration : registrations)
    if (registration->attribute == attribute && registration->enabled) items.push_back(registration->item);
  return items;
}

void RegisterFakes() {
  // A failed load marks the test as failed with the loader's message but does not stop the
  // registrations below. The handle is not kept, so the library stays loaded.
  EXPECT_NE(::dlopen(QV_PARAMSTATICVIEW_PATH, RTLD_NOW), nullptr) << ::dlerror();
  auto& registry = ClassRegistry::Instance();
  // The factory makes a new object on each call, so controls share nothing except the function
  // statics above.
  registry.ReplaceClass(
      {"Test.DisplayCtrl", "", "", "", [] { return ObjectPtr(std::make_shared<FakeDisplayCtrl>()); }});
  registry.ReplaceClass({"Test.NoCtrl", "", "", "", [] { return ObjectPtr(std::make_shared<FakeDDMenu>()); }});
  registry.ReplaceClass(
      {kQXTypeConverterProgId, "", "", "", [] { return ObjectPtr(std::make_shared<FakeTypeConverter>()); }});
}

}  // namespace qv::display::test
