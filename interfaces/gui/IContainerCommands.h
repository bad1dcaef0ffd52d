#pragma once
// IContainerCommands: the GUI container's device commands as its bottom bar runs them (through the
// business object, which refuses what the user's role may not do), for a view that offers them in
// its own menus.

#include "platform/automation/Object.h"

namespace qv {

class IContainerCommands : public virtual Object {
public:
  virtual void Upload() = 0;
  virtual void Download() = 0;
  virtual void Refresh() = 0;
};

}  // namespace qv
