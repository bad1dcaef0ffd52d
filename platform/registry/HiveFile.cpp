/*
 * Gives the registry hive its own names for the general kept-file operations, adding the hive's
 * wording and error source to each call. Callers resolve the path with HiveTargetPath first and
 * then pass the resolved target, which is acted on, together with the shown path, which goes into
 * error messages.
 */
#include "platform/registry/HiveFile.h"

#include "platform/files/KeptFile.h"
#include "platform/files/KeptFileTemporary.h"

namespace qv {

KeptFileName HiveFileName(const std::string& shownPath) { return {"registry hive", kRegistryErrorSource, shownPath}; }

ComError HiveFileError(const std::string& path, const std::string& reason, HRESULT number) {
  return KeptFileError(HiveFileName(path), reason, number);
}

ComError HiveSystemError(const std::string& path, int error, const std::string& doing) {
  return KeptFileSystemError(HiveFileName(path), error, doing);
}

std::string HiveTargetPath(const std::string& path) { return KeptFileTarget(path, HiveFileName(path)); }

std::optional<struct stat> HiveFileStatus(const std::string& target, const std::string& shownPath) {
  return KeptFileStatus(target, HiveFileName(shownPath));
}

std::optional<HiveFileContents> ReadHiveFile(const std::string& target, const std::string& shownPath) {
  auto contents = ReadKeptFile(target, HiveFileName(shownPath));
  if (!contents) return std::nullopt;
  // The bytes are moved out because contents is a local that ends here; the status stays paired
  // with the text it was read with.
  return HiveFileContents{contents->info, std::move(contents->bytes)};
}

void CheckHiveWritable(const std::string& target, const std::string& shownPath) {
  CheckKeptFileWritable(target, HiveFileName(shownPath));
}

void ReplaceHiveFile(const std::string& target, const std::string& shownPath, const std::string& text) {
  ReplaceKeptFile(target, HiveFileName(shownPath), text);
}

}  // namespace qv
