#pragma once
// MsgBoxHost: the window a message box is placed in: it adds a display control by ProgID under a
// name, finds and removes controls by name, lists its controls, places a control and tells its
// client size and text height (in one unit, pixels).

#include <string>
#include <vector>

#include "interfaces/displaystack/DisplayStackFwd.h"

namespace qv {

class MsgBoxHost {
public:
  struct HostedControl {
    std::string name;
    bool visible = true;
    bool tabStop = true;
    bool enabled = true;
  };

  virtual ~MsgBoxHost() = default;
  // Raises ComError when the control cannot be created.
  virtual IDisplayPtr AddControl(const std::string& progId, const std::string& name) = 0;
  // nullptr for a name the host does not hold.
  virtual IDisplayPtr FindControl(const std::string& name) = 0;
  virtual void RemoveControl(const std::string& name) = 0;
  virtual std::vector<HostedControl> Controls() = 0;
  virtual void SetControlEnabled(const std::string& name, bool enabled) = 0;
  virtual void ClientArea(float& width, float& height, float& textHeight) = 0;
  // Moves the control, brings it to the front and shows it.
  virtual void PlaceControl(const std::string& name, float left, float top, float width, float height) = 0;
};

}  // namespace qv
