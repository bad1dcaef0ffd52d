#pragma once
// Doubles for the display dialog's tests: display controls, the type converter, the SDK manager
// with its observations and a window that records messages.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QLineEdit>
#include <QPointer>
#include <QWidget>

#include "controls/framebase/FrameDisplayCtrl.h"
#include "interfaces/displaystack/IHostedWidget.h"
#include "interfaces/displaycontrols/ICommandWindow.h"
#include "platform/sdk/ISDKDDProcessing.h"
#include "platform/sdk/ISDKObserver.h"

namespace qv::display::test {

// What the fake controls were told, as "variable Call arguments".
std::vector<std::string>& ControlCalls();

struct Dimension {
  std::int32_t label = 60, value = 80, unit = 0, height = 20;
};
// The dimension each fake control reports, by its variable id (the default for others).
std::map<std::string, Dimension>& Dimensions();

// Called by a fake control when it is given its variable (a test's hook into the creation).
std::function<void(const std::string& varId)>& OnVariableInfo();

// A display control with a field showing its variable id; it records its calls.
class FakeDisplayCtrl : public CFrameDisplayCtrl, public IHostedWidget {
public:
  ~FakeDisplayCtrl() override;
  // A field that takes the focus and shows the variable id.
  QWidget* Widget() override;
  HRESULT SetVariableInfo(const std::string& varId, const std::string&, const std::string&, std::int32_t,
                          const std::string&, const std::string&, const ObjectPtr&, const ObjectPtr&, const ObjectPtr&,
                          std::int32_t status) override;
  HRESULT GetDimension(std::int32_t& labelDx, std::int32_t& controlDx, std::int32_t& unitDx, std::int32_t& dy) override;
  HRESULT SetLayout(std::int32_t dxLabel, std::int32_t dxValue, std::int32_t dxUnit) override;
  HRESULT GetSize(std::int32_t& dx, std::int32_t& dy) override;
  HRESULT SetSize(std::int32_t dx, std::int32_t dy) override;
  HRESULT Disconnect() override;
  HRESULT Display() override { return S_OK; }
  HRESULT SetType(std::int32_t parType, std::int32_t varType, std::int32_t controlType) override;
  HRESULT SetHandlingType(const Variant& handlingType) override;
  HRESULT SetBaseDisplayDlg(const ObjectPtr& displayDlg) override;
  HRESULT EnableObservers(std::int32_t status) override;
  HRESULT DisplayActivation(std::int32_t active) override;

  std::string variableId;
  std::int32_t handling = -1;
  // This control's calls.
  std::vector<std::string> calls;

private:
  void Record(const std::string& call);
  QPointer<QLineEdit> widget_;
};

// The SDK manager and DD processing: an item per variable id, observations recorded and fed by
// Notify.
class FakeSdk : public ISDKObserverManager, public ISDKDDProcessing, public std::enable_shared_from_this<FakeSdk> {
public:
  struct Registration {
    std::string item;
    std::int32_t attribute = 0;
    std::shared_ptr<ISDKObserverCallback> sink;
    bool enabled = false;
    bool released = false;
  };

  HRESULT LookupItem(bool flag, const std::string& variableId, ObjectPtr& item) override;
  HRESULT GetObservable(const ObjectPtr& item, std::shared_ptr<ISDKObservable>& observable) override;
  HRESULT BeginEdit(const std::shared_ptr<ISDKDDMenu>&, const ObjectPtr&, std::int32_t) override { return S_OK; }
  HRESULT Write(const std::shared_ptr<ISDKDDMenu>&, const ObjectPtr&, const Variant&,
                const std::shared_ptr<ISDKAsyncStatus>&) override {
    return S_OK;
  }
  HRESULT EndEdit(const std::shared_ptr<ISDKDDMenu>&, const ObjectPtr&, std::int32_t) override { return S_OK; }

  // Hands the value to every enabled observation of the item and attribute.
  void Notify(const std::string& item, std::int32_t attribute, const Variant& value);
  // The enabled observations of an attribute, as item names.
  std::vector<std::string> Enabled(std::int32_t attribute) const;

  std::vector<std::shared_ptr<Registration>> registrations;
};

// A DD menu object, observed as an item named "#menu".
class FakeDDMenu : public ISDKDDMenu {
public:
  std::string MenuId() override { return "menu"; }
  std::int32_t RowCount() override { return 0; }
  std::string Row(std::int32_t) override { return {}; }
};

// Registers the fake control ("Test.DisplayCtrl"), an object that is no control ("Test.NoCtrl")
// and the type converter under their ProgIDs; loads the callback objects.
void RegisterFakes();

class RecordingWindow : public ICommandWindow {
public:
  std::int64_t HandleMessage(const WindowMessage& message) override {
    messages.push_back(message);
    return 0;
  }
  std::vector<WindowMessage> messages;
};

}  // namespace qv::display::test
