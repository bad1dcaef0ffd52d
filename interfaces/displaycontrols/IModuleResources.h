#pragma once
// IModuleResources: the resources a module library offers its frame controls: tool bar
// descriptions (version, image size, command ids with 0 for a separator), bitmaps, strings and
// menus with their accelerators. A resource the module does not have answers false.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/automation/Object.h"

class QImage;

namespace qv::display {

struct ToolbarResource {
  std::uint16_t version = 1;
  std::uint16_t bitmapWidth = 16;
  std::uint16_t bitmapHeight = 15;
  std::vector<std::uint16_t> commandIds;
};

// An entry of a menu resource: a command (id, text), a separator, or a popup with its entries.
struct MenuResourceItem {
  std::string text;
  std::uint16_t commandId = 0;
  bool separator = false;
  std::vector<MenuResourceItem> children;
  bool IsPopup() const { return !children.empty(); }
};

// A key (as a key sequence text, "Ctrl+R") that runs a command.
struct AcceleratorResource {
  std::string keys;
  std::uint16_t commandId = 0;
};

class IModuleResources : public virtual Object {
public:
  virtual bool Toolbar(std::int32_t id, ToolbarResource& toolbar) = 0;
  virtual bool Bitmap(std::int32_t id, QImage& bitmap) = 0;
  virtual bool String(std::int32_t id, std::string& text) = 0;
  // The top-level entries of a menu resource.
  virtual bool Menu(std::int32_t /*id*/, std::vector<MenuResourceItem>& /*menu*/) { return false; }
  virtual bool Accelerators(std::int32_t /*id*/, std::vector<AcceleratorResource>& /*table*/) { return false; }
};

}  // namespace qv::display
