#pragma once
// IKernelInformation: what the device data model library says about the device and itself.

#include <cstdint>
#include <string>

#include "interfaces/InterfacesFwd.h"
#include "platform/automation/Object.h"

namespace qv {

class IKernelInformation : public virtual Object {
public:
  ~IKernelInformation() override;

  // The manufacturer's icon as a picture object, nullptr when there is none.
  virtual ObjectPtr ManufacturerIcon() = 0;
  // The manufacturer's name.
  virtual std::string ManufacturerName() = 0;
  // The device's icon as a picture object, nullptr when there is none.
  virtual ObjectPtr DeviceIcon() = 0;
  // The device type's name shown to users.
  virtual std::string DeviceName() = 0;
  // The device type's description.
  virtual std::string DeviceDescription() = 0;
  // The path of the device's own help file, "" when it has none.
  virtual std::string ExternalHelpFile() = 0;
  // The DD menu name of a standard function (1 upload/download ... 12 communication); "" when none.
  virtual std::string StdMenuEntry(std::int32_t Index) = 0;
  // The DD menu name of an extra function; "" when none.
  virtual std::string ExtMenuEntry(std::int32_t Index) = 0;
  // The name and description of an extra function (Name and Description out).
  virtual void GetExtMenuDescription(std::int32_t Index, const std::string& ApplicationID,
                                     std::string& Name, std::string& Description) = 0;
  // The folder the device library was loaded from, without a trailing separator.
  virtual std::string ServerPath() = 0;
  // The device library's file name with its extension.
  virtual std::string ServerName() = 0;
  // The version of the device data model, as shown in documents.
  virtual std::string GetLocalVersion() = 0;
};

}  // namespace qv
