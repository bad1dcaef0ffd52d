#pragma once
// QXTypeConverter: names the display control of a row from its data type and handling type
// alone: buttons, images and modules by their types, nothing for empty fields and column breaks,
// enumerations and bit enumerations an enumeration control, read-only rows a static control,
// every other row an edit control. It never sees the row's style, so an LED or static row of a
// writable variable declares the variable read-only in its layout.

#include "interfaces/displaycontrols/IQXTypeConverter.h"

namespace qv::sdkbridge {

class QXTypeConverter : public display::IQXTypeConverter {
public:
  static constexpr const char* kClsid = "{8E4F2A61-3B7C-4D19-A5E2-6F0B9C3D7A14}";
  HRESULT GetControlProgId(std::int32_t varType, std::int32_t handlingType, std::string& progId) override;
};

}  // namespace qv::sdkbridge
