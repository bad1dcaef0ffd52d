#pragma once
// IGuiCtrl: what the GUI container asks of each control it starts in a tab.

#include <cstdint>
#include <string>

#include "interfaces/FieldTypesFwd.h"
#include "platform/automation/Object.h"

namespace qv {

// Online actions that apply to a control: bits 1 upload, 2 download, 4 write the changes.
enum enumGuiActions : std::int32_t {
  gatUpload = 1,
  gatDownload = 2,
  gatWriteIncremental = 4,
  gatUD = 3,
  gatUW = 5,
  gatDW = 6,
  gatUDW = 7,
};

class IGuiCtrl : public virtual Object {
public:
  ~IGuiCtrl() override;

  // Shows the DD menu of that name.
  virtual void SetStartMenu(const std::string& vNewValue) = 0;
  // The title of the control's tab.
  virtual std::string Title() = 0;
  // Sets the tab title (a control may refuse with E_NOTIMPL).
  virtual void SetTitle(const std::string& Value) = 0;
  // Whether the control accepts user input.
  virtual bool Enabled() = 0;
  // Enables or disables user input.
  virtual void SetEnabled(bool Value) = 0;
  // Adds the definitions the control shows that need cyclic refresh.
  virtual void CollectRefreshData(const DDDataSetPtr& DynData) = 0;
  // The control is being closed: ends editing and closes what it opened.
  virtual bool QueryClose() = 0;
  // Whether the control works online.
  virtual bool IsOnline() = 0;
  // Sets whether the control works online.
  virtual void SetIsOnline(bool Value) = 0;
  // The online actions that apply to the control.
  virtual enumGuiActions ActionType() = 0;
  // Sets the online actions that apply to the control.
  virtual void SetActionType(enumGuiActions Value) = 0;
  // Reads and shows all values again.
  virtual void RefreshAllData() = 0;
  // Whether edits are written to the device at once.
  virtual bool SynchronousMode() = 0;
  // Sets whether edits are written to the device at once.
  virtual void SetSynchronousMode(bool Value) = 0;
};

}  // namespace qv
