/*
 * Tries the layout, the texts and then the two schemas, and stops at the first refusal, so a later
 * unreadable file is not named until the earlier ones can be read.
 */
#include "controls/layouthost/LayoutFolderCheck.h"

#include "interfaces/layoutmodel/IGuiXmlModel.h"
#include "platform/files/RegularFile.h"

namespace qv::display {

std::string UnreadableLayoutFile(const std::string& folder, const std::string& layoutFile,
                                 const std::string& textsFile) {
  for (const std::string& name :
       {layoutFile, textsFile, std::string(layout::kLayoutSchemaFile), std::string(layout::kTextsSchemaFile)}) {
    const std::string path = folder + "/" + name;
    if (const std::string refusal = RegularFileReadRefusal(path); !refusal.empty()) return path + ": " + refusal;
  }
  return {};
}

}  // namespace qv::display
