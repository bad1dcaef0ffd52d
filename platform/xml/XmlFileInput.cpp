#include "platform/xml/XmlFileInput.h"

#include <sys/stat.h>

#include "platform/files/RegularFile.h"
#include "platform/xml/XercesRuntime.h"
#include "platform/xml/XmlStrings.h"

namespace qv {

XmlFileInput::XmlFileInput(const std::string& path) : systemId_(Utf8ToXml(path)) {
  auto bytes = ReadRegularFile(path);
  struct stat info {};
  // Something there that is no regular file (a FIFO, a folder) is given as an empty document,
  // never to the library, whose open of a FIFO would wait.
  if (!bytes && ::stat(path.c_str(), &info) != 0) return;
  read_ = bytes.has_value();
  if (bytes) bytes_ = std::move(*bytes);
  EnsureXercesInitialized();
  source_ = std::make_unique<xercesc::MemBufInputSource>(reinterpret_cast<const XMLByte*>(bytes_.data()), bytes_.size(),
                                                         systemId_.c_str(), false);
}

std::string ReportedFile(const std::string& reported, const std::string& path) {
  return reported == XmlToUtf8(Utf8ToXml(path)) ? path : reported;
}

}  // namespace qv
