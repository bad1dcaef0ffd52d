#include "platform/xml/XmlFileInput.h"

#include "platform/files/RegularFile.h"
#include "platform/xml/XercesRuntime.h"
#include "platform/xml/XmlStrings.h"

namespace qv {

XmlFileInput::XmlFileInput(const std::string& path) : systemId_(Utf8ToXml(path)) {
  auto bytes = ReadRegularFile(path);
  if (!bytes) return;
  bytes_ = std::move(*bytes);
  EnsureXercesInitialized();
  source_ = std::make_unique<xercesc::MemBufInputSource>(reinterpret_cast<const XMLByte*>(bytes_.data()), bytes_.size(),
                                                         systemId_.c_str(), false);
  read_ = true;
}

std::string ReportedFile(const std::string& reported, const std::string& path) {
  return reported == XmlToUtf8(Utf8ToXml(path)) ? path : reported;
}

}  // namespace qv
