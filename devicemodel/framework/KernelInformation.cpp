#include "devicemodel/framework/KernelInformation.h"

#include "devicemodel/framework/IconPicture.h"
#include "interfaces/dd/LibraryItemNames.h"
#include "platform/com/ModulePath.h"

namespace qv {
namespace {

// The device has no help file of its own.
constexpr const char* kHelpFileName = "";

// An object of this library, to find the library file.
const char kLibraryAnchor = 0;

}  // namespace

ObjectPtr KernelInformation::ManufacturerIcon() { return IconPicture::ManufacturerIcon(); }

std::string KernelInformation::ManufacturerName() { return "THORNVALE"; }

ObjectPtr KernelInformation::DeviceIcon() { return IconPicture::DeviceIcon(); }

std::string KernelInformation::DeviceName() { return "Q480 V06.02"; }

std::string KernelInformation::DeviceDescription() { return "Temperature()"; }

std::string KernelInformation::ExternalHelpFile() {
  const std::string name = kHelpFileName;
  return name.empty() ? std::string() : ServerPath() + "/" + name;
}

std::string KernelInformation::StdMenuEntry(std::int32_t Index) {
  switch (Index) {
    case 1:
    case 2:
      return "upload_variables";
    case 3:
      return "root_menu";
    case 4:
    case 5:
      return LibraryItem::ProcessVariables;
    case 6:
      return LibraryItem::StatusDisplay;
    default:
      return "";
  }
}

std::string KernelInformation::ExtMenuEntry(std::int32_t /*Index*/) { return ""; }

void KernelInformation::GetExtMenuDescription(std::int32_t /*Index*/, const std::string& /*ApplicationID*/,
                                              std::string& /*Name*/, std::string& /*Description*/) {}

std::string KernelInformation::ServerPath() { return ModuleFolder(&kLibraryAnchor); }

std::string KernelInformation::ServerName() { return "TxDevDesc.so"; }

std::string KernelInformation::GetLocalVersion() { return " 1.4.173.1"; }

}  // namespace qv
