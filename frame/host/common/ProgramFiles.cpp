/*
 * Checks files in the program's own folder and words the error for one that cannot be used. Each
 * name is first joined to the folder of the module this code is in, so the working directory plays
 * no part. The plain check raises a ComError, while the XML probe only returns its finding, which
 * the combined check then raises.
 */
#include "frame/host/common/ProgramFiles.h"

#include "platform/com/ModulePath.h"
#include "platform/com/errors/ComError.h"
#include "platform/files/RegularFile.h"
#include "platform/xml/XmlDocument.h"

namespace qv {

namespace {

constexpr const char* kSource = "dtmframe";

std::string ProgramFilePath(const std::string& file) { return ProgramModuleFolder() + "/" + file; }

std::string UnreadLine(const std::string& what, const std::string& path, const std::string& reason) {
  return what + " could not be read: " + path + ": " + reason;
}

}  // namespace

// The function passes its own address to identify the module whose folder is wanted.
std::string ProgramModuleFolder() { return ModuleFolder(reinterpret_cast<const void*>(&ProgramModuleFolder)); }

void CheckProgramFile(const std::string& file, const std::string& what) {
  const std::string path = ProgramFilePath(file);
  // The refusal text doubles as the result: empty means that the file may be read.
  if (const std::string refusal = RegularFileReadRefusal(path); !refusal.empty())
    throw ComError(E_FAIL, kSource, UnreadLine(what, path, refusal));
}

std::optional<UnparsableProgramFile> UnparsableProgramXmlFile(const std::string& file, const std::string& what) {
  const std::string path = ProgramFilePath(file);
  const auto text = ReadRegularFile(path);
  // An unread file gives nothing here, so a caller who must know of it calls CheckProgramFile
  // first.
  if (!text || text->empty()) return std::nullopt;
  const auto document = XmlDocument::Create();
  if (document->LoadXml(*text)) return std::nullopt;
  const XmlParseError& error = document->parseError();
  std::string reason = "not well-formed XML: " + error.reason;
  // The position is added only when the parser gave a line above 0.
  if (error.line > 0)
    reason += " (line " + std::to_string(error.line) + ", column " + std::to_string(error.linepos) + ")";
  // The second member is the parser's bare reason, without the "not well-formed XML" prefix or the
  // position, so that it can be matched against another message.
  return UnparsableProgramFile{UnreadLine(what, path, reason), error.reason};
}

void CheckProgramXmlFile(const std::string& file, const std::string& what) {
  // This order makes a missing file raise its refusal; the probe alone would pass over it. An
  // empty file gets through the probe.
  CheckProgramFile(file, what);
  if (const auto unparsable = UnparsableProgramXmlFile(file, what)) throw ComError(E_FAIL, kSource, unparsable->line);
}

}  // namespace qv
