#pragma once
// Window messages between the layout model, the display controls and their host (members of
// QX_MESSAGES), by their numbers.

#include <cstdint>

namespace qv::layout {

enum QX_MESSAGES : std::uint32_t {
  WM_DISPLAYMODULE = 1225,    // WM_COMMAND id; lParam the module argument text
  WM_LANGUAGECHANGED = 1226,  // declared, never sent
  WM_DISPLAYDIALOG = 1227,    // declared, never sent
  WM_CALLFUNCTION = 1228,     // WM_COMMAND id; lParam the function argument text
  WM_QX_SETFOCUS = 1229,
  WM_QX_ACCELERATOR = 1230,
  PBM_QX_SETRANGE = 1231,  // wParam 0, lParam: low word the lower, high word the upper bound
  PBM_QX_SETPOS = 1232,    // declared
  PBM_QX_DELTAPOS = 1233,  // declared
  PBM_QX_SETSTEP = 1234,   // wParam: the step
  PBM_QX_STEPIT = 1235,    // one step
  WM_SETLANGUAGE = 1236,   // WM_COMMAND id; lParam the language text
  WM_QX_KILLFOCUS = 1237,
  WM_MENUHEIGHTCHANGED = 1238,
  WM_QX_SAVELASTACTIVEWND = 1239,
  WM_ACTIVE_INVALIDATE = 1524,  // declared, never sent
  // Further ranges of the frame controls.
  WM_SELCHANGED = 1125,
  WM_ITEMEXPANDED = 1126,
  WM_ITEMCOLLAPSED = 1127,
  WM_ITEMINVALID = 1128,
  WM_ITEMVALID = 1129,
  WM_ITEMGOTMENU = 1130,
  WM_DISPLAYVALIDITYSET = 1131,
  WM_DISPLAYVALIDITYRESET = 1132,
  // The user chose another module's tab of the navigation; wParam the module, lParam -1.
  WM_MODULETABCHANGED = 1133,
  WM_QX_MENU_COMMAND = 1324,     // first command id of the menu bar's DTM items
  WM_QX_TOOLBAR_COMMAND = 1424,  // first command id of the tool bar's DTM buttons
  WM_QX_EDITCLICKED = 1570,
  // WM_COMMAND id of a menu-bar function item; lParam the function text.
  WM_QX_FUNCTION = 1024,
};

}  // namespace qv::layout
