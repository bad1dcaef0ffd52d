#pragma once
// IGuiContainer: the GUI container's interface to its controls and to the GUI manager.

#include <cstdint>
#include <string>

#include "interfaces/InterfacesFwd.h"
#include "platform/automation/Object.h"

namespace qv {

// Style of the container's bottom bar.
enum enumBottomBarStyle : std::int32_t {
  bbsNone = 0,
  bbsSmall = 1,
  bbsBig = 2,
};

class IGuiContainer : public virtual Object {
public:
  ~IGuiContainer() override;

  // Whether a synchronous operation of a control is running.
  virtual bool SyncProcessLock() = 0;
  // Marks a synchronous operation as running (the container shows the wait cursor).
  virtual void SetSyncProcessLock(bool Value) = 0;
  // The component model for a control (held under the synchronous-access lock); nullptr while locked.
  virtual IDDComponentsPtr GetComponentModel(bool Synchoneous) = 0;
  // Whether the container's tabs and controls are disabled.
  virtual bool LockControls() = 0;
  // Disables (true) or enables the container's tabs and controls.
  virtual void SetLockControls(bool Value) = 0;
  // Closes every started control and removes its tab.
  virtual void RemoveAllMenus() = 0;
  // Sets the help file behind the container's help buttons.
  virtual void SetExternalHelpFile(const std::string& Value) = 0;
  // The style of the bottom bar.
  virtual enumBottomBarStyle BottomBarStyle() = 0;
  // Sets the style of the bottom bar.
  virtual void SetBottomBarStyle(enumBottomBarStyle Value) = 0;
};

}  // namespace qv
