#pragma once
// IGuiContainerInformation: what the GUI container knows that the about view reads: the function
// identifier of a function-call document, the DTM's registry values and the control library's
// folder. The GUI container's module registers it under kProgId.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/automation/Object.h"
#include "platform/automation/Variant.h"

namespace qv {

class IGuiContainerInformation : public virtual Object {
public:
  static constexpr const char* kProgId = "DtmCoreCtrl.GuiContainerInformation";

  ~IGuiContainerInformation() override;

  // The function identifier of a function-call document; nothing when the document names none.
  // Raises ComError 0x80041004 when the identifier is no 32-bit number.
  virtual std::optional<std::int32_t> ParseFunctionId(const std::string& functionCall) const = 0;
  // The DD-class sub-key of the function start for the device data model's file name.
  virtual std::string DDClassSubKey(const std::string& serverName) const = 0;
  // valueName under key, else the default.
  virtual Variant ReadKeyValue(const std::string& key, const std::string& valueName,
                               const Variant& defaultValue) const = 0;
  // The control library's own folder.
  virtual std::string ControlLibraryFolder() const = 0;
};

}  // namespace qv
