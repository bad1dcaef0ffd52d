#pragma once
// QXTypeConverter: names the display control of a row from its data type, handling type and style:
// buttons, images and modules by their types, nothing for empty fields and column breaks, read-only
// rows and rows styled STATIC or LED a static control (which draws the LED), enumerations and bit
// enumerations an enumeration control, every other row an edit control.

#include "interfaces/displaycontrols/IQXTypeConverter.h"

namespace qv::sdkbridge {

class QXTypeConverter : public display::IQXTypeConverter {
public:
  static constexpr const char* kClsid = "{8E4F2A61-3B7C-4D19-A5E2-6F0B9C3D7A14}";
  HRESULT GetControlProgId(std::int32_t varType, std::int32_t handlingType, std::int32_t controlStyle,
                           std::string& progId) override;
};

}  // namespace qv::sdkbridge
