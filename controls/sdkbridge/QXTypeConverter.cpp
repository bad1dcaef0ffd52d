#include "controls/sdkbridge/QXTypeConverter.h"

#include "interfaces/layoutmodel/LayoutModelTypes.h"

namespace qv::sdkbridge {

using namespace qv::layout;

HRESULT QXTypeConverter::GetControlProgId(std::int32_t varType, std::int32_t handlingType, std::string& progId) {
  switch (varType) {
    case TYPE_DD_BUTTON: progId = display::kButtonDisplayCtrl; return S_OK;
    case TYPE_DD_IMAGE: progId = display::kImageCtrl; return S_OK;
    case TYPE_DD_MODULE: progId = display::kModuleCtrl; return S_OK;
    case TYPE_DD_EMPTYFIELD:
    case TYPE_DD_NEWCOLUMN: progId.clear(); return S_OK;
    default: break;
  }
  if (varType >= TYPE_DD_ENUM8 && varType <= TYPE_DD_BIT_ENUM32) progId = display::kEnumDisplayCtrl;
  else if (handlingType == kREADONLY) progId = display::kStaticDisplayCtrl;
  else progId = display::kEditDisplayCtrl;
  return S_OK;
}

}  // namespace qv::sdkbridge
