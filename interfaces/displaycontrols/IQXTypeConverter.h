#pragma once
// IQXTypeConverter ("ZUVL__000Gui.QXTypeConverter"): the ProgID of the display control that shows
// a row of a data type (VarType), handling type and control style (the row's ControlStyle); empty
// for a row that has no control.

#include <cstdint>
#include <string>

#include "platform/automation/Object.h"
#include "platform/com/errors/ComError.h"

namespace qv::display {

inline constexpr const char* kQXTypeConverterProgId = "ZUVL__000Gui.QXTypeConverter";
inline constexpr const char* kStaticDisplayCtrl = "ZUVL__000Gui.StaticDisplayCtrl";
inline constexpr const char* kEditDisplayCtrl = "ZUVL__000Gui.EditDisplayCtrl";
inline constexpr const char* kEnumDisplayCtrl = "ZUVL__000Gui.EnumDisplayCtrl";
inline constexpr const char* kButtonDisplayCtrl = "ZUVL__000Gui.ButtonDisplayCtrl";
inline constexpr const char* kImageCtrl = "ZUVL__000Gui.ImageCtrl";
inline constexpr const char* kModuleCtrl = "ZUVL__000Gui.ModuleCtrl";

class IQXTypeConverter : public virtual Object {
public:
  virtual HRESULT GetControlProgId(std::int32_t varType, std::int32_t handlingType, std::int32_t controlStyle,
                                   std::string& progId) = 0;
};

}  // namespace qv::display
