#pragma once
// A file handed to the XML library from memory: read by its name as given (the bytes of the name,
// whatever their encoding), where the library would open it only by a UTF-16 name, which cannot
// hold a name whose bytes are not UTF-8.

#include <memory>
#include <string>

#include <xercesc/framework/MemBufInputSource.hpp>

namespace qv {

class XmlFileInput {
public:
  // Reads the whole file; Read() tells whether it could (a file that is not a regular one is not read).
  explicit XmlFileInput(const std::string& path);
  XmlFileInput(const XmlFileInput&) = delete;
  XmlFileInput& operator=(const XmlFileInput&) = delete;

  bool Read() const { return read_; }
  // Whether Source() may be parsed: the file was read, or what stands at the name is no regular
  // file (then an empty document). Only a name that names nothing is left to the library.
  bool HasSource() const { return source_ != nullptr; }
  // The file's bytes, with the name (as UTF-16) as the system identifier that reports give and
  // relative references are resolved against; only while HasSource().
  const xercesc::InputSource& Source() const { return *source_; }

private:
  bool read_ = false;
  std::string bytes_;
  std::u16string systemId_;
  std::unique_ptr<xercesc::MemBufInputSource> source_;
};

// The file a report names: the bytes of path when the report names that file (by its UTF-16 name,
// which may not hold them), else the report's own name.
std::string ReportedFile(const std::string& reported, const std::string& path);

}  // namespace qv
