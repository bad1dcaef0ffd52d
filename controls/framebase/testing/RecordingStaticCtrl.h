#pragma once
// The static display control as a host drives it, for tests that run before the real one is
// installed: it records the calls that matter as "variable: call" ("?" before it is bound),
// measures itself from its variable (a label of 60, a value of 8 pixels a character and 20 high,
// or the height a test sets) and shows "variable  variable value".

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QLabel>
#include <QPointer>

#include "controls/framebase/FrameDisplayCtrl.h"
#include "interfaces/displaycontrols/IBaseDisplayDlg.h"
#include "interfaces/displaycontrols/IStaticDisplayCtrl.h"
#include "interfaces/displaystack/IHostedWidget.h"

namespace qv::display::test {

class RecordingStaticCtrl : public CFrameDisplayCtrl, public IStaticDisplayCtrl, public IHostedWidget {
public:
  static std::vector<std::string>& Calls();
  static std::map<std::string, std::int32_t>& Heights();
  // Registers the class under the static control's ProgID.
  static void Register();

  ~RecordingStaticCtrl() override;
  HRESULT SetVariableInfo(const std::string& varId, const std::string&, const std::string&, std::int32_t,
                          const std::string&, const std::string&, const ObjectPtr& presentation,
                          const ObjectPtr& manager, const ObjectPtr& processing, std::int32_t status) override;
  HRESULT GetDimension(std::int32_t& label, std::int32_t& value, std::int32_t& unit, std::int32_t& height) override;
  HRESULT SetLayout(std::int32_t label, std::int32_t value, std::int32_t unit) override;
  HRESULT SetState(const Variant& state) override { return Record("State " + state.ToString()); }
  HRESULT SetType(std::int32_t parType, std::int32_t, std::int32_t controlType) override {
    return Record("Type " + std::to_string(parType) + " " + std::to_string(controlType));
  }
  HRESULT Disconnect() override { return Record("Disconnect"); }
  HRESULT EnableObservers(std::int32_t status) override { return Record("Observe " + std::to_string(status)); }
  HRESULT SetIsDeviceStatus(std::int32_t on) override { return Record("DeviceStatus " + std::to_string(on)); }
  HRESULT OnLanguageIDChange(const ObjectPtr&) override { return Record("Language"); }
  HRESULT LockGUI() override { return Record("Lock"); }
  HRESULT UnlockGUI() override { return Record("Unlock"); }
  HRESULT SetStatePosition(std::int32_t position) override {
    return Record("StatePosition " + std::to_string(position));
  }
  HRESULT ModifyStyleStatic(std::uint32_t add, std::uint32_t, std::uint32_t) override {
    return Record("Style " + std::to_string(add));
  }
  HRESULT SetInHeader(std::int32_t inHeader, const ObjectPtr& header) override;
  HRESULT SetStatusVarRef(const std::string& ref) override { return Record("StatusVar " + ref); }
  QWidget* Widget() override;

  // What the header does not measure or size by.
  HRESULT GetSize(std::int32_t&, std::int32_t&) override { return S_OK; }
  HRESULT SetSize(std::int32_t, std::int32_t) override { return S_OK; }
  HRESULT Display() override { return S_OK; }

private:
  HRESULT Record(const std::string& call);

  std::string varId_;
  std::shared_ptr<IBaseDisplayDlg> header_;
  QPointer<QLabel> label_;
};

}  // namespace qv::display::test
