#pragma once
// The registry: a tree of keys under the roots HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER and
// HKEY_CLASSES_ROOT, kept in a text file of the .reg format (RegFileFormat.h).
//
// Key and value names compare without regard to letter case and keep the spelling first stored;
// sub-keys enumerate sorted without regard to case, values in the order they were first stored.
//
// Reads see the file as it is on disk: before a read the hive re-reads the file when it changed
// (another process registered a module, say); reading takes no lock. Every write is saved at once
// under an exclusive lock (a "<file>.lock" beside the file): the file is read afresh, changed,
// written to a temporary file in the same folder and renamed over the old one, so concurrent
// writers never corrupt it nor lose each other's changes. A change that leaves the contents as
// they were writes nothing. The file is a regular file or nothing (HiveFile.h): a symbolic link is
// written through, anything else is refused; a file that cannot be read, or that this process may
// not write, is never replaced.
//
// Key paths: "\HKEY_LOCAL_MACHINE\SOFTWARE\Quorvane" (RegistryKeyPath.h). A missing key or value
// raises ComError HRESULT_ERROR_FILE_NOT_FOUND naming it.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

#include "platform/com/errors/ComError.h"
#include "platform/registry/RegistryKeyPath.h"
#include "platform/registry/RegistryValue.h"

namespace qv {

class FileLock;
class RegistryKey;
class RegistryTree;

class RegistryHive : public std::enable_shared_from_this<RegistryHive> {
  struct Private {};

public:
  // A hive kept in memory only.
  static std::shared_ptr<RegistryHive> InMemory();
  // A hive kept in the file (which need not exist yet; it is created with its folder on the
  // first write).
  static std::shared_ptr<RegistryHive> FromFile(std::string filePath);
  // A hive a user named (an option, QUORVANE_REGISTRY): as FromFile, but a folder that does not
  // exist is a mistake, not a folder to make: raises "registry hive <path>: no such folder <folder>",
  // the folder the file stands in once links are followed, also when it goes before a write.
  static std::shared_ptr<RegistryHive> FromNamedFile(std::string filePath);

  // The process-wide hive: the file named by QUORVANE_REGISTRY, else
  // $XDG_CONFIG_HOME/quorvane/registry.reg (XDG_CONFIG_HOME defaults to ~/.config). An empty
  // QUORVANE_REGISTRY, or one of blanks alone, raises E_INVALIDARG naming it.
  static std::shared_ptr<RegistryHive> Default();
  // Replaces the process-wide hive (tests, the registration tool); nullptr goes back to the file
  // named by the environment.
  static void SetDefault(std::shared_ptr<RegistryHive> hive);
  static std::string DefaultFilePath();

  RegistryHive(Private, std::string filePath);
  ~RegistryHive();
  RegistryHive(const RegistryHive&) = delete;
  RegistryHive& operator=(const RegistryHive&) = delete;

  // Empty for a hive in memory.
  const std::string& FilePath() const { return filePath_; }
  // A descriptor that, once readable, gives up a write's wait for the lock another process holds
  // (FileLock); -1, the default: none.
  void SetLockWake(int descriptor) { lockWake_ = descriptor; }

  // Reading. A file that cannot be read raises its error on every read.
  bool KeyExists(std::string_view path);
  bool KeyExists(const RegistryKeyPath& path);
  RegistryKey OpenKey(std::string_view path);
  RegistryKey OpenKey(const RegistryKeyPath& path);
  std::vector<RegistryValue> Values(const RegistryKeyPath& path);
  std::vector<RegistryValue> Values(std::string_view path);
  RegistryValue Value(const RegistryKeyPath& path, std::string_view name);
  RegistryValue Value(std::string_view path, std::string_view name);
  std::optional<RegistryValue> FindValue(const RegistryKeyPath& path, std::string_view name);
  std::vector<std::string> SubKeyNames(const RegistryKeyPath& path);
  std::vector<std::string> SubKeyNames(std::string_view path);
  // The path with each existing key's stored spelling.
  RegistryKeyPath StoredPath(const RegistryKeyPath& path);
  // The whole hive as file text.
  std::string Text();

  // Writing. Each call is saved at once unless it runs inside Update.
  RegistryKey CreateKey(std::string_view path);
  RegistryKey CreateKey(const RegistryKeyPath& path);
  void SetValue(const RegistryKeyPath& path, RegistryValue value);  // creates the key as needed
  void SetString(std::string_view path, const std::string& name, const std::string& text);
  void SetDword(std::string_view path, const std::string& name, std::uint32_t value);
  bool DeleteValue(const RegistryKeyPath& path, std::string_view name);  // false: there was none
  bool DeleteValue(std::string_view path, std::string_view name);
  bool DeleteKeyTree(const RegistryKeyPath& path);  // false: there was none
  bool DeleteKeyTree(std::string_view path);
  // Runs edits as one change: saved once at the end, all undone when edits raise.
  void Update(const std::function<void()>& edits);
  // Replaces the whole contents with a file text (tests, imports); saved at once.
  void Import(std::string_view regFileText);

private:
  struct FileState {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t mtimeNs = 0;
    std::int64_t ctimeNs = 0;
    bool operator==(const FileState&) const = default;
  };

  // The file path for errors: with the file it stands for when that is another (a link's target).
  std::string ShownPath(const std::string& target) const;
  void RefreshLocked();
  void SaveLocked();
  template <class Edit>
  auto Mutate(Edit&& edit) -> decltype(edit());
  void BeginChangeLocked();
  void EndChangeLocked(bool commit);

  std::string filePath_;
  bool makesFolder_ = true;  // a missing folder is made on the first write
  std::recursive_mutex mutex_;
  std::unique_ptr<RegistryTree> tree_;
  std::unique_ptr<RegistryTree> backup_;
  std::optional<FileState> loaded_;
  std::optional<ComError> loadError_;
  int changeDepth_ = 0;
  std::unique_ptr<FileLock> lock_;  // held while a change is made
  int lockWake_ = -1;
};

}  // namespace qv
