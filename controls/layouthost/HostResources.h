#pragma once
// HostResources: the layout host's own resource module as its tool bar sees it. The host brings no
// bitmaps, strings or tool bars of its own: the tool bar's image list starts empty and takes the
// layout's tool bar icons.

#include "interfaces/displaycontrols/IModuleResources.h"

namespace qv::display {

class HostResources : public IModuleResources {
public:
  bool Toolbar(std::int32_t, ToolbarResource&) override { return false; }
  bool Bitmap(std::int32_t, QImage&) override { return false; }
  bool String(std::int32_t, std::string&) override { return false; }
};

}  // namespace qv::display
