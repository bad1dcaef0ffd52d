/*
 * Gives the layout model and the display controls one set of numbers for menu entries, controls,
 * icons, value types and modes. There is no logic here. The enumerations are unscoped, so their
 * names land directly in qv::layout, must be unique across the whole file and turn into integers
 * without a cast. Related lists number the same thing differently (PAR_MODULE is 4, ITEM_MODULE 5,
 * CTRL_MOD_BUTTON 10), so a number must not be carried from one to another.
 */
#pragma once
// The enumerations of the GUI layout model, shared by the model and the display controls
// (32-bit signed values).

#include <cstdint>

namespace qv::layout {

enum ModuleIntegration : std::int32_t { kTAB = 0, kMENU = 1, kNONE = 2 };
enum AnchorType : std::int32_t { kNO = 0, kEQTOID = 1, kEQTOHELPTOPIC = 2 };
enum HelpFileType : std::int32_t { kHELPDTM = 0, kHELPUI = 1 };
// Plain numbers, not bit flags: kREADONLY | kWRITEONLY gives 2, which is kWRITEONLY and not
// kREADWRITE.
enum HandlingType : std::int32_t { kREADONLY = 0, kREADWRITE = 1, kWRITEONLY = 2, kCONDITIONAL = 3 };
enum MenuType : std::int32_t { kPOPUP_BEGIN = 0, kPOPUP_END = 1, kMENUITEM = 2, kSEPARATOR = 3 };
enum ToolbarType : std::int32_t { kTOOLBAR_BUTTON = 0, kTOOLBAR_SEP = 1, kTOOLBAR_CHECK = 2 };
enum ActionType : std::int32_t {
  kDIALOGBOX = 0,
  kMODULE = 1,
  kFUNCTION = 2,
  kSETLANGUAGE = 3,
  kENUM = 4,
  kFUNCTIONONLINE = 5
};
enum ParType : std::int32_t {
  PAR_UNKNOWN = 0,
  PAR_META = 1,
  PAR_VARIABLE = 2,
  PAR_METHODE = 3,
  PAR_MODULE = 4,
  PAR_IMAGE = 5,
  PAR_EMPTYELEMENT = 6,
  PAR_HEADLINE = 7
};
enum ControlStyle : std::int32_t {
  CTRL_UNKNOWN = 0,
  CTRL_VAR_EDIT = 1,
  CTRL_VAR_STATIC = 2,
  CTRL_VAR_RADIO = 3,
  CTRL_VAR_CHECKBOX = 4,
  CTRL_VAR_LIST = 5,
  CTRL_VAR_COMBO = 6,
  CTRL_MET_BUTTON = 7,
  CTRL_EMPTYFIELD = 8,
  CTRL_NEWCOLUMN = 9,
  CTRL_MOD_BUTTON = 10,
  CTRL_VAR_LED = 11,
  CTRL_VAR_HEADLINE = 12
};
enum MenuItem : std::int32_t {
  UNKNOWN = 0,
  ROOTMENU = 1,
  MENU = 2,
  VARIABLE = 3,
  METHOD = 4,
  MODULE = 5,
  EDITDISPLAY = 6
};
enum LogoType : std::int32_t { LOGO_VENDOR = 0, LOGO_DEVICE = 1 };
// The _FP integer types repeat the order of the plain ones 31 places higher: TYPE_DD_INT8 is 3 and
// TYPE_DD_INT8_FP 34, TYPE_DD_UINT32 is 10 and TYPE_DD_UINT32_FP 41. A range check from 3 to 10
// therefore misses them.
enum VarType : std::int32_t {
  TYPE_UNKNOWN = 0,
  TYPE_DD_FLOAT = 1,
  TYPE_DD_DOUBLE = 2,
  TYPE_DD_INT8 = 3,
  TYPE_DD_INT16 = 4,
  TYPE_DD_INT24 = 5,
  TYPE_DD_INT32 = 6,
  TYPE_DD_UINT8 = 7,
  TYPE_DD_UINT16 = 8,
  TYPE_DD_UINT24 = 9,
  TYPE_DD_UINT32 = 10,
  TYPE_DD_ULONG = 11,
  TYPE_DD_ENUM8 = 12,
  TYPE_DD_ENUM16 = 13,
  TYPE_DD_ENUM24 = 14,
  TYPE_DD_ENUM32 = 15,
  TYPE_DD_BIT_ENUM8 = 16,
  TYPE_DD_BIT_ENUM16 = 17,
  TYPE_DD_BIT_ENUM24 = 18,
  TYPE_DD_BIT_ENUM32 = 19,
  TYPE_DD_DATE = 20,
  TYPE_DD_TIME = 21,
  TYPE_DD_DATETIME = 22,
  TYPE_DD_TIMEVALUE = 23,
  TYPE_DD_INDEX = 24,
  TYPE_DD_BITSTRING = 25,
  TYPE_DD_VISIBLE_STR = 26,
  TYPE_DD_VISIBLE_STR_PACKED = 27,
  TYPE_DD_BUTTON = 28,
  TYPE_DD_IMAGE = 29,
  TYPE_DD_MODULE = 30,
  TYPE_DD_EMPTYFIELD = 31,
  TYPE_DD_NEWCOLUMN = 32,
  TYPE_DD_NOTUNIQUE = 33,
  TYPE_DD_INT8_FP = 34,
  TYPE_DD_INT16_FP = 35,
  TYPE_DD_INT24_FP = 36,
  TYPE_DD_INT32_FP = 37,
  TYPE_DD_UINT8_FP = 38,
  TYPE_DD_UINT16_FP = 39,
  TYPE_DD_UINT24_FP = 40,
  TYPE_DD_UINT32_FP = 41,
  TYPE_DD_PASSWORD = 42,
  TYPE_DD_DURATION = 43
};
// Values 0 to 6 match MenuItem one for one (ITEM_EDITDISPLAY and EDITDISPLAY are both 6); 7 and 8
// exist only here.
enum ItemType : std::int32_t {
  ITEM_UNKNOWN = 0,
  ITEM_ROOTMENU = 1,
  ITEM_MENU = 2,
  ITEM_VARIABLE = 3,
  ITEM_METHOD = 4,
  ITEM_MODULE = 5,
  ITEM_EDITDISPLAY = 6,
  ITEM_IMAGE = 7,
  ITEM_NEWCOLUMN = 8
};
// The unknown value is 2, so a zero-initialised DisplayType reads as DISPLAY_CUSTOM.
enum DisplayType : std::int32_t { DISPLAY_CUSTOM = 0, DISPLAY_SINGLE_MODULE = 1, DISPLAY_UNKNOWN = 2 };
// ICON_ROOTMENU to ICON_EDITDISPLAY lie one below the matching MenuItem values: VARIABLE is 3,
// ICON_VARIABLE 2.
enum IconID : std::int32_t {
  ICON_DEFAULT = -1,
  ICON_ROOTMENU = 0,
  ICON_MENU = 1,
  ICON_VARIABLE = 2,
  ICON_METHOD = 3,
  ICON_MODULE = 4,
  ICON_EDITDISPLAY = 5,
  ICON_ROOTMENUEXPANDED = 6,
  ICON_MENUEXPANDED = 7,
  ICON_UNKNOWN = 65535
};
enum Mode : std::int32_t { MODE_GENERAL = 0, MODE_ONLINE = 1, MODE_OFFLINE = 2 };
enum HeaderVarType : std::int32_t {
  HEADERVARTYPE_UNDEF = 0,
  HEADERVARTYPE_STATIC = 1,
  HEADERVARTYPE_LED = 2,
  HEADERVARTYPE_LED_HANDLING = 3,
  HEADERVARTYPE_MODULE = 4
};
enum DisplayCondition : std::int32_t {
  kDISPLAYALWAYS = 0,
  kDISPLAYREADONLY = 1,
  kDISPLAYNOTZERO = 2,
  kDISPLAYOFFLINE = 3
};

}  // namespace qv::layout
