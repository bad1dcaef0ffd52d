#pragma once
// XML helpers of the FDT documents: attribute values and template files.

#include <string>

#include "platform/automation/Variant.h"

namespace qv::xmlTools {

// The text of a value for an XML attribute. Empty and Null give ""; 16- and 32-bit integers their
// decimal text; Single and Double their text with "." and without the zero before the point
// (".5"), "" for not-a-number and the infinities; a date "yyyy-mm-dd". Any other value is taken as
// text and escaped: control characters become blanks, the quotation marks, "&", "/", "<", "="
// and ">" become references, and every character above 127 becomes "&#" and its Unicode code
// point in decimal (the euro sign is "&#8364;"). Objects, arrays and values that cannot be taken
// as text give "".
std::string EncodeXmlValue(const Variant& value);

// The DTM's template folder: the library's own folder and "DtmCoreLib", unless another folder was
// set (an empty text restores the default).
std::string TemplateFolder();
void SetTemplateFolder(const std::string& folder);

// The whole file, read through the Windows-1252 code page; "" when it cannot be read or is not a
// regular file (a FIFO there blocks nothing). An empty folder means the template folder.
std::string ReadTemplateFile(const std::string& fileName, const std::string& folder = {});

}  // namespace qv::xmlTools
