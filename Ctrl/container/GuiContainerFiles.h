#pragma once
// The files the GUI container looks for: the DTM manual "HELP-DTM" and the online-state page
// "OnlineStatus", each in the language first, then in English, then without a language.

#include <string>
#include <vector>

namespace qv::guicontainer {

// The control library's own folder.
std::string ControlLibraryFolder();

// The candidates of the DTM manual below folder/DtmCoreLib/DtmCoreLibHELP, in the order tried.
std::vector<std::string> HelpFileCandidates(const std::string& libraryFolder, const std::string& languageId);
// The first candidate that exists, "" when none does.
std::string FindDtmHelpFile(const std::string& libraryFolder, const std::string& languageId);

// The candidates of the online-state page: beside the device data model (modelFolder) and below the
// library's folder (libraryFolder/DtmCoreLib), in the order tried.
std::vector<std::string> OnlineStatusCandidates(const std::string& modelFolder, const std::string& libraryFolder,
                                                const std::string& languageId);

// The first path of the list that names a file, "" when none does.
std::string FirstExisting(const std::vector<std::string>& candidates);

}  // namespace qv::guicontainer
