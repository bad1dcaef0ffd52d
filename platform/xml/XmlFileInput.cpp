#include "platform/xml/XmlFileInput.h"

#include <fstream>
#include <iterator>

#include "platform/xml/XercesRuntime.h"
#include "platform/xml/XmlStrings.h"

namespace qv {

XmlFileInput::XmlFileInput(const std::string& path) : systemId_(Utf8ToXml(path)) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return;
  bytes_.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  if (file.bad()) return;
  EnsureXercesInitialized();
  source_ = std::make_unique<xercesc::MemBufInputSource>(reinterpret_cast<const XMLByte*>(bytes_.data()), bytes_.size(),
                                                         systemId_.c_str(), false);
  read_ = true;
}

std::string ReportedFile(const std::string& reported, const std::string& path) {
  return reported == XmlToUtf8(Utf8ToXml(path)) ? path : reported;
}

}  // namespace qv
