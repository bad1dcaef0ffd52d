#pragma once
// DeviceClassFiles: what the documents take from the data files of a device data model's folder:
// its supported languages and its bus categories.

#include <string>

#include "interfaces/InterfacesFwd.h"

namespace qv::DeviceClassFiles {

// The languages element built in when no file gives one.
inline constexpr const char* kBuiltInLanguages =
    "<fdt:SupportedLanguages><fdt:LanguageId languageId=\"1031\"/><fdt:LanguageId languageId=\"1033\"/>"
    "<fdt:LanguageId languageId=\"1036\"/></fdt:SupportedLanguages>";

// The file of the model's folder; "" without kernel information or when it cannot be read.
std::string ReadFile(const IKernelInformationPtr& Information, const std::string& FileName);
// The "fdt:SupportedLanguages" element of "DtmSupportedLanguages.xml": one "fdt:LanguageId" for every
// "LanguageId" whose "languageId" is a number other than 0; the built-in element when the file is
// missing, empty or not well-formed.
std::string SupportedLanguagesElement(const IKernelInformationPtr& Information);
// The content of "DtmSupportedBusCategories.xml"; "" when missing.
std::string BusCategoriesText(const IKernelInformationPtr& Information);

}  // namespace qv::DeviceClassFiles
