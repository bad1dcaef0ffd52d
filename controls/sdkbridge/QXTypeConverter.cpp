/*
 * Picks a display control's ProgID in two stages: types with a fixed control return at once, all
 * others are decided by handling, style and type range.
 */
#include "controls/sdkbridge/QXTypeConverter.h"

#include "interfaces/layoutmodel/LayoutModelTypes.h"

namespace qv::sdkbridge {

using namespace qv::layout;

HRESULT QXTypeConverter::GetControlProgId(std::int32_t varType, std::int32_t handlingType, std::int32_t controlStyle,
                                          std::string& progId) {
  switch (varType) {
    case TYPE_DD_BUTTON:
      progId = display::kButtonDisplayCtrl;
      return S_OK;
    case TYPE_DD_IMAGE:
      progId = display::kImageCtrl;
      return S_OK;
    case TYPE_DD_MODULE:
      progId = display::kModuleCtrl;
      return S_OK;
    case TYPE_DD_EMPTYFIELD:
    case TYPE_DD_NEWCOLUMN:
      // An empty ProgID with S_OK means that the row gets no control; it is no error.
      progId.clear();
      return S_OK;
    default:
      break;
  }
  // A row that only shows its value offers no editor, whatever the variable's handling.
  const bool shown = handlingType == kREADONLY || controlStyle == CTRL_VAR_STATIC || controlStyle == CTRL_VAR_LED;
  // Tested before the enumeration range, so a TYPE_DD_ENUM8 row with kREADONLY gets the static
  // control, not the enumeration one.
  if (shown) progId = display::kStaticDisplayCtrl;
  else if (varType >= TYPE_DD_ENUM8 && varType <= TYPE_DD_BIT_ENUM32) progId = display::kEnumDisplayCtrl;
  else progId = display::kEditDisplayCtrl;
  return S_OK;
}

}  // namespace qv::sdkbridge
