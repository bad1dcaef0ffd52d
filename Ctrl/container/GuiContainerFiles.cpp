/*
 * Builds ordered lists of paths for the manual and the online-state page and picks the first path
 * that names a file. Building a list is plain string work; the disk is touched only in
 * FirstExisting, so the order can be checked without any files.
 */
#include "Ctrl/container/GuiContainerFiles.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/com/ModulePath.h"

namespace qv::guicontainer {
namespace {

// The parameter is unsigned char because toupper is undefined for negative char values.
std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
  return text;
}

// Only the address matters: it lies inside this library and so tells ModuleFolder which module is
// meant.
const char kFolderAnchor = 0;

}  // namespace

std::string ControlLibraryFolder() { return ModuleFolder(&kFolderAnchor); }

std::vector<std::string> HelpFileCandidates(const std::string& libraryFolder, const std::string& languageId) {
  const std::string base = libraryFolder + "/DtmCoreLib/DtmCoreLibHELP/HELP-DTM";
  std::vector<std::string> stems = {base + "-" + languageId};
  // English isn't listed twice: "de" gives three stems and twelve paths, "en" two stems and eight
  // paths.
  if (Upper(languageId) != "EN") stems.push_back(base + "-EN");
  stems.push_back(base);
  std::vector<std::string> candidates;
  for (const auto& stem : stems) {
    for (const char* extension : {".html", ".htm", ".pdf", ".chm"}) candidates.push_back(stem + extension);
  }
  return candidates;
}

std::string FindDtmHelpFile(const std::string& libraryFolder, const std::string& languageId) {
  return FirstExisting(HelpFileCandidates(libraryFolder, languageId));
}

std::vector<std::string> OnlineStatusCandidates(const std::string& modelFolder, const std::string& libraryFolder,
                                                const std::string& languageId) {
  const std::string a = libraryFolder + "/DtmCoreLib";
  std::vector<std::string> candidates = {
      modelFolder + "/OnlineStatus_" + languageId + ".html", modelFolder + "/OnlineStatus.html",
      a + "/OnlineStatus_" + languageId + ".html", a + "/OnlineStatus.html"};
  // The English pages come last, after those without a language.
  if (Upper(languageId) != "EN") {
    candidates.push_back(modelFolder + "/OnlineStatus_EN.html");
    candidates.push_back(a + "/OnlineStatus_EN.html");
  }
  return candidates;
}

std::string FirstExisting(const std::vector<std::string>& candidates) {
  for (const auto& path : candidates) {
    // With an error code, a path that can't be examined counts as absent and doesn't throw.
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error)) return path;
  }
  return {};
}

}  // namespace qv::guicontainer
