/*
 * Reads two data files from the device model's folder and turns one of them into XML for the
 * documents. A file that cannot be read becomes an empty text here, so the callers handle a
 * missing file and an empty one alike.
 */
#include "Lib/businessobject/DeviceClassFiles.h"

#include <cstdlib>

#include "Lib/documents/DtmClassInformation.h"
#include "Lib/documents/xmlTools.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlElement.h"
#include "platform/xml/XmlNodeList.h"

namespace qv::DeviceClassFiles {

namespace {

// The whole text as a 32-bit number; 0 when it is not one.
std::int32_t LanguageIdOf(const std::string& text) {
  if (text.empty()) return 0;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // The end check refuses trailing text such as "1031x". The range is tested before the cast
  // because converting an out-of-range double is undefined. A fraction is cut off: "1031.7" gives
  // 1031.
  if (end != text.c_str() + text.size() || value < -2147483648.0 || value > 2147483647.0) return 0;
  return static_cast<std::int32_t>(value);
}

}  // namespace

std::string ReadFile(const IKernelInformationPtr& Information, const std::string& FileName) {
  if (!Information) return {};
  return TryValue([&] { return xmlTools::ReadTemplateFile(FileName, DtmClassInformation::DeviceModelFolder(Information)); })
      .value_or(std::string());
}

std::string SupportedLanguagesElement(const IKernelInformationPtr& Information) {
  const std::string text = ReadFile(Information, "DtmSupportedLanguages.xml");
  auto document = XmlDocument::Create();
  if (text.empty() || !document->LoadXml(text)) return kBuiltInLanguages;
  std::string element = "<fdt:SupportedLanguages>";
  const auto ids = document->getElementsByTagName("LanguageId");
  for (long i = 0; ids && i < ids->length(); ++i) {
    const auto id = std::dynamic_pointer_cast<XmlElement>(ids->item(i));
    // A node that is no element, or an id without the attribute, counts as 0 and is left out.
    const std::int32_t language = id ? LanguageIdOf(id->getAttribute("languageId").value_or("")) : 0;
    if (language != 0) element += "<fdt:LanguageId languageId=\"" + std::to_string(language) + "\"/>";
  }
  // A well-formed file without a usable id ends here with an empty element, not with the built-in
  // languages.
  return element + "</fdt:SupportedLanguages>";
}

std::string BusCategoriesText(const IKernelInformationPtr& Information) {
  return ReadFile(Information, "DtmSupportedBusCategories.xml");
}

}  // namespace qv::DeviceClassFiles
