#pragma once
// The vocabulary of the layout-driven display controls: control kinds, handling bits, menu item
// flags, state-icon positions, layout constants and the interface identifiers.

#include <cstdint>

namespace qv::display {

enum enCtrlType : std::int32_t {
  CONTROL_UNKNOWN = 0,
  CONTROL_EDIT = 1,
  CONTROL_STATIC = 2,
  CONTROL_BUTTON = 3,
  CONTROL_LIST = 4,
  CONTROL_COMBO = 5,
  CONTROL_RADIO = 6,
  CONTROL_IMAGE = 7,
  CONTROL_NEWCOLUMN = 8,
  CONTROL_EMPTYFIELD = 9,
  CONTROL_CHECKBOX = 10,
  CONTROL_READONLY = 11,
  CONTROL_LED = 12,
  CONTROL_LED_HANDLING = 13,
  CONTROL_HEADLINE = 14,
  CONTROL_MODULE = 15
};

enum enHandling : std::int32_t { HANDLING_READ = 1, HANDLING_WRITE = 2 };
enum enMenuItemsExt : std::int32_t { MENUITEM_READONLY = 1, MENUITEM_REVIEW = 2, MENUITEM_HIDDEN = 4 };
enum enStatePosition : std::int32_t { DISPLAY_RIGHT = 0, DISPLAY_LEFT = 1, DISPLAY_CENTER = 2 };

enum GUI_CONST : std::int32_t {
  SPACING_LEFT = 5,
  SPACING_RIGHT = 5,
  HEIGHT_HEADER = 70,
  HEIGHT_TOOLBAR = 32,
  HEIGHT_NAVIBAR = 24,
  HEIGHT_MENU = 20,
  DELTA_STATIC = 150,
  DISTANCE_LABELCONTROL = 20,
  DISTANCE_CONTROLICON = 10,
  DISTANCE_ICONUNIT = 1
};

inline constexpr const char* IID_IBaseDisplayCtrl = "{0CC73138-9BCE-4714-877E-A0A048B27343}";
inline constexpr const char* IID_IBaseAttributes = "{30738F0C-DCC3-45AA-B913-3AFA3C69C930}";
inline constexpr const char* IID_IBaseRange = "{B6B79AC1-1E7B-4A72-AEB6-E7785412297A}";
inline constexpr const char* IID_IBaseDisplayDlg = "{F383BA4A-E41A-406B-824C-7A2A60EA5F53}";
inline constexpr const char* IID_IBaseCallback = "{6065BA7C-8251-4CAB-A67A-D97F50D8676B}";
inline constexpr const char* IID_IStatusCallback = "{E84B569E-ADEF-4E32-A2EE-18D24659E564}";

}  // namespace qv::display
