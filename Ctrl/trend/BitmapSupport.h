#pragma once
// Files of the trend's image export: the temporary folder and a unique file name in it with a
// chosen extension. The unique name is made as a "KVX*.tmp" placeholder file first; the caller
// removes the placeholder once the picture is written under the new extension.

#include <string>

namespace qv::BitmapSupport {

struct TempFileName {
  std::string path;         // the placeholder's name with the extension replaced
  std::string placeholder;  // the file that reserved the name
};

// The system's temporary folder, with its closing "/".
std::string TempFolder();
// A unique "KVX" file in the folder; its name with the part after its last "." replaced by the
// extension ("." and the extension appended when it has none).
TempFileName MakeTempFileName(const std::string& folder, const std::string& extension);
// The name with the extension put in place of the part after its last ".".
std::string WithExtension(const std::string& name, const std::string& extension);

}  // namespace qv::BitmapSupport
