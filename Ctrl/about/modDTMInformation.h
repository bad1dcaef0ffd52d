#pragma once
// The about information of a DTM: device and manufacturer with their icons, the composed version
// text, the device description version and the installation paths, gathered from the kernel
// information, the registry, the icon files beside the device data model and the offline data set.

#include <QPixmap>

#include <memory>
#include <string>

#include "interfaces/InterfacesFwd.h"
#include "interfaces/gui/IGuiContainerInformation.h"

namespace qv {

struct DTMInformation {
  std::string Version;
  std::string DDVersion;
  QPixmap DeviceIcon;
  std::string DeviceName;
  std::string DeviceDescription;
  QPixmap ManufacturerIcon;
  std::string ManufacturerName;
  std::string StandardCodePath;
  std::string DeviceCodePath;
  QPixmap DeviceBigIcon;
  QPixmap ManufacturerBigIcon;
};

namespace modDTMInformation {

// The control library's own version, "major.minor.revision".
inline constexpr const char* kControlLibraryVersion = "1.4.173";
// The frame application's key of its components.
inline constexpr const char* kFrameComponentsKey = "\\HKEY_LOCAL_MACHINE\\SOFTWARE\\Hallmoor Edition 2\\Components";

// The GUI container's information the about view reads (created by its ProgID).
std::shared_ptr<IGuiContainerInformation> ContainerInformation();
// Fills the record; always true.
bool GetDTMInformation(const IFdtModelProviderPtr& provider, DTMInformation& record);
// The version text "prefix DD-part device-part local-part tool-part" and the DD version text.
void BuildVersionText(const IFdtModelProviderPtr& provider, const IKernelInformationPtr& information,
                      DTMInformation& record, std::string& ddVersion);
// The text trimmed and padded with leading "0" to at least width characters.
std::string ZeroPad(const std::string& text, std::size_t width);

}  // namespace modDTMInformation
}  // namespace qv
