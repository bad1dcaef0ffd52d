#pragma once
// DisplayPageRow: one parameter row of the layout host's display page: the parameter's value and
// unit observed through the SDK manager (observer slot 0, the online model, or 1, the offline
// model) and shown as text beside its label; its state and whether the device answered its read
// are observed too. Without an SDK manager the row shows its label only.
// A row the layout lets be written takes an entered value: Enter writes it through the SDK
// manager's DD processing with the display's DD menu (the DTM's kernel refuses it for a user who may
// not edit) and the row shows the last value it received until the written one arrives.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QPointer>

#include "controls/common/display/DisplayVariable.h"
#include "platform/sdk/ISDKObserver.h"

class QLabel;
class QLineEdit;

namespace qv::display {

class DisplayPageRow : public ISDKObserverCallback, public std::enable_shared_from_this<DisplayPageRow> {
public:
  static constexpr std::int32_t kValueCallback = 1;
  static constexpr std::int32_t kUnitCallback = 2;
  static constexpr std::int32_t kStateCallback = 3;
  static constexpr std::int32_t kAnsweredCallback = 4;

  DisplayPageRow(const std::string& parameterId, std::int32_t parType, const std::string& labelRef,
                 const std::string& legend, const ObjectPtr& model);
  ~DisplayPageRow() override;
  DisplayPageRow(const DisplayPageRow&) = delete;
  DisplayPageRow& operator=(const DisplayPageRow&) = delete;

  // Starts observing; false when the manager has no such parameter. Release ends it (the row is
  // its own observations' sink).
  bool Observe(const ObjectPtr& sdkManager, std::int32_t slot);
  void Release();
  void SetLabels(QLineEdit* value, QLabel* unit);
  // Lets the row write through the manager's DD processing with the menu of its display.
  void SetProcessing(const ObjectPtr& sdkManager, const ObjectPtr& menu, const std::string& menuId);
  bool Writable() const;
  // Writes the entered text as a value of the parameter's type; false when the row cannot write
  // or the text is no value of that type (a number type takes numbers only).
  bool Write(const std::string& text);
  // Told after each value and unit the row shows.
  void SetValueListener(std::function<void()> listener) { valueListener_ = std::move(listener); }
  // A locked row is read-only whatever the layout lets be written (a user who may not change the
  // device).
  void SetLocked(bool locked);
  bool Observed() const { return observed_; }
  bool HasValue() const { return hasValue_; }
  // The device's read ended: with a value, or with the error the row's state shows. A value taken
  // from the data set is none until the device answered its read.
  bool Answered() const { return deviceAnswered_ && (hasValue_ || failed_); }

  // ISDKObserverCallback: the value or unit as display text, the state's error picture.
  HRESULT OnChange(std::int32_t callbackId, const Variant& value) override;

  const std::string& Label() const { return value_.GetLabel(); }
  const std::string& ValueText() const { return valueText_; }
  const std::string& UnitText() const { return unitText_; }

private:
  // The entered text as the value written: a number for a number type, nothing for a text that
  // is none.
  std::optional<Variant> EntryValue(const std::string& text) const;

  CDisplayVariable value_{SDKAttribute::Value};
  CDisplayVariable unit_{SDKAttribute::Unit};
  CDisplayVariable state_{SDKAttribute::State};
  CDisplayVariable answered_{SDKAttribute::DeviceAnswered};
  std::string valueText_;
  std::string unitText_;
  bool observed_ = false;
  bool hasValue_ = false;
  bool failed_ = false;
  // True without a manager that tells it.
  bool deviceAnswered_ = true;
  bool locked_ = false;
  std::function<void()> valueListener_;
  QPointer<QLineEdit> valueLabel_;
  std::int32_t slot_ = 0;
  bool processing_ = false;
  QPointer<QLabel> unitLabel_;
};

}  // namespace qv::display
