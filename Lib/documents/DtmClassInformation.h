#pragma once
// What the FDT documents read about the device class of a component model: its registry key under
// the DTM key, the classification of its device description, the version text and identifiers,
// the device-model folder beside the device data model's library and template filling.

#include <string>

#include "interfaces/InterfacesFwd.h"

namespace qv {

class RegistryKey;

namespace DtmClassInformation {

// The DD class's key: the DTM key, "\" and the data-model class. Raises the registry's error when
// the key is missing.
RegistryKey OpenClassKey(const std::string& DataModelClass);
// A text value of the key, or the default when it is missing.
std::string Value(const RegistryKey& Key, const char* Name, const std::string& Default = {});

// The first word of a device description when it is one of the FDT device classifications
// ("temperature", "analogInput", ...), else "dtmSpecific". The word is taken in lower case and
// matched exactly (so "AnalogInput" is no classification), or matched without regard to case
// (the answer then spelled as the list spells it).
std::string Classify(const std::string& DeviceDescription, bool IgnoreCase);

// The version text: the key's "DDVersion", else the frame's "TechnicalDescription" of the device
// (":" and ";" made "-").
std::string VersionText(const RegistryKey& Key, const IKernelInformationPtr& Information);
// The second and third "-"-separated fields of the version text; "255" for a missing field.
std::string VersionField(const std::string& Version, int Index);

// The device-model folder: the library's folder and its file name without the extension.
std::string DeviceModelFolder(const IKernelInformationPtr& Information);
// The date of the device data model's library file as "yyyy-mm-dd"; today when it cannot be read.
std::string LibraryDate(const IKernelInformationPtr& Information);

// Replaces every occurrence of the placeholder.
void Fill(std::string& Template, const std::string& Placeholder, const std::string& Value);
std::string Trimmed(const std::string& Text);

}  // namespace DtmClassInformation
}  // namespace qv
